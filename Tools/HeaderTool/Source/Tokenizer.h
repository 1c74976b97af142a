#pragma once

#include "Token.h"

#include <string>
#include <vector>

// Splits a header into tokens. Comments and preprocessor lines are dropped (their #includes are kept
// apart), strings and character literals are single tokens, and '>' is always a token of its own so
// that "TArray<TObjectPtr<T>>" closes two templates.
class FTokenizer
{
public:
    explicit FTokenizer(const std::string& InSource);

    std::vector<FToken> Tokenize();
    const std::vector<FIncludeLine>& GetIncludes() const { return Includes; }

private:
    void SkipSpaceAndComments();
    void ReadPreprocessorLine();
    FToken ReadQuoted(char Quote, ETokenKind Kind);
    char Peek(size_t Ahead = 0) const
    {
        return Cursor + Ahead < Source.size() ? Source[Cursor + Ahead] : '\0';
    }
    void Advance();

    const std::string& Source;
    size_t Cursor = 0;
    int Line = 1;
    bool bAtLineStart = true;
    std::vector<FIncludeLine> Includes;
};
