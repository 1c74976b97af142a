#include "WheelStage/WheelArena.h"

#include "Camera/CameraComponent.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameMath.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"
#include "UObject/ConstructorHelpers.h"

#include <cmath>

using GameMath::CenterInPlane;
using GameMath::DegreesToRadians;
using GameMath::InPlaneRotation;
using GameMath::RotateInPlane;
using GameMath::WrapAngle;

namespace
{
// The pool is a stack of this many slabs of equal height.
constexpr int32 WaterSliceCount = 14;

// A platform's box in the wheel's frame: its centre, its radial axis e_r and tangential axis e_t, and
// its half extents along them.
struct FPlatformBox
{
    explicit FPlatformBox(const FWheelPlatform& Platform)
    {
        float SinTheta = 0.f;
        float CosTheta = 0.f;
        FMath::SinCos(&SinTheta, &CosTheta, DegreesToRadians(Platform.AngleDegrees));
        Er = FVector2D(CosTheta, SinTheta);
        Et = FVector2D(-SinTheta, CosTheta);
        Center = Er * double(Platform.DistanceFromCenter);
        HalfThickness = Platform.Thickness / 2.f;
        HalfWidth = Platform.Width / 2.f;
    }

    // The point at radial coordinate U and tangential coordinate V.
    FVector2D At(float U, float V) const { return Center + Er * double(U) + Et * double(V); }

    FVector2D Center;
    FVector2D Er;
    FVector2D Et;
    float HalfThickness = 0.f;
    float HalfWidth = 0.f;
};

// Where a circle centred at L (in the wheel's frame) touches the box, and the unit direction that
// pushes it out; false when it does not touch.
bool TouchPlatformBox(const FPlatformBox& Box, const FVector2D& L, float CircleRadius, FVector2D& Touched,
                      FVector2D& LocalNormal)
{
    constexpr float DegenerateLength = 1e-4f;

    const FVector2D Q = L - Box.Center;
    const float U = float(Q | Box.Er);
    const float V = float(Q | Box.Et);
    const float ClampedU = FMath::Clamp(U, -Box.HalfThickness, Box.HalfThickness);
    const float ClampedV = FMath::Clamp(V, -Box.HalfWidth, Box.HalfWidth);
    if (U == ClampedU && V == ClampedV)
    {
        // Inside, always pushed: out through the nearer face pair, a tie through an end, and a centre on
        // the mid-line through the face away from the wheel centre.
        const float RadialDepth = Box.HalfThickness - FMath::Abs(U);
        const float TangentialDepth = Box.HalfWidth - FMath::Abs(V);
        if (RadialDepth >= TangentialDepth)
        {
            const float Side = V >= 0.f ? 1.f : -1.f;
            Touched = Box.At(U, Side * Box.HalfWidth);
            LocalNormal = Box.Et * double(Side);
        }
        else
        {
            const float Side = U >= 0.f ? 1.f : -1.f;
            Touched = Box.At(Side * Box.HalfThickness, V);
            LocalNormal = Box.Er * double(Side);
        }
        return true;
    }
    Touched = Box.At(ClampedU, ClampedV);
    const FVector2D E = L - Touched;
    const double Length = E.Size();
    if (float(Length) >= CircleRadius || float(Length) < DegenerateLength)
    {
        return false;
    }
    LocalNormal = FVector2D(E.X / Length, E.Y / Length);
    return true;
}
} // namespace

AWheelArena::AWheelArena()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.TickGroup = TG_PrePhysics;

    Radius = 800.f;
    RimThickness = 50.f;
    Depth = 260.f;
    InertiaFactor = 3.f;
    AngularDamping = 0.6f;
    MaxAngularSpeed = 3.5f;
    DoorCenterDegrees = -60.f;
    DoorHalfWidthDegrees = 25.f;
    bHasWater = false;
    WaterMaxHeight = 440.f;
    WaterRiseRate = 20.f;
    WaterDrainPerSpin = 50.f;
    CameraDistance = 2300.f;
    CameraFOV = 70.f;

    const FWheelPlatform DefaultPlatforms[] = {
        {45.f, 470.f, 320.f, 40.f},  {135.f, 470.f, 320.f, 40.f}, {225.f, 470.f, 320.f, 40.f},
        {315.f, 470.f, 320.f, 40.f}, {90.f, 150.f, 260.f, 40.f},
    };
    for (const FWheelPlatform& Platform : DefaultPlatforms)
    {
        Platforms.Add(Platform);
    }

    SceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("SceneRoot"));
    SetRootComponent(SceneRoot);
    WheelRoot = CreateDefaultSubobject<USceneComponent>(TEXT("WheelRoot"));
    WheelRoot->SetupAttachment(SceneRoot);
    Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
    Camera->SetupAttachment(SceneRoot);

    static ConstructorHelpers::FObjectFinder<UStaticMesh> CubeFinder(TEXT("/Engine/BasicShapes/Cube.Cube"));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> CylinderFinder(
        TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> MaterialFinder(
        TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    CubeMesh = CubeFinder.Object;
    CylinderMesh = CylinderFinder.Object;
    ShapeMaterial = MaterialFinder.Object;
}

void AWheelArena::BeginPlay()
{
    Super::BeginPlay();
    CameraBase = FVector(0.0, CameraDistance, 0.0);
    PlaceCamera();
    BuildWheel();
}

void AWheelArena::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    const UWorld* World = GetWorld();
    if (!World || World->IsGameWorld())
    {
        return;
    }
    // An editor preview: the same camera and shapes, without play state.
    PlaceCamera();
    BuildWheel();
    TurnWheelRoot();
}

void AWheelArena::PlaceCamera()
{
    FHitResult Hit;
    Camera->K2_SetRelativeLocation(FVector(0.0, CameraDistance, 0.0), false, Hit, false);
    Camera->K2_SetRelativeRotation(FRotator(0.0, -90.0, 0.0), false, Hit, false);
    Camera->SetFieldOfView(CameraFOV);
}

void AWheelArena::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    AngularVelocity = ChooseSpin(DeltaSeconds);
    Angle = WrapAngle(Angle + AngularVelocity * DeltaSeconds);
    TurnWheelRoot();
    UpdateDoorLook(DeltaSeconds);
    UpdateWater(DeltaSeconds);
    DecayShake(DeltaSeconds);
    JitterCamera();
}

float AWheelArena::ChooseSpin(float DeltaSeconds)
{
    if (bSeekingDoor)
    {
        return SeekDoorSpin(DeltaSeconds);
    }
    if (bLocked)
    {
        return 0.f;
    }
    if (bDriven)
    {
        constexpr float DriveEaseSpeed = 2.5f;
        const float Driven =
            FMath::FInterpTo(AngularVelocity, DrivenTargetSpeed, DeltaSeconds, DriveEaseSpeed);
        return FMath::Clamp(Driven, -MaxAngularSpeed, MaxAngularSpeed);
    }
    const float Damped = AngularVelocity * FMath::Exp(-DeltaSeconds * AngularDamping);
    return FMath::Clamp(Damped, -MaxAngularSpeed, MaxAngularSpeed);
}

// The door seek is not bound by MaxAngularSpeed: the stage rules need the door to come round promptly.
float AWheelArena::SeekDoorSpin(float DeltaSeconds)
{
    constexpr float ArrivalTolerance = 0.004f;
    constexpr float SeekGain = 2.5f;
    constexpr float SeekMaxSpeed = 1.5f;
    constexpr float ArrivalShake = 8.f;

    const float Remaining = WrapAngle(DoorTargetAngle - Angle);
    if (FMath::Abs(Remaining) >= ArrivalTolerance)
    {
        const float Spin = FMath::Clamp(SeekGain * Remaining, -SeekMaxSpeed, SeekMaxSpeed);
        // A long frame must not carry the wheel past its door (and set it oscillating); a normal
        // frame never takes more than the remaining angle anyway.
        if (FMath::Abs(Spin * DeltaSeconds) > FMath::Abs(Remaining))
        {
            return Remaining / DeltaSeconds;
        }
        return Spin;
    }
    Angle = DoorTargetAngle;
    bSeekingDoor = false;
    bLocked = true;
    bDoorOpen = true;
    Shake = FMath::Max(Shake, ArrivalShake);
    return 0.f;
}

void AWheelArena::TurnWheelRoot()
{
    FHitResult Hit;
    WheelRoot->K2_SetRelativeLocationAndRotation(WheelRoot->GetRelativeLocation(),
                                                 InPlaneRotation(Angle).Rotator(), false, Hit, false);
}

void AWheelArena::UpdateDoorLook(float DeltaSeconds)
{
    constexpr float BlendRate = 2.f;
    constexpr float MinLengthFactor = 0.01f;
    constexpr float HiddenFromBlend = 0.98f;

    const float Target = bDoorOpen ? 1.f : 0.f;
    DoorOpenBlend = FMath::FInterpConstantTo(DoorOpenBlend, Target, DeltaSeconds, BlendRate);
    const float LengthFactor = FMath::Max(1.f - DoorOpenBlend, MinLengthFactor);
    for (int32 Index = 0; Index < DoorSegments.Num(); ++Index)
    {
        UStaticMeshComponent* Segment = DoorSegments[Index];
        if (!Segment || !DoorBaseScales.IsValidIndex(Index))
        {
            continue;
        }
        const FVector& Base = DoorBaseScales[Index];
        Segment->SetRelativeScale3D(FVector(LengthFactor * Base.X, Base.Y, Base.Z));
        Segment->SetVisibility(DoorOpenBlend < HiddenFromBlend, true);
    }
}

void AWheelArena::DecayShake(float DeltaSeconds)
{
    constexpr float ShakeDecayRate = 9.f;
    constexpr float ShakeFloor = 0.5f;
    Shake *= FMath::Exp(-ShakeDecayRate * DeltaSeconds);
    if (!(Shake >= ShakeFloor))
    {
        Shake = 0.f;
    }
}

void AWheelArena::JitterCamera()
{
    // Both draws every frame, even at rest, so the generator's sequence does not depend on the shake.
    const float JitterZ = GameMath::RandRange(-1.f, 1.f);
    const float JitterX = GameMath::RandRange(-1.f, 1.f);
    if (!Camera)
    {
        return;
    }
    FHitResult Hit;
    Camera->K2_SetRelativeLocation(
        FVector(CameraBase.X + JitterX * Shake, CameraBase.Y, CameraBase.Z + JitterZ * Shake), false, Hit,
        false);
}

void AWheelArena::ApplyImpulse(const FVector2D& Point, const FVector2D& Impulse)
{
    if (bLocked || bSeekingDoor)
    {
        return;
    }
    const FVector2D C = CenterInPlane(this);
    const float Torque = float((Point.X - C.X) * Impulse.Y - (Point.Y - C.Y) * Impulse.X);
    const float Inertia = Radius * InertiaFactor * Radius;
    // A wheel tuned without inertia has no defined response; leave its spin alone rather than
    // feeding it an infinity or a NaN.
    if (!(Inertia > 0.f))
    {
        return;
    }
    AngularVelocity = FMath::Clamp(AngularVelocity + Torque / Inertia, -MaxAngularSpeed, MaxAngularSpeed);
}

void AWheelArena::SetDoorAngle(float Degrees, bool bInstant)
{
    DoorTargetAngle = WrapAngle(DegreesToRadians(Degrees - DoorCenterDegrees));
    if (!bInstant)
    {
        bSeekingDoor = true;
        bLocked = false;
        return;
    }
    Angle = DoorTargetAngle;
    AngularVelocity = 0.f;
    bSeekingDoor = false;
    bLocked = true;
    bDoorOpen = true;
    DoorOpenBlend = 1.f;
    TurnWheelRoot();
}

void AWheelArena::CollideCircle(FVector2D& Pos, float CircleRadius, TArray<FArenaContact>& Contacts)
{
    // A second pass settles a circle that the first pass pushed from one obstacle into another.
    constexpr int32 Passes = 2;
    const FVector2D C = CenterInPlane(this);
    for (int32 Pass = 0; Pass < Passes; ++Pass)
    {
        CollideRim(C, Pos, CircleRadius, Contacts);
        CollidePlatforms(C, Pos, CircleRadius, Contacts);
    }
}

void AWheelArena::CollideRim(const FVector2D& C, FVector2D& Pos, float CircleRadius,
                             TArray<FArenaContact>& Contacts)
{
    constexpr float CentreTolerance = 1e-4f;

    const FVector2D D = Pos - C;
    const float Dist = float(D.Size());
    const float Outer = Radius + RimThickness;
    if (!(Dist > CentreTolerance) || Dist >= Outer + CircleRadius)
    {
        return;
    }
    if (bDoorOpen)
    {
        // Only the centre's angle counts: the gap's edges have no corners.
        const float Direction = (D.X == 0.0 && D.Y == 0.0) ? 0.f : float(std::atan2(D.Y, D.X));
        const float Local = WrapAngle(Direction - Angle);
        const float FromDoor = WrapAngle(Local - DegreesToRadians(DoorCenterDegrees));
        if (FMath::Abs(FromDoor) < DegreesToRadians(DoorHalfWidthDegrees))
        {
            return;
        }
    }
    const FVector2D N(D.X / Dist, D.Y / Dist);
    FArenaContact Contact;
    Contact.Arena = this;
    if (Dist > Radius + RimThickness * 0.5f)
    {
        Pos = C + N * double(Outer + CircleRadius);
        Contact.Normal = N;
        Contact.Point = C + N * double(Outer);
    }
    else if (Dist > Radius - CircleRadius)
    {
        Pos = C + N * double(Radius - CircleRadius);
        Contact.Normal = -N;
        Contact.Point = C + N * double(Radius);
    }
    else
    {
        return;
    }
    Contacts.Add(Contact);
}

void AWheelArena::CollidePlatforms(const FVector2D& C, FVector2D& Pos, float CircleRadius,
                                   TArray<FArenaContact>& Contacts)
{
    // Pushed out past the running surface: the platforms inside are out of reach.
    if (!(FVector2D::Distance(C, Pos) < Radius))
    {
        return;
    }
    for (const FWheelPlatform& Platform : Platforms)
    {
        FArenaContact Contact;
        if (CollidePlatform(Platform, Pos, CircleRadius, Contact))
        {
            Contact.Arena = this;
            Contacts.Add(Contact);
        }
    }
}

bool AWheelArena::CollidePlatform(const FWheelPlatform& Platform, FVector2D& Pos, float CircleRadius,
                                  FArenaContact& Contact) const
{
    const FVector2D C = CenterInPlane(this);
    float SinSpin = 0.f;
    float CosSpin = 0.f;
    FMath::SinCos(&SinSpin, &CosSpin, -Angle);

    // Into the wheel's frame, where the platform's box stands still.
    const FVector2D L = RotateInPlane(Pos - C, CosSpin, SinSpin);
    FVector2D Touched;
    FVector2D LocalNormal;
    if (!TouchPlatformBox(FPlatformBox(Platform), L, CircleRadius, Touched, LocalNormal))
    {
        return false;
    }

    // Back to the world: the rotation by +Angle.
    const FVector2D NewCentre = Touched + LocalNormal * double(CircleRadius);
    const double CosBack = CosSpin;
    const double SinBack = -SinSpin;
    Pos = C + RotateInPlane(NewCentre, CosBack, SinBack);
    Contact.Normal = RotateInPlane(LocalNormal, CosBack, SinBack);
    Contact.Point = C + RotateInPlane(Touched, CosBack, SinBack);
    return true;
}

void AWheelArena::BuildWheel()
{
    // Earlier shapes are not removed: editor worlds drop construction-made shapes before each
    // construction, and a game world builds once, in BeginPlay.
    DoorSegments.Empty();
    DoorBaseScales.Empty();
    WaterSlices.Empty();
    WaterSurface = nullptr;
    BuildRim();
    BuildHub();
    BuildPlatforms();
    BuildLegs();
    if (bHasWater)
    {
        BuildWater();
    }
}

void AWheelArena::BuildRim()
{
    constexpr int32 SegmentCount = 56;
    // One fifty-sixth of a turn, as the rim has always been laid out (a unit in the last place above
    // TwoPi / 56 in single precision).
    constexpr float SegmentStep = 0.112199746f;
    // Each segment 1.08 times its arc, so that neighbours overlap; per unit of radius in mesh scale.
    constexpr float LengthPerRadius = static_cast<float>(1.08 * SegmentStep / 100.0);
    constexpr float DoorThicknessFactor = 1.3f;
    const FLinearColor RimColors[2] = {FLinearColor(0.55f, 0.35f, 0.15f), FLinearColor(0.35f, 0.2f, 0.08f)};
    const FLinearColor DoorColors[2] = {FLinearColor(0.45f, 0.08f, 0.06f), FLinearColor(0.6f, 0.45f, 0.1f)};

    const float MidRadius = Radius + RimThickness * 0.5f;
    const float DoorCenter = DegreesToRadians(DoorCenterDegrees);
    const float DoorHalfWidth = DegreesToRadians(DoorHalfWidthDegrees);
    for (int32 Index = 0; Index < SegmentCount; ++Index)
    {
        const float A = Index * SegmentStep;
        // Decided at the built orientation; the segment exactly at the gap's edge stays solid.
        const bool bInDoor = FMath::Abs(WrapAngle(A - DoorCenter)) < DoorHalfWidth;
        const float Thickness = bInDoor ? RimThickness * 0.01f * DoorThicknessFactor : RimThickness * 0.01f;
        const FVector Scale(MidRadius * LengthPerRadius, Depth * 0.01f, Thickness);
        const FLinearColor& Color = bInDoor ? DoorColors[Index % 2] : RimColors[Index % 2];
        UStaticMeshComponent* Segment =
            AddShape(this, WheelRoot, CubeMesh, ShapeMaterial,
                     FVector(FMath::Cos(A) * MidRadius, 0.0, FMath::Sin(A) * MidRadius),
                     InPlaneRotation(GameMath::HalfPi + A), Scale, Color);
        if (bInDoor)
        {
            DoorSegments.Add(Segment);
            DoorBaseScales.Add(Scale);
        }
    }
}

void AWheelArena::BuildHub()
{
    // The cylinders' axes turned from Z onto Y.
    const FQuat QuarterTurnAboutX = GameMath::QuarterTurnAboutX();
    const FLinearColor DiscColor(0.08f, 0.05f, 0.07f);
    const FLinearColor SpokeColor(0.25f, 0.22f, 0.2f);
    const FLinearColor AxleColor(0.55f, 0.35f, 0.15f);
    constexpr int32 SpokeCount = 8;

    const float DiscScale = (Radius + RimThickness) * 0.02f;
    AddShape(this, WheelRoot, CylinderMesh, ShapeMaterial, FVector(0.0, -Depth / 2.f - 15.f, 0.0),
             QuarterTurnAboutX, FVector(DiscScale, DiscScale, 0.1), DiscColor);
    for (int32 Index = 0; Index < SpokeCount; ++Index)
    {
        const float A = Index * (GameMath::Pi / 4.f);
        AddShape(this, WheelRoot, CubeMesh, ShapeMaterial,
                 FVector(FMath::Cos(A) * Radius / 2.f, -Depth / 2.f, FMath::Sin(A) * Radius / 2.f),
                 InPlaneRotation(A), FVector(Radius * 0.01f, 0.15, 0.25), SpokeColor);
    }
    AddShape(this, WheelRoot, CylinderMesh, ShapeMaterial, FVector(0.0, -Depth / 2.f + 10.f, 0.0),
             QuarterTurnAboutX, FVector(1.2, 1.2, 0.3), AxleColor);
}

void AWheelArena::BuildPlatforms()
{
    const FLinearColor PlatformColor(0.4f, 0.4f, 0.45f);
    for (const FWheelPlatform& Platform : Platforms)
    {
        const float Theta = DegreesToRadians(Platform.AngleDegrees);
        // X along the tangent, Z along the radius: the collision box's axes.
        AddShape(this, WheelRoot, CubeMesh, ShapeMaterial,
                 FVector(FMath::Cos(Theta) * Platform.DistanceFromCenter, 0.0,
                         FMath::Sin(Theta) * Platform.DistanceFromCenter),
                 InPlaneRotation(GameMath::HalfPi + Theta),
                 FVector(Platform.Width * 0.01f, Depth * 0.009f, Platform.Thickness * 0.01f), PlatformColor);
    }
}

void AWheelArena::BuildLegs()
{
    // 22 degrees either side of straight down; the legs stand still under SceneRoot.
    constexpr float LegSpread = 22.f * GameMath::DegToRad;
    constexpr float LegOverhang = 900.f;
    const FLinearColor LegColor(0.25f, 0.22f, 0.2f);

    const float LegLength = Radius + LegOverhang;
    for (const float Side : {-1.f, 1.f})
    {
        const float A = Side * LegSpread - GameMath::HalfPi;
        AddShape(
            this, SceneRoot, CubeMesh, ShapeMaterial,
            FVector(FMath::Cos(A) * LegLength / 2.f, -Depth / 2.f - 75.f, FMath::Sin(A) * LegLength / 2.f),
            InPlaneRotation(A), FVector(LegLength * 0.01f, 0.4, 0.4), LegColor);
    }
}

void AWheelArena::BuildWater()
{
    const FLinearColor WaterColor(0.02f, 0.1f, 0.28f);
    const FLinearColor SurfaceColor(0.4f, 0.85f, 1.2f);

    // Hidden until the level rises; UpdateWater lays them out.
    for (int32 Index = 0; Index < WaterSliceCount; ++Index)
    {
        UStaticMeshComponent* Slice = AddShape(this, SceneRoot, CubeMesh, ShapeMaterial, FVector::ZeroVector,
                                               FQuat::Identity, FVector::OneVector, WaterColor);
        Slice->SetVisibility(false, true);
        WaterSlices.Add(Slice);
    }
    WaterSurface = AddShape(this, SceneRoot, CubeMesh, ShapeMaterial, FVector::ZeroVector, FQuat::Identity,
                            FVector::OneVector, SurfaceColor);
    WaterSurface->SetVisibility(false, true);
}

void AWheelArena::UpdateWater(float DeltaSeconds)
{
    constexpr float ShowAbove = 1.f;
    if (!bHasWater)
    {
        return;
    }
    ChangeWaterLevel(DeltaSeconds);
    const bool bShows = WaterLevel > ShowAbove;
    LayOutWaterSlices(bShows);
    LayOutWaterSurface(bShows);
}

void AWheelArena::ChangeWaterLevel(float DeltaSeconds)
{
    constexpr float DrainRate = 150.f;
    // The spin pumps the rising water out.
    if (bWaterRising)
    {
        WaterLevel += (WaterRiseRate - FMath::Abs(AngularVelocity) * WaterDrainPerSpin) * DeltaSeconds;
    }
    else if (bWaterDraining)
    {
        WaterLevel -= DrainRate * DeltaSeconds;
    }
    WaterLevel = FMath::Max(FMath::Min(WaterLevel, WaterMaxHeight), 0.f);
}

void AWheelArena::LayOutWaterSlices(bool bShows)
{
    // Each slab spans the chord of the inner circle at its height, behind the play plane, overlapping its
    // neighbours by 5 percent.
    constexpr float SliceFraction = 1.f / WaterSliceCount;
    constexpr double SliceY = -75.0;
    constexpr float SliceDepthScale = 1.1f;
    constexpr float SliceHeightScale = 0.0105f;

    const float SliceHeight = WaterLevel * SliceFraction;
    FHitResult Hit;
    for (int32 Index = 0; Index < WaterSlices.Num(); ++Index)
    {
        UStaticMeshComponent* Slice = WaterSlices[Index];
        if (!Slice)
        {
            continue;
        }
        Slice->SetVisibility(bShows, true);
        if (bShows)
        {
            const float Y = (Index + 0.5f) * SliceHeight - Radius;
            const float HalfChord = FMath::Sqrt(FMath::Max(Radius * Radius - Y * Y, 0.f));
            Slice->K2_SetRelativeLocation(FVector(0.0, SliceY, Y), false, Hit, false);
            Slice->SetRelativeScale3D(
                FVector(HalfChord * 0.02f, SliceDepthScale, SliceHeight * SliceHeightScale));
        }
    }
}

void AWheelArena::LayOutWaterSurface(bool bShows)
{
    // A strip in front of the play plane, bobbing on the game clock.
    constexpr double SurfaceY = 70.0;
    constexpr float BobAmplitude = 3.f;
    constexpr float BobRate = 3.f;

    if (!WaterSurface)
    {
        return;
    }
    WaterSurface->SetVisibility(bShows, true);
    if (!bShows)
    {
        return;
    }
    const float Time = float(UKismetSystemLibrary::GetGameTimeInSeconds(this));
    const float Surface = BobAmplitude * FMath::Sin(BobRate * Time) + (WaterLevel - Radius);
    const float HalfChord = FMath::Sqrt(FMath::Max(Radius * Radius - Surface * Surface, 0.f));
    FHitResult Hit;
    WaterSurface->K2_SetRelativeLocation(FVector(0.0, SurfaceY, Surface), false, Hit, false);
    WaterSurface->SetRelativeScale3D(FVector(HalfChord * 0.02f, 0.05, 0.12));
}
