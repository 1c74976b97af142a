// The finale theatre at play: the looping shadow play, the puppet stage that mirrors it, the turning
// wheels and flickering fire, the spectators, and the scripted visit of "WatchDemo".
#include "Castle/CastlePawn.h"
#include "Castle/CastleWatchers.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Logging/LogMacros.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "ShapeHelpers.h"

// Drives the theatre each frame, but only while the hero is within the room's span plus a margin.
// Tick caps the time step, advances the shared clock TheatreTime, lets the scripted visit act,
// then updates the shadow play, the spectators and the stage's visibility. The play's pose is
// worked out afresh from the loop time, and the same pose and door width go to both the silhouette
// and the puppet stage, which keeps the two in step. Fire, bobbing and sprite frames read
// TheatreTime, so they pause when the hero leaves.
DEFINE_LOG_CATEGORY_STATIC(LogCastleWatchers, Log, All);

namespace
{
const FName FrameParameter(TEXT("Frame"));
const FName OpacityParameter(TEXT("Opacity"));
const TCHAR* const ShotFormat = TEXT("HighResShot 1280x720 filename=Watch_%d");
const TCHAR* const QuitCommand = TEXT("quit");

// A long frame counts as 0.05 s at most: after a 0.2 s hitch the play, the wheels and the visit
// move on by 0.05 s and simply run late.
constexpr float MaxStep = 0.05f;
constexpr int32 SpriteFrames = 16;
// The door posts stand either side of x 720; the silhouette stops in front of them.
constexpr float WalkStartX = -850.f;
constexpr float DoorX = 395.f;
constexpr float WalkStart = 0.8f;
constexpr float WalkEnd = 8.f;
constexpr float RaisedArm = -0.46f;
// The spectators lean toward a seated hero this close, by at most this much.
constexpr double LeanReach = 420.0;
constexpr double LeanLimit = 45.0;

// Eases from 0 to 1 with no slope at either end; 0.25 gives 0.0625 x 2.5 = 0.156. The clamp lets
// callers pass times before or after their interval and get a steady 0 or 1.
float Smooth(float U)
{
    U = FMath::Clamp(U, 0.f, 1.f);
    return U * U * (3 - 2 * U);
}

FRotator TurnedAboutY(float Angle)
{
    return FQuat(FVector(0.0, 1.0, 0.0), Angle).Rotator();
}

// The silhouette's pose at S seconds into the loop.
struct FSilhouettePose
{
    float X = WalkStartX;
    float Bob = 0.f;
    float WalkPhase = 0.f;
    float ArmAngle = -PI;
};

// A function of S alone, with no memory between frames: stand, walk, pause, raise the arm, hold
// it, lower it. The arm is back at -PI by 12.6 s, so it doesn't jump when the loop restarts.
FSilhouettePose PoseAt(float S)
{
    FSilhouettePose Pose;
    if (S < WalkStart)
    {
        return Pose;
    }
    if (S < WalkEnd)
    {
        // 1245 units in 7.2 s.
        Pose.X = WalkStartX + 172.91667f * (S - WalkStart);
        Pose.Bob = 6 * FMath::Abs(FMath::Sin(6 * S));
        Pose.WalkPhase = 6 * S;
        return Pose;
    }
    Pose.X = DoorX;
    if (S < 8.6f)
    {
        return Pose;
    }
    if (S < 9.8f)
    {
        // Eased over 8.6 to 9.8 s: halfway, at 9.2 s, the angle is -3.14 + 0.5 x 2.68 = -1.80, and
        // it ends at -0.46, which is RaisedArm.
        Pose.ArmAngle = -PI + (PI - 0.46f) * Smooth((S - 8.6f) / 1.2f);
    }
    else if (S < 11.6f)
    {
        Pose.ArmAngle = RaisedArm;
    }
    else
    {
        Pose.ArmAngle = RaisedArm - (PI - 0.46f) * Smooth(S - 11.6f);
    }
    return Pose;
}

// The picture fades in over the loop's first 0.4 s and out from 13.2 s.
float FadeAt(float S)
{
    if (S < 0.4f)
    {
        return Smooth(S / 0.4f);
    }
    // The fade reaches 0 at 13.6 s and stays there, so the loop's last 0.4 s are dark and the jump
    // back to the start goes unseen.
    return S <= 13.2f ? 1.f : 1.f - Smooth((S - 13.2f) / 0.4f);
}

void MoveHero(ACastlePawn* Pawn, const FVector2D& Pos, bool bSeated)
{
    Pawn->CastlePos = Pos;
    Pawn->CastleVel = FVector2D(0.0, 0.0);
    Pawn->bGrounded = false;
    Pawn->bSeated = bSeated;
    // Set straight to its end value instead of blending, so Tick hides or shows the stage in the
    // same frame.
    Pawn->SeatBlend = bSeated ? 1.f : 0.f;
    Pawn->bSnapCamera = true;
}
} // namespace

void ACastleWatchers::Tick(float DeltaSeconds)
{
    AActor::Tick(DeltaSeconds);
    ACastlePawn* Pawn = GetPawn();
    if (!Pawn)
    {
        return;
    }
    const FVector2D P = Pawn->CastlePos;
    if (P.X < RoomX - RoomMargin || P.X > RoomX + RoomWidth + RoomMargin)
    {
        Pawn->bInTheatre = false;
        if (bWatchDemo && !bLoggedWaitForHero)
        {
            // The visit only runs in the room; a bounded run should say why it took no pictures.
            UE_LOG(LogCastleWatchers, Log,
                   TEXT("WatchDemo: waiting for the hero to enter the theatre (x %.0f to %.0f)"),
                   RoomX - RoomMargin, RoomX + RoomWidth + RoomMargin);
            bLoggedWaitForHero = true;
        }
        return;
    }
    Pawn->bInTheatre = true;
    const float Step = FMath::Min(DeltaSeconds, MaxStep);
    TheatreTime += Step;
    if (bWatchDemo)
    {
        // Runs ahead of the updates below, so they already see a hero whom the visit has just
        // seated or stood up.
        RunDemo(Pawn, Step);
    }
    UpdateShadowPlay(Step);
    UpdateAudience(Pawn, P, Step);
    if (StageRoot)
    {
        StageRoot->SetVisibility(Pawn->SeatBlend < 0.5f, true);
    }
}

void ACastleWatchers::UpdateShadowPlay(float DeltaSeconds)
{
    float S = ShowTime + DeltaSeconds;
    ShowTime = S;
    if (S >= ShowLength)
    {
        // The overshoot is dropped, so each loop starts at exactly 0.
        ShowTime = S = 0.f;
    }
    const FSilhouettePose Pose = PoseAt(S);
    // Stays 1 until 11.4 s and falls to 0 by 12.4 s. As a factor on both the door's swing and the
    // spill, it shuts the door and dims its light together.
    const float Close = 1 - Smooth(S - 11.4f);
    // The width factor shrinks to 0.04, never 0. At 10 s it is 1 - 0.96 x 0.606 = 0.42.
    const float DoorScale = 1 - 0.96f * Smooth((S - 9.2f) / 1.4f) * Close;
    const float Spill = Smooth((S - 9.4f) / 1.4f) * Close;
    const float Fade = FadeAt(S);

    PoseSilhouette(Pose.X, Pose.Bob, Pose.ArmAngle, 0, Pose.WalkPhase);
    if (ShadowRoot)
    {
        // 13.6 s is where FadeAt reaches 0; change the two together.
        ShadowRoot->SetVisibility(S < 13.6f, true);
    }
    if (DoorLight)
    {
        DoorLight->SetVisibility(Spill > 0.01f);
        DoorLight->SetRelativeScale3D(FVector(1.3 + 0.6 * Spill, 0.06, 7.4));
    }
    if (ShadowDoor)
    {
        ShadowDoor->SetRelativeScale3D(FVector(DoorScale, 1, 1));
    }
    if (ShadowOrb)
    {
        ShadowOrb->SetRelativeScale3D(FVector(0.26, 0.26, 0.26));
    }
    // The screen warms as the door's light spills onto it.
    SetShapeColor(Screen,
                  FLinearColor(0.55f + 0.1575f * Spill, 0.4f + 0.175f * Spill, 0.25f + 0.1295f * Spill, 1.f));
    if (ScreenLight)
    {
        const float T = TheatreTime;
        const float Flicker = 10230 + 550 * FMath::Sin(11 * T) + 330 * FMath::Sin(29 * T);
        // The flicker swings between 9350 and 11110 at most; a fully open door lifts it by half.
        ScreenLight->SetIntensity(Fade * (1 + 0.5f * Spill) * Flicker);
    }
    UpdateStage(DeltaSeconds, Pose.X, DoorScale);
    if (PuppetArm)
    {
        FHitResult Hit;
        PuppetArm->K2_SetRelativeLocationAndRotation(PuppetArm->GetRelativeLocation(),
                                                     TurnedAboutY(-Pose.ArmAngle), false, Hit, false);
    }
}

void ACastleWatchers::UpdateStage(float DeltaSeconds, float ShadowX, float DoorScale)
{
    const float C = RoomX + RoomWidth / 2;
    FHitResult Hit;
    if (PuppetRoot)
    {
        PuppetRoot->K2_SetRelativeLocation(FVector(C + ShadowX, -470, 3024), false, Hit, false);
    }
    // Distance over 55 gives radians, as for a wheel of that radius rolling without slipping. The
    // jump from 395 back to -850 at the restart turns it back by the same 22.6 radians that the
    // walk added, so the angle doesn't build up over the loops.
    SmallWheelAngle += (ShadowX - LastShadowX) / 55;
    LastShadowX = ShadowX;
    if (SmallWheel)
    {
        SmallWheel->K2_SetRelativeLocationAndRotation(SmallWheel->GetRelativeLocation(),
                                                      TurnedAboutY(-SmallWheelAngle), false, Hit, false);
    }
    if (PropDoor)
    {
        PropDoor->SetRelativeScale3D(FVector(DoorScale, 1, 1));
    }
    for (const FWheelSpinner& Spinner : Spinners)
    {
        if (Spinner.Pivot)
        {
            // Turned on top of where it stands, and kept a unit rotation so the turns never drift.
            const FQuat Delta(FVector(0.0, 1.0, 0.0), -Spinner.Rate * DeltaSeconds);
            const FQuat Turned = Delta * Spinner.Pivot->GetRelativeTransform().GetRotation();
            Spinner.Pivot->SetRelativeRotation(Turned.GetNormalized());
        }
    }
    const float T = TheatreTime;
    for (const FBrazierFlame& Flame : Flames)
    {
        if (Flame.Flame)
        {
            const float A = FMath::Sin(23 * T + 1.7f * Flame.Phase);
            const float B = FMath::Sin(9 * T + Flame.Phase);
            // The two waves keep the factor between 0.57 and 1.13 of the flame's base scale, and
            // Phase keeps flames with different values out of step.
            const float K = (Flame.Size / 100) * (0.85f + 0.1f * A + 0.18f * B);
            Flame.Flame->SetRelativeScale3D(FVector(0.8 * K, 0.8 * K, 1.5 * K));
        }
    }
    for (UPointLightComponent* Light : FireLights)
    {
        if (Light)
        {
            Light->SetIntensity(1936 + 176 * FMath::Sin(13 * T) + 132 * FMath::Sin(31 * T + 1));
        }
    }
}

void ACastleWatchers::UpdateAudience(ACastlePawn* Pawn, const FVector2D& PawnPos, float DeltaSeconds)
{
    const float T = TheatreTime;
    for (const FWatcherGhost& Ghost : Ghosts)
    {
        double X = Ghost.BaseX;
        const double Z = Ghost.BaseZ + 4 * FMath::Sin(1.1f * T + Ghost.Phase);
        if (Pawn->bSeated)
        {
            const double DX = PawnPos.X - Ghost.BaseX;
            if (FMath::Abs(DX) < LeanReach)
            {
                // The pull grows with distance while the weight falls to 0 at LeanReach, so a
                // spectator doesn't snap as the hero crosses that edge. At 210 units it is 0.5 x
                // 29.4 = 14.7, the largest lean.
                X += (1 - FMath::Abs(DX) / LeanReach) * FMath::Clamp(0.14 * DX, -LeanLimit, LeanLimit);
            }
        }
        if (Ghost.Pivot)
        {
            FHitResult Hit;
            Ghost.Pivot->K2_SetWorldLocation(FVector(X, Ghost.BaseY, Z), false, Hit, false);
        }
        if (Ghost.MID)
        {
            // A 16-frame loop at 15 frames a second, times the spectator's own rate.
            const int32 Frame = FMath::FloorToInt(15.f * Ghost.FrameRate * T + 3.f * Ghost.Phase);
            // The remainder is taken twice because % keeps the sign in C++: -3 becomes 13, and 20
            // becomes 4.
            Ghost.MID->SetScalarParameterValue(
                FrameParameter, static_cast<float>(((Frame % SpriteFrames) + SpriteFrames) % SpriteFrames));
            Ghost.MID->SetScalarParameterValue(OpacityParameter,
                                               0.42f + 0.1f * FMath::Sin(0.8f * T + Ghost.Phase));
        }
    }
}

void ACastleWatchers::RunDemo(ACastlePawn* Pawn, float DeltaSeconds)
{
    DemoTime += DeltaSeconds;
    DemoPlayer = Cast<APlayerController>(Pawn->GetController());
    bool bFires = false;
    // At most one step fires per tick, and strictly in order. A step that fires late holds back
    // those after it, which then catch up one per tick.
    switch (DemoStep)
    {
    case 0:
        bFires = DemoTime >= 1;
        break;
    case 1:
        bFires = DemoTime >= 2;
        break;
    case 2:
        bFires = DemoTime >= 4;
        break;
    case 3:
        // The door open and its light spilling.
        bFires = ShowTime >= 10 && ShowTime < 11;
        break;
    case 4:
        bFires = DemoTime >= 14;
        break;
    case 5:
        bFires = DemoTime >= 17;
        break;
    case 6:
        bFires = DemoTime >= 19;
        break;
    case 7:
        bFires = DemoTime >= 22;
        break;
    case 8:
        // The quit step calls through DemoPlayer without a check, so it must not fire while that
        // is null.
        bFires = DemoTime >= 23 && DemoPlayer;
        if (DemoTime >= 23 && !DemoPlayer)
        {
            LogNoPlayer();
        }
        break;
    default:
        break;
    }
    if (bFires)
    {
        RunDemoStep(Pawn);
        ++DemoStep;
    }
    // Valid only during this call, so no pointer to a controller is kept between ticks.
    DemoPlayer = nullptr;
}

void ACastleWatchers::RunDemoStep(ACastlePawn* Pawn)
{
    // Steps 0, 2, 3, 5 and 7 fall to the default and take pictures Watch_0 to Watch_4. A new step
    // also needs its time in RunDemo, and the later cases renumbered in both switches.
    switch (DemoStep)
    {
    case 1:
        // Seated among the spectators.
        MoveHero(Pawn, FVector2D(RoomX + 2500, 3045), true);
        break;
    case 4:
        // Up again, in front of the stage.
        MoveHero(Pawn, FVector2D(RoomX + 1900, 3045), false);
        break;
    case 6:
        // The wide view of the whole island.
        Pawn->CameraExtraDistance = 5200;
        Pawn->CameraExtraHeight = 900;
        break;
    case 8:
        DemoPlayer->ConsoleCommand(QuitCommand, true);
        break;
    default:
        TakeScreenshot();
        break;
    }
}

void ACastleWatchers::TakeScreenshot()
{
    // Without a player there is nobody to take it; the numbers move on all the same.
    if (DemoPlayer)
    {
        DemoPlayer->ConsoleCommand(FString::Printf(ShotFormat, ShotIndex), true);
    }
    else
    {
        LogNoPlayer();
    }
    ++ShotIndex;
}

void ACastleWatchers::LogNoPlayer()
{
    // The quit step asks again every tick while it waits, so the flag keeps the log to one line.
    if (!bLoggedWaitForPlayer)
    {
        UE_LOG(LogCastleWatchers, Log,
               TEXT("WatchDemo: no player controller, so the visit takes no screenshots and waits to quit"));
        bLoggedWaitForPlayer = true;
    }
}
