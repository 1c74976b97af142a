#pragma once

#include "CoreMinimal.h"
#include "Engine/MapTable.h"

class IWorldServices;
class UWorld;

// Starts maps from the map table: creates the world, spawns the actors the map places, creates
// the game mode and calls InitGame, logs the local player in, then starts play.
class FMapLoader
{
public:
    FMapTable& GetTable() { return Table; }
    // Reads the table from Path; an unreadable or empty table is an error naming the full path.
    bool LoadTable(const FString& Path, FString& OutError);

    // The world of Entry with its options ("?Checkpoint=2"), playing, served by Services.
    UWorld* StartMap(const FMapEntry& Entry, const FString& Options, IWorldServices& Services) const;

private:
    void SpawnPlacedActors(UWorld& World, const FMapEntry& Entry) const;
    void StartGameMode(UWorld& World, const FMapEntry& Entry, const FString& Options) const;

    FMapTable Table;
};
