/*
 * Builds an enemy from tables of basic shapes and drives it each tick according to its type.
 * InitEnemy must run first: it fixes type and home, loads the meshes and builds the body, and
 * until then Tick returns early. Tick then advances the clock, finds the hero and hands it, with
 * its reach radius, to one behaviour, which tests contact by plain distances and answers with a
 * hit on the hero or with Smash. A gargoyle also keeps a list of spits in flight, which FlySpits
 * moves and trims. Two-dimensional points hold world z in their Y, as play runs in the plane y =
 * 0.
 */
#include "Castle/CastleEnemy.h"

#include "Castle/CastlePawn.h"
#include "Castle/CastleReach.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "EngineUtils.h"
#include "GameMath.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

namespace
{
// A bat's loop: a Lissajous figure 480 wide and 220 high about its home.
constexpr float LoopHalfWidth = 240.f;
constexpr float LoopHalfHeight = 110.f;
// Radians per second. The rates stand as 13 to 21, so the figure closes only after 20 pi seconds,
// about 63, when x has swung 13 times and z 21 times.
constexpr float LoopRateX = 1.3f;
constexpr float LoopRateZ = 2.1f;
// Bats at different x start their loops this far apart per unit of x (in turns).
constexpr double PhasePerX = 0.0137;
// The wings beat together, about 2.2 times a second, each up to half a radian about its own centre.
constexpr float WingBeatRate = 14.f;
constexpr float WingSwing = 0.5f;
// How near the hero's circle must come: to a bat's centre, to an armour's box (half width and half
// height beyond the radius) and to a spit's centre.
constexpr float BatReach = 70.f;
constexpr float ArmorReachX = 70.f;
constexpr float ArmorReachZ = 120.f;
constexpr float SpitReach = 28.f;
// Smashing an armour costs the rider a quarter of its speed.
constexpr double ArmorSmashKeep = 0.75;
// A gargoyle aims where the hero will be this much later.
constexpr double AimAhead = 0.25;
// Below this squared distance an aim has no usable direction, and dividing by its length could
// divide by zero.
constexpr double NoAimSquared = 1e-8;
// At the default speed of 950 a spit covers 2850 units in this time, well past the default range
// of 1600.
constexpr float SpitLife = 3.f;
const FLinearColor SpitColor(0.2f, 1.f, 0.5f, 1.f);
constexpr double SpitScale = 0.3;

// One shape of an enemy's body, relative to its root.
struct FBodyShape
{
    // The order matters: BuildBody uses these values as indices into its mesh array.
    enum EMesh
    {
        Cube,
        Sphere,
        Cone
    } Mesh;
    FVector Location;
    FVector Scale;
    FLinearColor Color;
};

const FLinearColor BatFur(0.1f, 0.05f, 0.14f, 1.f);
const FLinearColor BatWing(0.07f, 0.03f, 0.1f, 1.f);
const FLinearColor RedEye(1.f, 0.1f, 0.1f, 1.f);
const FLinearColor GargoyleStone(0.2f, 0.2f, 0.24f, 1.f);
const FLinearColor GargoyleEye(0.2f, 1.f, 0.5f, 1.f);

// Where the bat's wings lie among its shapes.
constexpr int32 BatWingL = 2;
constexpr int32 BatWingR = 3;
const FBodyShape BatShapes[] = {
    {FBodyShape::Sphere, FVector(0, 0, 0), FVector(0.5, 0.5, 0.55), BatFur},
    {FBodyShape::Sphere, FVector(0, 25, 8), FVector(0.08), RedEye},
    {FBodyShape::Cube, FVector(-55, 0, 10), FVector(0.9, 0.05, 0.35), BatWing},
    {FBodyShape::Cube, FVector(55, 0, 10), FVector(0.9, 0.05, 0.35), BatWing},
};
const FBodyShape ArmorShapes[] = {
    {FBodyShape::Cube, FVector(0, 0, -10), FVector(1, 0.7, 1.7), FLinearColor(0.35f, 0.36f, 0.4f, 1.f)},
    {FBodyShape::Sphere, FVector(0, 0, 105), FVector(0.6), FLinearColor(0.4f, 0.4f, 0.45f, 1.f)},
    {FBodyShape::Cube, FVector(0, 32, 108), FVector(0.5, 0.05, 0.08), RedEye},
    {FBodyShape::Cube, FVector(70, 0, 20), FVector(0.15, 0.15, 1.6), FLinearColor(0.55f, 0.5f, 0.3f, 1.f)},
};
const FBodyShape GargoyleShapes[] = {
    {FBodyShape::Cube, FVector(0, 0, 0), FVector(0.9, 0.8, 0.9), GargoyleStone},
    {FBodyShape::Cone, FVector(-30, 0, 60), FVector(0.2, 0.2, 0.4), GargoyleStone},
    {FBodyShape::Cone, FVector(30, 0, 60), FVector(0.2, 0.2, 0.4), GargoyleStone},
    {FBodyShape::Sphere, FVector(-18, 45, 10), FVector(0.1), GargoyleEye},
    {FBodyShape::Sphere, FVector(18, 45, 10), FVector(0.1), GargoyleEye},
};

template <int32 N>
TArrayView<const FBodyShape> ViewOf(const FBodyShape (&Shapes)[N])
{
    return TArrayView<const FBodyShape>(Shapes, N);
}

TArrayView<const FBodyShape> BodyOf(ECastleEnemyType Type)
{
    switch (Type)
    {
    case ECastleEnemyType::Armor:
        return ViewOf(ArmorShapes);
    case ECastleEnemyType::Gargoyle:
        return ViewOf(GargoyleShapes);
    case ECastleEnemyType::Bat:
    default:
        return ViewOf(BatShapes);
    }
}

double Distance(double X0, double Z0, double X1, double Z1)
{
    return FVector2D(X1 - X0, Z1 - Z0).Size();
}
} // namespace

ACastleEnemy::ACastleEnemy()
{
    PrimaryActorTick.bCanEverTick = true;
    // With these defaults a rider at 1200 smashes bats but is still hurt by an armour.
    BatSmashSpeed = 900.f;
    ArmorSmashSpeed = 1500.f;
    SpitInterval = 2.4f;
    SpitRange = 1600.f;
    SpitSpeed = 950.f;
    SceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    SceneRoot->SetMobility(EComponentMobility::Movable);
    RootComponent = SceneRoot;
    CubeMesh = nullptr;
    SphereMesh = nullptr;
    ConeMesh = nullptr;
    ShapeMat = nullptr;
    WingL = nullptr;
    WingR = nullptr;
    PawnRef = nullptr;
}

void ACastleEnemy::InitEnemy(ECastleEnemyType InType, const FVector2D& InHome)
{
    Type = InType;
    Home = InHome;
    const double Turns = InHome.X * PhasePerX;
    // Keeping only the fraction of a turn gives a phase from 0 up to 2 pi, for negative x too. A
    // home at x = 1000 makes 13.7 turns, so 0.7 of a turn, about 4.4 radians.
    Phase = static_cast<float>(GameMath::TwoPi * (Turns - std::floor(Turns)));
    SetActorLocation(FVector(Home.X, 0.0, Home.Y));
    LoadShapeAssets();
    // Needs the type set and the assets loaded above, because it picks the shape table by type and
    // the meshes from the members.
    BuildBody();
    bInitialized = true;
}

// The assets stay in members because a gargoyle needs the sphere and the material again for each
// spit, long after its body is built.
void ACastleEnemy::LoadShapeAssets()
{
    CubeMesh = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube"));
    SphereMesh = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Sphere.Sphere"));
    ConeMesh = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cone.Cone"));
    ShapeMat = LoadObject<UMaterialInterface>(
        nullptr, TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
}

UStaticMeshComponent* ACastleEnemy::AddBodyShape(UStaticMesh* Mesh, const FVector& Location,
                                                 const FVector& Scale, const FLinearColor& Color)
{
    return AddShape(this, SceneRoot, Mesh, ShapeMat, Location, FQuat::Identity, Scale, Color);
}

void ACastleEnemy::BuildBody()
{
    TArrayView<const FBodyShape> Shapes = BodyOf(Type);
    // Same order as FBodyShape::EMesh; a mesh added to one must be added at the same place in the
    // other.
    UStaticMesh* const Meshes[] = {CubeMesh, SphereMesh, ConeMesh};
    TArray<UStaticMeshComponent*, TInlineAllocator<8>> Made;
    for (const FBodyShape& Shape : Shapes)
    {
        Made.Add(AddBodyShape(Meshes[Shape.Mesh], Shape.Location, Shape.Scale, Shape.Color));
    }
    if (Type == ECastleEnemyType::Bat)
    {
        // Made has one entry per table row in table order, so the wing indices hold for both.
        // Reordering BatShapes means changing BatWingL and BatWingR too.
        WingL = Made[BatWingL];
        WingR = Made[BatWingR];
    }
}

ACastlePawn* ACastleEnemy::GetPawn()
{
    UWorld* World = GetWorld();
    // While no hero has been found, each call searches the world again.
    if (!PawnRef && World)
    {
        TActorIterator<ACastlePawn> It(World);
        PawnRef = It ? *It : nullptr;
    }
    return PawnRef;
}

void ACastleEnemy::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (!bInitialized)
    {
        return;
    }
    // The clock runs even while there is no hero, but a bat is only moved once there is one, and
    // then takes up its loop at the current time.
    Time += DeltaSeconds;
    ACastlePawn* Pawn = GetPawn();
    if (!Pawn)
    {
        return;
    }
    const float Radius = CastleReachRadius(*Pawn);
    switch (Type)
    {
    case ECastleEnemyType::Bat:
        TickBat(*Pawn, Radius);
        break;
    case ECastleEnemyType::Armor:
        TickArmor(*Pawn, Radius);
        break;
    case ECastleEnemyType::Gargoyle:
        TickGargoyle(DeltaSeconds, *Pawn, Radius);
        break;
    }
}

bool ACastleEnemy::RidesFasterThan(const ACastlePawn& Pawn, float Speed)
{
    // The comparison is strict, so a rider at exactly the limit is hurt instead of smashing the
    // enemy. Speed counts in whatever direction the hero moves.
    return Pawn.bRiding && static_cast<float>(Pawn.CastleVel.Size()) > Speed;
}

void ACastleEnemy::TickBat(ACastlePawn& Pawn, float Radius)
{
    const double X = Home.X + LoopHalfWidth * std::sin(LoopRateX * Time + Phase);
    const double Z = Home.Y + LoopHalfHeight * std::cos(LoopRateZ * Time + Phase);
    SetActorLocation(FVector(X, 0.0, Z));
    BeatWings();
    // Uses the place just computed for this tick, so the contact test agrees with where the bat is
    // drawn.
    if (Distance(Pawn.CastlePos.X, Pawn.CastlePos.Y, X, Z) >= Radius + BatReach)
    {
        return;
    }
    if (RidesFasterThan(Pawn, BatSmashSpeed))
    {
        Smash();
        return;
    }
    // Runs on each tick that contact lasts; this class keeps no pause between hits.
    Pawn.TakeEnemyHit(FVector2D(X, Z));
}

void ACastleEnemy::BeatWings()
{
    const float Beat = std::sin(WingBeatRate * Time);
    FHitResult Hit;
    if (WingL)
    {
        // The wing's own location is passed back unchanged, so only the rotation changes. The two
        // wings get opposite angles and so beat as mirror images.
        WingL->K2_SetRelativeLocationAndRotation(
            WingL->GetRelativeLocation(), GameMath::AboutY(-WingSwing * Beat).Rotator(), false, Hit, false);
    }
    if (WingR)
    {
        WingR->K2_SetRelativeLocationAndRotation(
            WingR->GetRelativeLocation(), GameMath::AboutY(WingSwing * Beat).Rotator(), false, Hit, false);
    }
}

void ACastleEnemy::TickArmor(ACastlePawn& Pawn, float Radius)
{
    // A box test: with a radius of 45 the hero touches when it is less than 115 away in x and also
    // less than 165 in z. Being outside on either axis is enough to miss.
    if (FMath::Abs(Pawn.CastlePos.X - Home.X) >= Radius + ArmorReachX ||
        FMath::Abs(Pawn.CastlePos.Y - Home.Y) >= Radius + ArmorReachZ)
    {
        return;
    }
    if (RidesFasterThan(Pawn, ArmorSmashSpeed))
    {
        // The speed test has to come before this loss. A rider at 1600 breaks through and leaves
        // with 1200, too slow for a second armour until it speeds up again.
        Pawn.CastleVel *= ArmorSmashKeep;
        Smash();
        return;
    }
    Pawn.TakeEnemyHit(Home);
}

void ACastleEnemy::TickGargoyle(float DeltaSeconds, ACastlePawn& Pawn, float Radius)
{
    SetActorLocation(FVector(Home.X, 0.0, Home.Y));
    SpitTimer -= DeltaSeconds;
    // A timer run out waits for the hero to come in range, and then spits at once.
    if (SpitTimer <= 0.f && Distance(Home.X, Home.Y, Pawn.CastlePos.X, Pawn.CastlePos.Y) < SpitRange)
    {
        // The timer restarts at the full interval whatever it had run below zero, so a long wait
        // out of range does not store up several spits.
        SpitTimer = SpitInterval;
        Spit(Pawn);
    }
    // Runs whether or not the hero is in range, so spits already in the air fly on. A spit made
    // just above takes its first step in the same tick.
    FlySpits(DeltaSeconds, Pawn, Radius);
}

void ACastleEnemy::Spit(const ACastlePawn& Pawn)
{
    // A hero moving at 400 is aimed at 100 units ahead of its place. The lead does not depend on
    // the distance.
    const FVector2D Aim = Pawn.CastlePos + Pawn.CastleVel * AimAhead;
    const FVector2D Offset = Aim - Home;
    const double LengthSquared = Offset.SizeSquared();
    // Scales the offset to length one: an aim 300 across and 400 up gives (0.6, 0.8), and at speed
    // 950 a velocity of (570, 760). An aim on the gargoyle itself gives zero, and that spit stays
    // where it is until it hits or expires.
    const FVector2D Direction =
        LengthSquared > NoAimSquared ? Offset / std::sqrt(LengthSquared) : FVector2D(0.0, 0.0);
    FCastleEnemySpit New;
    New.X = Home.X;
    New.Z = Home.Y;
    New.VX = Direction.X * SpitSpeed;
    New.VZ = Direction.Y * SpitSpeed;
    New.Life = SpitLife;
    New.Shape = AddBodyShape(SphereMesh, FVector::ZeroVector, FVector(SpitScale), SpitColor);
    Spits.Add(New);
}

void ACastleEnemy::FlySpits(float DeltaSeconds, ACastlePawn& Pawn, float Radius)
{
    // Goes backwards because RemoveSpit shifts later entries down; those have already been
    // handled, so none is skipped.
    for (int32 Index = Spits.Num() - 1; Index >= 0; --Index)
    {
        FCastleEnemySpit& Ball = Spits[Index];
        Ball.X += Ball.VX * DeltaSeconds;
        Ball.Z += Ball.VZ * DeltaSeconds;
        Ball.Life -= DeltaSeconds;
        if (Ball.Shape)
        {
            FHitResult Hit;
            Ball.Shape->K2_SetWorldLocation(FVector(Ball.X, 0.0, Ball.Z), false, Hit, false);
        }
        // Contact is tested before the lifetime, so a spit that reaches the hero in its last tick
        // still hits. Ball must not be used after RemoveSpit, as its slot is then gone or holds
        // another spit.
        if (Distance(Pawn.CastlePos.X, Pawn.CastlePos.Y, Ball.X, Ball.Z) < Radius + SpitReach)
        {
            Pawn.TakeEnemyHit(FVector2D(Ball.X, Ball.Z));
            RemoveSpit(Index);
        }
        else if (Ball.Life <= 0.f)
        {
            RemoveSpit(Index);
        }
    }
}

void ACastleEnemy::RemoveSpit(int32 Index)
{
    // The shape is destroyed before its entry goes, since the entry holds the pointer needed to
    // reach it.
    if (UStaticMeshComponent* Shape = Spits[Index].Shape)
    {
        Shape->K2_DestroyComponent(this);
    }
    Spits.RemoveAt(Index);
}

void ACastleEnemy::Smash()
{
    for (const FCastleEnemySpit& Ball : Spits)
    {
        if (Ball.Shape)
        {
            Ball.Shape->DestroyComponent();
        }
    }
    Spits.Empty();
    // The callers return straight after Smash, so a smashed enemy does not also hurt the hero in
    // that tick.
    Destroy();
}
