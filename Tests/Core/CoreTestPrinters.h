/*
 * Gives GoogleTest PrintTo overloads, found by argument-dependent lookup, so that failed
 * comparisons of engine types show readable values. Include it wherever such types are compared.
 */
#pragma once

#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for the engine's types.
inline void PrintTo(const FString& Value, std::ostream* Out)
{
    *Out << '"' << *Value << '"';
}

inline void PrintTo(const FName& Value, std::ostream* Out)
{
    *Out << *Value.ToString();
}

inline void PrintTo(const FVector& Value, std::ostream* Out)
{
    *Out << *Value.ToString();
}

inline void PrintTo(const FRotator& Value, std::ostream* Out)
{
    *Out << *Value.ToString();
}

inline void PrintTo(const FColor& Value, std::ostream* Out)
{
    *Out << *Value.ToString();
}

inline void PrintTo(const FLinearColor& Value, std::ostream* Out)
{
    *Out << *Value.ToString();
}

// Each element goes through PrintToString and so uses its own PrintTo: two names print as {Wheel,
// Boss}.
template <typename T>
void PrintTo(const TArray<T>& Values, std::ostream* Out)
{
    *Out << '{';
    for (int32 Index = 0; Index < Values.Num(); ++Index)
    {
        *Out << (Index ? ", " : "");
        *Out << testing::PrintToString(Values[Index]);
    }
    *Out << '}';
}
