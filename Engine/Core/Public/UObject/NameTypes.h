#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

enum EName
{
    NAME_None = 0,
};

enum EFindName
{
    FNAME_Find, // look up only: a text never seen gives NAME_None
    FNAME_Add,
};

// An interned, case-insensitive name: "Threat" and "threat" are the same FName, which prints with the
// spelling the table saw first. Comparison and hashing are by table index.
class FName
{
public:
    FName() = default;
    FName(EName) {}
    FName(const TCHAR* Text, EFindName FindType = FNAME_Add);
    FName(const FString& Text, EFindName FindType = FNAME_Add) : FName(*Text, FindType) {}

    bool IsNone() const { return Index == 0; }
    bool IsValid() const { return true; }
    FString ToString() const;
    void ToString(FString& Out) const { Out = ToString(); }
    void AppendString(FString& Out) const { Out += ToString(); }
    FString GetPlainNameString() const { return ToString(); }
    // Stable for the life of the program; not saved anywhere.
    int32 GetComparisonIndex() const { return Index; }
    int32 GetNumber() const { return 0; }

    bool operator==(const FName& Other) const { return Index == Other.Index; }
    bool operator!=(const FName& Other) const { return Index != Other.Index; }
    bool operator==(EName Other) const { return Index == static_cast<int32>(Other); }
    bool operator!=(EName Other) const { return Index != static_cast<int32>(Other); }
    // Compares without adding Text to the table.
    bool operator==(const TCHAR* Text) const;
    bool operator!=(const TCHAR* Text) const { return !(*this == Text); }
    bool operator<(const FName& Other) const { return Index < Other.Index; }

    bool IsEqual(const FName& Other) const { return *this == Other; }
    bool FastLess(const FName& Other) const { return Index < Other.Index; }
    bool LexicalLess(const FName& Other) const { return ToString() < Other.ToString(); }
    int32 Compare(const FName& Other) const
    {
        return ToString().Compare(Other.ToString(), ESearchCase::IgnoreCase);
    }

private:
    int32 Index = 0;
};

inline uint32 GetTypeHash(const FName& Name)
{
    // Table indices are dense; spread them so unordered tables see varied low bits.
    return static_cast<uint32>(Name.GetComparisonIndex()) * 2654435761u;
}

template <>
struct std::hash<FName>
{
    size_t operator()(const FName& Name) const { return GetTypeHash(Name); }
};

inline FString LexToString(const FName& Name)
{
    return Name.ToString();
}
