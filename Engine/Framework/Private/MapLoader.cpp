/*
 * Turns a map table entry into a running world. LoadTable fills the table; StartMap then creates
 * the world, gives it its services and options, spawns the placed actors and finally brings up the
 * game mode and the player. Actors and game mode share one pattern: spawn deferred, apply the text
 * properties from the table, then finish spawning. Bad content in an entry, such as an unknown
 * class or property, is logged and passed over so the map still starts.
 */
#include "MapLoader.h"

#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <filesystem>

DEFINE_LOG_CATEGORY_STATIC(LogMaps, Log, All);

namespace
{
// Gives null both for an unknown name and for a class that is not an actor, so callers handle the
// two cases alike.
UClass* FindActorClass(const FString& Name)
{
    UClass* Class = FindClassByName(FName(*Name));
    return Class && Class->IsChildOf(AActor::StaticClass()) ? Class : nullptr;
}

// Each pair stands alone: one that names no property or whose text does not import is logged and
// skipped, and the rest are still applied. Where only prefixes the warnings.
void ApplyProperties(UObject* Object, const TArray<TPair<FString, FString>>& Properties, const FString& Where)
{
    for (const TPair<FString, FString>& Property : Properties)
    {
        FProperty* Found = Object->GetClass()->FindPropertyByName(FName(*Property.Key));
        if (!Found)
        {
            UE_LOG(LogMaps, Warning, TEXT("%s: %s has no property '%s'"), *Where,
                   *Object->GetClass()->GetName(), *Property.Key);
            continue;
        }
        if (!Found->ImportText(*Property.Value, Object))
        {
            UE_LOG(LogMaps, Warning, TEXT("%s: cannot set %s to '%s'"), *Where, *Property.Key,
                   *Property.Value);
        }
    }
}

// Only reports; the options go on to the world and the game mode unchanged. "?Checkpoint=2" and a
// bare flag such as "?Checkpoint" pass, while "?Checkpoint=" and "?=2" are warned about.
void WarnMalformedOptions(const FString& Options)
{
    TArray<FString> Pairs;
    Options.ParseIntoArray(Pairs, TEXT("?"), true);
    for (const FString& Pair : Pairs)
    {
        FString Key, Value;
        const bool bHasEquals = Pair.Split(TEXT("="), &Key, &Value);
        if ((bHasEquals && (Key.IsEmpty() || Value.IsEmpty())) || (!bHasEquals && Pair.IsEmpty()))
        {
            UE_LOG(LogMaps, Warning, TEXT("Malformed travel option '%s'"), *Pair);
        }
    }
}

} // namespace

bool FMapLoader::LoadTable(const FString& Path, FString& OutError)
{
    // The error_code overload reports a filesystem error through its argument instead of throwing.
    std::error_code Ignored;
    const FString FullPath(
        std::filesystem::absolute(Path.ToStdString(), Ignored).lexically_normal().string());
    // Parsing goes into a scratch table, so a failed load leaves Table as it was.
    FMapTable Loaded;
    if (!Loaded.LoadFile(FullPath, OutError))
    {
        return false;
    }
    // A file of blank lines and comments parses without error, so emptiness needs its own check.
    if (Loaded.GetMaps().IsEmpty())
    {
        OutError = FString::Printf(TEXT("the map table '%s' holds no maps"), *FullPath);
        return false;
    }
    for (const FMapEntry& Entry : Loaded.GetMaps())
    {
        Table.Add(Entry);
    }
    return true;
}

UWorld* FMapLoader::StartMap(const FMapEntry& Entry, const FString& Options, IWorldServices& Services) const
{
    UE_LOG(LogMaps, Log, TEXT("Loading map %s%s"), *Entry.LongName, *Options);
    WarnMalformedOptions(Options);
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, FMapTable::ShortName(Entry.LongName));
    // Services, options and map name are in place before the first spawn, so code run by spawning
    // actors can read them. Services is passed by address and must outlive its use by the world.
    World->SetServices(&Services);
    World->URLOptions = Options;
    World->LongMapName = Entry.LongName;
    // Placed actors come before the game mode, so they already exist when InitGame, Login and
    // StartPlay run.
    SpawnPlacedActors(*World, Entry);
    StartGameMode(*World, Entry, Options);
    return World;
}

void FMapLoader::SpawnPlacedActors(UWorld& World, const FMapEntry& Entry) const
{
    for (const FPlacedActor& Placed : Entry.Actors)
    {
        UClass* Class = FindActorClass(Placed.ClassName);
        if (!Class)
        {
            UE_LOG(LogMaps, Warning, TEXT("%s: unknown actor class '%s'"), *Entry.LongName,
                   *Placed.ClassName);
            continue;
        }
        const FTransform Transform(Placed.Rotation, Placed.Location, Placed.Scale);
        // Deferred spawning leaves a gap in which the table's properties are written, so they are
        // set by the time FinishSpawning completes the actor.
        if (AActor* Actor = World.SpawnActorDeferred<AActor>(Class, Transform))
        {
            ApplyProperties(Actor, Placed.Properties, Entry.LongName);
            Actor->FinishSpawning(Transform);
        }
    }
}

void FMapLoader::StartGameMode(UWorld& World, const FMapEntry& Entry, const FString& Options) const
{
    const FString& MapName = Entry.LongName;
    // An empty name is a normal choice of AGameModeBase and logs nothing; only a name that fails
    // to resolve reaches the warning.
    UClass* ModeClass =
        Entry.GameMode.IsEmpty() ? AGameModeBase::StaticClass() : FindActorClass(Entry.GameMode);
    // FindActorClass vouches only for an actor class, so a pawn's name, for example, gets this far
    // and is turned down here.
    if (!ModeClass || !ModeClass->IsChildOf(AGameModeBase::StaticClass()))
    {
        UE_LOG(LogMaps, Warning, TEXT("%s: unknown game mode '%s', using GameModeBase"), *MapName,
               *Entry.GameMode);
        ModeClass = AGameModeBase::StaticClass();
    }
    AGameModeBase* Mode = World.SpawnActorDeferred<AGameModeBase>(ModeClass, FTransform::Identity);
    TArray<TPair<FString, FString>> ReflectedProperties;
    for (const TPair<FString, FString>& Property : Entry.GameModeProperties)
    {
        // The engine's own class references are set here; the rest are the mode's reflected properties.
        if (Property.Key.Equals(TEXT("DefaultPawnClass"), ESearchCase::IgnoreCase))
        {
            Mode->DefaultPawnClass = FindActorClass(Property.Value);
        }
        else if (Property.Key.Equals(TEXT("HUDClass"), ESearchCase::IgnoreCase))
        {
            Mode->HUDClass = FindActorClass(Property.Value);
        }
        else
        {
            ReflectedProperties.Add(Property);
        }
    }
    // The mode gets its properties and class references before FinishSpawning, and is published as
    // AuthorityGameMode before InitGame and Login run.
    ApplyProperties(Mode, ReflectedProperties, MapName);
    Mode->FinishSpawning(FTransform::Identity);
    World.AuthorityGameMode = Mode;

    FString Error;
    Mode->InitGame(FMapTable::ShortName(MapName), Options, Error);
    if (!Error.IsEmpty())
    {
        UE_LOG(LogMaps, Warning, TEXT("InitGame: %s"), *Error);
    }
    // A null player is logged as an error, but play still starts, without a player logged in here.
    if (APlayerController* Player = Mode->Login(Options, Error))
    {
        Mode->PostLogin(Player);
    }
    else
    {
        UE_LOG(LogMaps, Error, TEXT("Login failed: %s"), *Error);
    }
    Mode->StartPlay();
}
