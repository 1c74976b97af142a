/*
 * Implements string searching, slicing, splitting, padding and formatting over the std::string in
 * Data. Prefix, suffix, substring and replace operations share MatchesAt, which does the bounds
 * check and the optional case folding. Slicing clamps its counts, so out-of-range requests give a
 * shorter or empty string instead of an exception. Several methods that return a changed string
 * copy this one and run the in-place version on the copy.
 */
#include "Containers/UnrealString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace
{
bool CharsEqual(char A, char B, ESearchCase::Type SearchCase)
{
    return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
}

// The negative test must come first, because adding a negative position to an unsigned size would
// wrap. An empty pattern matches at every position up to and including the end.
bool MatchesAt(const std::string& Text, int32 Position, const std::string& Pattern,
               ESearchCase::Type SearchCase)
{
    if (Position < 0 || Position + Pattern.size() > Text.size())
        return false;
    for (size_t Index = 0; Index < Pattern.size(); ++Index)
    {
        if (!CharsEqual(Text[Position + Index], Pattern[Index], SearchCase))
            return false;
    }
    return true;
}

// A negative count becomes 0 and one that is too large becomes Limit, which must not be negative
// itself.
int32 ClampCount(int32 Count, int32 Limit)
{
    return std::clamp(Count, 0, Limit);
}
} // namespace

void FString::AppendInt(int32 Value)
{
    Data += std::to_string(Value);
}

// Joins with a single separator: "a" and "b" give "a/b", and so do "a/" and "/b". Backslashes
// count as separators too. An empty string gets no slash, so the first piece stays relative if it
// was.
FString& FString::PathAppend(const TCHAR* Str, int32 StrLength)
{
    // Also protects the read of Str[0] below.
    if (StrLength <= 0)
        return *this;
    const bool bEndsWithSlash = !Data.empty() && (Data.back() == '/' || Data.back() == '\\');
    const bool bStartsWithSlash = Str[0] == '/' || Str[0] == '\\';
    if (!Data.empty() && !bEndsWithSlash && !bStartsWithSlash)
        Data += '/';
    if (bEndsWithSlash && bStartsWithSlash)
        Data.append(Str + 1, StrLength - 1);
    else
        Data.append(Str, StrLength);
    return *this;
}

// True means that text was removed, so an empty prefix returns false although every string starts
// with it.
bool FString::RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase)
{
    if (Prefix.IsEmpty() || !StartsWith(Prefix, SearchCase))
        return false;
    Data.erase(0, Prefix.Data.size());
    return true;
}

// Removes one occurrence at most; an empty suffix returns false, as in RemoveFromStart.
bool FString::RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase)
{
    if (Suffix.IsEmpty() || !EndsWith(Suffix, SearchCase))
        return false;
    Data.erase(Data.size() - Suffix.Data.size());
    return true;
}

// Only the sign matters: negative sorts this string first, zero means equal.
int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
    if (SearchCase == ESearchCase::CaseSensitive)
        return Data.compare(Other.Data);
    return FCString::Stricmp(Data.c_str(), Other.Data.c_str());
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
    return MatchesAt(Data, 0, Prefix.Data, SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
    return Suffix.Len() <= Len() && MatchesAt(Data, Len() - Suffix.Len(), Suffix.Data, SearchCase);
}

// Both directions return the index of the match's first character, or INDEX_NONE. INDEX_NONE as
// StartPosition searches the whole string. An empty SubStr matches at the first position tried.
int32 FString::Find(const FString& SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir,
                    int32 StartPosition) const
{
    const int32 SubLen = SubStr.Len();
    if (SearchDir == ESearchDir::FromStart)
    {
        const int32 First = StartPosition == INDEX_NONE ? 0 : std::max(StartPosition, 0);
        for (int32 Position = First; Position + SubLen <= Len(); ++Position)
        {
            if (MatchesAt(Data, Position, SubStr.Data, SearchCase))
                return Position;
        }
        return INDEX_NONE;
    }
    // Backward: StartPosition is one past the last character that may end a match.
    const int32 End = StartPosition == INDEX_NONE ? Len() : std::min(StartPosition, Len());
    // Looking for "ab" in "abab" tries position 2 first and hits. With StartPosition 3 it tries 1,
    // then finds the match at 0.
    for (int32 Position = End - SubLen; Position >= 0; --Position)
    {
        if (MatchesAt(Data, Position, SubStr.Data, SearchCase))
            return Position;
    }
    return INDEX_NONE;
}

// OutIndex is written on a miss too, as INDEX_NONE.
bool FString::FindChar(TCHAR Char, int32& OutIndex) const
{
    const size_t Position = Data.find(Char);
    OutIndex = Position == std::string::npos ? INDEX_NONE : static_cast<int32>(Position);
    return OutIndex != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR Char, int32& OutIndex) const
{
    const size_t Position = Data.rfind(Char);
    OutIndex = Position == std::string::npos ? INDEX_NONE : static_cast<int32>(Position);
    return OutIndex != INDEX_NONE;
}

// For "abcde" and a count of 2, Left gives "ab", LeftChop "abc", Right "de" and RightChop "cde".
FString FString::Left(int32 Count) const
{
    return FString(Data.substr(0, ClampCount(Count, Len())));
}

// Drops characters from the end; a negative count drops none.
FString FString::LeftChop(int32 Count) const
{
    return FString(Data.substr(0, Len() - ClampCount(Count, Len())));
}

FString FString::Right(int32 Count) const
{
    const int32 Kept = ClampCount(Count, Len());
    return FString(Data.substr(Len() - Kept));
}

FString FString::RightChop(int32 Count) const
{
    return FString(Data.substr(ClampCount(Count, Len())));
}

// Mid(-2, 5) of "abcdef" covers positions -2 to 3 and so gives "abc". A start past the end gives
// an empty string, because End is never allowed below First.
FString FString::Mid(int32 Start, int32 Count) const
{
    if (Count < 0)
        return FString();
    // A negative start eats into Count; widen before adding because Count is often MAX_int32.
    const int32 First = ClampCount(Start, Len());
    const int64 End = std::clamp<int64>(static_cast<int64>(Start) + Count, First, Len());
    return FString(Data.substr(First, End - First));
}

// The separator goes to neither side. "a=b=c" split at "=" gives "a" and "b=c" from the start, or
// "a=b" and "c" from the end. Without a match the outputs stay untouched.
bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase,
                    ESearchDir::Type SearchDir) const
{
    const int32 Position = Find(InS, SearchCase, SearchDir);
    if (Position == INDEX_NONE)
        return false;
    // Copy first: an output may alias this string.
    const FString Before = Left(Position);
    // InS is last read here, before any output is written, so an output may be InS itself.
    const FString After = Mid(Position + InS.Len());
    if (LeftS)
        *LeftS = Before;
    if (RightS)
        *RightS = After;
    return true;
}

// "a,,b" split at "," gives "a", "" and "b", or just "a" and "b" when culling. A trailing
// delimiter yields a final empty piece unless culled. Matching is case-sensitive.
int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool bCullEmpty) const
{
    OutArray.Reset();
    const std::string Delimiter = Delim ? Delim : "";
    // An empty delimiter would be found at Start every time and the loop would never advance, so
    // the whole string becomes the one piece.
    if (Delimiter.empty())
    {
        if (!(bCullEmpty && IsEmpty()))
            OutArray.Add(*this);
        return OutArray.Num();
    }
    size_t Start = 0;
    while (true)
    {
        const size_t Found = Data.find(Delimiter, Start);
        const size_t End = Found == std::string::npos ? Data.size() : Found;
        if (!bCullEmpty || End > Start)
            OutArray.Add(FString(Data.substr(Start, End - Start)));
        if (Found == std::string::npos)
            break;
        // Start may now equal the size, which both find and substr accept.
        Start = Found + Delimiter.size();
    }
    return OutArray.Num();
}

// Each whitespace character separates on its own, so two spaces in a row enclose an empty piece,
// kept unless culling.
int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray, bool bCullEmpty) const
{
    OutArray.Reset();
    FString Piece;
    for (const char Char : Data)
    {
        if (FChar::IsWhitespace(Char))
        {
            if (!bCullEmpty || !Piece.IsEmpty())
                OutArray.Add(Piece);
            Piece.Reset();
        }
        else
        {
            Piece.AppendChar(Char);
        }
    }
    // The last piece has no whitespace after it to trigger the add in the loop.
    if (!bCullEmpty || !Piece.IsEmpty())
        OutArray.Add(Piece);
    return OutArray.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
    const int32 Count =
        Replace("\r\n", "\n", ESearchCase::CaseSensitive).ParseIntoArray(OutArray, "\n", bCullEmpty);
    // A lone '\r' also ends a line.
    for (FString& Line : OutArray)
        Line.RemoveFromEnd("\r", ESearchCase::CaseSensitive);
    return Count;
}

FString FString::ToUpper() const
{
    FString Result = *this;
    Result.ToUpperInline();
    return Result;
}

FString FString::ToLower() const
{
    FString Result = *this;
    Result.ToLowerInline();
    return Result;
}

void FString::ToUpperInline()
{
    for (char& Char : Data)
        Char = FChar::ToUpper(Char);
}

void FString::ToLowerInline()
{
    for (char& Char : Data)
        Char = FChar::ToLower(Char);
}

// For all-whitespace text First reaches the size, and substr there returns an empty string.
FString FString::TrimStart() const
{
    size_t First = 0;
    while (First < Data.size() && FChar::IsWhitespace(Data[First]))
        ++First;
    return FString(Data.substr(First));
}

// End is one past the last kept character, so it must be above 0 before End - 1 is read.
FString FString::TrimEnd() const
{
    size_t End = Data.size();
    while (End > 0 && FChar::IsWhitespace(Data[End - 1]))
        --End;
    return FString(Data.substr(0, End));
}

FString FString::TrimStartAndEnd() const
{
    return TrimStart().TrimEnd();
}

// Strips one pair of quotes, and only if both are there. The length test keeps a lone quote from
// counting as both ends. The flag is written either way.
FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
    const bool bQuoted = Len() >= 2 && Data.front() == '"' && Data.back() == '"';
    if (bQuotesRemoved)
        *bQuotesRemoved = bQuoted;
    return bQuoted ? Mid(1, Len() - 2) : *this;
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
    FString Result = *this;
    Result.ReplaceInline(From, To, SearchCase);
    return Result;
}

// One pass from left to right that never rescans inserted text, so replacing "a" with "aa" ends.
// Replacing "aa" with "b" in "aaa" gives "ba" and returns 1. A null To deletes the matches.
int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
    const std::string Pattern = From ? From : "";
    const std::string Replacement = To ? To : "";
    // An empty pattern would match without moving Position, and the loop would never end.
    if (Pattern.empty())
        return 0;
    std::string Result;
    int32 Count = 0;
    size_t Position = 0;
    while (Position < Data.size())
    {
        if (MatchesAt(Data, static_cast<int32>(Position), Pattern, SearchCase))
        {
            Result += Replacement;
            Position += Pattern.size();
            ++Count;
        }
        else
        {
            Result += Data[Position++];
        }
    }
    Data = std::move(Result);
    return Count;
}

FString FString::Reverse() const
{
    return FString(std::string(Data.rbegin(), Data.rend()));
}

// Padding "abc" to 5 puts two spaces in front; text that is already long enough is returned whole.
FString FString::LeftPad(int32 ChCount) const
{
    const int32 Pad = ChCount - Len();
    return Pad > 0 ? ChrN(Pad, ' ') + *this : *this;
}

FString FString::RightPad(int32 ChCount) const
{
    const int32 Pad = ChCount - Len();
    return Pad > 0 ? *this + ChrN(Pad, ' ') : *this;
}

// Formats twice, first to measure and then to write. The first vsnprintf uses up Args, so the
// second needs its own copy. A formatting error or empty output gives an empty string.
FString FString::Printf(const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    va_list ArgsCopy;
    va_copy(ArgsCopy, Args);
    const int Needed = std::vsnprintf(nullptr, 0, Format, Args);
    va_end(Args);
    std::string Result;
    if (Needed > 0)
    {
        Result.resize(Needed);
        // The extra byte is the terminator, which lands on the one std::string keeps after its
        // last character.
        std::vsnprintf(Result.data(), Needed + 1, Format, ArgsCopy);
    }
    va_end(ArgsCopy);
    return FString(std::move(Result));
}

FString FString::FromInt(int32 Value)
{
    return FString(std::to_string(Value));
}

// Starts from six decimals and trims zeros down to the minimum: 1.5 gives "1.5", while 2.0 gives
// "2.0" with a minimum of 1 and "2" with 0.
FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
    std::string Text = Printf("%f", Value).Data;
    const size_t Dot = Text.find('.');
    if (Dot == std::string::npos)
        return FString(Text); // inf or nan
    const size_t MinDigits = static_cast<size_t>(std::max(MinFractionalDigits, 0));
    size_t Digits = Text.size() - Dot - 1;
    while (Digits > MinDigits && Text.back() == '0')
    {
        Text.pop_back();
        --Digits;
    }
    // No digits are left only when the minimum is 0. A minimum above six is padded instead: 8 adds
    // two zeros.
    if (Digits == 0)
        Text.pop_back(); // the dot
    else
        Text.append(MinDigits > Digits ? MinDigits - Digits : 0, '0');
    return FString(std::move(Text));
}

uint32 GetTypeHash(const FString& Str)
{
    // FNV-1a over the lower-cased bytes, so strings equal under == hash alike.
    uint32 Hash = 2166136261u;
    for (const char Char : Str.ToStdString())
    {
        // The cast to uint8 keeps a negative char from spreading its sign into the upper hash
        // bits.
        Hash ^= static_cast<uint8>(FChar::ToLower(Char));
        Hash *= 16777619u;
    }
    return Hash;
}
