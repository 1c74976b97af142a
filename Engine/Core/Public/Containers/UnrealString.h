/*
 * Wraps a std::string and adds searching, slicing, path joining, formatting and conversion on top
 * of it. Lengths and indices count bytes, so a character outside ASCII takes up several positions.
 * Equality, ordering and hashing ignore case together, which lets strings serve as keys in ordered
 * and hashed containers, with spellings that differ only in case meeting as one key. Many slicing
 * and trimming calls return a new string, and their Inline forms assign that result back. The
 * LexToString and LexFromString overloads at the end pick a conversion by type, so generic code
 * can use one name for numbers, bools and strings.
 */
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Misc/CString.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace ESearchCase
{
// A plain enum inside a namespace: the type is written ESearchCase::Type, while the values need
// only the namespace name and convert to int.
enum Type
{
    CaseSensitive,
    IgnoreCase,
};
}

namespace ESearchDir
{
enum Type
{
    FromStart,
    FromEnd,
};
}

// The engine's string: UTF-8 text in a std::string. Comparison with == and < ignores case, as the engine's
// does; Equals(Other, ESearchCase::CaseSensitive) tells spellings apart.
class FString
{
public:
    FString() = default;
    // A null pointer gives an empty string; std::string itself must not be built from null.
    FString(const char* Text) : Data(Text ? Text : "") {}
    FString(const std::string& Text) : Data(Text) {}
    FString(std::string&& Text) : Data(std::move(Text)) {}
    explicit FString(std::string_view Text) : Data(Text) {}
    // Takes exactly Count bytes, so Text needs no terminator but must hold that many. A negative
    // Count gives an empty string.
    FString(int32 Count, const char* Text) : Data(Text, Count > 0 ? Count : 0) {}

    // --- Access ----------------------------------------------------------------------------------

    const TCHAR* operator*() const { return Data.c_str(); }
    // Bytes, not characters: "é" is two bytes in UTF-8, so its Len is 2.
    int32 Len() const { return static_cast<int32>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
    void Empty(int32 Slack = 0)
    {
        // Swapping with a temporary hands the old buffer over to be freed, which clear() need not
        // do. Reset uses clear() for the opposite purpose, so that the buffer can be reused.
        std::string().swap(Data);
        Data.reserve(Slack);
    }
    void Reset(int32 NewReservedSize = 0)
    {
        Data.clear();
        Data.reserve(NewReservedSize);
    }
    void Reserve(int32 CharacterCount) { Data.reserve(CharacterCount); }

    TCHAR& operator[](int32 Index)
    {
        // Len() itself is rejected, although std::string would allow reading its terminator there.
        checkf(Index >= 0 && Index < Len(), "String index %d out of range [0, %d)", Index, Len());
        return Data[Index];
    }
    const TCHAR& operator[](int32 Index) const
    {
        checkf(Index >= 0 && Index < Len(), "String index %d out of range [0, %d)", Index, Len());
        return Data[Index];
    }

    const std::string& ToStdString() const { return Data; }
    // Gives direct access to the storage, so changes made through it change this string.
    std::string& GetCharArray() { return Data; }
    const std::string& GetCharArray() const { return Data; }
    // The view points into this string and must not be used after the string is changed or
    // destroyed.
    std::string_view View() const { return Data; }

    // A range-for visits single bytes, so a multi-byte character arrives in pieces.
    auto begin() { return Data.begin(); }
    auto end() { return Data.end(); }
    auto begin() const { return Data.begin(); }
    auto end() const { return Data.end(); }

    // --- Appending -------------------------------------------------------------------------------

    FString& operator+=(const FString& Other)
    {
        Data += Other.Data;
        return *this;
    }
    FString& operator+=(const TCHAR* Other)
    {
        // Null appends nothing.
        Data += Other ? Other : "";
        return *this;
    }
    FString& operator+=(TCHAR Char)
    {
        Data += Char;
        return *this;
    }
    FString& AppendChar(TCHAR Char)
    {
        Data += Char;
        return *this;
    }
    FString& Append(const FString& Other) { return *this += Other; }
    FString& Append(const TCHAR* Other) { return *this += Other; }
    // Copies Count bytes without looking for a terminator. Text must hold that many and Count must
    // not be negative, as it becomes an unsigned size.
    FString& Append(const TCHAR* Text, int32 Count)
    {
        Data.append(Text, Count);
        return *this;
    }
    void AppendInt(int32 Value);
    // Joins path pieces with a single '/'.
    FString& PathAppend(const TCHAR* Str, int32 StrLength);

    // Index may run from 0 to Len(), where Len() appends.
    void InsertAt(int32 Index, TCHAR Char) { Data.insert(Data.begin() + Index, Char); }
    void InsertAt(int32 Index, const FString& Str) { Data.insert(Index, Str.Data); }
    // A Count reaching past the end is cut short: RemoveAt(1, 10) on "abc" leaves "a". Index must
    // not exceed Len().
    void RemoveAt(int32 Index, int32 Count = 1) { Data.erase(Index, Count); }
    bool RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
    bool RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

    // --- Comparing -------------------------------------------------------------------------------

    bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const
    {
        return Compare(Other, SearchCase) == 0;
    }
    int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

    bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    // Ignores case unless told otherwise. The direction affects where Find looks first, and only
    // whether it found something matters here.
    bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
                  ESearchDir::Type SearchDir = ESearchDir::FromStart) const
    {
        return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
    }
    bool IsNumeric() const { return FCString::IsNumeric(Data.c_str()); }

    // --- Searching -------------------------------------------------------------------------------

    // Index of SubStr or INDEX_NONE. StartPosition counts from the start, or for FromEnd is where the
    // backward search begins (INDEX_NONE: the whole string).
    int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
               ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
    bool FindChar(TCHAR Char, int32& OutIndex) const;
    bool FindLastChar(TCHAR Char, int32& OutIndex) const;

    // --- Slicing (all clamp to the string) -------------------------------------------------------

    FString Left(int32 Count) const;
    FString LeftChop(int32 Count) const;
    FString Right(int32 Count) const;
    FString RightChop(int32 Count) const;
    // With the default Count, clamping makes this everything from Start onwards.
    FString Mid(int32 Start, int32 Count = MAX_int32) const;
    // The Inline forms here build the shortened string first and then move it in, so they are a
    // convenience and not a way to avoid the temporary.
    void LeftInline(int32 Count) { *this = Left(Count); }
    void LeftChopInline(int32 Count) { *this = LeftChop(Count); }
    void RightInline(int32 Count) { *this = Right(Count); }
    void RightChopInline(int32 Count) { *this = RightChop(Count); }
    void MidInline(int32 Start, int32 Count = MAX_int32) { *this = Mid(Start, Count); }

    // Splits at the first (or last) InS; false and the outputs untouched when InS is absent.
    bool Split(const FString& InS, FString* LeftS, FString* RightS,
               ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
               ESearchDir::Type SearchDir = ESearchDir::FromStart) const;

    // Fills OutArray with the pieces between delimiters and returns their count.
    int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool bCullEmpty = true) const;
    int32 ParseIntoArrayWS(TArray<FString>& OutArray, bool bCullEmpty = true) const;
    int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;

    // --- Transforming ----------------------------------------------------------------------------

    FString ToUpper() const;
    FString ToLower() const;
    void ToUpperInline();
    void ToLowerInline();
    FString TrimStart() const;
    FString TrimEnd() const;
    FString TrimStartAndEnd() const;
    void TrimStartInline() { *this = TrimStart(); }
    void TrimEndInline() { *this = TrimEnd(); }
    void TrimStartAndEndInline() { *this = TrimStartAndEnd(); }
    FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
    FString Replace(const TCHAR* From, const TCHAR* To,
                    ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    int32 ReplaceInline(const TCHAR* From, const TCHAR* To,
                        ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
    FString Reverse() const;
    FString LeftPad(int32 ChCount) const;
    FString RightPad(int32 ChCount) const;
    bool ToBool() const { return FCString::ToBool(Data.c_str()); }

    // --- Making ----------------------------------------------------------------------------------

    // printf-style formatting; %s takes a const char* (use *MyString).
    static FString Printf(const TCHAR* Format, ...) __attribute__((format(printf, 1, 2)));
    static FString FromInt(int32 Value);
    // Shortest plain decimal text for a float, keeping at least MinFractionalDigits ("1.0", "0.25").
    static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);
    // Makes a string of one byte, so it can hold an ASCII character but not a whole multi-byte
    // one.
    static FString Chr(TCHAR Char) { return FString(std::string(1, Char)); }
    // A negative Count is treated as zero and gives an empty string.
    static FString ChrN(int32 Count, TCHAR Char) { return FString(std::string(Count > 0 ? Count : 0, Char)); }
    template <typename RangeType>
    static FString Join(const RangeType& Parts, const TCHAR* Separator)
    {
        FString Result;
        // A flag is used instead of testing whether Result is empty, because the first part may
        // itself be empty: "" and "a" joined with "," must give ",a".
        bool bFirst = true;
        for (const auto& Part : Parts)
        {
            if (!bFirst)
                Result += Separator;
            Result += Part;
            bFirst = false;
        }
        return Result;
    }

    friend FString operator+(const FString& A, const FString& B) { return FString(A.Data + B.Data); }
    // A temporary on the left is extended and passed on, so a chain such as A + B + C keeps
    // appending to one string instead of copying it at each step. A has a name here and counts as
    // an lvalue, hence the MoveTemp.
    friend FString operator+(FString&& A, const FString& B)
    {
        A.Data += B.Data;
        return MoveTemp(A);
    }
    // A null B adds nothing, in line with += and the constructor.
    friend FString operator+(const FString& A, const TCHAR* B) { return FString(A.Data + (B ? B : "")); }
    friend FString operator+(FString&& A, const TCHAR* B)
    {
        A += B;
        return MoveTemp(A);
    }
    friend FString operator+(const TCHAR* A, const FString& B) { return FString((A ? A : "") + B.Data); }
    friend FString operator+(const FString& A, TCHAR B) { return FString(A.Data + B); }

    // Path concatenation: A / B joins with exactly one '/'.
    friend FString operator/(const FString& A, const FString& B)
    {
        // Works on a copy, so A is left unchanged while PathAppend takes care of the separator.
        FString Result = A;
        Result.PathAppend(*B, B.Len());
        return Result;
    }
    friend FString operator/(const FString& A, const TCHAR* B) { return A / FString(B); }
    friend FString operator/(const TCHAR* A, const FString& B) { return FString(A) / B; }

    friend bool operator==(const FString& A, const FString& B)
    {
        return A.Compare(B, ESearchCase::IgnoreCase) == 0;
    }
    // Compares against the raw text without building an FString. Null is treated as "", so it
    // equals an empty string.
    friend bool operator==(const FString& A, const TCHAR* B)
    {
        return FCString::Stricmp(*A, B ? B : "") == 0;
    }
    friend bool operator==(const TCHAR* A, const FString& B) { return B == A; }
    friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
    friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == B); }
    friend bool operator!=(const TCHAR* A, const FString& B) { return !(B == A); }
    // Uses the same case-blind Compare as ==, so strings that differ only in case are neither less
    // nor greater. The other orderings derive from this one and must stay that way to agree.
    friend bool operator<(const FString& A, const FString& B)
    {
        return A.Compare(B, ESearchCase::IgnoreCase) < 0;
    }
    friend bool operator>(const FString& A, const FString& B) { return B < A; }
    friend bool operator<=(const FString& A, const FString& B) { return !(B < A); }
    friend bool operator>=(const FString& A, const FString& B) { return !(A < B); }

private:
    std::string Data;
};

// Case-insensitive, to agree with ==.
uint32 GetTypeHash(const FString& Str);

// Lets standard hashed containers take FString keys. They compare with ==, so the hash has to
// ignore case too, or "Key" and "key" could land in different buckets and both be stored.
template <>
struct std::hash<FString>
{
    size_t operator()(const FString& Str) const { return GetTypeHash(Str); }
};

// --- Conversions to and from text ------------------------------------------------------------------

inline FString LexToString(const FString& Value)
{
    return Value;
}
// Needed for literals: without it a pointer would convert to bool in preference to FString, and
// LexToString("abc") would give "true".
inline FString LexToString(const TCHAR* Value)
{
    return FString(Value);
}
inline FString LexToString(bool Value)
{
    return FString(Value ? "true" : "false");
}
// Takes the integer types except bool, which has its own overload for words. Character types print
// as numbers, so 'A' gives "65".
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FString LexToString(T Value)
{
    return FString(std::to_string(Value));
}
// "%f", as the engine prints floats; LexToSanitizedString gives the short form.
template <typename T>
requires std::is_floating_point_v<T> FString LexToString(T Value)
{
    // Prints six decimals, so 0.25 becomes "0.250000", where LexToSanitizedString gives "0.25".
    return FString::Printf("%f", static_cast<double>(Value));
}
inline FString LexToSanitizedString(double Value)
{
    return FString::SanitizeFloat(Value);
}

// The type of OutValue selects the parser. These overloads return nothing, so a caller that must
// tell bad text from a real value has to check the text first, for example with IsNumeric.
inline void LexFromString(int32& OutValue, const TCHAR* Buffer)
{
    OutValue = FCString::Atoi(Buffer);
}
inline void LexFromString(int64& OutValue, const TCHAR* Buffer)
{
    OutValue = FCString::Atoi64(Buffer);
}
inline void LexFromString(float& OutValue, const TCHAR* Buffer)
{
    OutValue = FCString::Atof(Buffer);
}
inline void LexFromString(double& OutValue, const TCHAR* Buffer)
{
    OutValue = FCString::Atod(Buffer);
}
// Goes through the same FCString::ToBool as FString::ToBool, so both read a text alike.
inline void LexFromString(bool& OutValue, const TCHAR* Buffer)
{
    OutValue = FCString::ToBool(Buffer);
}
inline void LexFromString(FString& OutValue, const TCHAR* Buffer)
{
    // Converts through the const char* constructor, so a null Buffer leaves an empty string.
    OutValue = Buffer;
}
