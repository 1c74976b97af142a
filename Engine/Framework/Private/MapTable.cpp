/*
 * Reads the text map table: [MapName] headers, each followed by GameMode, GameMode.Property and
 * Actor lines. LoadFile reads the text and Parse walks it line by line, handing each Actor value
 * to ParseActorLine, which splits it into assignments and converts the transform. The first error
 * stops parsing and travels outward, gaining the line number in Parse and the path in LoadFile.
 * The name helpers let maps be found by long or short name and separate a travel URL into map and
 * options.
 */
#include "Engine/MapTable.h"

#include "Misc/FileHelper.h"

#include <sstream>

namespace
{
// Splits "Key=Value Key2=(A=1,B=2) Key3=\"a b\"" into pairs, keeping brackets and quotes whole.
bool SplitAssignments(const FString& Text, TArray<TPair<FString, FString>>& OutPairs, FString& OutError)
{
    const std::string& Source = Text.ToStdString();
    size_t Index = 0;
    while (Index < Source.size())
    {
        while (Index < Source.size() && (Source[Index] == ' ' || Source[Index] == '\t'))
        {
            ++Index;
        }
        if (Index >= Source.size())
        {
            break;
        }
        const size_t Start = Index;
        int32 Depth = 0;
        bool bInQuotes = false;
        // A blank ends the token only outside quotes and at bracket depth zero. In "Location=(X=1,
        // Y=2, Z=3) Name=A" the blanks after the commas are met at depth 1, so the whole bracket
        // stays in one token. Brackets inside quotes are not counted.
        while (Index < Source.size() &&
               (bInQuotes || Depth > 0 || (Source[Index] != ' ' && Source[Index] != '\t')))
        {
            const char Char = Source[Index];
            if (Char == '"')
            {
                bInQuotes = !bInQuotes;
            }
            else if (!bInQuotes && Char == '(')
            {
                ++Depth;
            }
            else if (!bInQuotes && Char == ')')
            {
                --Depth;
            }
            ++Index;
        }
        const std::string Token = Source.substr(Start, Index - Start);
        // The first equals sign divides the token, so the value may contain more:
        // "Location=(X=1,Y=2,Z=3)" gives "Location" and "(X=1,Y=2,Z=3)". A token with no name
        // before the sign is an error.
        const size_t Equals = Token.find('=');
        if (Equals == std::string::npos || Equals == 0)
        {
            OutError = FString::Printf(TEXT("expected Name=Value, got '%s'"), Token.c_str());
            return false;
        }
        std::string Value = Token.substr(Equals + 1);
        // The length check keeps a lone quote, which is both front and back, from being treated as
        // a pair.
        if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
        {
            Value = Value.substr(1, Value.size() - 2);
        }
        OutPairs.Add(
            TPair<FString, FString>{FString(Token.substr(0, Equals).c_str()), FString(Value.c_str())});
    }
    return true;
}

// Accepts "(X=1,Y=2,Z=3)" or plain "1,2,3". Numbers are read into a local because sscanf can fill
// some of them before failing; Out changes only when all three were read.
bool ParseVector(const FString& Text, FVector& Out)
{
    FVector Value = FVector::ZeroVector;
    const std::string& Source = Text.ToStdString();
    if (std::sscanf(Source.c_str(), "(X=%lf,Y=%lf,Z=%lf)", &Value.X, &Value.Y, &Value.Z) == 3 ||
        std::sscanf(Source.c_str(), "%lf,%lf,%lf", &Value.X, &Value.Y, &Value.Z) == 3)
    {
        Out = Value;
        return true;
    }
    return false;
}

// Works like ParseVector. The plain form is in pitch, yaw, roll order, so "0,90,0" is a yaw of 90.
bool ParseRotator(const FString& Text, FRotator& Out)
{
    FRotator Value = FRotator::ZeroRotator;
    const std::string& Source = Text.ToStdString();
    if (std::sscanf(Source.c_str(), "(Pitch=%lf,Yaw=%lf,Roll=%lf)", &Value.Pitch, &Value.Yaw, &Value.Roll) ==
            3 ||
        std::sscanf(Source.c_str(), "%lf,%lf,%lf", &Value.Pitch, &Value.Yaw, &Value.Roll) == 3)
    {
        Out = Value;
        return true;
    }
    return false;
}

// Expects a class name, then optional assignments separated by blanks. Location, Rotation and
// Scale are converted here, and a bad one fails the line; when absent, the defaults of
// FPlacedActor stay.
bool ParseActorLine(const FString& Text, FPlacedActor& OutActor, FString& OutError)
{
    FString ClassName = Text.TrimStartAndEnd(), Rest;
    // A line without a blank is just a class name with nothing to assign.
    if (!ClassName.Split(TEXT(" "), &ClassName, &Rest))
    {
        Rest = FString();
    }
    OutActor.ClassName = ClassName;
    TArray<TPair<FString, FString>> Pairs;
    if (!SplitAssignments(Rest, Pairs, OutError))
    {
        return false;
    }
    for (const TPair<FString, FString>& Pair : Pairs)
    {
        if (Pair.Key.Equals(TEXT("Location"), ESearchCase::IgnoreCase))
        {
            if (!ParseVector(Pair.Value, OutActor.Location))
            {
                OutError = FString::Printf(TEXT("bad Location '%s'"), *Pair.Value);
                return false;
            }
        }
        else if (Pair.Key.Equals(TEXT("Rotation"), ESearchCase::IgnoreCase))
        {
            if (!ParseRotator(Pair.Value, OutActor.Rotation))
            {
                OutError = FString::Printf(TEXT("bad Rotation '%s'"), *Pair.Value);
                return false;
            }
        }
        else if (Pair.Key.Equals(TEXT("Scale"), ESearchCase::IgnoreCase))
        {
            if (!ParseVector(Pair.Value, OutActor.Scale))
            {
                OutError = FString::Printf(TEXT("bad Scale '%s'"), *Pair.Value);
                return false;
            }
        }
        else
        {
            // Other names are kept as text, since the class is not looked up while parsing. A
            // misspelled one therefore shows up as a warning when the map starts, not as a table
            // error.
            OutActor.Properties.Add(Pair);
        }
    }
    return true;
}
} // namespace

// Read errors and parse errors both end up with the path in OutError, so the caller can report it
// as is.
bool FMapTable::LoadFile(const FString& Path, FString& OutError)
{
    FString Text, Reason;
    if (!FFileHelper::LoadFileToString(Text, *Path, &Reason))
    {
        OutError = FString::Printf(TEXT("cannot read the map table '%s': %s"), *Path, *Reason);
        return false;
    }
    FString Error;
    if (!Parse(Text, Error))
    {
        OutError = FString::Printf(TEXT("%s: %s"), *Path, *Error);
        return false;
    }
    return true;
}

// Appends to Maps and does not roll back: after a failure the sections read so far remain, so a
// caller that needs all or nothing should parse into a temporary table.
bool FMapTable::Parse(const FString& Text, FString& OutError)
{
    std::istringstream Lines(Text.ToStdString());
    std::string RawLine;
    int32 LineNumber = 0;
    FMapEntry* Current = nullptr;
    while (std::getline(Lines, RawLine))
    {
        ++LineNumber;
        FString Line = FString(RawLine.c_str()).TrimStartAndEnd();
        if (Line.IsEmpty() || Line.StartsWith(TEXT("#")) || Line.StartsWith(TEXT(";")))
        {
            continue;
        }
        if (Line.StartsWith(TEXT("[")) && Line.EndsWith(TEXT("]")))
        {
            FMapEntry Entry;
            Entry.LongName = Line.Mid(1, Line.Len() - 2).TrimStartAndEnd();
            Maps.Add(Entry);
            // Adding to Maps may move its elements, so the pointer is taken afresh after each Add.
            // Nothing else in this loop may add to Maps while Current is in use.
            Current = &Maps.Last();
            continue;
        }
        FString Key, Value;
        // A key before the first header has no map to belong to and is an error. Only the first
        // equals sign splits, so an Actor value keeps its own assignments whole.
        if (!Current || !Line.Split(TEXT("="), &Key, &Value))
        {
            OutError = FString::Printf(TEXT("line %d: expected [MapName] or Key=Value"), LineNumber);
            return false;
        }
        Key = Key.TrimStartAndEnd();
        Value = Value.TrimStartAndEnd();
        FString Error;
        if (Key.Equals(TEXT("GameMode"), ESearchCase::IgnoreCase))
        {
            Current->GameMode = Value;
        }
        else if (Key.StartsWith(TEXT("GameMode."), ESearchCase::IgnoreCase))
        {
            // Nine is the length of "GameMode.", so "GameMode.HUDClass" is stored as "HUDClass".
            Current->GameModeProperties.Add(TPair<FString, FString>{Key.Mid(9), Value});
        }
        else if (Key.Equals(TEXT("Actor"), ESearchCase::IgnoreCase))
        {
            FPlacedActor Actor;
            if (!ParseActorLine(Value, Actor, Error))
            {
                OutError = FString::Printf(TEXT("line %d: %s"), LineNumber, *Error);
                return false;
            }
            Current->Actors.Add(Actor);
        }
        else
        {
            OutError = FString::Printf(TEXT("line %d: unknown key '%s'"), LineNumber, *Key);
            return false;
        }
    }
    return true;
}

// Case is ignored, and either the full or the short name will do, so the first entry in table
// order with the same short name is returned. The pointer refers into Maps, so do not hold it
// across changes to the table.
const FMapEntry* FMapTable::Find(const FString& Name) const
{
    for (const FMapEntry& Entry : Maps)
    {
        if (Entry.LongName.Equals(Name, ESearchCase::IgnoreCase) ||
            ShortName(Entry.LongName).Equals(ShortName(Name), ESearchCase::IgnoreCase))
        {
            return &Entry;
        }
    }
    return nullptr;
}

// "Arena?Checkpoint=2" gives "Arena" and "?Checkpoint=2". Split drops the question mark, so it is
// put back; without options the second part is empty. Joining the two parts therefore gives a URL
// again.
void FMapTable::SplitURL(const FString& URL, FString& OutMap, FString& OutOptions)
{
    FString Map, Options;
    if (URL.Split(TEXT("?"), &Map, &Options))
    {
        OutMap = Map.TrimStartAndEnd();
        OutOptions = FString(TEXT("?")) + Options;
    }
    else
    {
        OutMap = URL.TrimStartAndEnd();
        OutOptions = FString();
    }
}

// Drops everything up to the last slash, then everything from the first dot:
// "/Game/Maps/Arena.Arena" becomes "Arena.Arena", then "Arena". A name that is already short comes
// back unchanged.
FString FMapTable::ShortName(const FString& LongName)
{
    FString Name = LongName;
    FString Left, Right;
    while (Name.Split(TEXT("/"), &Left, &Right))
    {
        Name = Right;
    }
    if (Name.Split(TEXT("."), &Left, &Right))
    {
        Name = Left;
    }
    return Name;
}
