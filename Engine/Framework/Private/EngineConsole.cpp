/*
 * Runs text commands against the engine. RunQueued empties the pending list and passes each line
 * to Execute, which trims and records it and picks a handler by the first word, ignoring case.
 * Travel and screenshots are only requested here and carried out later by the engine, while a time
 * dilation is set at once. A command that is unknown or has unusable arguments is answered with a
 * warning.
 */
#include "EngineConsole.h"

#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/StrictNumber.h"
#include "ScreenshotQueue.h"

DEFINE_LOG_CATEGORY_STATIC(LogConsole, Log, All);

namespace
{
// "1280x720" and nothing else.
bool ParseSize(const FString& Text, int32& OutWidth, int32& OutHeight)
{
    FString Width, Height;
    int64 W = 0, H = 0;
    // Signs are refused before the numbers are parsed, so "+1280x720" fails. Reading into 64 bits
    // lets a width of 3000000000 be compared with the int32 limit and refused instead of wrapping
    // round.
    if (!Text.Split(TEXT("x"), &Width, &Height) || Width.StartsWith(TEXT("-")) ||
        Width.StartsWith(TEXT("+")) || Height.StartsWith(TEXT("-")) || Height.StartsWith(TEXT("+")) ||
        !FStrictNumber::ToInt64(Width, W) || !FStrictNumber::ToInt64(Height, H) || W < 1 || H < 1 ||
        W > MAX_int32 || H > MAX_int32)
    {
        return false;
    }
    // Written only once both halves are valid, so refused text leaves the caller's size as it was.
    OutWidth = static_cast<int32>(W);
    OutHeight = static_cast<int32>(H);
    return true;
}

// The value after "filename=": quoted text up to its closing quote, otherwise the rest of the
// command, so a name with spaces stays whole.
FString TakeFileName(const FString& AfterKey, FString& OutRest)
{
    if (AfterKey.StartsWith(TEXT("\"")))
    {
        FString Name, Rest;
        // The search starts after the opening quote: from "my shot" 640x480 the name is my shot,
        // and the size is left in OutRest for the caller to read.
        if (AfterKey.Mid(1).Split(TEXT("\""), &Name, &Rest))
        {
            OutRest = Rest;
            return Name;
        }
        // With no closing quote, everything after the opening one is the name and nothing is left
        // to parse.
        OutRest = FString();
        return AfterKey.Mid(1);
    }
    OutRest = FString();
    return AfterKey.TrimStartAndEnd();
}
} // namespace

FEngineConsole::FEngineConsole(UGameEngine& InEngine, FScreenshotQueue& InScreenshots, FRunRecord& InRecord)
    : Engine(InEngine), Screenshots(InScreenshots), Record(InRecord)
{
}

void FEngineConsole::RunQueued()
{
    // A command may queue others; they run next frame.
    const TArray<FString> Commands = MoveTemp(Pending);
    // Makes sure the list is empty whatever the move left in it, so no command runs twice.
    Pending.Reset();
    for (const FString& Command : Commands)
    {
        Execute(Command);
    }
}

void FEngineConsole::Execute(const FString& Command)
{
    const FString Trimmed = Command.TrimStartAndEnd();
    if (Trimmed.IsEmpty())
    {
        return;
    }
    // Recorded before the verb is looked at, so unknown and failing commands are in the record
    // too.
    Record.ConsoleCommands.Add(Trimmed);
    UE_LOG(LogConsole, Log, TEXT("Console: %s"), *Trimmed);

    TArray<FString> Words;
    Trimmed.ParseIntoArray(Words, TEXT(" "), true);
    // There is at least one word, because empty text has already returned.
    const FString& Verb = Words[0];
    UWorld* World = Engine.GetGameWorld();
    if (Verb.Equals(TEXT("HighResShot"), ESearchCase::IgnoreCase))
    {
        // Passes the raw text after the verb and not Words, as splitting at spaces would break up
        // a file name that contains them.
        HighResShot(Trimmed.Mid(Verb.Len()).TrimStartAndEnd());
    }
    else if (Verb.Equals(TEXT("ShowFlag.EyeAdaptation"), ESearchCase::IgnoreCase))
    {
        // No argument turns it on and "0" turns it off; text that is not a number reads as 0 and
        // turns it off as well.
        Engine.bEyeAdaptation = Words.Num() < 2 || FCString::Atoi(*Words[1]) != 0;
    }
    else if (Verb.Equals(TEXT("DisableAllScreenMessages"), ESearchCase::IgnoreCase) ||
             Verb.Equals(TEXT("EnableAllScreenMessages"), ESearchCase::IgnoreCase))
    {
        Engine.SetScreenMessagesEnabled(
            Verb.Equals(TEXT("EnableAllScreenMessages"), ESearchCase::IgnoreCase));
    }
    else if (Verb.Equals(TEXT("quit"), ESearchCase::IgnoreCase) ||
             Verb.Equals(TEXT("exit"), ESearchCase::IgnoreCase))
    {
        Engine.RequestQuit();
    }
    else if (Verb.Equals(TEXT("open"), ESearchCase::IgnoreCase))
    {
        Open(Words);
    }
    else if (Verb.Equals(TEXT("RestartLevel"), ESearchCase::IgnoreCase))
    {
        if (World)
        {
            // The current map and the options it was started with are joined back into one URL, so
            // a restart is ordinary travel.
            Engine.RequestTravel(World->LongMapName + World->URLOptions);
        }
    }
    else if (Verb.Equals(TEXT("slomo"), ESearchCase::IgnoreCase))
    {
        Slomo(Words);
    }
    else
    {
        UE_LOG(LogConsole, Warning, TEXT("Command not recognized: %s"), *Trimmed);
    }
}

void FEngineConsole::HighResShot(const FString& Arguments)
{
    FScreenshotRequest Shot;
    // Taken of the next finished frame: this one is already drawn.
    Shot.Frame = Engine.GetFrameNumber() + 1;
    Shot.Width = Engine.GetViewportWidth();
    Shot.Height = Engine.GetViewportHeight();
    // The number is the count of screenshots written so far: after three, the default name ends in
    // 00003.
    Shot.Name = FString::Printf(TEXT("HighresScreenshot%05d"), Engine.GetScreenshotsWritten().Num());
    FString Rest = Arguments;
    // Each turn takes one argument off the front, so size and name may come in either order and a
    // later one replaces an earlier one.
    while (!Rest.IsEmpty())
    {
        FString Word, After;
        if (!Rest.Split(TEXT(" "), &Word, &After))
        {
            Word = Rest;
            After = FString();
        }
        if (Word.StartsWith(TEXT("filename="), ESearchCase::IgnoreCase))
        {
            // Reads from Rest, since Word stops at the first space; 9 is the length of
            // "filename=". After is replaced too, so an unquoted name uses up the text and ends
            // the loop.
            Shot.Name = TakeFileName(Rest.Mid(9), After);
        }
        else if (!ParseSize(Word, Shot.Width, Shot.Height))
        {
            UE_LOG(LogConsole, Warning,
                   TEXT("HighResShot: '%s' is not a size WIDTHxHEIGHT; no screenshot taken"), *Word);
            // One bad word drops the whole shot, even if a valid size or name came before it.
            Screenshots.Refuse();
            return;
        }
        Rest = After.TrimStartAndEnd();
    }
    Engine.RequestScreenshot(Shot.Frame, Shot.Width, Shot.Height, Shot.Name);
}

void FEngineConsole::Open(const TArray<FString>& Words)
{
    if (Words.Num() < 2)
    {
        UE_LOG(LogConsole, Warning, TEXT("open: expects a map, as in 'open /Game/NewMap/WheelArena'"));
        return;
    }
    Engine.RequestTravel(Words[1]);
}

void FEngineConsole::Slomo(const TArray<FString>& Words)
{
    UWorld* World = Engine.GetGameWorld();
    double Dilation = 1.0;
    if (Words.Num() < 2)
    {
        UE_LOG(LogConsole, Warning, TEXT("slomo: expects a time dilation, as in 'slomo 0.5'"));
        return;
    }
    // The text must parse as a number, or the time dilation stays as it is.
    if (!FStrictNumber::ToDouble(Words[1], Dilation))
    {
        UE_LOG(LogConsole, Warning, TEXT("slomo: '%s' is not a number"), *Words[1]);
        return;
    }
    UGameplayStatics::SetGlobalTimeDilation(World, static_cast<float>(Dilation));
}
