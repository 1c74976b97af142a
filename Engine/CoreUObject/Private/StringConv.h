#pragma once

#include "CoreMinimal.h"

#include <string>

// The object system does its text work on std::string; these convert at the public edges.
inline std::string ToStd(const FString& Text)
{
    return std::string(*Text);
}

inline std::string ToStd(FName Name)
{
    return std::string(*Name.ToString());
}

inline FString ToFString(const std::string& Text)
{
    return FString(Text.c_str());
}

// True when A and B are equal ignoring ASCII case.
bool EqualsIgnoreCase(const std::string& A, const std::string& B);
bool StartsWithIgnoreCase(const std::string& Text, const std::string& Prefix);
std::string ToLowerAscii(std::string Text);
