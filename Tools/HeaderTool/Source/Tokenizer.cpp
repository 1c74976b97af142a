/*
 * Turns header text into a flat token list, with the #include paths collected on the side.
 * Tokenize alternates between SkipSpaceAndComments, which moves to the next meaningful character,
 * and reading one token there by its first character. The helpers share one cursor, a line counter
 * and a line-start flag, which Advance keeps in step as it moves. Text that cannot be split, such
 * as an unclosed comment or literal, ends the run with an FHeaderError. GetIncludes has entries
 * only once Tokenize has run.
 */
#include "Tokenizer.h"

#include "Diagnostics.h"

#include <cctype>

namespace
{
bool IsIdentifierStart(char C)
{
    // The cast matters because passing a negative char, such as a UTF-8 byte where char is signed,
    // to the cctype functions is undefined.
    return std::isalpha(static_cast<unsigned char>(C)) || C == '_';
}

bool IsIdentifierChar(char C)
{
    return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
}
} // namespace

// Source is held by reference, so the caller's string must outlive the tokenizer and stay
// unchanged while it is in use.
FTokenizer::FTokenizer(const std::string& InSource) : Source(InSource) {}

// Steps one character. Newlines must be passed through here, since a direct change to Cursor would
// leave Line and bAtLineStart stale.
void FTokenizer::Advance()
{
    if (Source[Cursor] == '\n')
    {
        ++Line;
        bAtLineStart = true;
    }
    else if (!std::isspace(static_cast<unsigned char>(Source[Cursor])))
    {
        // Whitespace leaves the flag alone, so an indented '#' still counts as starting a line.
        bAtLineStart = false;
    }
    ++Cursor;
}

void FTokenizer::SkipSpaceAndComments()
{
    while (Cursor < Source.size())
    {
        const char C = Peek();
        if (std::isspace(static_cast<unsigned char>(C)))
        {
            Advance();
        }
        else if (C == '/' && Peek(1) == '/')
        {
            while (Cursor < Source.size() && Peek() != '\n')
            {
                Advance();
            }
        }
        else if (C == '/' && Peek(1) == '*')
        {
            const int StartLine = Line;
            Cursor += 2;
            while (Cursor < Source.size() && !(Peek() == '*' && Peek(1) == '/'))
            {
                Advance();
            }
            if (Cursor >= Source.size())
            {
                throw FHeaderError(StartLine, "unterminated comment");
            }
            Cursor += 2;
        }
        else if (C == '#' && bAtLineStart)
        {
            ReadPreprocessorLine();
        }
        else
        {
            return;
        }
    }
}

// Stops before the newline or a trailing // comment and leaves either for SkipSpaceAndComments to
// consume.
void FTokenizer::ReadPreprocessorLine()
{
    const int DirectiveLine = Line;
    std::string Text;
    while (Cursor < Source.size() && Peek() != '\n')
    {
        // A backslash before the newline continues the directive: both characters are dropped from
        // Text, but Advance still counts the line.
        if (Peek() == '\\' && Peek(1) == '\n')
        {
            Advance();
            Advance();
            continue;
        }
        if (Peek() == '/' && Peek(1) == '/')
        {
            break;
        }
        Text += Peek();
        Advance();
    }
    // "#  include "X.h"" or "#include <X.h>"
    size_t Pos = Text.find_first_not_of(" \t", 1);
    // For `#  include "X.h"`, Pos is 3, Open is 11 and End is 15, so three characters from index
    // 12 give X.h. An include naming a macro has no delimiter and is not recorded.
    if (Pos != std::string::npos && Text.compare(Pos, 7, "include") == 0)
    {
        const size_t Open = Text.find_first_of("\"<", Pos + 7);
        if (Open != std::string::npos)
        {
            const char Close = Text[Open] == '"' ? '"' : '>';
            const size_t End = Text.find(Close, Open + 1);
            if (End != std::string::npos)
            {
                Includes.push_back({Text.substr(Open + 1, End - Open - 1), DirectiveLine});
            }
        }
    }
}

FToken FTokenizer::ReadQuoted(char Quote, ETokenKind Kind)
{
    FToken Token;
    Token.Kind = Kind;
    Token.Line = Line;
    Token.Begin = Cursor;
    Advance();
    while (Cursor < Source.size() && Peek() != Quote)
    {
        if (Peek() == '\n')
        {
            throw FHeaderError(Token.Line, "unterminated string or character literal");
        }
        // Steps over the backslash first, so the escaped character, even a quote, cannot end the
        // literal.
        if (Peek() == '\\')
        {
            Advance();
        }
        Advance();
    }
    if (Cursor >= Source.size())
    {
        throw FHeaderError(Token.Line, "unterminated string or character literal");
    }
    Advance();
    Token.End = Cursor;
    Token.Text = Source.substr(Token.Begin, Token.End - Token.Begin);
    return Token;
}

// The cursor is never rewound, so a second call would return just the End token.
std::vector<FToken> FTokenizer::Tokenize()
{
    std::vector<FToken> Tokens;
    for (;;)
    {
        SkipSpaceAndComments();
        if (Cursor >= Source.size())
        {
            break;
        }
        const char C = Peek();
        bAtLineStart = false;
        if (C == '"')
        {
            Tokens.push_back(ReadQuoted('"', ETokenKind::String));
            continue;
        }
        if (C == '\'')
        {
            Tokens.push_back(ReadQuoted('\'', ETokenKind::Character));
            continue;
        }
        FToken Token;
        Token.Line = Line;
        Token.Begin = Cursor;
        if (IsIdentifierStart(C))
        {
            Token.Kind = ETokenKind::Identifier;
            while (IsIdentifierChar(Peek()))
            {
                Advance();
            }
            // Raw and prefixed string literals are not part of the grammar.
            if (Peek() == '"')
            {
                throw FHeaderError(Line, "prefixed or raw string literals are not supported");
            }
        }
        else if (std::isdigit(static_cast<unsigned char>(C)) ||
                 (C == '.' && std::isdigit(static_cast<unsigned char>(Peek(1)))))
        {
            Token.Kind = ETokenKind::Number;
            // A sign belongs to the number only right after an exponent letter: "1.5e-3f" is one
            // token, while "1-3" is three.
            while (IsIdentifierChar(Peek()) || Peek() == '.' || Peek() == '\'' ||
                   ((Peek() == '+' || Peek() == '-') &&
                    (Source[Cursor - 1] == 'e' || Source[Cursor - 1] == 'E')))
            {
                Advance();
            }
        }
        else
        {
            Token.Kind = ETokenKind::Symbol;
            Advance();
            if (C == ':' && Peek() == ':')
            {
                Advance();
            }
        }
        Token.End = Cursor;
        Token.Text = Source.substr(Token.Begin, Token.End - Token.Begin);
        Tokens.push_back(Token);
    }
    // The list is never empty: even an empty source yields this End token, with empty text and the
    // last line reached.
    FToken End;
    End.Kind = ETokenKind::End;
    End.Line = Line;
    End.Begin = End.End = Source.size();
    Tokens.push_back(End);
    return Tokens;
}
