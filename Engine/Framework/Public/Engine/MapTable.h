#pragma once

#include "CoreMinimal.h"

// One actor a map places before play: its class, transform and property values as text.
struct FPlacedActor
{
    FString ClassName;
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    FVector Scale = FVector::OneVector;
    TArray<TPair<FString, FString>> Properties;
};

struct FMapEntry
{
    FString LongName; // "/Game/NewMap/WheelArena"
    FString GameMode; // reflected class name
    TArray<TPair<FString, FString>> GameModeProperties;
    TArray<FPlacedActor> Actors;
};

// The maps the game knows: Content/Maps.ini.
//   [/Game/NewMap/WheelArena]
//   GameMode=HamsterGameMode
//   GameMode.DefaultPawnClass=HamsterPawn
//   Actor=WheelArena Location=(X=0,Y=0,Z=0) bHasWater=True
class FMapTable
{
public:
    bool LoadFile(const FString& Path, FString& OutError);
    bool Parse(const FString& Text, FString& OutError);
    void Add(const FMapEntry& Entry) { Maps.Add(Entry); }

    // Long ("/Game/Maps/MainMenu") or short ("MainMenu") names, case-insensitive.
    const FMapEntry* Find(const FString& Name) const;
    const TArray<FMapEntry>& GetMaps() const { return Maps; }

    // "Map?A=1?B" -> "Map" and "?A=1?B".
    static void SplitURL(const FString& URL, FString& OutMap, FString& OutOptions);
    static FString ShortName(const FString& LongName);

private:
    TArray<FMapEntry> Maps;
};
