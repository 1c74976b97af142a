#include "UObject/NameTypes.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace
{
std::string FoldCase(const TCHAR* Text)
{
    std::string Folded(Text);
    for (char& Char : Folded)
        Char = FChar::ToLower(Char);
    return Folded;
}

// The name table lives in a function-local static so names made during static initialisation, in any order,
// find it constructed.
struct FNameTable
{
    std::vector<std::string> Spellings{"None"};
    std::unordered_map<std::string, int32> IndexByFolded{{"none", 0}};

    static FNameTable& Get()
    {
        static FNameTable Table;
        return Table;
    }

    int32 Find(const TCHAR* Text) const
    {
        const auto It = IndexByFolded.find(FoldCase(Text));
        return It != IndexByFolded.end() ? It->second : INDEX_NONE;
    }

    int32 FindOrAdd(const TCHAR* Text)
    {
        auto [It, bAdded] = IndexByFolded.try_emplace(FoldCase(Text), static_cast<int32>(Spellings.size()));
        if (bAdded)
            Spellings.emplace_back(Text);
        return It->second;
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
    return FCString::Stricmp(FNameTable::Get().Spellings[Index].c_str(), Text) == 0;
}
