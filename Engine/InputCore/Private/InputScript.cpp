#include "Input/InputScript.h"

#include "Misc/FileHelper.h"

#include <sstream>

namespace
{
bool ParseLine(const std::string& Line, FInputScript::FEvent& OutEvent, FString& OutReason)
{
    std::istringstream Words(Line);
    std::string FrameText, KeyText, ActionText, Extra;
    Words >> FrameText >> KeyText >> ActionText;
    if (ActionText.empty())
    {
        OutReason = TEXT("expected 'FRAME KEY down|up|VALUE'");
        return false;
    }
    if (Words >> Extra)
    {
        OutReason = FString::Printf(TEXT("unexpected '%s' after the event"), Extra.c_str());
        return false;
    }

    char* End = nullptr;
    const long Frame = std::strtol(FrameText.c_str(), &End, 10);
    if (*End != '\0' || Frame < 0)
    {
        OutReason = FString::Printf(TEXT("'%s' is not a frame number"), FrameText.c_str());
        return false;
    }
    const FKey Key = EKeys::GetKeyByName(FString(KeyText.c_str()));
    if (!Key.IsValid())
    {
        OutReason = FString::Printf(TEXT("unknown key '%s'"), KeyText.c_str());
        return false;
    }

    OutEvent.Frame = static_cast<int32>(Frame);
    OutEvent.Key = Key.GetFName();
    FString Action(ActionText.c_str());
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
    const double Value = std::strtod(ActionText.c_str(), &End);
    if (*End != '\0')
    {
        OutReason = FString::Printf(TEXT("'%s' is neither down, up nor a value"), ActionText.c_str());
        return false;
    }
    OutEvent.Kind = FInputScript::FEvent::EKind::Axis;
    OutEvent.Value = static_cast<float>(Value);
    return true;
}
} // namespace

bool FInputScript::Parse(const FString& Text, FString& OutError)
{
    Events.Reset();
    std::istringstream Lines(Text.ToStdString());
    std::string Line;
    int32 LineNumber = 0;
    while (std::getline(Lines, Line))
    {
        ++LineNumber;
        const size_t Comment = Line.find('#');
        if (Comment != std::string::npos)
        {
            Line.erase(Comment);
        }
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
    FString Text;
    if (!FFileHelper::LoadFileToString(Text, *Path))
    {
        OutError = FString::Printf(TEXT("cannot open input script '%s'"), *Path);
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

void FInputScript::AddEvent(const FEvent& Event)
{
    Events.Add(Event);
}

void FInputScript::Apply(int32 Frame, FInputState& State) const
{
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
    int32 Last = -1;
    for (const FEvent& Event : Events)
    {
        Last = FMath::Max(Last, Event.Frame);
    }
    return Last;
}
