/*
 * Declares static helpers for levels, option strings, time, players and sound; the class holds no
 * data of its own. Calls that need a world take a WorldContextObject to reach it from, so game
 * code need not hold a world pointer. The option helpers work purely on the strings passed in, and
 * ProjectWorldToScreen goes by the given player instead.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class AActor;
class APawn;
class APlayerController;
class AGameModeBase;
class UAudioComponent;
class USoundBase;
class USoundConcurrency;
class UWorld;

class UGameplayStatics : public UObject
{
    DECLARE_CLASS_INTRINSIC(UGameplayStatics, UObject, CLASS_None, "/Script/Engine")

public:
    // Levels and options
    static void OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true,
                          FString Options = FString());
    static FString GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString = true);
    static FString ParseOption(FString Options, const FString& Key);
    static bool HasOption(FString Options, const FString& InKey);
    // A result equal to DefaultValue does not tell whether the key was there; ask HasOption when
    // that matters.
    static int32 GetIntOption(const FString& Options, const FString& Key, int32 DefaultValue);
    // Returns no success flag, so the caller has to judge the outcome from Key and Value.
    static void GetKeyValue(const FString& Pair, FString& Key, FString& Value);

    // Time
    static void SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation);
    static float GetGlobalTimeDilation(const UObject* WorldContextObject);
    // Kept in double because float steps grow with the value: from 262144 seconds, about three
    // days, neighbouring floats lie 1/32 s apart, which is longer than a 60 Hz frame.
    static double GetTimeSeconds(const UObject* WorldContextObject);
    static double GetRealTimeSeconds(const UObject* WorldContextObject);
    static double GetWorldDeltaSeconds(const UObject* WorldContextObject);

    // Players
    static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
    static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
    static AGameModeBase* GetGameMode(const UObject* WorldContextObject);
    // The results are typed as AActor whatever ActorClass is, so callers cast each element before
    // using it as the class they asked for.
    static void GetAllActorsOfClass(const UObject* WorldContextObject, UClass* ActorClass,
                                    TArray<AActor*>& OutActors);
    static bool ProjectWorldToScreen(APlayerController* Player, const FVector& WorldPosition,
                                     FVector2D& ScreenPosition, bool bPlayerViewportRelative = false);

    // Sound
    static void PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound,
                            float VolumeMultiplier = 1.f, float PitchMultiplier = 1.f, float StartTime = 0.f,
                            USoundConcurrency* ConcurrencySettings = nullptr,
                            const AActor* OwningActor = nullptr, bool bIsUISound = true);
    // Gives the caller a component to work with, where PlaySound2D returns nothing. bAutoDestroy
    // defaults to true, so pass false when the component is meant to be kept.
    static UAudioComponent* SpawnSound2D(const UObject* WorldContextObject, USoundBase* Sound,
                                         float VolumeMultiplier = 1.f, float PitchMultiplier = 1.f,
                                         float StartTime = 0.f,
                                         USoundConcurrency* ConcurrencySettings = nullptr,
                                         bool bPersistAcrossLevelTransition = false,
                                         bool bAutoDestroy = true);
};
