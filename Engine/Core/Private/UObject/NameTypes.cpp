/*
 * Interns names so that an FName is an index into one shared table, with case ignored in lookups.
 * The constructor finds or adds the text, and ToString reads back the stored spelling. Index 0 is
 * "None" and also stands for a failed find.
 */
#include "UObject/NameTypes.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{
// Case-insensitive hashing and equality over views, so a lookup never allocates a folded copy.
struct FFoldedHash
{
    using is_transparent = void;
    size_t operator()(std::string_view Text) const
    {
        uint64 Hash = 1469598103934665603ull;
        for (const char Char : Text)
        {
            // Hashing the lower-cased character keeps this in step with FFoldedEqual: names that
            // compare equal must hash equally.
            Hash ^= static_cast<uint8>(FChar::ToLower(Char));
            Hash *= 1099511628211ull;
        }
        return static_cast<size_t>(Hash);
    }
};

struct FFoldedEqual
{
    using is_transparent = void;
    bool operator()(std::string_view A, std::string_view B) const
    {
        // Sizes are compared first, so Strnicmp stays inside both views, which need not be
        // null-terminated.
        return A.size() == B.size() && FCString::Strnicmp(A.data(), B.data(), A.size()) == 0;
    }
};

// The name table lives in a function-local static so names made during static initialisation, in any order,
// find it constructed. Keys are the first spelling seen.
struct FNameTable
{
    // Position in Spellings is the value stored in IndexByName, so the two must grow together and
    // entries must not be removed or reordered.
    std::vector<std::string> Spellings{"None"};
    std::unordered_map<std::string, int32, FFoldedHash, FFoldedEqual> IndexByName{{"None", 0}};

    static FNameTable& Get()
    {
        static FNameTable Table;
        return Table;
    }

    int32 Find(std::string_view Text) const
    {
        const auto It = IndexByName.find(Text);
        return It != IndexByName.end() ? It->second : INDEX_NONE;
    }

    int32 FindOrAdd(std::string_view Text)
    {
        const int32 Found = Find(Text);
        if (Found != INDEX_NONE)
            return Found;
        // Adding "Mesh" to a fresh table gives 1; "MESH" later finds 1 too and prints as "Mesh".
        const int32 Index = static_cast<int32>(Spellings.size());
        Spellings.emplace_back(Text);
        IndexByName.emplace(std::string(Text), Index);
        return Index;
    }
};
} // namespace

FName::FName(const TCHAR* Text, EFindName FindType)
{
    if (Text == nullptr || *Text == '\0')
        return;
    FNameTable& Table = FNameTable::Get();
    const int32 Found = FindType == FNAME_Add ? Table.FindOrAdd(Text) : Table.Find(Text);
    Index = Found == INDEX_NONE ? 0 : Found;
}

FString FName::ToString() const
{
    return FString(FNameTable::Get().Spellings[Index]);
}

bool FName::operator==(const TCHAR* Text) const
{
    if (Text == nullptr || *Text == '\0')
        return IsNone();
    // Compares against the stored spelling, so testing a name never adds Text to the table.
    return FCString::Stricmp(FNameTable::Get().Spellings[Index].c_str(), Text) == 0;
}
