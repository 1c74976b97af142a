/*
 * Builds the garden's backdrop and foreground from scaled basic shapes once, at BeginPlay, and
 * afterwards only moves or hides some of them. The builders share one kit of meshes and materials
 * and create their shapes through Add; drifting layers are also listed in SwayItems and the fence
 * and roses in Foreground. Each tick advances the clock, shows or hides the foreground by the
 * hero's ceremony time, then places the drifting layers. Greater y is nearer the viewer, with the
 * play plane between the bushes and the fence.
 */
#include "Castle/CastleGardenScenery.h"

#include "Castle/CastlePawn.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"

#include <cmath>

namespace
{
// The foreground hides while the ceremony's clock runs from 0 to this.
constexpr float CeremonyHideSeconds = 9.9f;

const FLinearColor Black(0.f, 0.f, 0.f, 1.f);
// The far towers, the ground they stand on and the nearer greenery, each a dark blue.
const FLinearColor SkylineColor(0.012f, 0.015f, 0.032f, 1.f);
const FLinearColor WindowColor(0.22f, 0.11f, 0.02f, 1.f);
const FLinearColor HedgeColor(0.014f, 0.019f, 0.04f, 1.f);
const FLinearColor BushColor(0.01f, 0.014f, 0.03f, 1.f);
const FLinearColor RoseColor(0.32f, 0.015f, 0.05f, 1.f);
const FLinearColor MistColors[] = {FLinearColor(0.008f, 0.011f, 0.022f, 1.f),
                                   FLinearColor(0.005f, 0.007f, 0.015f, 1.f),
                                   FLinearColor(0.003f, 0.004f, 0.009f, 1.f)};
// Paired by index with MistColors: one layer behind the towers at -5200, one between them and the
// hedges, one in front of the bushes.
constexpr double MistDepths[] = {-6600.0, -3800.0, -1700.0};

// The fence runs in front of the play plane from x -3950 to 300, a post every fourth bar; the rose
// bushes stand just in front of it.
constexpr double FenceY = 900.0;
constexpr double FenceStartX = -3950.0;
constexpr double BarSpacing = 105.0;
constexpr double FenceEndX = 300.0;
constexpr int32 BarsPerPost = 4;
constexpr double RoseStartX = -3800.0;
constexpr double RoseSpacing = 430.0;
constexpr double RoseEndX = 200.0;
constexpr int32 RosesPerBush = 4;

double Frac(double V)
{
    // Rounds down, so the result is from 0 up to 1 for negative input too: -11.78 gives 0.22. The
    // builders use it to vary sizes and places in a scattered way that is the same on every run.
    return V - std::floor(V);
}

UStaticMesh* LoadMesh(const TCHAR* Path)
{
    return LoadObject<UStaticMesh>(nullptr, Path);
}

UMaterialInterface* LoadMaterial(const TCHAR* Path)
{
    return LoadObject<UMaterialInterface>(nullptr, Path);
}
} // namespace

void ACastleGardenScenery::BeginPlay()
{
    Super::BeginPlay();
    FKit Kit;
    Kit.Cube = LoadMesh(TEXT("/Engine/BasicShapes/Cube.Cube"));
    Kit.Cylinder = LoadMesh(TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    Kit.Sphere = LoadMesh(TEXT("/Engine/BasicShapes/Sphere.Sphere"));
    Kit.Cone = LoadMesh(TEXT("/Engine/BasicShapes/Cone.Cone"));
    Kit.Basic = LoadMaterial(TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    Kit.Glow = LoadMaterial(TEXT("/Game/Trip/M_CastleAdditive.M_CastleAdditive"));
    if (!Kit.Glow)
    {
        Kit.Glow = Kit.Basic;
    }
    // The sky comes before the skyline so that SwayItems holds the haze layers first and the mist
    // after them.
    BuildSky(Kit);
    BuildSkyline(Kit);
    BuildHedges(Kit);
    BuildFence(Kit);
    BuildRoseBushes(Kit);
}

// Sky bands darkening upward, haze drifting in front of them, the ground under the skyline; the mist
// comes with the skyline, between its rows.
void ACastleGardenScenery::BuildSky(const FKit& Kit)
{
    for (int32 I = 0; I < 16; ++I)
    {
        // Runs from 0 at the lowest band to 1 at the highest; the power below one makes the colour
        // change fastest near the bottom. Bands are 540 high and 520 apart, so neighbours overlap
        // by 20 and leave no gap.
        const float F = std::pow(I / 15.f, 0.7f);
        Add(Kit.Cube, Kit.Glow, FVector(-1500.0, -9000.0, 520.0 * I - 1800.0), FVector(260.0, 0.2, 5.4),
            FLinearColor(0.02f - 0.018f * F, 0.026f - 0.0232f * F, 0.06f - 0.049f * F, 1.f));
    }
    for (int32 I = 0; I < 7; ++I)
    {
        // Each further layer is nearer, higher, longer and fainter, and drifts wider and faster:
        // the first swings 500 units to either side, the last 1940.
        const float G = 1.f - 0.07f * I;
        const float BaseX = 1300.f * I - 4500.f;
        USceneComponent* Haze =
            Add(Kit.Cube, Kit.Glow, FVector(BaseX, 250.0 * I - 8600.0, 330.0 * I + 1100.0),
                FVector((500.0 * I + 5200.0) / 100.0, 0.2, (38.0 * I + 80.0) / 100.0),
                FLinearColor(0.008f, 0.01f, 0.018f, 1.f) * G);
        AddSway(Haze, BaseX, 500.f + 240.f * I, 0.025f + 0.012f * I, 1.7f * I);
    }
    Add(Kit.Cube, Kit.Basic, FVector(-1500.0, -5200.0, -150.0), FVector(170.0, 4.2, 9.0), SkylineColor);
}

void ACastleGardenScenery::BuildSkyline(const FKit& Kit)
{
    for (int32 I = 0; I < 17; ++I)
    {
        // For I = 1, A is 0.37 and B 0.71, which gives a tower 2555 high and about 534 wide at x
        // of about -7559.
        const double A = Frac(0.37 * I);
        const double B = Frac(0.71 * I);
        const double H = 2000.0 + 1500.0 * A;
        const double W = 420.0 + 160.0 * B;
        const double X = 960.0 * I - 8600.0 + 220.0 * A;
        // Putting the centre at half the height less 600 stands each tower's foot at z = -600,
        // level with the underside of the ground block, whatever its height.
        Add(Kit.Cylinder, Kit.Basic, FVector(X, -5200.0, H / 2.0 - 600.0),
            FVector(W / 100.0, W / 100.0, H / 100.0), SkylineColor);
        // The cone is 760 high, so its base lies exactly on the tower's top at H - 600.
        Add(Kit.Cone, Kit.Basic, FVector(X, -5200.0, H - 220.0),
            FVector(1.25 * W / 100.0, 1.25 * W / 100.0, 7.6), SkylineColor);
        if (I % 3 == 0)
        {
            Add(Kit.Cone, Kit.Basic, FVector(X + 260.0, -5300.0, 0.55 * H + 300.0), FVector(1.1, 1.1, 18.0),
                SkylineColor);
        }
        if (I % 2 == 0)
        {
            Add(Kit.Cube, Kit.Glow, FVector(X, -4980.0, 0.7 * H - 600.0), FVector(0.34, 0.06, 0.9),
                WindowColor);
        }
    }
    for (int32 I = 0; I < 3; ++I)
    {
        USceneComponent* Mist = Add(Kit.Cube, Kit.Glow, FVector(-1500.0, MistDepths[I], 150.0 * I + 350.0),
                                    FVector(160.0, 0.1, 15.0), MistColors[I]);
        AddSway(Mist, -1500.f, 400.f + 200.f * I, 0.04f + 0.02f * I, 2.1f * I);
    }
}

void ACastleGardenScenery::BuildHedges(const FKit& Kit)
{
    for (int32 I = 0; I < 26; ++I)
    {
        // Neighbouring hedges alternate between narrow and wide. Their half widths add up to less
        // than 520, so the step of 640 leaves a gap of more than 120 between them.
        const double W = (I % 2 == 0 ? 360.0 : 520.0) + 80.0 * Frac(0.43 * I);
        const double H = 330.0 + 160.0 * Frac(0.29 * I);
        const double X = 640.0 * I - 8200.0;
        // Reaches from z = -120 up to H, which sinks the foot below the ground line.
        Add(Kit.Cube, Kit.Basic, FVector(X, -3300.0, H / 2.0 - 60.0),
            FVector(W / 100.0, 1.5, (H + 120.0) / 100.0), HedgeColor);
        // Every fourth hedge gets a wing at its right end, running in depth towards the viewer.
        if (I % 4 == 1)
        {
            Add(Kit.Cube, Kit.Basic, FVector(X + W / 2.0, -3000.0, H / 2.0), FVector(1.5, 7.0, H / 100.0),
                HedgeColor);
        }
    }
    for (int32 I = 0; I < 24; ++I)
    {
        const double A = Frac(0.57 * I);
        // Height and centre grow together, so the foot stays at z = -30 while the top varies from
        // 210 to 330.
        Add(Kit.Cube, Kit.Basic, FVector(700.0 * I - 8000.0, -1900.0, 90.0 + 60.0 * A),
            FVector((400.0 + 100.0 * A) / 100.0, 1.3, (240.0 + 120.0 * A) / 100.0), BushColor);
    }
}

void ACastleGardenScenery::BuildFence(const FKit& Kit)
{
    for (const double RailZ : {40.0, 120.0})
    {
        AddForeground(Kit.Cube, Kit.Basic, FVector(-1800.0, FenceY, RailZ), FVector(44.0, 0.08, 0.08), Black);
    }
    // Gives 41 bars, the last at x = 250, and a post on every fourth from the first, which makes
    // 11. The rails run from -4000 to 400 and so reach past both ends.
    for (int32 K = 0; FenceStartX + BarSpacing * K < FenceEndX; ++K)
    {
        const double X = FenceStartX + BarSpacing * K;
        AddForeground(Kit.Cube, Kit.Basic, FVector(X, FenceY, 80.0), FVector(0.08, 0.08, 1.6), Black);
        // The tip starts at 156, a little below the bar's top at 160, so that no gap shows between
        // them.
        AddForeground(Kit.Cone, Kit.Basic, FVector(X, FenceY, 178.0), FVector(0.22, 0.22, 0.44), Black);
        if (K % BarsPerPost == 0)
        {
            AddForeground(Kit.Cube, Kit.Basic, FVector(X, FenceY, 100.0), FVector(0.2, 0.2, 2.0), Black);
            AddForeground(Kit.Sphere, Kit.Basic, FVector(X, FenceY, 215.0), FVector(0.4), Black);
        }
    }
}

void ACastleGardenScenery::BuildRoseBushes(const FKit& Kit)
{
    for (int32 K = 0; RoseStartX + RoseSpacing * K < RoseEndX; ++K)
    {
        const double X = RoseStartX + RoseSpacing * K;
        const double A = Frac(0.0031 * X);
        const double Y = 1010.0 + 90.0 * A;
        AddForeground(Kit.Sphere, Kit.Basic, FVector(X, Y, 40.0),
                      FVector((190.0 + 50.0 * A) / 100.0, 1.5, 1.1), Black);
        AddForeground(Kit.Sphere, Kit.Basic, FVector(X + 90.0, Y, 30.0), FVector(1.3, 1.2, 0.9), Black);
        for (int32 J = 0; J < RosesPerBush; ++J)
        {
            // The remainder steps through 0, 1, 2, 0, so the four roses sit at heights 70, 84, 98
            // and 70.
            AddForeground(Kit.Sphere, Kit.Glow,
                          FVector(X - 50.0 + 38.0 * J, Y + 60.0, 70.0 + 14.0 * ((7 * J) % 3)), FVector(0.14),
                          RoseColor);
        }
    }
}

USceneComponent* ACastleGardenScenery::Add(UStaticMesh* Mesh, UMaterialInterface* Material,
                                           const FVector& Location, const FVector& Scale,
                                           const FLinearColor& Color)
{
    return AddShape(this, SceneRoot, Mesh, Material, Location, FQuat::Identity, Scale, Color);
}

void ACastleGardenScenery::AddSway(USceneComponent* Component, float BaseX, float Amplitude, float Rate,
                                   float Phase)
{
    FGardenSway Sway;
    // A null component may be stored here; Sway skips it, as it does one destroyed later.
    Sway.Component = Component;
    Sway.BaseX = BaseX;
    Sway.Amplitude = Amplitude;
    Sway.Rate = Rate;
    Sway.Phase = Phase;
    SwayItems.Add(Sway);
}

void ACastleGardenScenery::AddForeground(UStaticMesh* Mesh, UMaterialInterface* Material,
                                         const FVector& Location, const FVector& Scale,
                                         const FLinearColor& Color)
{
    if (USceneComponent* Shape = Add(Mesh, Material, Location, Scale, Color))
    {
        Foreground.Add(Shape);
    }
}

void ACastleGardenScenery::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    GardenTime += DeltaSeconds;
    ShowForegroundOutsideCeremony();
    Sway();
}

void ACastleGardenScenery::ShowForegroundOutsideCeremony()
{
    const ACastlePawn* Pawn = GetPawn();
    if (!Pawn)
    {
        return;
    }
    // A negative ceremony time counts as no ceremony. The foreground is hidden from 0 up to 9.9
    // and shows again at 9.9 itself.
    const bool bVisible = Pawn->CeremonyTime < 0.f || Pawn->CeremonyTime >= CeremonyHideSeconds;
    // The list is walked only when the visibility changes. The flag starts out true, matching
    // shapes that are shown when built.
    if (bVisible == bForegroundVisible)
    {
        return;
    }
    bForegroundVisible = bVisible;
    for (const TWeakObjectPtr<USceneComponent>& Shape : Foreground)
    {
        if (USceneComponent* Component = Shape.Get())
        {
            Component->SetVisibility(bVisible, false);
        }
    }
}

void ACastleGardenScenery::Sway()
{
    for (const FGardenSway& Item : SwayItems)
    {
        if (USceneComponent* Component = Item.Component.Get())
        {
            const FVector At = Component->GetComponentLocation();
            FHitResult Hit;
            // X is worked out afresh from BaseX, so no error builds up over time, while y and z
            // are kept as they are. The first haze layer swings between -5000 and -4000, once in
            // about 251 seconds.
            Component->K2_SetWorldLocation(
                FVector(Item.BaseX + Item.Amplitude * std::sin(Item.Rate * GardenTime + Item.Phase), At.Y,
                        At.Z),
                false, Hit, false);
        }
    }
}
