/*
 * Turns a text script into a list of timed input events and replays them into an FInputState.
 * Parse splits the text into lines, strips comments and hands what remains to ParseLine; errors
 * gain the line number in Parse and the path in LoadFile. Parsing is all or nothing, as one bad
 * line empties the list. For replay, call Apply for a frame before FInputState::BeginFrame, so
 * that its events show in that frame's snapshot.
 */
#include "Input/InputScript.h"

#include "Misc/FileHelper.h"
#include "Misc/PrintableText.h"
#include "Misc/StrictNumber.h"

#include <sstream>

namespace
{
const char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

FString Printable(const std::string& Text)
{
    return FPrintableText::Escape(Text);
}

bool ParseLine(const std::string& Line, FInputScript::FEvent& OutEvent, FString& OutReason)
{
    std::istringstream Words(Line);
    std::string FrameText, KeyText, ActionText, Extra;
    Words >> FrameText >> KeyText >> ActionText;
    // Words are filled in order, so testing the last one covers all three: "10 SpaceBar" leaves
    // ActionText empty.
    if (ActionText.empty())
    {
        OutReason = TEXT("expected 'FRAME KEY down|up|VALUE'");
        return false;
    }
    if (Words >> Extra)
    {
        OutReason = FString::Printf(TEXT("unexpected '%s' after the event"), *Printable(Extra));
        return false;
    }

    // Read as 64 bits so that a number just past the int32 range, such as 2147483648, is seen and
    // refused below; the later cast to int32 then cannot change the value.
    int64 Frame = 0;
    if (!FStrictNumber::ToInt64(FString(FrameText), Frame) || Frame < 0 || Frame > MAX_int32)
    {
        OutReason = FString::Printf(TEXT("'%s' is not a frame number from 0 to %d"), *Printable(FrameText),
                                    MAX_int32);
        return false;
    }
    const FKey Key = EKeys::GetKeyByName(FString(KeyText));
    if (!Key.IsValid())
    {
        OutReason = FString::Printf(TEXT("unknown key '%s'"), *Printable(KeyText));
        return false;
    }

    OutEvent.Frame = static_cast<int32>(Frame);
    OutEvent.Key = Key.GetFName();
    FString Action(ActionText);
    if (Action.Equals(TEXT("down"), ESearchCase::IgnoreCase))
    {
        OutEvent.Kind = FInputScript::FEvent::EKind::Down;
        return true;
    }
    if (Action.Equals(TEXT("up"), ESearchCase::IgnoreCase))
    {
        OutEvent.Kind = FInputScript::FEvent::EKind::Up;
        return true;
    }
    // Reached when the word is neither down nor up, so the rest must be a number, as in "30 MouseX
    // 0.5".
    double Value = 0;
    if (!FStrictNumber::ToDouble(Action, Value))
    {
        OutReason = FString::Printf(TEXT("'%s' is neither down, up nor a value"), *Printable(ActionText));
        return false;
    }
    OutEvent.Kind = FInputScript::FEvent::EKind::Axis;
    OutEvent.Value = static_cast<float>(Value);
    return true;
}
} // namespace

bool FInputScript::Parse(const FString& Text, FString& OutError)
{
    // Parsing replaces the list, including events added earlier through AddEvent.
    Events.Reset();
    std::string Source = Text.ToStdString();
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of line 1.
    if (Source.rfind(Utf8ByteOrderMark, 0) == 0)
    {
        // sizeof counts the terminating zero, so 4 - 1 removes exactly the three mark bytes.
        Source.erase(0, sizeof(Utf8ByteOrderMark) - 1);
    }
    std::istringstream Lines(Source);
    std::string Line;
    int32 LineNumber = 0;
    while (std::getline(Lines, Line))
    {
        ++LineNumber;
        // A NUL byte means this is not a text file; reading on would silently drop what follows.
        if (Line.find('\0') != std::string::npos)
        {
            OutError = FString::Printf(TEXT("line %d: a NUL byte: this is not a text file"), LineNumber);
            Events.Reset();
            return false;
        }
        // A comment may follow an event: "12 A down # jump" is cut to "12 A down ". The NUL check
        // comes first, so a NUL inside a comment is still refused.
        const size_t Comment = Line.find('#');
        if (Comment != std::string::npos)
        {
            Line.erase(Comment);
        }
        // The '\r' makes blank lines from CRLF files count as blank; on event lines the word
        // splitting drops it as whitespace.
        if (Line.find_first_not_of(" \t\r") == std::string::npos)
        {
            continue;
        }
        FEvent Event;
        FString Reason;
        if (!ParseLine(Line, Event, Reason))
        {
            OutError = FString::Printf(TEXT("line %d: %s"), LineNumber, *Reason);
            Events.Reset();
            return false;
        }
        Events.Add(Event);
    }
    return true;
}

bool FInputScript::LoadFile(const FString& Path, FString& OutError)
{
    FString Text, Reason;
    // A file that cannot be read leaves the current events untouched, whereas a parse error below
    // leaves the list empty.
    if (!FFileHelper::LoadFileToString(Text, *Path, &Reason))
    {
        OutError = FString::Printf(TEXT("cannot open input script '%s': %s"), *Printable(Path.ToStdString()),
                                   *Reason);
        return false;
    }
    FString Error;
    if (!Parse(Text, Error))
    {
        OutError = FString::Printf(TEXT("%s: %s"), *Printable(Path.ToStdString()), *Error);
        return false;
    }
    return true;
}

void FInputScript::AddEvent(const FEvent& Event)
{
    // Stored without ParseLine's checks, so the caller must supply a frame and key that make
    // sense.
    Events.Add(Event);
}

void FInputScript::Apply(int32 Frame, FInputState& State) const
{
    // Scans the whole list, so scripts need not be sorted by frame. Events of one frame run in
    // list order: "5 A down" then "5 A up" gives a press and a release, while the reverse order
    // leaves A held.
    for (const FEvent& Event : Events)
    {
        if (Event.Frame != Frame)
        {
            continue;
        }
        switch (Event.Kind)
        {
        case FEvent::EKind::Down:
            State.KeyDown(Event.Key);
            break;
        case FEvent::EKind::Up:
            State.KeyUp(Event.Key);
            break;
        case FEvent::EKind::Axis:
            State.SetAnalog(Event.Key, Event.Value);
            break;
        }
    }
}

int32 FInputScript::GetLastFrame() const
{
    // Stays -1 for an empty script, which no parsed event can produce because frames start at 0.
    int32 Last = -1;
    for (const FEvent& Event : Events)
    {
        Last = FMath::Max(Last, Event.Frame);
    }
    return Last;
}
