#pragma once

#include <string>

enum class ETokenKind
{
    Identifier,
    Number,
    String,    // "..." with its quotes, as written
    Character, // '...' with its quotes
    Symbol,    // one punctuation character, or "::"
    End,
};

struct FToken
{
    ETokenKind Kind = ETokenKind::End;
    std::string Text;
    int Line = 0;
    // Byte range in the source, so markup text can be kept exactly as written.
    size_t Begin = 0;
    size_t End = 0;

    bool Is(const char* Value) const { return Kind != ETokenKind::String && Text == Value; }
    bool IsIdentifier() const { return Kind == ETokenKind::Identifier; }
};

// An #include line seen by the tokenizer.
struct FIncludeLine
{
    std::string Path;
    int Line = 0;
};
