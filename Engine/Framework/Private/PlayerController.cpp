/*
 * Connects a player to input, camera, HUD and the services of the world. Input queries, viewport
 * size, console commands and travel go through IWorldServices, found through the world on each
 * call, with neutral results when there is none. View changes are passed to PlayerCameraManager,
 * which has to be spawned first for them to take effect. Possessing a pawn links it through the
 * base class and then points the camera at it.
 */
#include "GameFramework/PlayerController.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/World.h"
#include "Engine/WorldServices.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "Input/InputState.h"

IMPLEMENT_CLASS_INTRINSIC(APlayerController)

namespace
{
// Static storage keeps the reference returned by GetSnapshot valid after the call.
const FInputSnapshot& EmptySnapshot()
{
    static const FInputSnapshot Empty;
    return Empty;
}

// Where the window is not known (no engine runs the world), the default viewport.
constexpr FIntPoint DefaultViewportSize(1280, 720);
} // namespace

IWorldServices* APlayerController::GetServices() const
{
    const UWorld* World = GetWorld();
    // Null when the controller is in no world or the world has no services; callers must handle
    // both.
    return World ? World->GetServices() : nullptr;
}

APlayerController::APlayerController()
{
    PrimaryActorTick.bCanEverTick = false;
}

const FInputSnapshot& APlayerController::GetSnapshot() const
{
    const IWorldServices* Services = GetServices();
    // Without services the key queries run against an empty snapshot, so they need no null checks
    // of their own.
    return Services ? Services->GetInputSnapshot() : EmptySnapshot();
}

bool APlayerController::IsInputKeyDown(const FKey& Key) const
{
    return GetSnapshot().IsDown(Key);
}

bool APlayerController::WasInputKeyJustPressed(const FKey& Key) const
{
    return GetSnapshot().WasJustPressed(Key);
}

bool APlayerController::WasInputKeyJustReleased(const FKey& Key) const
{
    return GetSnapshot().WasJustReleased(Key);
}

float APlayerController::GetInputAnalogKeyState(const FKey& Key) const
{
    return GetSnapshot().GetAnalog(Key);
}

bool APlayerController::GetMousePosition(float& LocationX, float& LocationY) const
{
    const FVector2D Mouse = GetSnapshot().GetMousePosition();
    LocationX = static_cast<float>(Mouse.X);
    LocationY = static_cast<float>(Mouse.Y);
    return true;
}

void APlayerController::SetInputMode(const FInputModeGameOnly& InData)
{
    // Only the mode is stored; the settings in InData are not read.
    InputMode = EInputMode::GameOnly;
}

void APlayerController::SetInputMode(const FInputModeUIOnly& InData)
{
    InputMode = EInputMode::UIOnly;
}

void APlayerController::SetInputMode(const FInputModeGameAndUI& InData)
{
    InputMode = EInputMode::GameAndUI;
}

void APlayerController::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams)
{
    // Without a camera manager the request is dropped, not remembered for later.
    if (PlayerCameraManager)
    {
        PlayerCameraManager->SetViewTarget(NewViewTarget, TransitionParams);
    }
}

void APlayerController::SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime,
                                               EViewTargetBlendFunction BlendFunc, float BlendExp,
                                               bool bLockOutgoing)
{
    FViewTargetTransitionParams Params;
    Params.BlendTime = BlendTime;
    Params.BlendFunction = BlendFunc;
    Params.BlendExp = BlendExp;
    Params.bLockOutgoing = bLockOutgoing;
    SetViewTarget(NewViewTarget, Params);
}

AActor* APlayerController::GetViewTarget() const
{
    AActor* Target = PlayerCameraManager ? PlayerCameraManager->GetViewTarget() : nullptr;
    // Callers get the controller itself when there is no camera manager or it has no target, so
    // the result is never null.
    return Target ? Target : const_cast<APlayerController*>(this);
}

// Projects onto the camera axes, scales to the range -1 to 1 and then to pixels. At 1280x720 with
// a 90 degree FOV, a point 100 ahead and 50 to the right has NdcX 0.5 and lands at X 960, Y 360.
// Points outside the viewport still return true, with coordinates beyond its edges.
bool APlayerController::ProjectWorldLocationToScreen(FVector WorldLocation, FVector2D& ScreenLocation,
                                                     bool bPlayerViewportRelative) const
{
    if (!PlayerCameraManager)
    {
        return false;
    }
    int32 Width = 0, Height = 0;
    GetViewportSize(Width, Height);
    const FMinimalViewInfo& View = PlayerCameraManager->GetCameraCacheView();
    const FQuat Rotation = View.Rotation.Quaternion();
    const FVector Delta = WorldLocation - View.Location;
    const double Depth = FVector::DotProduct(Delta, Rotation.GetForwardVector());
    // A point level with the camera or behind it has no projection, and the division below needs a
    // positive depth. ScreenLocation is left untouched.
    if (Depth <= 0.0)
    {
        return false;
    }
    const double TanHalf = FMath::Tan(FMath::DegreesToRadians(static_cast<double>(View.FOV)) * 0.5);
    // FOV is horizontal, so the vertical extent is the horizontal one divided by the aspect ratio.
    // A height of zero counts as square to avoid dividing by it.
    const double Aspect = Height > 0 ? static_cast<double>(Width) / Height : 1.0;
    const double NdcX = FVector::DotProduct(Delta, Rotation.GetRightVector()) / (Depth * TanHalf);
    const double NdcY = FVector::DotProduct(Delta, Rotation.GetUpVector()) / (Depth * TanHalf / Aspect);
    ScreenLocation.X = Width * 0.5 * (1.0 + NdcX);
    // Screen Y grows downward while the camera's up axis grows upward, hence the minus.
    ScreenLocation.Y = Height * 0.5 * (1.0 - NdcY);
    return true;
}

void APlayerController::GetViewportSize(int32& SizeX, int32& SizeY) const
{
    const IWorldServices* Services = GetServices();
    const FIntPoint Size = Services ? Services->GetViewportSize() : DefaultViewportSize;
    SizeX = Size.X;
    SizeY = Size.Y;
}

FString APlayerController::ConsoleCommand(const FString& Command, bool bWriteToLog)
{
    if (IWorldServices* Services = GetServices())
    {
        // The command is queued, not run here, so there is no output to return and the result is
        // an empty string.
        Services->QueueConsoleCommand(Command);
    }
    return FString();
}

void APlayerController::RestartLevel()
{
    const UWorld* World = GetWorld();
    if (IWorldServices* Services = GetServices())
    {
        // Services come from the world, so World is not null here. URLOptions carries its own
        // leading question mark, so plain joining forms the travel URL and the restart keeps the
        // same options.
        Services->RequestTravel(World->MapName + World->URLOptions);
    }
}

void APlayerController::ClientSetHUD(UClass* NewHUDClass)
{
    // The old HUD goes first, even if no new one can be spawned afterwards. A null class below
    // means plain AHUD.
    if (MyHUD)
    {
        MyHUD->Destroy();
        MyHUD = nullptr;
    }
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    FActorSpawnParameters Params;
    Params.Owner = this;
    MyHUD = World->SpawnActor<AHUD>(NewHUDClass ? NewHUDClass : AHUD::StaticClass(), Params);
    if (MyHUD)
    {
        MyHUD->PlayerOwner = this;
    }
}

void APlayerController::SpawnPlayerCameraManager()
{
    // Repeated calls keep the existing manager along with its view target and any running blend.
    if (PlayerCameraManager)
    {
        return;
    }
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    FActorSpawnParameters Params;
    Params.Owner = this;
    PlayerCameraManager = World->SpawnActor<APlayerCameraManager>(Params);
    if (PlayerCameraManager)
    {
        PlayerCameraManager->PCOwner = this;
    }
}

void APlayerController::BeginPlay()
{
    Super::BeginPlay();
}

void APlayerController::EndPlay(const EEndPlayReason::Type Reason)
{
    Super::EndPlay(Reason);
}

void APlayerController::OnPossess(APawn* InPawn)
{
    // The base class links pawn and controller first, so the pawn is already possessed when the
    // view moves to it.
    Super::OnPossess(InPawn);
    // Possession puts the view on the pawn, cutting at once.
    SetViewTarget(InPawn);
}
