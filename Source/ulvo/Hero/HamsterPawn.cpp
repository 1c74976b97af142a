/*
 * Runs the hero's frame and everything it needs before it can act: tuning defaults, references
 * into the world, a start point and the player's input. Tick first waits until a wheel exists,
 * then reads input into member flags, lets the actions turn those flags into timers and velocity,
 * and integrates the movement in small substeps. Position and Velocity are the state the steps
 * share; the actor's transform is only written from Position once the substeps are over. The order
 * matters, since each step reads what the one before it left behind.
 */
#include "Hero/HamsterPawn.h"

#include "Bosses/BossBase.h"
#include "Components/SceneComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "GameMath.h"
#include "Hero/CrossComponent.h"
#include "InputCoreTypes.h"
#include "InputKeys.h"
#include "Materials/MaterialInterface.h"
#include "Sound/SoundBase.h"
#include "UObject/ConstructorHelpers.h"
#include "WheelStage/HamsterGameMode.h"
#include "WheelStage/WheelArena.h"

#include <cmath>
#include <initializer_list>

using GameMath::CenterInPlane;
using InputKeys::AnyDown;
using InputKeys::AnyJustPressed;

namespace
{
// Movement and timers never see more than this in one frame, so a hitch cannot tunnel the body.
constexpr float MaxFrameTime = 0.05f;
constexpr float PhysicsStep = 1.f / 120.f;
// The checkpoint start stands this far before the second wheel's rim.
constexpr double CheckpointStartGap = 300.0;
constexpr float StickDeadZone = 0.2f;
constexpr float MessageSeconds = 1.f;
} // namespace

AHamsterPawn::AHamsterPawn()
{
    BodyRadius = 45.f;
    Gravity = 2600.f;
    RunSpeed = 750.f;
    GroundAccel = 5000.f;
    GroundFriction = 3500.f;
    AirSpeed = 750.f;
    AirAccel = 2500.f;
    JumpSpeed = 1150.f;
    JumpCutMultiplier = 0.45f;
    CoyoteTime = 0.1f;
    // A press up to 0.12 s before landing still jumps, because TryJump only needs this window and
    // the coyote window to overlap.
    JumpBufferTime = 0.12f;
    WalkableNormalZ = 0.5f;
    Restitution = 0.5f;
    BounceThreshold = 650.f;
    WheelImpactShare = 0.5f;
    DashSpeed = 1500.f;
    DashTime = 0.16f;
    DashCooldown = 0.55f;
    // Outlasts the 0.16 s dash that starts with it, so the invulnerability timer runs on for about
    // 0.14 s after the dash ends.
    DashInvulnTime = 0.3f;
    WhipTime = 0.22f;
    WhipCooldown = 0.32f;
    // The tip is tested at 0.8 * 170 + 40 = 176 units ahead of the body centre, so raising this by
    // 10 moves it only 8.
    WhipRange = 170.f;
    WhipHitRadius = 90.f;
    ParryWindow = 0.18f;
    // Counted from the press, like the window itself, so at least 0.22 s without a parry lies
    // between two windows.
    ParryCooldown = 0.4f;
    MaxHearts = 5;
    HurtInvulnTime = 1.2f;
    KnockbackSpeed = 1300.f;
    MaxBreath = 3.f;
    DrownDamageInterval = 1.4f;
    WaterGravityScale = 0.35f;
    WaterDrag = 2.5f;
    PaddleSpeed = 560.f;
    PaddleCooldown = 0.5f;
    WaterRunSpeedScale = 0.5f;

    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.TickGroup = TG_PrePhysics;

    SceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("SceneRoot"));
    SetRootComponent(SceneRoot);
    VisualRoot = CreateDefaultSubobject<USceneComponent>(TEXT("VisualRoot"));
    VisualRoot->SetupAttachment(SceneRoot);
    Cross = CreateDefaultSubobject<UCrossComponent>(TEXT("Cross"));
    Cross->SetupAttachment(VisualRoot);
    Cross->SetRelativeLocation(FVector(70.0, 0.0, -5.0));

    // The finders are static, so the assets are looked up by the first construction only; they may
    // run only inside a constructor.
    static ConstructorHelpers::FObjectFinder<UStaticMesh> CubeFinder(TEXT("/Engine/BasicShapes/Cube.Cube"));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> SphereFinder(
        TEXT("/Engine/BasicShapes/Sphere.Sphere"));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> CylinderFinder(
        TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> MaterialFinder(
        TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    static ConstructorHelpers::FObjectFinder<USoundBase> HurtFinder(
        TEXT("/Game/Sounds/Damage_Received_SFX.Damage_Received_SFX"));
    static ConstructorHelpers::FObjectFinder<USoundBase> AttackFinder(
        TEXT("/Game/Sounds/Attack_SFX.Attack_SFX"));
    CubeMesh = CubeFinder.Object;
    SphereMesh = SphereFinder.Object;
    CylinderMesh = CylinderFinder.Object;
    ShapeMaterial = MaterialFinder.Object;
    HurtSound = HurtFinder.Object;
    AttackSound = AttackFinder.Object;
}

void AHamsterPawn::BeginPlay()
{
    Super::BeginPlay();
    // Filled here rather than in the constructor, so that maxima edited on the instance or a
    // Blueprint count.
    Hearts = MaxHearts;
    Breath = MaxBreath;
    BuildPawnVisuals();
}

void AHamsterPawn::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (!EnsureWorldRefs())
    {
        return;
    }
    // Taken from the position before this frame's movement; null while the hero is between wheels.
    CurrentArena = FindArenaAround(Position);
    const float H = FMath::Min(DeltaSeconds, MaxFrameTime);
    ReadInput(H);
    UpdateActions(H);
    IntegrateMovement(H);
    UpdateBreath(H);
    MoveActorToPosition();
    UpdateView();
    AnimateBody(H);
}

AWheelArena* AHamsterPawn::FindArenaAround(const FVector2D& Point) const
{
    for (AWheelArena* Arena : Arenas)
    {
        // A point exactly on the rim counts as outside, and where discs overlap the first wheel in
        // the list wins.
        if (Arena && FVector2D::Distance(CenterInPlane(Arena), Point) < Arena->Radius)
        {
            return Arena;
        }
    }
    return nullptr;
}

void AHamsterPawn::IntegrateMovement(float DeltaSeconds)
{
    // The division stays in single precision so that 1/60 s gives exactly 2 substeps and 0.05 s gives 6.
    const float StepsNeeded = DeltaSeconds / PhysicsStep;
    // Rounding up keeps a substep from exceeding PhysicsStep: 0.01 s needs 1.2 steps, so it runs 2
    // of 0.005 s. The minimum of 1 avoids dividing by zero when the frame time is 0.
    const int32 Substeps = FMath::Max(1, static_cast<int32>(std::ceil(StepsNeeded)));
    const float SubstepTime = DeltaSeconds / static_cast<float>(Substeps);
    for (int32 Step = 0; Step < Substeps; ++Step)
    {
        StepPhysics(SubstepTime);
    }
}

void AHamsterPawn::MoveActorToPosition()
{
    // The plane's second coordinate becomes world Z, and Y stays 0. There is no sweep, as the
    // substeps have already resolved the contacts.
    FHitResult Hit;
    K2_SetActorLocation(FVector(Position.X, 0.0, Position.Y), false, Hit, false);
}

AHamsterGameMode* AHamsterPawn::GetHamsterGameMode() const
{
    // Null on a network client, where no game mode exists, and under any other kind of game mode;
    // callers must handle both.
    const UWorld* World = GetWorld();
    return World ? Cast<AHamsterGameMode>(World->AuthorityGameMode) : nullptr;
}

void AHamsterPawn::ShowMessage(const FString& Text)
{
    Message = Text;
    MessageTimer = MessageSeconds;
}

void AHamsterPawn::ShakeCurrentArena(float Amount)
{
    if (CurrentArena)
    {
        // Shakes do not add up: a request of 6 leaves a running shake of 10 as it is.
        CurrentArena->Shake = FMath::Max(CurrentArena->Shake, Amount);
    }
}

void AHamsterPawn::RequestHitStop(float Seconds)
{
    if (AHamsterGameMode* Mode = GetHamsterGameMode())
    {
        Mode->HitStop(Seconds);
    }
}

bool AHamsterPawn::EnsureWorldRefs()
{
    const AHamsterGameMode* Mode = GetHamsterGameMode();
    // Searched again each tick until a wheel turns up, then not again, so wheels and bosses
    // spawned later are not picked up here.
    if (Arenas.Num() == 0)
    {
        CollectWorldRefs(Mode);
    }
    if (Arenas.Num() == 0)
    {
        return false;
    }
    if (bInitialized)
    {
        return true;
    }
    Position = ChooseStartPoint(Mode);
    bInitialized = true;
    Velocity = FVector2D(0.0, 0.0);
    return true;
}

void AHamsterPawn::CollectWorldRefs(const AHamsterGameMode* Mode)
{
    UWorld* World = GetWorld();
    // Wheels tick first, so the hero collides with this frame's rotation.
    for (TActorIterator<AWheelArena> It(World); It; ++It)
    {
        Arenas.Add(*It);
        AddTickPrerequisiteActor(*It);
    }
    // The search can repeat while there are no wheels, and without the reset each pass would add
    // the same bosses again.
    Bosses.Reset();
    for (TActorIterator<ABossBase> It(World); It; ++It)
    {
        Bosses.Add(*It);
    }
    if (Mode)
    {
        Floors = Mode->Bridges;
    }
}

FVector2D AHamsterPawn::ChooseStartPoint(const AHamsterGameMode* Mode) const
{
    // The bottom inside a wheel, just clear of its rim.
    const auto BottomInside = [this](const AWheelArena* Arena)
    {
        const FVector2D Center = CenterInPlane(Arena);
        // With a centre height of 0, a radius of 1000 and a body radius of 45 this gives -954, so
        // the body's lowest point is at -999, 1 unit above the rim.
        return FVector2D(Center.X, Center.Y - (Arena->Radius - BodyRadius) + 1.0);
    };

    // If any of these is missing, the start falls back to the first wheel.
    if (Mode && Mode->StartCheckpoint >= 2 && Mode->Arena2 && Mode->Bridges.Num() > 0)
    {
        // On the bridge, just before the second wheel.
        const FArenaBridge& Bridge = Mode->Bridges[0];
        const FVector2D Center = CenterInPlane(Mode->Arena2);
        // A second wheel centred at 4000 with radius 1000 gives 2700. If the bridge only begins at
        // 2800, the start moves to 2845, so the body does not overhang its left end.
        const float StartX = static_cast<float>(
            FMath::Max(Center.X - Mode->Arena2->Radius - CheckpointStartGap, Bridge.MinX + BodyRadius));
        return FVector2D(StartX, Bridge.MaxZ + BodyRadius + 1.0);
    }
    if (Mode && Mode->Arena1)
    {
        return BottomInside(Mode->Arena1);
    }
    if (Mode)
    {
        return FVector2D(Mode->WheelLocation.X, Mode->WheelLocation.Z);
    }
    // EnsureWorldRefs returns early while the list is empty, so there is a first wheel here.
    return BottomInside(Arenas[0]);
}

void AHamsterPawn::ReadInput(float DeltaSeconds)
{
    // Cleared before any early return, so a lost controller, a restart or death cannot leave an
    // old press to fire again.
    ClearInput();
    APlayerController* Controller = Cast<APlayerController>(GetController());
    if (!Controller)
    {
        return;
    }
    // Read before the death check, so a dead hero can still retry.
    if (ReadRestartKeys(Controller))
    {
        return;
    }
    ReadGodModeKey(Controller);
    // A dead hero has no movement or action input.
    if (bDead)
    {
        return;
    }
    ReadMoveAxis(Controller);
    ReadActionKeys(Controller);
}

void AHamsterPawn::ClearInput()
{
    MoveAxis = 0.f;
    bJumpHeld = false;
    bJumpPressed = false;
    bDashPressed = false;
    bWhipPressed = false;
    bParryPressed = false;
}

bool AHamsterPawn::ReadRestartKeys(APlayerController* Controller)
{
    AHamsterGameMode* Mode = GetHamsterGameMode();
    if (AnyJustPressed(Controller, {EKeys::R, EKeys::Gamepad_Special_Right}))
    {
        if (Mode)
        {
            Mode->RestartAtCheckpoint();
        }
        else
        {
            Controller->RestartLevel();
        }
        return true;
    }
    if (Mode && Controller->WasInputKeyJustPressed(EKeys::BackSpace))
    {
        // Must be set before the restart call; the retry key above leaves the checkpoint as it is.
        Mode->RestartCheckpoint = 1;
        Mode->RestartAtCheckpoint();
        return true;
    }
    return false;
}

void AHamsterPawn::ReadGodModeKey(const APlayerController* Controller)
{
    if (!Controller->WasInputKeyJustPressed(EKeys::G))
    {
        return;
    }
    bGodMode = !bGodMode;
    ShowMessage(bGodMode ? TEXT("GOD MODE ON") : TEXT("GOD MODE OFF"));
    if (bGodMode)
    {
        Breath = MaxBreath;
    }
}

void AHamsterPawn::ReadMoveAxis(const APlayerController* Controller)
{
    float Axis = Controller->GetInputAnalogKeyState(EKeys::Gamepad_LeftX);
    if (AnyDown(Controller, {EKeys::D, EKeys::Right, EKeys::Gamepad_DPad_Right}))
    {
        Axis += 1.f;
    }
    if (AnyDown(Controller, {EKeys::A, EKeys::Left, EKeys::Gamepad_DPad_Left}))
    {
        Axis -= 1.f;
    }
    // Stick and keys add up, so opposite keys cancel and stick 0.5 plus a right key is cut from
    // 1.5 to 1.
    MoveAxis = FMath::Clamp(Axis, -1.f, 1.f);
    // Tested on the sum and without rescaling: 0.15 becomes 0, while 0.25 stays 0.25.
    if (FMath::Abs(MoveAxis) < StickDeadZone)
    {
        MoveAxis = 0.f;
    }
}

void AHamsterPawn::ReadActionKeys(const APlayerController* Controller)
{
    // One list serves both queries, so CutJump sees the jump as held while any of these keys is
    // down.
    const std::initializer_list<FKey> JumpKeys = {EKeys::SpaceBar, EKeys::W, EKeys::Up,
                                                  EKeys::Gamepad_FaceButton_Bottom};
    bJumpHeld = AnyDown(Controller, JumpKeys);
    bJumpPressed = AnyJustPressed(Controller, JumpKeys);
    // True only on the frame of the press. Dash, whip and parry have no buffer like the jump's, so
    // a press during their cooldown is lost.
    bDashPressed = AnyJustPressed(Controller, {EKeys::LeftShift, EKeys::L, EKeys::Gamepad_FaceButton_Right,
                                               EKeys::Gamepad_RightTrigger});
    bWhipPressed =
        AnyJustPressed(Controller, {EKeys::J, EKeys::LeftMouseButton, EKeys::Gamepad_FaceButton_Left});
    bParryPressed = AnyJustPressed(Controller, {EKeys::K, EKeys::RightMouseButton,
                                                EKeys::Gamepad_LeftShoulder, EKeys::Gamepad_RightShoulder});
}
