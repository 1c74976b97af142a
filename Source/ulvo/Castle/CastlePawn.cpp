#include "Castle/CastlePawn.h"

#include "Camera/CameraComponent.h"
#include "Castle/CastleLevel.h"
#include "Castle/CastleMotion.h"
#include "Castle/CastleProp.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Hero/CrossComponent.h"
#include "InputKeys.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetSystemLibrary.h"

using CastleMotion::MoveToward;
using InputKeys::AnyDown;
using InputKeys::AnyJustPressed;

namespace
{
// Movement, timers and easing never see more than this in one frame.
constexpr float MaxFrameTime = 0.05f;
// The cinematic clocks undo the slow motion, but never by more than this much of it.
constexpr float MinDilationForUndilated = 0.05f;
constexpr float StickDeadZone = 0.2f;
// How much of a second the hurt pulse and the seat blend take.
constexpr float HurtPulseDecay = 2.5f;
constexpr float SeatBlendRate = 1.2f;
// Seated, the pawn stops sliding this fast; it sits down only walking slower than SeatMaxSpeed.
constexpr double SeatBrake = 9000.0;
constexpr double SeatMaxSpeed = 300.0;
// A "CastleStart=" at or past each of these x opens the barriers 0, 1 and 2.
constexpr float BarrierSkipX[] = {1700.f, 10700.f, 16500.f};
// The cross comes as though taken long ago: no slow dawn.
constexpr float SkippedCrossTime = 20.f;
constexpr float AutoExposureMaxBrightness = 1.2f;
} // namespace

ACastlePawn::ACastlePawn()
{
    WheelRadius = 84.f;
    WheelMaxSpeed = 2600.f;
    WheelAccel = 2000.f;
    WheelFriction = 450.f;
    WheelBrake = 3500.f;
    WheelJump = 1250.f;
    WallEntrySpeed = 1300.f;
    WallDecay = 380.f;
    WallMinSpeed = 350.f;
    HitsToBlackout = 3;
    InvulnSeconds = 1.f;
    RecoverSeconds = 8.f;
    Level = nullptr;
    WheelRoot = nullptr;
    // The castle is filmed from further away than the trip room.
    CameraDistance = 1500.f;
}

void ACastlePawn::BeginPlay()
{
    ATripTestPawn::BeginPlay();
    SetUpSheetSprite();
    BuildRideWheel();
    AddHeroLight();
    // The real start follows on the first tick, once the level is there.
    PlaceActor();
    const FString CommandLine = UKismetSystemLibrary::GetCommandLine();
    bCastleDemo = UKismetSystemLibrary::ParseParam(CommandLine, TEXT("CastleDemo"));
    bDevControls = UKismetSystemLibrary::ParseParam(CommandLine, TEXT("Dev")) || bCastleDemo;
    Camera->PostProcessSettings.bOverride_AutoExposureMaxBrightness = true;
    Camera->PostProcessSettings.AutoExposureMaxBrightness = AutoExposureMaxBrightness;
    // The cross waits, put away, until the ceremony gives it.
    ShowCross(false);
}

void ACastlePawn::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // A slow motion must not outlive the castle.
    UGameplayStatics::SetGlobalTimeDilation(this, 1.f);
    APawn::EndPlay(EndPlayReason);
}

void ACastlePawn::Tick(float DeltaSeconds)
{
    // Neither parent's frame runs here.
    AActor::Tick(DeltaSeconds);
    if (!bStarted)
    {
        FirstTickSetup();
        if (!bStarted)
        {
            return;
        }
    }
    const float H = FMath::Min(DeltaSeconds, MaxFrameTime);
    const float Undilated = UndilatedTime(DeltaSeconds);
    RunCeremonyClock(Undilated);
    BlendCeremonyFraming(H, Undilated);
    FCastleInput Input;
    if (!ReadCastleKeys(Input))
    {
        return;
    }
    RunDemo(DeltaSeconds, Input);
    WalkToCross(Input);
    UpdateSeat(H, Input);
    CountDownTimers(H);
    UpdateDarkness(H);
    if (!bBlackout)
    {
        if (!RunControlAndMovement(H, Input))
        {
            return;
        }
        PlaceActor();
    }
    // Blacked out the pawn stays where it fell, but its body still plays the collapse.
    UpdateVisuals(H);
    UpdateCamera(H);
}

void ACastlePawn::FirstTickSetup()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    for (TActorIterator<ACastleLevel> It(World); It; ++It)
    {
        Level = *It;
        break;
    }
    if (!Level)
    {
        return;
    }
    if (APlayerController* Player = GetPlayerController())
    {
        UKismetSystemLibrary::ExecuteConsoleCommand(this, TEXT("ShowFlag.EyeAdaptation 0"), Player);
    }
    CastlePos = RespawnPoint = Level->StartPos;
    float StartX = 0.f;
    if (FParse::Value(*UKismetSystemLibrary::GetCommandLine(), TEXT("CastleStart="), StartX))
    {
        StartAtCastleStart(StartX);
    }
    bSnapCamera = true;
    bStarted = true;
    CastleVel = FVector2D(0.0, 0.0);
}

void ACastlePawn::StartAtCastleStart(float StartX)
{
    for (int32 Index = 0; Index < Level->Checkpoints.Num(); ++Index)
    {
        if (Level->Checkpoints[Index].X <= StartX)
        {
            CastlePos = RespawnPoint = Level->Checkpoints[Index];
            bRespawnRiding = Level->CheckpointWheel.IsValidIndex(Index) && Level->CheckpointWheel[Index];
        }
    }
    // Standing at the checkpoint's height as it is: no lift onto the wheel.
    bRiding = bRespawnRiding;
    for (int32 Barrier = 0; Barrier < static_cast<int32>(UE_ARRAY_COUNT(BarrierSkipX)); ++Barrier)
    {
        if (StartX >= BarrierSkipX[Barrier])
        {
            Level->OpenBarrier(Barrier);
        }
    }
    GiveCross();
    CrossTime = SkippedCrossTime;
    RemoveCrossPickups();
}

bool ACastlePawn::ReadCastleKeys(FCastleInput& Input)
{
    APlayerController* Player = GetPlayerController();
    if (!Player)
    {
        return true;
    }
    if (AnyJustPressed(Player, {EKeys::R, EKeys::Gamepad_Special_Right}))
    {
        Player->RestartLevel();
        return false;
    }
    // The stick below its dead zone counts as centred; the keys add to it, so both ways held cancel.
    float Axis = Player->GetInputAnalogKeyState(EKeys::Gamepad_LeftX);
    if (FMath::Abs(Axis) < StickDeadZone)
    {
        Axis = 0.f;
    }
    if (AnyDown(Player, {EKeys::D, EKeys::Right, EKeys::Gamepad_DPad_Right}))
    {
        Axis += 1.f;
    }
    if (AnyDown(Player, {EKeys::A, EKeys::Left, EKeys::Gamepad_DPad_Left}))
    {
        Axis -= 1.f;
    }
    Input.Axis = FMath::Clamp(Axis, -1.f, 1.f);
    const std::initializer_list<FKey> JumpKeys = {EKeys::SpaceBar, EKeys::W, EKeys::Up,
                                                  EKeys::Gamepad_FaceButton_Bottom};
    Input.bJumpHeld = AnyDown(Player, JumpKeys);
    Input.bJumpPressed = AnyJustPressed(Player, JumpKeys);
    Input.bChargeHeld =
        AnyDown(Player, {EKeys::S, EKeys::Down, EKeys::Gamepad_DPad_Down, EKeys::Gamepad_LeftStick_Down});
    Input.bWheelPressed =
        AnyJustPressed(Player, {EKeys::E, EKeys::LeftShift, EKeys::Gamepad_FaceButton_Left});
    Input.bSeatPressed = AnyJustPressed(Player, {EKeys::S, EKeys::Down, EKeys::Gamepad_DPad_Down});
    return true;
}

void ACastlePawn::UpdateSeat(float DeltaSeconds, FCastleInput& Input)
{
    if (bSeated)
    {
        if (Input.Axis != 0.f || Input.bJumpPressed || !bInTheatre || bRiding)
        {
            bSeated = false;
        }
    }
    else if (Input.bSeatPressed && bInTheatre && bGrounded && !bRiding && !bWallRiding && !bCeremony &&
             FMath::Abs(CastleVel.X) < SeatMaxSpeed)
    {
        bSeated = true;
    }
    if (bSeated)
    {
        CastleVel.X = MoveToward(CastleVel.X, 0.0, SeatBrake * DeltaSeconds);
        Input.Axis = 0.f;
        Input.bJumpHeld = false;
        Input.bJumpPressed = false;
    }
    SeatBlend = MoveToward(SeatBlend, bSeated ? 1.f : 0.f, SeatBlendRate * DeltaSeconds);
}

void ACastlePawn::CountDownTimers(float DeltaSeconds)
{
    InvulnTimer = FMath::Max(InvulnTimer - DeltaSeconds, 0.f);
    WallCooldown = FMath::Max(WallCooldown - DeltaSeconds, 0.f);
    StoryTextTime = FMath::Max(StoryTextTime - DeltaSeconds, 0.f);
    HurtPulse = FMath::Max(HurtPulse - HurtPulseDecay * DeltaSeconds, 0.f);
    HealHits(DeltaSeconds);
}

bool ACastlePawn::RunControlAndMovement(float DeltaSeconds, FCastleInput& Input)
{
    DoorCooldown = FMath::Max(DoorCooldown - DeltaSeconds, 0.f);
    if (bDoorTransit)
    {
        RunDoorTransit(DeltaSeconds);
        return true;
    }
    ApplyControl(DeltaSeconds, Input);
    UpdateCharge(DeltaSeconds, Input);
    if (bLaunching)
    {
        FlyLaunch(DeltaSeconds);
    }
    else
    {
        for (int32 Step = 0; Step < MovementSubsteps; ++Step)
        {
            StepMovement(DeltaSeconds / MovementSubsteps, Input.Axis);
        }
    }
    EaseLaunchCamera(DeltaSeconds);
    CheckFallDeath();
    ReachCheckpoints();
    ReadNarration();
    return !UpdateEnd(DeltaSeconds);
}

void ACastlePawn::PlaceActor()
{
    FHitResult Hit;
    K2_SetActorLocation(FVector(CastlePos.X, LaunchDepth, CastlePos.Y), false, Hit, false);
}

APlayerController* ACastlePawn::GetPlayerController() const
{
    return Cast<APlayerController>(GetController());
}

float ACastlePawn::UndilatedTime(float DeltaSeconds) const
{
    const UWorld* World = GetWorld();
    const AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr;
    const float Dilation = Settings ? Settings->GetEffectiveTimeDilation() : 1.f;
    return DeltaSeconds / FMath::Max(Dilation, MinDilationForUndilated);
}

void ACastlePawn::ShowCross(bool bShow)
{
    if (!Cross)
    {
        return;
    }
    Cross->bSparks = bShow;
    if (bShow)
    {
        Cross->CrossSpriteAmount = 1.f;
    }
    Cross->SetComponentTickEnabled(bShow);
    Cross->SetVisibility(bShow, true);
}

void ACastlePawn::GiveCross()
{
    bHasCross = true;
    ShowCross(true);
}

void ACastlePawn::RemoveCrossPickups()
{
    // A start that skips the ceremony leaves none behind to start it.
    for (TActorIterator<ACastleCrossPickup> It(GetWorld()); It; ++It)
    {
        It->Destroy();
    }
}
