/*
 * Wraps one FString as display text, so text can be passed around as its own type and turned back
 * with ToString. Construction goes through the static factories, because the converting
 * constructor is private.
 */
#pragma once

#include "Containers/UnrealString.h"

class FName;

// Display text. There is no localisation: an FText carries its source string.
class FText
{
public:
    FText() = default;

    static FText FromString(const FString& Str) { return FText(Str); }
    static FText FromString(FString&& Str) { return FText(MoveTemp(Str)); }
    static FText FromName(const FName& Name);
    static const FText& GetEmpty()
    {
        static const FText Empty;
        return Empty;
    }

    const FString& ToString() const { return Source; }
    bool IsEmpty() const { return Source.IsEmpty(); }
    bool EqualTo(const FText& Other) const { return Source.Equals(Other.Source); }

private:
    explicit FText(FString InSource) : Source(MoveTemp(InSource)) {}

    FString Source;
};

// Namespace and Key are dropped by the preprocessor, so they need not even be declared names.
#define NSLOCTEXT(Namespace, Key, Text) FText::FromString(FString(Text))
#define LOCTEXT(Key, Text) FText::FromString(FString(Text))
#define INVTEXT(Text) FText::FromString(FString(Text))
