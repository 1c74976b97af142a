#pragma once

#include "CoreMinimal.h"
#include "Engine/GameEngine.h"
#include "Engine/MapTable.h"
#include "Engine/World.h"
#include "InputCoreTypes.h"

class APlayerController;
class APawn;

// The smallest running game: an engine without renderer or sound, a map with a plain game mode
// (or the one given) and no pawn. Frames are stepped by hand with scripted input.
class FGameTestWorld
{
public:
    static constexpr float DefaultStep = 1.f / 60.f;

    explicit FGameTestWorld(const FString& GameMode = TEXT("GameModeBase"),
                            const FString& Options = FString());
    // A map of the test's own, started with the travel options given: its game mode, the mode's
    // properties and the actors it places, as a map of the map table would.
    FGameTestWorld(const FMapEntry& Map, const FString& Options);

    // A map of the game's own table (Content/Maps.ini), as the game starts it; an empty entry, with
    // OutError filled, when the table or the map is missing.
    static FMapEntry GameMap(const FString& LongName, FString& OutError);
    ~FGameTestWorld();
    FGameTestWorld(const FGameTestWorld&) = delete;
    FGameTestWorld& operator=(const FGameTestWorld&) = delete;

    UGameEngine* Engine() const { return GameEngine; }
    UWorld* World() const { return GameEngine->GetGameWorld(); }
    APlayerController* Player() const { return GameEngine->GetFirstLocalPlayerController(); }

    template <class T>
    T* Spawn(FVector Location = FVector::ZeroVector, FRotator Rotation = FRotator::ZeroRotator)
    {
        return World()->SpawnActor<T>(T::StaticClass(), Location, Rotation);
    }
    void Possess(APawn* Pawn);

    // Full engine frames: input snapshot, ticks, camera, HUD, console, travel.
    void Tick(int32 Frames = 1, float DeltaSeconds = DefaultStep);
    // Input changes take effect at the next Tick.
    void Press(const FKey& Key);
    void Release(const FKey& Key);
    void SetAxis(const FKey& Key, float Value);

    // An editor world of its own, for construction outside play.
    UWorld* EditorWorld();

    // Makes sure modules and reflected types are set up once per process.
    static void InitProcess();

private:
    UGameEngine* GameEngine = nullptr;
    UWorld* Editor = nullptr;
};
