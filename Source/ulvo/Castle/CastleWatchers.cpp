// The finale theatre's construction: the island, the sky, the screen with its shadow picture, the
// spectators and the stage, all from basic shapes, once.
#include "Castle/CastleWatchers.h"

#include "Castle/CastleLevel.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "Math/RandomStream.h"
#include "ShapeHelpers.h"

namespace
{
// The engine's basic shapes are 100 units across, so a scale in this code is a size divided by
// 100: a scale of 2.5 is 250 units.
const TCHAR* const CubePath = TEXT("/Engine/BasicShapes/Cube.Cube");
const TCHAR* const SpherePath = TEXT("/Engine/BasicShapes/Sphere.Sphere");
const TCHAR* const PlanePath = TEXT("/Engine/BasicShapes/Plane.Plane");
const TCHAR* const ShapeMaterialPath = TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial");
// If this material or the plane fails to load, BuildAudience makes its spectators from spheres
// instead.
const TCHAR* const GhostMaterialPath = TEXT("/Game/Trip/M_HamsterGhost.M_HamsterGhost");
const FName OpacityParameter(TEXT("Opacity"));

const FLinearColor Stone(0.16f, 0.15f, 0.19f, 1.f);
const FLinearColor Silhouette(0.008f, 0.006f, 0.01f, 1.f);
const FLinearColor Wood(0.2f, 0.18f, 0.17f, 1.f);
const FLinearColor Brass(0.75f, 0.55f, 0.18f, 1.f);
const FLinearColor Puppet(0.42f, 0.3f, 0.18f, 1.f);
const FLinearColor ScreenColor(0.55f, 0.4f, 0.25f, 1.f);
const FLinearColor GhostColor(0.55f, 0.75f, 1.0f, 1.f);

// Fixed seeds give the same scenery on each run. The layout hangs on the order and number of
// draws, so a draw added or removed in the middle changes whatever is drawn after it.
constexpr int32 IslandSeed = 11;
constexpr int32 SkySeed = 5;

// A shape or pivot turned Angle (radians) about +Y.
FQuat TurnedAboutY(double Angle)
{
    // A positive angle tips +X down toward -Z and leans +Z over toward +X.
    return FQuat(FVector(0.0, 1.0, 0.0), Angle);
}

FVector Uniform(double Scale)
{
    return FVector(Scale, Scale, Scale);
}

// The sprite plane's face turned toward the camera.
const FRotator SpriteFacingCamera(0.0, 0.0, -90.0);
// The sprite's centre above its feet, per unit of its size.
constexpr double SpriteLift = 0.38671875;

// A place in the audience: DX counts from the room's centre, a more negative Y is farther from the
// camera, and Size multiplies a sprite 250 units wide.
struct FSpectatorSeat
{
    float DX;
    float Y;
    float Size;
};

// BuildAudience counts to a fixed 7, so the number of rows here and that bound must change
// together.
const FSpectatorSeat SpectatorSeats[] = {
    {-750, -150, 1.0f}, {-520, -300, 0.92f}, {-300, -140, 1.05f}, {-90, -310, 0.9f},
    {120, -150, 1.0f},  {340, -290, 0.94f},  {560, -140, 1.04f},
};

// One cog on the theatre's back wall. DX counts from the room's centre but Z is an absolute
// height, and the sign of SpinRate sets the direction of turning.
struct FCogWheel
{
    float DX;
    float Z;
    float Radius;
    int32 Count;
    float SpinRate;
    // Which of the cog colours: 0 wood, 1 brass, 2 dim wood.
    int32 Tint;
};

const FCogWheel CogWheels[] = {
    {-1650, 4350, 380, 18, 0.22f, 0}, {-1090, 4850, 190, 9, -0.44f, 1}, {-1720, 3500, 210, 10, -0.4f, 1},
    {1700, 3550, 340, 16, -0.24f, 0}, {1540, 4300, 170, 8, 0.48f, 1},   {250, 5000, 620, 26, 0.1f, 2},
};
} // namespace

ACastleWatchers::ACastleWatchers() {}

// X is the room's left edge, not its centre. The room's extent and the meshes must be stored
// before the Build calls, which all read them. Call it once: nothing is cleared first, so a second
// call would add another set of parts on top and append to the same lists.
void ACastleWatchers::InitWatchers(ACastleLevel* InLevel, float X, float Width)
{
    RoomX = X;
    RoomWidth = Width;
    Level = InLevel;
    CubeMesh = LoadObject<UStaticMesh>(nullptr, CubePath);
    SphereMesh = LoadObject<UStaticMesh>(nullptr, SpherePath);
    Mat = LoadObject<UMaterialInterface>(nullptr, ShapeMaterialPath);
    PlaneMesh = LoadObject<UStaticMesh>(nullptr, PlanePath);
    GhostMat = LoadObject<UMaterialInterface>(nullptr, GhostMaterialPath);
    // True when the command line carries the WatchDemo switch. It is just recorded here; the
    // construction does not depend on it.
    bWatchDemo = UKismetSystemLibrary::ParseParam(UKismetSystemLibrary::GetCommandLine(), TEXT("WatchDemo"));
    BuildIsland();
    BuildSky();
    BuildScreen();
    BuildAudience();
    BuildStage();
}

// Location is relative to the actor's root although the callers pass room coordinates, so an actor
// away from the origin shifts the lights by its own position.
UPointLightComponent* ACastleWatchers::AddPointLight(const FVector& Location, const FLinearColor& Color,
                                                     float Intensity, float Radius)
{
    UPointLightComponent* Light = NewObject<UPointLightComponent>(this);
    Light->SetMobility(EComponentMobility::Movable);
    // SetupAttachment is meant for a component that is not registered yet, so it has to come
    // before RegisterComponent. A component made with NewObject at run time has no effect in the
    // world until it is registered.
    Light->SetupAttachment(SceneRoot);
    Light->SetCastShadows(false);
    Light->RegisterComponent();
    AddInstanceComponent(Light);
    Light->SetRelativeLocation(Location);
    Light->SetLightColor(Color, true);
    Light->SetAttenuationRadius(Radius);
    Light->SetIntensity(Intensity);
    return Light;
}

// An empty scene component that carries other parts, so that moving or turning it moves them
// together. A null Parent means the actor's root; a given one makes Location relative to that
// pivot.
USceneComponent* ACastleWatchers::AddPivot(const FVector& Location, USceneComponent* Parent)
{
    USceneComponent* Pivot = AddPart(this, Parent ? Parent : SceneRoot);
    if (Pivot)
    {
        Pivot->SetRelativeLocation(Location);
    }
    return Pivot;
}

// Adds one shape in the shared basic material and switches its shadow off. With a Parent, Location
// and Rotation are in that pivot's space; without one they are relative to the actor's root.
UStaticMeshComponent* ACastleWatchers::AddTheatreShape(UStaticMesh* Mesh, const FVector& Location,
                                                       const FVector& Scale, const FLinearColor& Color,
                                                       USceneComponent* Parent, const FQuat& Rotation)
{
    UStaticMeshComponent* Shape =
        AddShape(this, Parent ? Parent : SceneRoot, Mesh, Mat, Location, Rotation, Scale, Color);
    if (Shape)
    {
        Shape->SetCastShadow(false);
    }
    return Shape;
}

void ACastleWatchers::BuildIsland()
{
    FRandomStream Stream(IslandSeed);
    const float C = RoomX + RoomWidth / 2;
    // The island reaches 500 past the room on the left and 600 on the right, so it is 1100 wider
    // than the room.
    const double A = RoomX - 500.0;
    const double B = RoomX + RoomWidth + 600.0;

    // Slabs, each lower and narrower.
    for (int32 I = 0; I < 6; ++I)
    {
        // Each slab is 250 thick and 250 lower than the last, so they stack without gaps. The last
        // is drawn in by 2100 at either end, so its width stays positive only while RoomWidth is
        // above 3100.
        const double Lo = A + 420.0 * I, Hi = B - 420.0 * I;
        const float D = 1.3f - 0.13f * I;
        AddTheatreShape(CubeMesh, FVector((Lo + Hi) / 2, 0, 2525 - 250 * I),
                        FVector((Hi - Lo) / 100, (500 - 70 * I) / 100.0, 2.5), D * Stone);
    }
    // Rocks hanging under the island.
    for (int32 I = 0; I < 16; ++I)
    {
        const double X = (A + 900) + Stream.GetFraction() * ((B - 900) - (A + 900));
        const double E = 300 + 600 * Stream.GetFraction();
        // Half the height is taken off so that the rock's top, not its centre, falls between 1400
        // and 1600, inside the slabs. With a height of 500 and a middle draw the top is at 1500,
        // the centre at 1250 and the foot at 1000.
        const double Z = 1400 + 200 * Stream.GetFraction() - E / 2;
        const double W = 70 + 70 * Stream.GetFraction();
        const double Y = -90 + 180 * Stream.GetFraction();
        AddTheatreShape(CubeMesh, FVector(X, Y, Z), FVector(W / 100, 0.9, E / 100), 0.55f * Stone);
    }
    // Boulders floating off both ends, alternately left and right.
    for (int32 N = 0; N < 9; ++N)
    {
        // Drawn before the side is chosen, so both sides use up the same number of draws. Even N
        // lands 300 to 1200 beyond the left end, odd N as far beyond the right.
        const double U1 = Stream.GetFraction();
        const double X = N % 2 == 0 ? A - 300 - 900 * U1 : B + 300 + 900 * U1;
        const double Z = 2500 - 1700 * Stream.GetFraction();
        const double T = 140 + 260 * Stream.GetFraction();
        // A tilt of up to half a radian either way.
        const FQuat Tilt = TurnedAboutY(0.5 - Stream.GetFraction());
        const double Y = -150 + 250 * Stream.GetFraction();
        AddTheatreShape(CubeMesh, FVector(X, Y, Z), FVector(T / 100, 0.8 * T / 100, 0.7 * T / 100),
                        0.7f * Stone, nullptr, Tilt);
    }
    // The grass top.
    AddTheatreShape(CubeMesh, FVector((A + B) / 2, 0, 3006), FVector((B - A) / 100, 5, 0.12),
                    FLinearColor(0.05f, 0.1f, 0.09f, 1.f));
    // Ruins: two broken columns, a fallen capital and a toppled block.
    AddTheatreShape(CubeMesh, FVector(C - 1500, -330, 3210), FVector(1.5, 1.5, 4.2), 1.2f * Stone);
    // Centre and height are matched so that the shaft stands at 3000: 660 tall around 3330 spans
    // 3000 to 3660. The capital, 50 thick around 3690, begins just above it.
    AddTheatreShape(CubeMesh, FVector(C + 1450, -340, 3330), FVector(1.6, 1.6, 6.6), 1.2f * Stone);
    AddTheatreShape(CubeMesh, FVector(C + 1450, -340, 3690), FVector(2.1, 2.1, 0.5), 1.5f * Stone, nullptr,
                    TurnedAboutY(-0.08));
    AddTheatreShape(CubeMesh, FVector(C + 1750, -300, 3055), FVector(3.8, 1.5, 1.1), 1.1f * Stone, nullptr,
                    TurnedAboutY(-0.12));
    AddPointLight(FVector(C + 1500, 1500, 5500), FLinearColor(0.55f, 0.65f, 1.f, 1.f), 45000, 9000);
}

void ACastleWatchers::BuildSky()
{
    // The sky has its own stream, so a change to the island's draws does not move the stars or
    // clouds.
    FRandomStream Stream(SkySeed);
    const float C = RoomX + RoomWidth / 2;

    // Back walls: the night, a violet band and a warmer glow low down.
    AddTheatreShape(CubeMesh, FVector(C, -3700, 6000), FVector(300, 0.4, 400),
                    FLinearColor(0.012f, 0.016f, 0.06f, 1.f));
    // The three walls are equally thick but step toward the camera, with front faces at -3680,
    // -3640 and -3620. Where the glow and this band overlap, between 3000 and 3700, the glow
    // therefore covers the band.
    AddTheatreShape(CubeMesh, FVector(C, -3660, 4100), FVector(300, 0.4, 22),
                    FLinearColor(0.04f, 0.03f, 0.1f, 1.f));
    AddTheatreShape(CubeMesh, FVector(C, -3640, 2850), FVector(300, 0.4, 17),
                    FLinearColor(0.1f, 0.05f, 0.12f, 1.f));
    for (int32 I = 0; I < 150; ++I)
    {
        // Stars are 18 to 58 units across and are centred at -3600, just in front of the walls, so
        // none is buried in them.
        const double S = 0.18 + 0.4 * Stream.GetFraction();
        const double Z = 3700 + 9000 * Stream.GetFraction();
        const double X = C - 14000 + 28000 * Stream.GetFraction();
        AddTheatreShape(SphereMesh, FVector(X, -3600, Z), Uniform(S), FLinearColor(0.9f, 0.92f, 1.f, 1.f));
    }
    // The moon and its bright face.
    AddTheatreShape(SphereMesh, FVector(C + 3700, -3450, 6700), Uniform(33),
                    FLinearColor(0.6f, 0.7f, 1.6f, 1.f));
    AddTheatreShape(SphereMesh, FVector(C + 3700, -3400, 6700), Uniform(21),
                    FLinearColor(6.f, 6.f, 6.5f, 1.f));
    for (int32 I = 0; I < 46; ++I)
    {
        // Even steps of 620 with a jitter of at most 200 keep the clouds spread out. They are 1100
        // to 2400 wide, so neighbours overlap into one bank.
        const double X = (C - 14000) + 620.0 * I + (400 * Stream.GetFraction() - 200);
        // One draw sets depth, height and colour together: at 0 a cloud is near, low and dark, at
        // 1 it is 500 farther back, 900 higher and paler.
        const float T = Stream.GetFraction();
        const double Scale = 11 + 13 * Stream.GetFraction();
        AddTheatreShape(SphereMesh, FVector(X, -2700 - 500 * T, 700 + 900 * T), Uniform(Scale),
                        FLinearColor(0.14f + 0.16f * T, 0.11f + 0.13f * T, 0.26f + 0.14f * T, 1.f));
    }
    // Small islands drifting in the sky, each with a tree.
    const float IslandDX[] = {-6200, -3600, 3300, 5600, 8200, -9000};
    const float IslandHeight[] = {900, 1700, 1300, 2300, 1100, 2000};
    const FLinearColor G(0.03f, 0.035f, 0.07f, 1.f);
    for (int32 I = 0; I < 6; ++I)
    {
        const double W = 900 + 700 * Stream.GetFraction();
        const double X = C + IslandDX[I], Y = -2300 - 100 * I, H = IslandHeight[I] + 3000;
        // The three slabs are 120, 180 and 180 thick and meet at H - 60 and H - 240, each narrower
        // than the one above, which gives the island its tapering underside.
        AddTheatreShape(CubeMesh, FVector(X, Y, H), FVector(W / 100, 2, 1.2), G);
        AddTheatreShape(CubeMesh, FVector(X, Y, H - 150), FVector(0.7 * W / 100, 2, 1.8), 0.8f * G);
        AddTheatreShape(CubeMesh, FVector(X, Y, H - 330), FVector(0.4 * W / 100, 2, 1.8), 0.6f * G);
        AddTheatreShape(SphereMesh, FVector(X + 0.15 * W, Y, H + 230), Uniform(3.2), G);
    }
    BuildWheelRing(FVector(C - 4200, -3000, 7800), 1900, 30, 0.03f, FLinearColor(0.05f, 0.06f, 0.12f, 1.f),
                   nullptr);
    BuildWheelRing(FVector(C + 1600, -3100, 9900), 1300, 22, -0.045f, FLinearColor(0.06f, 0.06f, 0.1f, 1.f),
                   nullptr);
}

// Builds a toothed wheel in the X-Z plane around a pivot: Count rim segments, a tooth on each,
// spokes and a hub. The parts hang from the returned pivot, so turning that turns the whole wheel.
USceneComponent* ACastleWatchers::BuildWheelRing(const FVector& Centre, float Radius, int32 Count,
                                                 float SpinRate, const FLinearColor& Color,
                                                 USceneComponent* Parent)
{
    USceneComponent* Pivot = AddPivot(Centre, Parent);
    const float R = Radius;
    // The wheel's depth is a twentieth of its radius but at least 26, so wheels with a radius
    // under 520 all get 26.
    const float T = FMath::Max(0.05f * R, 26.f);
    for (int32 I = 0; I < Count; ++I)
    {
        const float H = static_cast<float>(I * 2.0 * PI / Count);
        // Turns the block's long X axis along the tangent at angle H. At H = 0, the rightmost
        // point, that is a quarter turn, which stands the block upright.
        const FQuat Along = TurnedAboutY(PI / 2 - H);
        // A segment is 8 percent longer than its share of the circumference, so that neighbours
        // overlap and the rim shows no gaps. For R = 380 and 18 segments the share is 133 and the
        // segment 143.
        AddTheatreShape(CubeMesh, FVector(R * FMath::Cos(H), 0, R * FMath::Sin(H)),
                        FVector((1.08 * 2 * PI * R / Count) / 100, T / 100, 0.1 * R / 100), Color, Pivot,
                        Along);
        // A tooth takes half of its share, leaving an equal gap to the next. It spans 1.03 R to
        // 1.17 R and so bites into the rim, which ends at 1.05 R.
        AddTheatreShape(CubeMesh, FVector(1.1 * R * FMath::Cos(H), 0, 1.1 * R * FMath::Sin(H)),
                        FVector((PI * R / Count) / 100, T / 100, 0.14 * R / 100), Color, Pivot, Along);
    }
    // Two bars through the centre, each drawn twice: spokes 0 and 2, and 1 and 3, coincide.
    for (int32 K = 0; K < 4; ++K)
    {
        // The bar is 1.9 R long, so its ends reach 0.95 R, the inner edge of the rim.
        AddTheatreShape(CubeMesh, FVector::ZeroVector, FVector(0.09 * R / 100, 0.8 * T / 100, 1.9 * R / 100),
                        0.8f * Color, Pivot, TurnedAboutY(-0.4 - K * PI / 2));
    }
    AddTheatreShape(SphereMesh, FVector::ZeroVector, Uniform(0.003 * R), 1.15f * Color, Pivot);
    // A wheel with a rate of zero stays out of Spinners, and its caller turns it through the
    // returned pivot.
    if (FMath::Abs(SpinRate) > 0.f)
    {
        Spinners.Add({Pivot, SpinRate});
    }
    return Pivot;
}

void ACastleWatchers::BuildScreen()
{
    const float C = RoomX + RoomWidth / 2;
    AddTheatreShape(CubeMesh, FVector(C, -654, 3800), FVector(25, 0.2, 13.5), 0.5f * Wood);
    // The screen is 200 smaller than the board behind it in both directions, leaving a border of
    // 100 all round. Its front face is at -630; the shadow shapes hang just in front of that.
    Screen = AddTheatreShape(CubeMesh, FVector(C, -640, 3800), FVector(23, 0.2, 11.5), ScreenColor);
    ScreenLight = AddPointLight(FVector(C, 380, 3800), FLinearColor(1.f, 0.78f, 0.5f, 1.f), 11000, 3200);
    // The pillars are 150 wide, so their inner faces are 5 clear of the board's edges at 1250.
    // They stand from 3000 to 4600.
    for (const float X : {C - 1330, C + 1330})
    {
        AddTheatreShape(CubeMesh, FVector(X, -670, 3800), FVector(1.5, 1.1, 16), Stone);
        AddTheatreShape(CubeMesh, FVector(X, -670, 4640), FVector(2.1, 1.5, 0.6), 1.3f * Stone);
    }
    AddTheatreShape(CubeMesh, FVector(C, -520, 3015), FVector(29, 5.2, 0.3), 1.2f * Stone);

    // The picture on the screen: the ground line, the door frame and the light behind the door.
    ShadowRoot = AddPivot(FVector(C, -622, 3800), nullptr);
    AddTheatreShape(CubeMesh, FVector(0, 0, -520), FVector(22, 0.1, 0.18), Silhouette, ShadowRoot);
    // Set 6 behind the frame's shapes and thinner than they are, so the frame and the closed
    // shadow door are drawn over it.
    DoorLight = AddTheatreShape(CubeMesh, FVector(720, -6, -135), FVector(1.3, 0.06, 7.4),
                                FLinearColor(1.f, 0.88f, 0.55f, 1.f), ShadowRoot);
    AddTheatreShape(CubeMesh, FVector(650, 0, -135), FVector(0.26, 0.1, 7.8), Silhouette, ShadowRoot);
    AddTheatreShape(CubeMesh, FVector(790, 0, -135), FVector(0.26, 0.1, 7.8), Silhouette, ShadowRoot);
    AddTheatreShape(CubeMesh, FVector(720, 0, 262), FVector(1.66, 0.1, 0.28), Silhouette, ShadowRoot);

    // The pivot is the hinge, at the door's left edge: the panel is 120 wide and centred 60 to the
    // right, so a turn of the pivot swings it open and uncovers the light.
    ShadowDoor = AddPivot(FVector(660, 4, -135), ShadowRoot);
    AddTheatreShape(CubeMesh, FVector(60, 0, 0), FVector(1.2, 0.1, 7.4), Silhouette, ShadowDoor);
    AddTheatreShape(CubeMesh, FVector(110, 6, 0), FVector(0.1, 0.08, 0.3), 1.6f * Puppet, ShadowDoor);

    // PoseSilhouette repeats the height of this pivot and the offsets of the head and legs below.
    // Change both places together, or the figure jumps when it is first posed.
    ShadowHero = AddPivot(FVector(-850, 0, -465), ShadowRoot);
    ShadowBody = AddTheatreShape(SphereMesh, FVector::ZeroVector, Uniform(1.1), Silhouette, ShadowHero);
    ShadowHead = AddTheatreShape(SphereMesh, FVector(38, 0, 48), Uniform(0.72), Silhouette, ShadowHero);
    AddTheatreShape(SphereMesh, FVector(26, 0, 92), Uniform(0.24), Silhouette, ShadowHero);
    AddTheatreShape(SphereMesh, FVector(52, 0, 88), Uniform(0.24), Silhouette, ShadowHero);
    AddTheatreShape(CubeMesh, FVector(-62, 0, -8), FVector(0.44, 0.08, 0.08), Silhouette, ShadowHero,
                    TurnedAboutY(-0.4));
    ShadowRearLeg =
        AddTheatreShape(CubeMesh, FVector(-15, 0, -55), FVector(0.14, 0.1, 0.4), Silhouette, ShadowHero);
    ShadowFrontLeg =
        AddTheatreShape(CubeMesh, FVector(20, 0, -55), FVector(0.14, 0.1, 0.4), Silhouette, ShadowHero);

    // The pivot is the shoulder. The arm extends upward from it with the orb at its tip, so an arm
    // angle of 0 points straight up.
    ShadowArm = AddPivot(FVector(45, 0, 15), ShadowHero);
    AddTheatreShape(CubeMesh, FVector(0, 0, 55), FVector(0.14, 0.1, 1.1), Silhouette, ShadowArm);
    ShadowOrb = AddTheatreShape(SphereMesh, FVector(0, 0, 115), Uniform(0.26), Silhouette, ShadowArm);
    // The starting pose: at the left of the screen, upright, legs at rest and the arm turned half
    // round to hang down.
    PoseSilhouette(-850, 0, -PI, 0, 0);
}

// Sets the whole pose from absolute values, so calls do not build on one another. X and Bob are in
// ShadowRoot's space, Crouch is 0 when upright, and WalkPhase is in radians. A part that is
// missing is skipped.
void ACastleWatchers::PoseSilhouette(float X, float Bob, float ArmAngle, float Crouch, float WalkPhase)
{
    FHitResult Hit;
    if (ShadowHero)
    {
        ShadowHero->K2_SetRelativeLocation(FVector(X, 0, Bob - 465 - 14 * Crouch), false, Hit, false);
    }
    if (ShadowHead)
    {
        // The head is a child of the hero's pivot, so its own drop adds to the pivot's: at Crouch
        // = 1 it sinks 22 + 14 = 36 and moves 10 forward.
        ShadowHead->K2_SetRelativeLocation(FVector(38 + 10 * Crouch, 0, 48 - 22 * Crouch), false, Hit, false);
    }
    // The legs swing in opposite directions. At a phase of pi / 2 the rear leg is at -3 and the
    // front one at 8; at 0 both are where they were built, at -15 and 20.
    const float Stride = 12 * FMath::Sin(WalkPhase);
    if (ShadowRearLeg)
    {
        ShadowRearLeg->K2_SetRelativeLocation(FVector(Stride - 15, 0, -55), false, Hit, false);
    }
    if (ShadowFrontLeg)
    {
        ShadowFrontLeg->K2_SetRelativeLocation(FVector(20 - Stride, 0, -55), false, Hit, false);
    }
    if (ShadowArm)
    {
        // The location is passed back unchanged, so just the rotation alters. The angle is
        // negated, so that -pi / 2 points the arm toward +X, where the door is.
        ShadowArm->K2_SetRelativeLocationAndRotation(ShadowArm->GetRelativeLocation(),
                                                     TurnedAboutY(-ArmAngle).Rotator(), false, Hit, false);
    }
}

void ACastleWatchers::BuildAudience()
{
    const float C = RoomX + RoomWidth / 2;
    // Decided once for the whole audience, so sprites and sphere figures are never mixed.
    const bool bSprites = GhostMat && PlaneMesh;
    for (int32 I = 0; I < 7; ++I)
    {
        const FSpectatorSeat& Seat = SpectatorSeats[I];
        FWatcherGhost Ghost;
        // Phases 1.7 apart and four different frame rates, from 0.85 to 1.06, keep the spectators
        // from moving in step.
        Ghost.Phase = 1.7f * I;
        Ghost.FrameRate = 0.85f + 0.07f * (I % 4);
        Ghost.BaseX = C + Seat.DX;
        Ghost.BaseY = Seat.Y;
        Ghost.BaseZ = 3000;
        Ghost.Pivot = AddPivot(FVector(Ghost.BaseX, Ghost.BaseY, Ghost.BaseZ), nullptr);
        if (bSprites)
        {
            // Every third, from the second on, looks the other way.
            const double D = 250.0 * Seat.Size;
            const double Mirror = I % 3 == 1 ? -1.0 : 1.0;
            // A negative X scale mirrors the sprite, here for seats 1 and 4. A seat of size 1
            // gives a plane 250 across, lifted about 97 so that the drawn feet meet the pivot. No
            // material is passed, as the sprite gets its own below.
            Ghost.Plane = AddShape(this, Ghost.Pivot, PlaneMesh, nullptr, FVector(0, 0, SpriteLift * D),
                                   SpriteFacingCamera.Quaternion(), FVector(Mirror * 0.01 * D, 0.01 * D, 1),
                                   FLinearColor::White);
            if (Ghost.Plane)
            {
                Ghost.Plane->SetCastShadow(false);
                // Each spectator gets its own material instance, so a parameter set on one does
                // not show on the others.
                Ghost.MID = Ghost.Plane->CreateAndSetMaterialInstanceDynamicFromMaterial(0, GhostMat);
            }
            if (Ghost.MID)
            {
                Ghost.MID->SetScalarParameterValue(OpacityParameter, 0.5f);
            }
        }
        else
        {
            AddTheatreShape(SphereMesh, FVector(0, 0, 50), Uniform(1), GhostColor, Ghost.Pivot);
            AddTheatreShape(SphereMesh, FVector(0, 0, 112), Uniform(0.7), 1.15f * GhostColor, Ghost.Pivot);
        }
        // The list stores a copy, so the pivot, plane and material have to be filled in before
        // this.
        Ghosts.Add(Ghost);
    }
}

void ACastleWatchers::BuildStage()
{
    const float C = RoomX + RoomWidth / 2;
    const FLinearColor CogA = 0.9f * Wood;
    const FLinearColor CogB = 0.6f * Brass;
    // Indexed by FCogWheel's Tint, so the order must match the one given there.
    const FLinearColor CogTints[] = {CogA, CogB, 0.8f * CogA};
    for (const FCogWheel& Cog : CogWheels)
    {
        BuildWheelRing(FVector(C + Cog.DX, -668, Cog.Z), Cog.Radius, Cog.Count, Cog.SpinRate,
                       CogTints[Cog.Tint], nullptr);
    }
    BuildBrazier(RoomX + 520, -420);
    BuildBrazier(RoomX + RoomWidth - 420, -420);

    // The stage: a board on posts with a rail in front.
    StageRoot = AddPivot(FVector::ZeroVector, nullptr);
    // StageRoot is at zero, so the stage's parts use the same coordinates as the rest of the
    // theatre, yet can be moved together through it.
    AddTheatreShape(CubeMesh, FVector(C, -470, 3006), FVector(23, 0.28, 0.14), Wood, StageRoot);
    AddTheatreShape(CubeMesh, FVector(C, -504, 3016), FVector(23, 0.1, 0.08), CogB, StageRoot);
    // Nine posts 275 apart run from C - 1100 to C + 1100, evenly about the centre.
    for (int32 J = 0; J < 9; ++J)
    {
        AddTheatreShape(CubeMesh, FVector(C - 1100 + 275 * J, -470, 2980), FVector(0.2, 0.28, 0.52),
                        0.8f * Wood, StageRoot);
    }

    // The puppet on its cart.
    PuppetRoot = AddPivot(FVector(C - 850, -470, 3024), StageRoot);
    AddTheatreShape(CubeMesh, FVector::ZeroVector, FVector(0.8, 0.34, 0.16), 1.3f * Wood, PuppetRoot);
    // The pivot sits 8 up, on the top face of the cart, which is 16 thick. The body's sphere has a
    // radius of 55 and is centred at 55, so it touches that face.
    USceneComponent* Body = AddPivot(FVector(0, 0, 8), PuppetRoot);
    if (Body)
    {
        // The puppet is the shadow hero in small: the body, head, ears, legs and arm below use the
        // same X offsets, with 55 added to their heights, and this scale shrinks the lot. Change
        // the two figures together to keep them alike.
        Body->SetRelativeScale3D(Uniform(0.42));
    }
    AddTheatreShape(SphereMesh, FVector(0, 0, 55), Uniform(1.1), Puppet, Body);
    AddTheatreShape(SphereMesh, FVector(38, 0, 103), Uniform(0.72), 1.15f * Puppet, Body);
    AddTheatreShape(SphereMesh, FVector(26, 0, 147), Uniform(0.24), Puppet, Body);
    AddTheatreShape(SphereMesh, FVector(52, 0, 143), Uniform(0.24), Puppet, Body);
    AddTheatreShape(CubeMesh, FVector(-15, 0, 0), FVector(0.14, 0.08, 0.4), Puppet, Body);
    AddTheatreShape(CubeMesh, FVector(20, 0, 0), FVector(0.14, 0.08, 0.4), Puppet, Body);
    AddTheatreShape(CubeMesh, FVector(0, 0, 150), FVector(0.1, 0.08, 1.0), Wood, Body);
    PuppetArm = AddPivot(FVector(45, 0, 70), Body);
    AddTheatreShape(CubeMesh, FVector(0, 0, 55), FVector(0.14, 0.08, 1.1), Puppet, PuppetArm);

    // The prop door, opening with the shadow door.
    const float P = C + 720;
    // The hinge is at the door's left edge, as on the screen: the panel is 72 wide and centred 36
    // to the right, which puts it midway between the posts. P is C + 720, straight below the
    // shadow door, just as the cart starts at the shadow hero's C - 850.
    PropDoor = AddPivot(FVector(P - 36, -480, 3024), StageRoot);
    AddTheatreShape(CubeMesh, FVector(P - 40, -480, 3135), FVector(0.1, 0.1, 2.3), Wood, StageRoot);
    AddTheatreShape(CubeMesh, FVector(P + 40, -480, 3135), FVector(0.1, 0.1, 2.3), Wood, StageRoot);
    AddTheatreShape(CubeMesh, FVector(P, -480, 3250), FVector(0.9, 0.1, 0.1), Wood, StageRoot);
    AddTheatreShape(CubeMesh, FVector(36, 0, 111), FVector(0.72, 0.08, 2.22), Puppet, PropDoor);

    // The small wheel rolls with the cart; it is turned by the play, not a spinner.
    const FVector WheelCentre(C + 1160, -490, 3090);
    // The rate of 0 keeps this wheel out of Spinners, so the returned pivot is the one handle for
    // turning it.
    SmallWheel = BuildWheelRing(WheelCentre, 70, 8, 0.f, Brass, StageRoot);
    // Attached to the stage and not to the wheel's pivot, so the axle stays still while the wheel
    // turns.
    AddTheatreShape(CubeMesh, WheelCentre, Uniform(0.1), Wood, StageRoot);
}

void ACastleWatchers::BuildBrazier(float X, float Y)
{
    // The parts stack upward from 3000: a post to 3100, then the bowl and the embers, each sunk
    // slightly into the one below so that no gap shows.
    AddTheatreShape(CubeMesh, FVector(X, Y, 3050), FVector(0.16, 0.16, 1), Wood);
    AddTheatreShape(CubeMesh, FVector(X, Y, 3110), FVector(1.1, 1.1, 0.26), 1.2f * Wood);
    AddTheatreShape(CubeMesh, FVector(X, Y, 3135), FVector(0.8, 0.8, 0.26),
                    FLinearColor(0.7f, 0.18f, 0.04f, 1.f));
    const float Sizes[] = {85, 62, 48};
    const float Offsets[] = {0, -26, 28};
    for (int32 K = 0; K < 3; ++K)
    {
        UStaticMeshComponent* Flame =
            AddTheatreShape(SphereMesh, FVector(X + Offsets[K], Y, 3175 + 4 * K), Uniform(Sizes[K] / 100),
                            FLinearColor(1.f, 0.45f - 0.1f * K, 0.08f, 1.f));
        // The second value offsets the flames from one another, and its X term sets the two
        // braziers apart as well. The size is stored in units, not as a scale, so 85 here belongs
        // to a sphere scaled by 0.85.
        Flames.Add({Flame, 2.1f * K + 0.01f * X, Sizes[K]});
    }
    // The light stands 200 nearer the camera than the fire, so it falls on the faces that the
    // camera sees.
    FireLights.Add(AddPointLight(FVector(X, Y + 200, 3260), FLinearColor(1.f, 0.5f, 0.2f, 1.f), 2200, 1000));
}
