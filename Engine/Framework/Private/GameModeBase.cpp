/*
 * Takes a joining player from login to a possessed pawn. Login spawns the controller and registers
 * it with the world; PostLogin then adds a camera manager and HUD and hands over to
 * HandleStartingNewPlayer and RestartPlayer, which pick a start, spawn the pawn and possess it.
 * The class properties set in the constructor decide what is spawned, so a replacement has to be
 * in place before the step that reads it.
 */
#include "GameFramework/GameModeBase.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"

IMPLEMENT_CLASS_INTRINSIC(AGameModeBase)
IMPLEMENT_CLASS_INTRINSIC(APlayerStart)

APlayerStart::APlayerStart()
{
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
}

AGameModeBase::AGameModeBase()
{
    DefaultPawnClass = APawn::StaticClass();
    HUDClass = AHUD::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
}

void AGameModeBase::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
    OptionsString = Options;
}

void AGameModeBase::StartPlay()
{
    // Set before BeginPlay so that code run from it already sees the match as started.
    bMatchStarted = true;
    if (UWorld* World = GetWorld())
    {
        World->BeginPlay();
    }
}

APlayerController* AGameModeBase::Login(const FString& Options, FString& ErrorMessage)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        ErrorMessage = TEXT("no world to log in to");
        return nullptr;
    }
    // A cleared PlayerControllerClass falls back to the engine's base controller, so the spawn has
    // a class to work with.
    UClass* ControllerClass =
        PlayerControllerClass.Get() ? PlayerControllerClass.Get() : APlayerController::StaticClass();
    APlayerController* NewPlayer = World->SpawnActor<APlayerController>(ControllerClass);
    if (!NewPlayer)
    {
        ErrorMessage = TEXT("could not spawn the player controller");
        return nullptr;
    }
    // Registered only after the null check, so a failed spawn adds nothing to the world's
    // controller list.
    World->AddController(NewPlayer);
    return NewPlayer;
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
    if (!NewPlayer)
    {
        return;
    }
    NewPlayer->SpawnPlayerCameraManager();
    NewPlayer->ClientSetHUD(HUDClass.Get());
    // Comes last so that the camera manager and HUD have been requested before a pawn is
    // possessed.
    HandleStartingNewPlayer(NewPlayer);
}

void AGameModeBase::HandleStartingNewPlayer(APlayerController* NewPlayer)
{
    RestartPlayer(NewPlayer);
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
    if (!NewPlayer)
    {
        return;
    }
    AActor* StartSpot = FindPlayerStart(NewPlayer);
    // When no pawn can be spawned, Possess is skipped and the controller stays as it was.
    if (APawn* Pawn = SpawnDefaultPawnFor(NewPlayer, StartSpot))
    {
        NewPlayer->Possess(Pawn);
    }
}

APawn* AGameModeBase::SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot)
{
    UWorld* World = GetWorld();
    UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
    if (!World || !PawnClass)
    {
        return nullptr;
    }
    // Without a start spot the pawn appears at the world origin, unrotated.
    FTransform SpawnTransform = FTransform::Identity;
    if (StartSpot)
    {
        // Only rotation and location are copied, so a scaled start does not scale the pawn.
        SpawnTransform = FTransform(StartSpot->GetActorRotation(), StartSpot->GetActorLocation());
    }
    FActorSpawnParameters Params;
    // Spawns even where something blocks the spot, as happens when several players are given the
    // same start.
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    return World->SpawnActor<APawn>(PawnClass, SpawnTransform, Params);
}

UClass* AGameModeBase::GetDefaultPawnClassForController(AController* InController)
{
    return DefaultPawnClass.Get();
}

// The loop returns on its first pass, so the result is the first APlayerStart the iterator yields,
// or null when there is none. SpawnDefaultPawnFor accepts that null.
AActor* AGameModeBase::FindPlayerStart(AController* Player, const FString& IncomingName)
{
    for (TActorIterator<APlayerStart> It(GetWorld()); It; ++It)
    {
        return *It;
    }
    return nullptr;
}
