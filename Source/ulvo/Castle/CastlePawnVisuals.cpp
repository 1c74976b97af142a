/*
 * Draws the pawn from the state that movement and story leave behind. UpdateVisuals runs once per
 * step: it settles blinking and squash, then shows either the ride wheel or the body, and lastly
 * advances the sprite. With the sheet material loaded, AnimateSheet compares this step's flags
 * with the previous step's to start event clips, otherwise follows the clip that suits the motion,
 * and sends one frame number to both the material and the cross. Without it, a plain looping
 * sprite is driven by speed. The set-up methods must run first, as they create the parts and
 * choose between the two sprites.
 */
#include "Castle/CastleMotion.h"
#include "Castle/CastlePawn.h"
#include "Castle/CastlePawnSheet.h"
#include "Castle/CastleProp.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GameMath.h"
#include "Hero/CrossComponent.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"

using CastleMotion::MoveToward;

namespace
{
const TCHAR* const SheetMaterialPath = TEXT("/Game/Trip/M_HamsterSheet.M_HamsterSheet");
const TCHAR* const SpherePath = TEXT("/Engine/BasicShapes/Sphere.Sphere");
const TCHAR* const ShapeMaterialPath = TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial");
// The sheet's quad stands so that its cells' feet line meets the bottom of the body circle.
constexpr float SheetLift = 0.38671875f;
// The hamster's face in the ride wheel.
const FLinearColor CheekColor(0.95f, 0.88f, 0.75f, 1.f);
const FLinearColor NoseColor(0.9f, 0.5f, 0.55f, 1.f);
// The hero's own light, from the camera's side.
const FVector HeroLightOffset(0.0, 320.0, 140.0);
const FLinearColor HeroLightColor(0.75f, 0.82f, 1.f, 1.f);
constexpr float HeroLightIntensity = 2600.f;
constexpr float HeroLightRadius = 650.f;
// While invulnerable the body blinks: hidden for BlinkOff of every BlinkPeriod.
constexpr float BlinkPeriod = 0.2f;
constexpr float BlinkOff = 0.1f;
constexpr float SquashRecovery = 2.5f;
// The plain sprite's seat: a little wider and lower.
constexpr float SeatWiden = 0.08f;
constexpr float SeatShrink = 0.3f;
// Charging races the wheel at this many radii a second per unit of charge.
constexpr float ChargeWheelRadii = 60.f;
constexpr float VanishedScale = 0.0001f;
// The plain sprite's 32-frame loop runs with the speed on the ground.
constexpr float PlainFrames = 32.f;
constexpr float PlainFps = 24.f;
constexpr float PlainMovingSpeed = 30.f;
constexpr float PlainAirFrame = 8.f;
// Clip choice: a sprint above SprintShare of the run speed, a run above MovingSpeed; in the air a rise
// above AirRise and a fall below -AirRise.
constexpr float SprintShare = 1.15f;
constexpr float MovingSpeed = 30.f;
constexpr float AirRise = 250.f;
constexpr float HardLandingVz = -1100.f;
constexpr float RelievedIdleSeconds = 1.6f;
constexpr float RaisedCrossIdleSeconds = 2.5f;
// The same moment at which the ceremony's walk stops, so the reach begins from standing and has
// until the flash at 3.4 seconds.
constexpr float ReachTime = 1.9f;
// The cross in the paw: the glow's size per unit of the pose's size factor, and where it rests when
// the paws draw none.
constexpr float PoseGlowFactor = 2.5445292f;
constexpr float HiddenPoseGlow = 130.f;
constexpr float HiddenPoseLift = 0.30078125f;
constexpr float CrossDepth = 6.f;
// A cell is 256 pose units across; its feet line is 227 down.
constexpr float PoseUnits = 256.f;
// The cell's centre is at 128, so the feet line lies 99 units below it, and 99 / 256 is SheetLift.
// The two must change together, or the cross would drift off the paws.
constexpr float PoseFeetLine = 227.f;
} // namespace

// Switches to the sheet only once its material is loaded; until then bSheetSprite is untouched and
// the plain sprite keeps its own material and scale.
void ACastlePawn::SetUpSheetSprite()
{
    if (!Sprite)
    {
        return;
    }
    UMaterialInterface* Sheet = LoadObject<UMaterialInterface>(nullptr, SheetMaterialPath);
    if (!Sheet)
    {
        return;
    }
    Sprite->SetRelativeScale3D(FVector(0.01 * SheetSize, 0.01 * SheetSize, 1.0));
    FHitResult Hit;
    Sprite->K2_SetRelativeLocation(FVector(0.0, 2.0, SheetLift * SheetSize - BodyRadius), false, Hit, false);
    // From here on SpriteMID is the sheet's material, and the Frame parameter counts sheet frames
    // instead of the plain loop's 32.
    SpriteMID = Sprite->CreateAndSetMaterialInstanceDynamicFromMaterial(0, Sheet);
    bSheetSprite = true;
}

void ACastlePawn::BuildRideWheel()
{
    UStaticMesh* Sphere = LoadObject<UStaticMesh>(nullptr, SpherePath);
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, ShapeMaterialPath);
    WheelRoot = AddPart(this, SceneRoot, FName(TEXT("WheelRoot")));
    // The wheel the props hand out, its hub the hamster, who looks out of it toward the camera.
    const float R = WheelRadius;
    BuildWheelVisual(this, WheelRoot, R);
    // The engine's sphere is 100 units across, so a scale of 0.0035 x R gives a cheek 0.35 R wide.
    // Both face parts hang on WheelRoot and therefore turn with the wheel.
    AddShape(this, WheelRoot, Sphere, Material, FVector(0.35 * R, 0.5 * R, 0.15 * R), FQuat::Identity,
             FVector(0.0035 * R), CheekColor);
    AddShape(this, WheelRoot, Sphere, Material, FVector(0.5 * R, 0.5 * R, 0.2 * R), FQuat::Identity,
             FVector(0.0012 * R), NoseColor);
    // Comes last because the change is passed down only to parts already attached. UpdateVisuals
    // shows the wheel again while riding.
    WheelRoot->SetVisibility(false, true);
}

void ACastlePawn::AddHeroLight()
{
    UPointLightComponent* Light = NewObject<UPointLightComponent>(this, FName(TEXT("HeroLight")));
    Light->SetMobility(EComponentMobility::Movable);
    Light->SetupAttachment(SceneRoot);
    Light->SetRelativeLocation(HeroLightOffset);
    Light->SetLightColor(HeroLightColor, true);
    Light->SetIntensity(HeroLightIntensity);
    Light->SetAttenuationRadius(HeroLightRadius);
    Light->SetCastShadows(false);
    Light->RegisterComponent();
    // The light is made at run time, so it is also listed among the actor's instance components;
    // registering alone would not put it there.
    AddInstanceComponent(Light);
}

// Squash is positive for flat and wide, negative for tall and thin: 0.4 gives a height of 0.8 and
// a width of 1.2. It decays before it is used, and the wheel and the body share the result.
void ACastlePawn::UpdateVisuals(float Dt)
{
    // A blackout shows the collapse whatever the blink was doing.
    const bool bHidden = !bBlackout && InvulnTimer > 0.f && FMath::Fmod(InvulnTimer, BlinkPeriod) < BlinkOff;
    if (WheelRoot)
    {
        WheelRoot->SetVisibility(bRiding && !bHidden, true);
    }
    Squash = MoveToward(Squash, 0.f, SquashRecovery * Dt);
    // The sheet has its own sitting clips, so only the plain sprite is reshaped by SeatBlend.
    const float Widen = bSheetSprite ? 1.f : 1.f + SeatWiden * SeatBlend;
    const float Shrink = bSheetSprite ? 1.f : 1.f - SeatShrink * SeatBlend;
    const float ScaleZ = (1.f - 0.5f * Squash) * Shrink;
    const float ScaleX = (1.f + 0.5f * Squash) * Widen;
    if (bRiding)
    {
        SpinRideWheel(Dt, ScaleX, ScaleZ);
    }
    PoseBody(bHidden, ScaleX, ScaleZ, Shrink);
    if (bSheetSprite)
    {
        AnimateSheet(Dt);
        return;
    }
    AnimatePlainSprite(Dt);
}

// Turns the wheel by distance over radius, in radians, so that it appears to roll without
// slipping: 900 units a second on a radius of 90 is 10 radians a second.
void ACastlePawn::SpinRideWheel(float Dt, float ScaleX, float ScaleZ)
{
    float Speed = static_cast<float>(CastleVel.X);
    if (bCharging)
    {
        // The radius cancels out below, so a full charge of 1 spins at 60 radians a second
        // whatever the wheel's size, even while the pawn stands still.
        Speed = ChargeAmount * ChargeWheelRadii * WheelRadius;
    }
    else if (bWallRiding)
    {
        // On a wall the travel is vertical and CastleVel.X is only the light press into it, so the
        // climb speed drives the spin.
        Speed = WallSpeed;
    }
    WheelSpin += Speed / FMath::Max(WheelRadius, 1.f) * Dt;
    if (WheelRoot)
    {
        WheelRoot->SetRelativeRotation(GameMath::AboutY(WheelSpin));
        WheelRoot->SetRelativeScale3D(FVector(ScaleX, 1.0, ScaleZ));
    }
}

// Scaling works about the body's centre, so the feet would leave the ground without the lift. With
// BodyRadius 50 and Squash 0.4 the height is 0.8, which puts the feet at -40; the lift of -10
// brings them back to -50.
void ACastlePawn::PoseBody(bool bHidden, float ScaleX, float ScaleZ, float Shrink)
{
    if (!VisualRoot)
    {
        return;
    }
    if (bRiding || bHidden)
    {
        // Almost zero rather than zero, which keeps the transform invertible. The next visible
        // step sets the full scale again.
        VisualRoot->SetRelativeScale3D(FVector(VanishedScale));
        return;
    }
    // A squashed or seated body keeps its feet on the ground.
    const double Lift = -0.5 * BodyRadius * Squash - (1.0 - Shrink) * BodyRadius;
    VisualRoot->SetRelativeLocationAndRotation(FVector(0.0, 0.0, Lift), FQuat::Identity);
    // A Facing of -1 mirrors the body through a negative X scale, so the art needs to be drawn in
    // one direction only.
    VisualRoot->SetRelativeScale3D(FVector(ScaleX * Facing, 1.0, ScaleZ));
}

void ACastlePawn::AnimatePlainSprite(float Dt)
{
    if (!SpriteMID)
    {
        return;
    }
    const float Speed = FMath::Abs(static_cast<float>(CastleVel.X));
    if (bGrounded && Speed > PlainMovingSpeed)
    {
        // The playback rate follows the speed but stays between 12 and 28.8 frames a second, so a
        // slow walk still moves and a fast slide does not blur.
        CastleFrameTime += FMath::Clamp(Speed / RunSpeed, 0.5f, 1.2f) * PlainFps * Dt;
    }
    else
    {
        CastleFrameTime = bGrounded ? 0.f : PlainAirFrame;
    }
    SpriteMID->SetScalarParameterValue(FName(TEXT("Frame")),
                                       FMath::FloorToFloat(FMath::Fmod(CastleFrameTime, PlainFrames)));
}

// The order matters: the base clip is chosen first, then events compare the old flags with the
// new, then the old flags are overwritten, and only then is time advanced and the frame read.
void ACastlePawn::AnimateSheet(float Dt)
{
    using namespace CastleSheet;
    float SpeedFactor = 1.f;
    const int32 Base = BaseClip(SpeedFactor);
    IdleAltTimer = FMath::Max(IdleAltTimer - Dt, 0.f);
    // Fires on the step in which the last hit is healed. The base clip was already chosen above,
    // so the relieved idle can appear from the next step on.
    if (PrevHits > 0 && Hits == 0 && !bBlackout)
    {
        IdleAltTimer = RelievedIdleSeconds;
    }
    PrevHits = Hits;
    if (!bGrounded)
    {
        // Remembered during the flight because the collision removes the downward speed on
        // touchdown, when the landing clip has to be chosen.
        LowestAirVz = FMath::Min(LowestAirVz, static_cast<float>(CastleVel.Y));
    }
    const bool bReach = bCeremony && !bCeremonyFlashDone && CeremonyTime >= ReachTime;
    StartEventClip(bReach);
    // The request and the flags below are renewed even if another event won this step. An event
    // that loses is dropped, not played later.
    bHurtClipRequest = false;
    bWasBlackout = bBlackout;
    bWasSeated = bSeated;
    bWasGrounded = bGrounded;
    bWasFlashDone = bCeremonyFlashDone;
    bWasReaching = bReach;
    // These clips stay on their last frame for as long as their state lasts. Skipping
    // ChooseNextClip leaves QueuedClip at -1, so AdvanceClip has nothing to move on to.
    const bool bHeld = (bSeated && CurrentClip == SitDown) || (bBlackout && CurrentClip == Collapse) ||
                       (bCeremony && (CurrentClip == Reach || CurrentClip == RaiseCross));
    if (!bHeld)
    {
        ChooseNextClip(Base);
    }
    AdvanceClip(Dt, SpeedFactor);
    // CurrentClip is negative until a first clip has been chosen; the clamp keeps the table index
    // valid.
    const FCastleSheetClip& Clip = CastleSheetClips[FMath::Max(CurrentClip, 0)];
    const int32 Played = FMath::FloorToInt(ClipTime);
    // A looping clip wraps: 17 frames played of 16 shows index 1. A clip that plays once stops at
    // its end: 5 played of 3 shows index 2, which for clip 20 is frame 322.
    const int32 Index = Clip.bLoop ? Played % Clip.FrameCount : FMath::Min(Played, Clip.FrameCount - 1);
    const int32 Frame = Clip.FirstFrame + Index;
    if (SpriteMID)
    {
        SpriteMID->SetScalarParameterValue(FName(TEXT("Frame")), static_cast<float>(Frame));
    }
    PoseCross(Frame);
}

// Picks the clip for the motion alone, without regard to what is playing. SpeedFactor leaves 1
// only for a run, which at half of RunSpeed plays at half rate.
int32 ACastlePawn::BaseClip(float& SpeedFactor) const
{
    using namespace CastleSheet;
    SpeedFactor = 1.f;
    if (!bGrounded)
    {
        const float Vz = static_cast<float>(CastleVel.Y);
        // Exactly 250 or -250 still counts as the apex.
        return Vz > AirRise ? Rise : (Vz >= -AirRise ? Apex : Fall);
    }
    const float Speed = FMath::Abs(static_cast<float>(CastleVel.X));
    if (Speed > SprintShare * RunSpeed)
    {
        return Sprint;
    }
    if (Speed > MovingSpeed)
    {
        SpeedFactor = FMath::Clamp(Speed / RunSpeed, 0.5f, 1.2f);
        return Run;
    }
    if (IdleAltTimer > 0.f)
    {
        return RelievedIdle;
    }
    return (Hits < 1 || bBlackout) ? Idle : HurtIdle;
}

// The order of the branches is the priority: at most one event starts per step, and a blackout
// beats being hurt, sitting, the ceremony and landing. Each test looks for a change since the last
// step, so a lasting state does not restart its clip.
bool ACastlePawn::StartEventClip(bool bReach)
{
    using namespace CastleSheet;
    if (bBlackout && !bWasBlackout)
    {
        PlayEventClip(Collapse);
    }
    else if (!bBlackout && bWasBlackout)
    {
        PlayEventClip(GetUp);
        IdleAltTimer = 0.f;
    }
    else if (bHurtClipRequest && !bBlackout)
    {
        PlayEventClip(Hurt);
    }
    else if (bSeated && !bWasSeated)
    {
        PlayEventClip(SitDown);
    }
    else if (!bSeated && bWasSeated)
    {
        PlayEventClip(StandUp);
    }
    else if (bCeremony && bCeremonyFlashDone && !bWasFlashDone)
    {
        PlayEventClip(RaiseCross);
        IdleAltTimer = RaisedCrossIdleSeconds;
    }
    else if (bReach && !bWasReaching)
    {
        PlayEventClip(Reach);
    }
    else if (bGrounded && !bWasGrounded)
    {
        // Uses SwitchClip instead of PlayEventClip, which leaves bClipOneShot false: another jump
        // may then cut the landing short.
        SwitchClip(LowestAirVz < HardLandingVz ? HardLanding : SoftLanding, -1);
        LowestAirVz = 0.f;
    }
    else
    {
        return false;
    }
    return true;
}

// Decides whether the playing clip may continue, be followed or be replaced. A finished event clip
// has nothing queued and falls through to the last branch, which goes straight to Base.
void ACastlePawn::ChooseNextClip(int32 Base)
{
    using namespace CastleSheet;
    if (CurrentClip >= 0)
    {
        const FCastleSheetClip& Clip = CastleSheetClips[CurrentClip];
        // ClipTime is counted in frames, not seconds, so it compares directly with FrameCount.
        const bool bPlaying = ClipTime < Clip.FrameCount;
        if (bClipOneShot && bPlaying)
        {
            // Event clips play to their end, on the ground and in the air.
            return;
        }
        if (!Clip.bLoop && bPlaying)
        {
            if (bGrounded)
            {
                // Renewed on each step, so a start or landing clip leads into what the pawn is
                // doing when it ends, not what it was doing when it began.
                QueuedClip = Base;
            }
            else
            {
                // Leaving the ground cuts a landing or a start short for the air clips.
                if (CurrentClip != Base)
                {
                    SwitchClip(Base, -1);
                }
                QueuedClip = -1;
            }
            return;
        }
    }
    const int32 Current = CurrentClip;
    const bool bIdle = Current == Idle || Current == HurtIdle || Current == RelievedIdle;
    if (bIdle && (Base == Run || Base == Sprint))
    {
        SwitchClip(StartRun, Base);
    }
    else if ((Current == Run || Current == Sprint) && bGrounded && Base == Idle)
    {
        // Only a plain idle gets the stopping clip; a hurt or relieved idle takes over from the
        // run at once.
        SwitchClip(Stop, Idle);
    }
    else
    {
        QueuedClip = -1;
        if (Current != Base)
        {
            SwitchClip(Base, -1);
        }
    }
}

void ACastlePawn::AdvanceClip(float Dt, float SpeedFactor)
{
    if (CurrentClip < 0)
    {
        return;
    }
    const FCastleSheetClip& Clip = CastleSheetClips[CurrentClip];
    // The speed factor applies to loops only, so a clip that plays once keeps its length: three
    // frames take 0.2 seconds at any speed.
    ClipTime += Dt * Clip.Fps * (Clip.bLoop ? SpeedFactor : 1.f);
    if (!Clip.bLoop && ClipTime >= Clip.FrameCount && QueuedClip >= 0)
    {
        SwitchClip(QueuedClip, -1);
    }
}

void ACastlePawn::PlayEventClip(int32 Clip)
{
    SwitchClip(Clip, -1);
    // Set after SwitchClip, which clears it.
    bClipOneShot = true;
}

// Restarts from the first frame even when Clip is already playing, so callers that want it to
// continue must compare first. A Queued of -1 means that nothing follows.
void ACastlePawn::SwitchClip(int32 Clip, int32 Queued)
{
    CurrentClip = Clip;
    ClipTime = 0.f;
    bClipOneShot = false;
    QueuedClip = Queued;
}

// Turns a pose from cell coordinates into a place relative to the body. With SheetSize 256, U
// 0.6533 and V 0.5191 give X 39.2 and a height of 94.1 above the feet line, which itself lies at
// -BodyRadius.
void ACastlePawn::PoseCross(int32 Frame)
{
    if (!Cross)
    {
        return;
    }
    const FCastleCrossPose& Pose = CastleCrossPoses[Frame];
    if (!Pose.bShown)
    {
        Cross->GlowSize = HiddenPoseGlow;
        Cross->CrossSpriteAmount = 0.f;
        Cross->SetRelativeLocationAndRotation(
            FVector(0.0, CrossDepth, HiddenPoseLift * SheetSize - BodyRadius), FQuat::Identity);
        return;
    }
    const float Unit = SheetSize / PoseUnits;
    Cross->GlowSize = SheetSize * Pose.Size * PoseGlowFactor;
    Cross->CrossSpriteAmount = 1.f;
    const FVector Location(Unit * (PoseUnits * Pose.U - PoseUnits / 2.f), CrossDepth,
                           Unit * (PoseFeetLine - PoseUnits * Pose.V) - BodyRadius);
    // Positive pitch raises the +X end, so the minus sign makes a positive table angle dip it.
    Cross->SetRelativeLocationAndRotation(Location, FRotator(-Pose.AngleDeg, 0.f, 0.f));
}
