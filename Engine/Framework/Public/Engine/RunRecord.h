#pragma once

#include "CoreMinimal.h"

struct FPlayedSound
{
    FString Asset;
    float Volume = 1.f;
    float Pitch = 1.f;
};

// What a run did besides the state of its world, for the world dump: the console commands it ran,
// the sounds it played (kept only when asked for: a long run plays many) and where it travelled.
struct FRunRecord
{
    TArray<FString> ConsoleCommands;
    TArray<FPlayedSound> Sounds;
    TArray<FString> Travel;
    bool bKeepSounds = true;
};
