/*
 * Static gameplay helpers that find a world through a context object and then read from it or act
 * on it or its services. Without a world the queries return a neutral value (null, zero, an empty
 * string, or 1 for time dilation) and the actions do nothing, so callers need no check of their
 * own. A second group works on travel option strings alone: FindOption splits the string,
 * GetKeyValue splits each piece, and the option getters are built on that pair.
 */
#include "Kismet/GameplayStatics.h"

#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Engine/WorldServices.h"
#include "EngineUtils.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Sound/SoundBase.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameplayStatics, Log, All);

IMPLEMENT_CLASS_INTRINSIC(UGameplayStatics)

namespace
{
UWorld* WorldOf(const UObject* Context)
{
    return Context ? Context->GetWorld() : nullptr;
}

// Null when there is no context, no world, or no services attached to the world, so callers test
// just this one result.
IWorldServices* ServicesOf(const UObject* Context)
{
    const UWorld* World = WorldOf(Context);
    return World ? World->GetServices() : nullptr;
}
} // namespace

void UGameplayStatics::OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute,
                                 FString Options)
{
    IWorldServices* Services = ServicesOf(WorldContextObject);
    if (!Services)
    {
        return;
    }
    FString URL = LevelName.ToString();
    if (!Options.IsEmpty())
    {
        // Makes sure exactly one separator is added when it is missing: level "Arena" with
        // "listen" or with "?listen" gives "Arena?listen" both times.
        URL += Options.StartsWith(TEXT("?")) ? Options : FString(TEXT("?")) + Options;
    }
    Services->RequestTravel(URL);
}

FString UGameplayStatics::GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetMapName() : FString();
}

// Splits at the first '=', so "Name=A=B" gives key "Name" and value "A=B". Without an '=' the
// whole text becomes the key and Value is cleared, so nothing from an earlier call survives in it.
void UGameplayStatics::GetKeyValue(const FString& Pair, FString& Key, FString& Value)
{
    FString Left, Right;
    if (Pair.Split(TEXT("="), &Left, &Right))
    {
        Key = Left;
        Value = Right;
    }
    else
    {
        Key = Pair;
        Value = FString();
    }
}

namespace
{
// Options are "?Key=Value?Key2"; keys compare without case, and a key without '=' has an empty value.
bool FindOption(const FString& Options, const FString& Key, FString& OutValue)
{
    TArray<FString> Pairs;
    // The true drops empty pieces, so the leading '?' in "?Bots=4?Listen" produces no blank pair,
    // just "Bots=4" and "Listen".
    Options.ParseIntoArray(Pairs, TEXT("?"), true);
    for (const FString& Pair : Pairs)
    {
        FString PairKey, PairValue;
        UGameplayStatics::GetKeyValue(Pair, PairKey, PairValue);
        // The first match wins: with "?Bots=4?bots=8" a search for "BOTS" gives "4". OutValue is
        // left untouched when nothing matches.
        if (PairKey.Equals(Key, ESearchCase::IgnoreCase))
        {
            OutValue = PairValue;
            return true;
        }
    }
    return false;
}
} // namespace

// A missing key and a key without a value both come back as an empty string; HasOption tells the
// two apart.
FString UGameplayStatics::ParseOption(FString Options, const FString& Key)
{
    FString Value;
    FindOption(Options, Key, Value);
    return Value;
}

bool UGameplayStatics::HasOption(FString Options, const FString& InKey)
{
    FString Value;
    return FindOption(Options, InKey, Value);
}

int32 UGameplayStatics::GetIntOption(const FString& Options, const FString& Key, int32 DefaultValue)
{
    // The default applies only when the key is absent. A key that is present but not numeric goes
    // on to Atoi and gives 0, so "?Bots=" yields 0 and not DefaultValue.
    if (!HasOption(Options, Key))
    {
        return DefaultValue;
    }
    return FCString::Atoi(*ParseOption(Options, Key));
}

void UGameplayStatics::SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation)
{
    UWorld* World = WorldOf(WorldContextObject);
    if (!World || !World->GetWorldSettings())
    {
        return;
    }
    AWorldSettings* Settings = World->GetWorldSettings();
    // Read before the setter runs, because afterwards the old value would be gone from the
    // settings.
    const float Before = Settings->TimeDilation;
    const float After = Settings->SetTimeDilation(TimeDilation);
    // Compares with the value the setter returned, not the one requested, so a call that leaves
    // the dilation unchanged logs nothing.
    if (After != Before)
    {
        UE_LOG(LogGameplayStatics, Log, TEXT("Time dilation %.4f -> %.4f at real time %.3f"), Before, After,
               World->GetRealTimeSeconds());
    }
}

float UGameplayStatics::GetGlobalTimeDilation(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    // 1 is normal speed, so callers can multiply by the result even without a world.
    return World && World->GetWorldSettings() ? World->GetWorldSettings()->TimeDilation : 1.f;
}

double UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetTimeSeconds() : 0.0;
}

double UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetRealTimeSeconds() : 0.0;
}

double UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetDeltaSeconds() : 0.0;
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
    const UWorld* World = WorldOf(WorldContextObject);
    // IsValidIndex also rejects negative indices, so an index out of range gives null and the
    // access below stays in bounds.
    if (!World || !World->GetPlayerControllers().IsValidIndex(PlayerIndex))
    {
        return nullptr;
    }
    return World->GetPlayerControllers()[PlayerIndex];
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
    // Null can mean either that there is no such player or that the player has no pawn at the
    // moment.
    APlayerController* Controller = GetPlayerController(WorldContextObject, PlayerIndex);
    return Controller ? Controller->GetPawn() : nullptr;
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetAuthGameMode() : nullptr;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, UClass* ActorClass,
                                           TArray<AActor*>& OutActors)
{
    // Emptied before the checks, so a call that fails leaves an empty array and not the results of
    // an earlier one.
    OutActors.Reset();
    const UWorld* World = WorldOf(WorldContextObject);
    if (!World || !ActorClass)
    {
        return;
    }
    // The iterator filters by ActorClass and includes actors of derived classes.
    for (TActorIterator<AActor> It(World, ActorClass); It; ++It)
    {
        OutActors.Add(*It);
    }
}

bool UGameplayStatics::ProjectWorldToScreen(APlayerController* Player, const FVector& WorldPosition,
                                            FVector2D& ScreenPosition, bool bPlayerViewportRelative)
{
    // A null Player short-circuits to false, in which case ScreenPosition is not written.
    return Player &&
           Player->ProjectWorldLocationToScreen(WorldPosition, ScreenPosition, bPlayerViewportRelative);
}

void UGameplayStatics::PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound,
                                   float VolumeMultiplier, float PitchMultiplier, float StartTime,
                                   USoundConcurrency* ConcurrencySettings, const AActor* OwningActor,
                                   bool bIsUISound)
{
    IWorldServices* Services = ServicesOf(WorldContextObject);
    // Nothing is returned to the caller, so a sound that must be stopped or adjusted later should
    // go through SpawnSound2D.
    if (Services && Sound)
    {
        Services->PlaySound2D(Sound, VolumeMultiplier, PitchMultiplier, StartTime);
    }
}

UAudioComponent* UGameplayStatics::SpawnSound2D(const UObject* WorldContextObject, USoundBase* Sound,
                                                float VolumeMultiplier, float PitchMultiplier,
                                                float StartTime, USoundConcurrency* ConcurrencySettings,
                                                bool bPersistAcrossLevelTransition, bool bAutoDestroy)
{
    UWorld* World = WorldOf(WorldContextObject);
    if (!World || !Sound)
    {
        return nullptr;
    }
    // The world is the component's outer, since no actor owns this sound.
    UAudioComponent* Component = NewObject<UAudioComponent>(World);
    Component->SetSound(Sound);
    Component->VolumeMultiplier = VolumeMultiplier;
    Component->PitchMultiplier = PitchMultiplier;
    // With auto destroy on, the component goes away once the sound finishes, so the returned
    // pointer should not be relied on after that.
    Component->bAutoDestroy = bAutoDestroy;
    Component->bIsUISound = true;
    // Sound, volume and pitch are set first, then the component is registered and then played, so
    // that playback starts with the final settings.
    Component->RegisterComponentWithWorld(World);
    Component->Play(StartTime);
    return Component;
}
