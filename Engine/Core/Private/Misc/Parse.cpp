/*
 * Picks switches, key values, commands, tokens and lines out of text such as a command line. Param
 * and Value search the whole stream without moving it, while Command, Token and Line advance the
 * caller's pointer past what they consume. The typed Value overloads and Bool fetch their text
 * through the FString overload, which finds its key with FindAtTokenBoundary. When a key is absent
 * they leave the output alone, so a caller can preset a default.
 */
#include "Misc/Parse.h"

#include "UObject/NameTypes.h"

namespace
{
bool IsIdentifierChar(TCHAR C)
{
    return FChar::IsAlnum(C) || C == '_' || C == '.';
}

// Finds Match (ignoring case) outside quoted text, where the character before it cannot continue a word.
const TCHAR* FindAtTokenBoundary(const TCHAR* Stream, const TCHAR* Match)
{
    const int32 MatchLen = FCString::Strlen(Match);
    // An empty key would match everywhere, so it counts as not found.
    if (MatchLen == 0)
        return nullptr;
    bool bInQuotes = false;
    for (const TCHAR* Cursor = Stream; *Cursor; ++Cursor)
    {
        if (*Cursor == '"')
        {
            bInQuotes = !bInQuotes;
            continue;
        }
        if (bInQuotes || FCString::Strnicmp(Cursor, Match, MatchLen) != 0)
            continue;
        // "Map=" is found in "-Map=Town" but not in "-StartMap=Town", where a letter precedes it.
        // A key that itself starts with a character such as '-' needs no boundary.
        const bool bAtBoundary =
            Cursor == Stream || !IsIdentifierChar(Cursor[-1]) || !IsIdentifierChar(Match[0]);
        if (bAtBoundary)
            return Cursor;
    }
    return nullptr;
}
} // namespace

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
    // Callers may pass the name with or without its dashes.
    while (*Param == '-')
        ++Param;
    const int32 ParamLen = FCString::Strlen(Param);
    if (ParamLen == 0)
        return false;
    bool bInQuotes = false;
    for (const TCHAR* Cursor = Stream; *Cursor; ++Cursor)
    {
        if (*Cursor == '"')
            bInQuotes = !bInQuotes;
        // A switch must start the text or follow whitespace, so the dash inside "a-log" does not
        // count.
        const bool bTokenStart = Cursor == Stream || FChar::IsWhitespace(Cursor[-1]);
        if (bInQuotes || !bTokenStart || *Cursor != '-')
            continue;
        // Accepts both -log and --log.
        const TCHAR* Name = Cursor[1] == '-' ? Cursor + 2 : Cursor + 1;
        if (FCString::Strnicmp(Name, Param, ParamLen) != 0)
            continue;
        // The name has matched in full, so this index is at most the terminator. Requiring
        // whitespace or the end keeps "log" from matching -logfile or -log=1.
        const TCHAR After = Name[ParamLen];
        if (After == '\0' || FChar::IsWhitespace(After))
            return true;
    }
    return false;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator)
{
    const TCHAR* Found = FindAtTokenBoundary(Stream, Match);
    if (!Found)
        return false;
    const TCHAR* Start = Found + FCString::Strlen(Match);
    const TCHAR* End = Start;
    if (*Start == '"')
    {
        ++Start;
        End = Start;
        // A quoted value may contain spaces and separators; without a closing quote it runs to the
        // end of the text.
        while (*End && *End != '"')
            ++End;
    }
    else
    {
        while (*End && !FChar::IsWhitespace(*End) &&
               !(bShouldStopOnSeparator && (*End == ',' || *End == ')')))
            ++End;
    }
    // A key with nothing after it still counts as found and gives an empty string.
    Value = FString(static_cast<int32>(End - Start), Start);
    return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& Value)
{
    FString Text;
    if (!FParse::Value(Stream, Match, Text))
        return false;
    // Returning true means the key was present, not that its text was a number.
    Value = FCString::Atoi(*Text);
    return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value)
{
    FString Text;
    if (!FParse::Value(Stream, Match, Text))
        return false;
    // Parsed as 64 bits so that values above the int32 range, such as 3000000000, survive the
    // cast.
    Value = static_cast<uint32>(FCString::Strtoui64(*Text, nullptr, 10));
    return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int64& Value)
{
    FString Text;
    if (!FParse::Value(Stream, Match, Text))
        return false;
    Value = FCString::Atoi64(*Text);
    return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& Value)
{
    FString Text;
    if (!FParse::Value(Stream, Match, Text))
        return false;
    Value = FCString::Atof(*Text);
    return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& Value)
{
    FString Text;
    if (!FParse::Value(Stream, Match, Text))
        return false;
    Value = FCString::Atod(*Text);
    return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FName& Value)
{
    FString Text;
    if (!FParse::Value(Stream, Match, Text))
        return false;
    Value = FName(*Text);
    return true;
}

bool FParse::Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff)
{
    FString Text;
    if (!FParse::Value(Stream, Match, Text))
        return false;
    OnOff = FCString::ToBool(*Text);
    return true;
}

bool FParse::Command(const TCHAR** Stream, const TCHAR* Match)
{
    // Leading blanks are consumed even when the command then fails to match. Newlines are not
    // skipped.
    while (**Stream == ' ' || **Stream == '\t')
        ++*Stream;
    const int32 MatchLen = FCString::Strlen(Match);
    if (FCString::Strnicmp(*Stream, Match, MatchLen) != 0)
        return false;
    // Rejects longer words: "EXIT" does not match "EXITNOW" or "EXIT_ALL".
    const TCHAR After = (*Stream)[MatchLen];
    if (FChar::IsAlnum(After) || After == '_')
        return false;
    *Stream += MatchLen;
    // Leaves the stream at the first argument, ready for Token or another Command.
    while (**Stream == ' ' || **Stream == '\t')
        ++*Stream;
    return true;
}

bool FParse::Token(const TCHAR*& Stream, FString& Arg, bool bUseEscape)
{
    Arg.Reset();
    while (FChar::IsWhitespace(*Stream))
        ++Stream;
    if (*Stream == '"')
    {
        // The outer quotes are dropped, and with bUseEscape a backslash makes the next character
        // literal, so "a\"b" yields a"b.
        ++Stream;
        while (*Stream && *Stream != '"')
        {
            TCHAR Char = *Stream++;
            // An escape at the very end escapes nothing: the string ends there.
            if (Char == '\\' && bUseEscape)
            {
                if (!*Stream)
                    break;
                Char = *Stream++;
            }
            Arg.AppendChar(Char);
        }
        if (*Stream == '"')
            ++Stream;
        // An empty quoted token is consumed but gives false, just as the end of the text does.
        return !Arg.IsEmpty();
    }
    // Unquoted: a quoted part inside (-Key="a b") stays in the token, quotes and all.
    bool bInQuotes = false;
    // Whitespace ends the token only outside quotes, which lets a later FParse::Value read the
    // quoted part whole.
    while (*Stream && (bInQuotes || !FChar::IsWhitespace(*Stream)))
    {
        const TCHAR Char = *Stream++;
        if (Char == '"')
            bInQuotes = !bInQuotes;
        Arg.AppendChar(Char);
    }
    return !Arg.IsEmpty();
}

bool FParse::Line(const TCHAR** Stream, FString& Result)
{
    Result.Reset();
    // Noted before the stream moves, so a blank line returns true with an empty Result and only
    // the end of the text returns false.
    const bool bHadText = **Stream != '\0';
    while (**Stream && **Stream != '\n' && **Stream != '\r')
        Result.AppendChar(*(*Stream)++);
    // Testing '\r' and then '\n' takes a CRLF pair as one line end, and either character alone
    // works too.
    if (**Stream == '\r')
        ++*Stream;
    if (**Stream == '\n')
        ++*Stream;
    return bHadText;
}
