#include "WheelStage/WheelArena.h"

#include "Camera/CameraComponent.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"
#include "UObject/ConstructorHelpers.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;
constexpr float DegToRad = 0.017453292f;
const FVector SpinAxis(0.0, 1.0, 0.0);

// Beyond this no angle of play can reach; only a broken input would, and stepping by 2 pi from there
// would never end.
constexpr float WrapLoopLimit = 1.0e6f;

// Into [-pi, pi] by whole turns, one at a time, so that results round exactly as the turns are taken.
float WrapRadians(float A)
{
    if (!std::isfinite(A))
    {
        return 0.f;
    }
    if (FMath::Abs(A) > WrapLoopLimit)
    {
        A = std::remainder(A, TwoPi);
    }
    while (A > Pi)
    {
        A -= TwoPi;
    }
    while (A < -Pi)
    {
        A += TwoPi;
    }
    return A;
}

// An in-plane angle (counter-clockwise as the camera sees it) as a rotation of a shape.
FQuat InPlaneRotation(float Phi)
{
    return FQuat(SpinAxis, -Phi);
}

// A uniform draw in [-1, 1] from the C library's generator.
float SignedRand()
{
    return float((rand() & 0x7fff) * 2) / 32767.f - 1.f;
}

FVector2D RotateInPlane(const FVector2D& V, double Cos, double Sin)
{
    return FVector2D(Cos * V.X - Sin * V.Y, Sin * V.X + Cos * V.Y);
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
    Angle = WrapRadians(Angle + AngularVelocity * DeltaSeconds);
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

    const float Remaining = WrapRadians(DoorTargetAngle - Angle);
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
    const float JitterZ = SignedRand();
    const float JitterX = SignedRand();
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
    const FVector2D C = GetCenter2D();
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
    DoorTargetAngle = WrapRadians((Degrees - DoorCenterDegrees) * DegToRad);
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

FVector2D AWheelArena::GetCenter2D() const
{
    const USceneComponent* Root = GetRootComponent();
    if (!Root)
    {
        return FVector2D::ZeroVector;
    }
    const FVector Location = Root->GetComponentLocation();
    return FVector2D(Location.X, Location.Z);
}

void AWheelArena::CollideCircle(FVector2D& Pos, float CircleRadius, TArray<FArenaContact>& Contacts)
{
    // A second pass settles a circle that the first pass pushed from one obstacle into another.
    constexpr int32 Passes = 2;
    const FVector2D C = GetCenter2D();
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
        const float Local = WrapRadians(Direction - Angle);
        const float FromDoor = WrapRadians(Local - DoorCenterDegrees * DegToRad);
        if (FMath::Abs(FromDoor) < DoorHalfWidthDegrees * DegToRad)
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
    constexpr float DegenerateLength = 1e-4f;

    const FVector2D C = GetCenter2D();
    const FVector2D D = Pos - C;
    float SinSpin = 0.f;
    float CosSpin = 0.f;
    FMath::SinCos(&SinSpin, &CosSpin, -Angle);
    float SinTheta = 0.f;
    float CosTheta = 0.f;
    FMath::SinCos(&SinTheta, &CosTheta, Platform.AngleDegrees * DegToRad);

    // Into the wheel's frame, then into the box's radial (u) and tangential (v) coordinates.
    const FVector2D L = RotateInPlane(D, CosSpin, SinSpin);
    const FVector2D Er(CosTheta, SinTheta);
    const FVector2D Et(-SinTheta, CosTheta);
    const FVector2D P0 = Er * double(Platform.DistanceFromCenter);
    const FVector2D Q = L - P0;
    const float U = float(Q | Er);
    const float V = float(Q | Et);
    const float HalfThickness = Platform.Thickness / 2.f;
    const float HalfWidth = Platform.Width / 2.f;
    const float ClampedU = FMath::Clamp(U, -HalfThickness, HalfThickness);
    const float ClampedV = FMath::Clamp(V, -HalfWidth, HalfWidth);

    FVector2D Touched;
    FVector2D LocalNormal;
    if (U == ClampedU && V == ClampedV)
    {
        // Inside: leave through the nearer face pair; a tie goes out through an end.
        const float RadialDepth = HalfThickness - FMath::Abs(U);
        const float TangentialDepth = HalfWidth - FMath::Abs(V);
        if (RadialDepth >= TangentialDepth)
        {
            const float Side = V >= 0.f ? 1.f : -1.f;
            Touched = P0 + Er * double(U) + Et * double(Side * HalfWidth);
            LocalNormal = Et * double(Side);
        }
        else
        {
            const float Side = U >= 0.f ? 1.f : -1.f;
            Touched = P0 + Er * double(Side * HalfThickness) + Et * double(V);
            LocalNormal = Er * double(Side);
        }
    }
    else
    {
        Touched = P0 + Er * double(ClampedU) + Et * double(ClampedV);
        const FVector2D E = L - Touched;
        const double Length = E.Size();
        if (float(Length) >= CircleRadius || float(Length) < DegenerateLength)
        {
            return false;
        }
        LocalNormal = FVector2D(E.X / Length, E.Y / Length);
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
    constexpr float SegmentStep = 0.112199746f;
    // Each segment 1.08 times its arc, so that neighbours overlap.
    constexpr float LengthPerRadius = 0.0012117573f;
    constexpr float DoorThicknessFactor = 1.3f;
    const FLinearColor RimColors[2] = {FLinearColor(0.55f, 0.35f, 0.15f), FLinearColor(0.35f, 0.2f, 0.08f)};
    const FLinearColor DoorColors[2] = {FLinearColor(0.45f, 0.08f, 0.06f), FLinearColor(0.6f, 0.45f, 0.1f)};

    const float MidRadius = Radius + RimThickness * 0.5f;
    const float DoorCenter = DoorCenterDegrees * DegToRad;
    const float DoorHalfWidth = DoorHalfWidthDegrees * DegToRad;
    for (int32 Index = 0; Index < SegmentCount; ++Index)
    {
        const float A = Index * SegmentStep;
        // Decided at the built orientation; the segment exactly at the gap's edge stays solid.
        const bool bInDoor = FMath::Abs(WrapRadians(A - DoorCenter)) < DoorHalfWidth;
        const float Thickness = bInDoor ? RimThickness * 0.01f * DoorThicknessFactor : RimThickness * 0.01f;
        const FVector Scale(MidRadius * LengthPerRadius, Depth * 0.01f, Thickness);
        const FLinearColor& Color = bInDoor ? DoorColors[Index % 2] : RimColors[Index % 2];
        UStaticMeshComponent* Segment =
            AddShape(this, WheelRoot, CubeMesh, ShapeMaterial,
                     FVector(FMath::Cos(A) * MidRadius, 0.0, FMath::Sin(A) * MidRadius),
                     InPlaneRotation(UE_HALF_PI + A), Scale, Color);
        if (bInDoor)
        {
            DoorSegments.Add(Segment);
            DoorBaseScales.Add(Scale);
        }
    }
}

void AWheelArena::BuildHub()
{
    // The cylinder's axis turned from Z onto Y.
    const FQuat QuarterTurnAboutX(0.70710677, 0.0, 0.0, 0.70710677);
    const FLinearColor DiscColor(0.08f, 0.05f, 0.07f);
    const FLinearColor SpokeColor(0.25f, 0.22f, 0.2f);
    const FLinearColor AxleColor(0.55f, 0.35f, 0.15f);
    constexpr int32 SpokeCount = 8;

    const float DiscScale = (Radius + RimThickness) * 0.02f;
    AddShape(this, WheelRoot, CylinderMesh, ShapeMaterial, FVector(0.0, -Depth / 2.f - 15.f, 0.0),
             QuarterTurnAboutX, FVector(DiscScale, DiscScale, 0.1), DiscColor);
    for (int32 Index = 0; Index < SpokeCount; ++Index)
    {
        const float A = Index * (UE_PI / 4.f);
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
        const float Theta = Platform.AngleDegrees * DegToRad;
        // X along the tangent, Z along the radius: the collision box's axes.
        AddShape(this, WheelRoot, CubeMesh, ShapeMaterial,
                 FVector(FMath::Cos(Theta) * Platform.DistanceFromCenter, 0.0,
                         FMath::Sin(Theta) * Platform.DistanceFromCenter),
                 InPlaneRotation(UE_HALF_PI + Theta),
                 FVector(Platform.Width * 0.01f, Depth * 0.009f, Platform.Thickness * 0.01f), PlatformColor);
    }
}

void AWheelArena::BuildLegs()
{
    // 22 degrees either side of straight down; the legs stand still under SceneRoot.
    constexpr float LegSpread = 0.383972436f;
    constexpr float LegOverhang = 900.f;
    const FLinearColor LegColor(0.25f, 0.22f, 0.2f);

    const float LegLength = Radius + LegOverhang;
    for (const float Side : {-1.f, 1.f})
    {
        const float A = Side * LegSpread - UE_HALF_PI;
        AddShape(
            this, SceneRoot, CubeMesh, ShapeMaterial,
            FVector(FMath::Cos(A) * LegLength / 2.f, -Depth / 2.f - 75.f, FMath::Sin(A) * LegLength / 2.f),
            InPlaneRotation(A), FVector(LegLength * 0.01f, 0.4, 0.4), LegColor);
    }
}

void AWheelArena::BuildWater()
{
    constexpr int32 SliceCount = 14;
    const FLinearColor WaterColor(0.02f, 0.1f, 0.28f);
    const FLinearColor SurfaceColor(0.4f, 0.85f, 1.2f);

    // Hidden until the level rises; UpdateWater lays them out.
    for (int32 Index = 0; Index < SliceCount; ++Index)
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
    constexpr float DrainRate = 150.f;
    constexpr float ShowAbove = 1.f;
    constexpr float SliceFraction = 0.071428575f;
    // Slabs behind the play plane, overlapping their neighbours by 5 percent; the surface strip in front.
    constexpr double SliceY = -75.0;
    constexpr float SliceDepthScale = 1.1f;
    constexpr float SliceHeightScale = 0.0105f;
    constexpr double SurfaceY = 70.0;
    constexpr float BobAmplitude = 3.f;
    constexpr float BobRate = 3.f;

    if (!bHasWater)
    {
        return;
    }
    if (bWaterRising)
    {
        WaterLevel += (WaterRiseRate - FMath::Abs(AngularVelocity) * WaterDrainPerSpin) * DeltaSeconds;
    }
    else if (bWaterDraining)
    {
        WaterLevel -= DrainRate * DeltaSeconds;
    }
    WaterLevel = FMath::Max(FMath::Min(WaterLevel, WaterMaxHeight), 0.f);

    const bool bShows = WaterLevel > ShowAbove;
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
    if (!WaterSurface)
    {
        return;
    }
    WaterSurface->SetVisibility(bShows, true);
    if (bShows)
    {
        const float Time = float(UKismetSystemLibrary::GetGameTimeInSeconds(this));
        const float Surface = BobAmplitude * FMath::Sin(BobRate * Time) + (WaterLevel - Radius);
        const float HalfChord = FMath::Sqrt(FMath::Max(Radius * Radius - Surface * Surface, 0.f));
        WaterSurface->K2_SetRelativeLocation(FVector(0.0, SurfaceY, Surface), false, Hit, false);
        WaterSurface->SetRelativeScale3D(FVector(HalfChord * 0.02f, 0.05, 0.12));
    }
}
