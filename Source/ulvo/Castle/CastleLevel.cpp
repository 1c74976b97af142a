#include "Castle/CastleLevel.h"

#include "Components/LightComponent.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "GameMath.h"

#include <cmath>

using GameMath::RotateInPlane;

namespace
{
// A centre this close to a box (squared distance to its nearest point) has no usable direction out of
// it, so it is pushed out as if it were inside: within 0.01 of the surface.
constexpr float InsideDistanceSquared = 0.0001f;
// A top face whose ends lie closer than this in x is seen edge-on and carries nothing.
constexpr double EdgeOnWidth = 0.001;
// At full darkness the lights keep 8 % of their intensity.
constexpr float MaxDimming = 0.92f;

// Widens the bound of a cheap early test so that rounding never lets it reject what the exact test after
// it keeps: more than the single-precision rounding of values of that magnitude.
double Widened(double Bound, double Magnitude)
{
    return Bound + 1.0 + 1e-6 * Magnitude;
}

// How a circle leaves a box, in the box's own frame.
struct FLocalPush
{
    FVector2D Normal;
    float Depth = 0.f;
};

// The cheap test first: the circle cannot touch a box whose bounding circle it misses.
bool WithinReach(const FCastleSolid& Solid, const FVector2D& Pos, float Radius)
{
    const double DX = Solid.CenterX - Pos.X;
    const double DZ = Solid.CenterZ - Pos.Y;
    // The bounding circle lies inside the square of half side HalfX + HalfZ + Radius: most boxes are far
    // outside that, and this answers for them without a square root.
    const double Square = Widened(Solid.HalfX + Solid.HalfZ + Radius, Solid.HalfX + Solid.HalfZ + Radius);
    if (FMath::Abs(DX) > Square || FMath::Abs(DZ) > Square)
    {
        return false;
    }
    const float Reach =
        static_cast<float>(std::sqrt(Solid.HalfX * Solid.HalfX + Solid.HalfZ * Solid.HalfZ) + Radius);
    const float ReachSquared = Reach * Reach;
    return DX * DX + DZ * DZ <= ReachSquared;
}

// The centre lies outside the box: out along the offset from the box's nearest point, when the circle
// reaches that far.
bool PushFromOutside(const FVector2D& Offset, float DistanceSquared, float Radius, FLocalPush& Push)
{
    if (DistanceSquared >= Radius * Radius)
    {
        return false;
    }
    const float Distance = std::sqrt(DistanceSquared);
    Push.Normal = FVector2D(Offset.X / Distance, Offset.Y / Distance);
    Push.Depth = Radius - Distance;
    return true;
}

// The centre lies in the box: out through the nearer pair of faces, the Z faces on a tie, on the side
// the centre is on (a centre on the axis counts as the positive side).
FLocalPush PushFromInside(const FCastleSolid& Solid, const FVector2D& Local, float Radius)
{
    const float LeftX = static_cast<float>(Solid.HalfX - FMath::Abs(Local.X));
    const float LeftZ = static_cast<float>(Solid.HalfZ - FMath::Abs(Local.Y));
    if (LeftX >= LeftZ)
    {
        return {FVector2D(0.0, Local.Y >= 0.0 ? 1.0 : -1.0), LeftZ + Radius};
    }
    return {FVector2D(Local.X >= 0.0 ? 1.0 : -1.0, 0.0), LeftX + Radius};
}

// Moves Pos out of one box; false when the circle does not touch it.
bool PushOutOfSolid(const FCastleSolid& Solid, FVector2D& Pos, float Radius, FVector2D& Normal)
{
    if (!WithinReach(Solid, Pos, Radius))
    {
        return false;
    }
    const double SinIn = std::sin(-Solid.Angle);
    const double CosIn = std::cos(-Solid.Angle);
    const FVector2D Local =
        RotateInPlane(FVector2D(Pos.X - Solid.CenterX, Pos.Y - Solid.CenterZ), CosIn, SinIn);
    const FVector2D Nearest(FMath::Clamp(Local.X, -Solid.HalfX, Solid.HalfX),
                            FMath::Clamp(Local.Y, -Solid.HalfZ, Solid.HalfZ));
    const FVector2D Offset = Local - Nearest;
    const float DistanceSquared = static_cast<float>(Offset.X * Offset.X + Offset.Y * Offset.Y);

    FLocalPush Push;
    if (DistanceSquared > InsideDistanceSquared)
    {
        if (!PushFromOutside(Offset, DistanceSquared, Radius, Push))
        {
            return false;
        }
    }
    else
    {
        Push = PushFromInside(Solid, Local, Radius);
    }
    Normal = RotateInPlane(Push.Normal, std::cos(Solid.Angle), std::sin(Solid.Angle));
    Pos += Normal * double(Push.Depth);
    return true;
}

// However the box is turned, its corners lie within HalfX + HalfZ of its centre in x, so most columns
// miss it before any trigonometry.
double TopFaceReach(const FCastleSolid& Solid)
{
    const double Extent = Solid.HalfX + Solid.HalfZ;
    return Widened(Extent, FMath::Abs(Solid.CenterX) + Extent);
}

// The face runs from its corner (-HalfX, +HalfZ) on the left to (+HalfX, +HalfZ) on the right.
FCastleTopFace MakeTopFace(const FCastleSolid& Solid, double Reach)
{
    const double Sin = std::sin(Solid.Angle);
    const double Cos = std::cos(Solid.Angle);
    FCastleTopFace Face;
    Face.CenterX = Solid.CenterX;
    Face.Reach = Reach;
    Face.RightX = Solid.CenterX + Cos * Solid.HalfX - Sin * Solid.HalfZ;
    Face.RightZ = Solid.CenterZ + Sin * Solid.HalfX + Cos * Solid.HalfZ;
    Face.LeftX = Solid.CenterX - Cos * Solid.HalfX - Sin * Solid.HalfZ;
    Face.LeftZ = Solid.CenterZ - Sin * Solid.HalfX + Cos * Solid.HalfZ;
    return Face;
}

// The height of the face above the column x = X; false when the column misses it.
bool FaceHeightAt(const FCastleTopFace& Face, float X, float& Height)
{
    if (FMath::Abs(X - Face.CenterX) > Face.Reach)
    {
        return false;
    }
    if (X < static_cast<float>(FMath::Min(Face.LeftX, Face.RightX)) ||
        X > static_cast<float>(FMath::Max(Face.LeftX, Face.RightX)) ||
        FMath::Abs(Face.RightX - Face.LeftX) < EdgeOnWidth)
    {
        return false;
    }
    const float T = static_cast<float>((X - Face.LeftX) / (Face.RightX - Face.LeftX));
    Height = static_cast<float>(Face.LeftZ + T * (Face.RightZ - Face.LeftZ));
    return true;
}

// The height of the box's own top face above the column x = X; false when the column misses it.
bool TopFaceHeightAt(const FCastleSolid& Solid, float X, float& Height)
{
    const double Reach = TopFaceReach(Solid);
    if (FMath::Abs(X - Solid.CenterX) > Reach)
    {
        return false;
    }
    return FaceHeightAt(MakeTopFace(Solid, Reach), X, Height);
}
} // namespace

ACastleLevel::ACastleLevel()
{
    PrimaryActorTick.bCanEverTick = false;
    SceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    SceneRoot->SetMobility(EComponentMobility::Movable);
    RootComponent = SceneRoot;
}

bool ACastleLevel::CollideCircle(FVector2D& Pos, float Radius, TArray<FCastleContact>& Contacts) const
{
    bool bTouched = false;
    for (const FCastleSolid& Solid : Solids)
    {
        FVector2D Normal;
        if (Solid.bActive && PushOutOfSolid(Solid, Pos, Radius, Normal))
        {
            Contacts.Add({Normal.X, Normal.Y, Solid.bRideable, Solid.BarrierId});
            bTouched = true;
        }
    }
    return bTouched;
}

float ACastleLevel::SurfaceHeightAt(float X) const
{
    float Best = NoSurfaceHeight;
    for (const FCastleSolid& Solid : Solids)
    {
        float Height = 0.f;
        if (Solid.bActive && TopFaceHeightAt(Solid, X, Height))
        {
            Best = FMath::Max(Best, Height);
        }
    }
    return Best;
}

void ACastleLevel::GatherTopFaces(float MinX, float MaxX, TArray<FCastleTopFace>& Faces) const
{
    Faces.Reset();
    for (const FCastleSolid& Solid : Solids)
    {
        const double Reach = TopFaceReach(Solid);
        if (Solid.bActive && Solid.CenterX + Reach >= MinX && Solid.CenterX - Reach <= MaxX)
        {
            Faces.Add(MakeTopFace(Solid, Reach));
        }
    }
}

float ACastleLevel::SurfaceHeightAmong(const TArray<FCastleTopFace>& Faces, float X)
{
    float Best = NoSurfaceHeight;
    for (const FCastleTopFace& Face : Faces)
    {
        float Height = 0.f;
        if (FaceHeightAt(Face, X, Height))
        {
            Best = FMath::Max(Best, Height);
        }
    }
    return Best;
}

void ACastleLevel::PressPlate(int32 BarrierId)
{
    const int32 Pressed = ++PressedInBarrier.FindOrAdd(BarrierId, 0);
    if (Pressed >= PlatesInBarrier.FindRef(BarrierId, 0))
    {
        OpenBarrier(BarrierId);
    }
}

void ACastleLevel::OpenBarrier(int32 BarrierId)
{
    if (OpenBarriers.Contains(BarrierId))
    {
        return;
    }
    OpenBarriers.Add(BarrierId);
    for (FCastleSolid& Solid : Solids)
    {
        if (Solid.BarrierId != BarrierId)
        {
            continue;
        }
        Solid.bActive = false;
        if (UStaticMeshComponent* Shape = Solid.Shape.Get())
        {
            Shape->SetVisibility(false, true);
        }
    }
}

void ACastleLevel::DimLights(float Amount)
{
    const float Factor = 1.f - FMath::Clamp(Amount, 0.f, 1.f) * MaxDimming;
    for (int32 Index = 0; Index < DimmableLights.Num(); ++Index)
    {
        if (ULightComponent* Light = DimmableLights[Index].Get())
        {
            Light->SetIntensity(Factor * DimmableLightBase[Index]);
        }
    }
}

void ACastleLevel::AddDimmableLight(ULightComponent* Light, float BaseIntensity)
{
    DimmableLights.Add(Light);
    DimmableLightBase.Add(BaseIntensity);
}
