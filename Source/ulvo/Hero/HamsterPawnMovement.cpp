// The hero's own integration: one substep of gravity, steering along the moving ground, moving, pushing out
// of the wheels and bridge floors, answering each contact and handing part of its impulse back to the wheel.
#include "GameMath.h"
#include "Hero/HamsterPawn.h"
#include "WheelStage/WheelArena.h"

#include <cmath>

using GameMath::CenterInPlane;

namespace
{
constexpr float WaterAirControlScale = 0.5f;
// Squash of a bouncing landing per unit of impact speed, and its bounds.
constexpr float ImpactSquashPerSpeed = 0.0004f;
constexpr float ImpactSquashMin = 0.15f;
constexpr float ImpactSquashMax = 0.5f;
// Landings harder than this shake the camera of the wheel around the hero, by the speed over this divisor.
constexpr float HardImpactSpeed = 1300.f;
constexpr float ImpactShakeDivisor = 150.f;
// Wheels within their outer rim plus the body and this margin are tested.
constexpr float WheelReachMargin = 5.f;
constexpr float FloorContactEpsilon = 0.0001f;

// The velocity of a wheel's surface at a world point; a floor box (no wheel) stands still.
FVector2D SurfaceVelocity(const AWheelArena* Arena, const FVector2D& Point)
{
    if (!Arena)
    {
        return FVector2D(0.0, 0.0);
    }
    const FVector2D Center = CenterInPlane(Arena);
    const double Spin = Arena->AngularVelocity;
    return FVector2D(-(Point.Y - Center.Y), Point.X - Center.X) * Spin;
}

// Moves Value toward Target by at most MaxStep.
float StepToward(float Value, float Target, float MaxStep)
{
    const float Difference = Target - Value;
    if (FMath::Abs(Difference) <= MaxStep)
    {
        return Target;
    }
    return Value + MaxStep * FMath::Sign(Difference);
}

// The walkable contacts of a substep: their normals summed, and the wheel of the most upright one (the
// first of equals).
struct FGroundSearch
{
    FVector2D NormalSum = FVector2D(0.0, 0.0);
    bool bFound = false;
    double BestNormalZ = -1.0;
    AWheelArena* Arena = nullptr;

    // Walkable whether approaching or not.
    void Consider(const FArenaContact& Contact, float WalkableNormalZ)
    {
        const FVector2D& Normal = Contact.Normal;
        if (!(Normal.Y >= WalkableNormalZ))
        {
            return;
        }
        NormalSum += Normal;
        bFound = true;
        if (Normal.Y > BestNormalZ)
        {
            BestNormalZ = Normal.Y;
            Arena = Contact.Arena;
        }
    }
};
} // namespace

void AHamsterPawn::StepPhysics(float DeltaSeconds)
{
    Steer(DeltaSeconds);
    MoveBody(DeltaSeconds);
    ResolveContacts();
}

void AHamsterPawn::Steer(float DeltaSeconds)
{
    // A dash holds its velocity: no gravity, drag or steering.
    if (DashTimer > 0.f)
    {
        Velocity = FVector2D(Facing * DashSpeed, 0.0);
        return;
    }
    ApplyGravityAndDrag(DeltaSeconds);
    if (bGrounded)
    {
        SteerOnGround(DeltaSeconds);
    }
    else
    {
        SteerInAir(DeltaSeconds);
    }
}

void AHamsterPawn::ApplyGravityAndDrag(float DeltaSeconds)
{
    const float GravityScale = bInWater ? WaterGravityScale : 1.f;
    Velocity.Y -= GravityScale * Gravity * DeltaSeconds;
    if (bInWater)
    {
        Velocity *= std::exp(-DeltaSeconds * WaterDrag);
    }
}

void AHamsterPawn::SteerOnGround(float DeltaSeconds)
{
    // Steer the speed relative to the surface underfoot, so a turning wheel carries a hero that stands
    // still, and every correction pushes back on the wheel.
    const FVector2D Normal = GroundNormal;
    const FVector2D Tangent(Normal.Y, -Normal.X);
    const FVector2D Foot = Position - Normal * BodyRadius;
    const FVector2D Surface = SurfaceVelocity(GroundArena, Foot);
    const float Relative = static_cast<float>((Velocity - Surface) | Tangent);
    const float Target = MoveAxis * RunSpeed * (bInWater ? WaterRunSpeedScale : 1.f);
    const float MaxChange = DeltaSeconds * (MoveAxis != 0.f ? GroundAccel : GroundFriction);
    const float Change = StepToward(Relative, Target, MaxChange) - Relative;
    Velocity += Tangent * Change;
    if (GroundArena)
    {
        GroundArena->ApplyImpulse(Foot, Tangent * -Change);
    }
}

void AHamsterPawn::SteerInAir(float DeltaSeconds)
{
    // Without input the air keeps its horizontal speed.
    if (MoveAxis == 0.f)
    {
        return;
    }
    const float Target = MoveAxis * AirSpeed * (bInWater ? WaterAirControlScale : 1.f);
    Velocity.X = StepToward(static_cast<float>(Velocity.X), Target, DeltaSeconds * AirAccel);
}

void AHamsterPawn::MoveBody(float DeltaSeconds)
{
    Position += Velocity * DeltaSeconds;
}

void AHamsterPawn::ResolveContacts()
{
    TArray<FArenaContact> Contacts;
    CollideWithArenas(Position, Contacts);
    FGroundSearch Ground;
    for (const FArenaContact& Contact : Contacts)
    {
        AnswerContact(Contact);
        Ground.Consider(Contact, WalkableNormalZ);
    }

    // A rising jump never lands. Without ground, the last normal and wheel stay for a coyote jump.
    bGrounded = Ground.bFound && !bJumpCutArmed;
    if (Ground.bFound)
    {
        GroundNormal = Ground.NormalSum.GetSafeNormal(1e-8);
        GroundArena = Ground.Arena;
    }
}

void AHamsterPawn::AnswerContact(const FArenaContact& Contact)
{
    // Each contact sees the velocity as the contacts before it left it.
    AWheelArena* Arena = Contact.Arena;
    const FVector2D Normal = Contact.Normal;
    const FVector2D Surface = SurfaceVelocity(Arena, Contact.Point);
    const float Approach = static_cast<float>((Velocity - Surface) | Normal);
    if (!(Approach < 0.f))
    {
        return;
    }
    const float Impact = -Approach;
    const bool bBounce = Impact > BounceThreshold && !bInWater;
    const float Elasticity = bBounce ? Restitution : 0.f;
    const float Impulse = (1.f + Elasticity) * Impact;
    Velocity += Normal * Impulse;
    if (Arena)
    {
        Arena->ApplyImpulse(Contact.Point, Normal * (-Impulse * WheelImpactShare));
    }
    if (bBounce)
    {
        Squash =
            FMath::Max(Squash, FMath::Clamp(ImpactSquashPerSpeed * Impact, ImpactSquashMin, ImpactSquashMax));
        // The wheel around the body centre shakes, not necessarily the one hit.
        if (Impact > HardImpactSpeed)
        {
            ShakeCurrentArena(Impact / ImpactShakeDivisor);
        }
    }
}

void AHamsterPawn::CollideWithArenas(FVector2D& InOutPosition, TArray<FArenaContact>& Contacts)
{
    for (AWheelArena* Arena : Arenas)
    {
        if (!Arena)
        {
            continue;
        }
        const float Reach = Arena->Radius + Arena->RimThickness + (BodyRadius + WheelReachMargin);
        if (FVector2D::Distance(CenterInPlane(Arena), InOutPosition) < Reach)
        {
            Arena->CollideCircle(InOutPosition, BodyRadius, Contacts);
        }
    }
    CollideWithFloors(InOutPosition, Contacts);
}

void AHamsterPawn::CollideWithFloors(FVector2D& InOutPosition, TArray<FArenaContact>& Contacts) const
{
    for (const FArenaBridge& Floor : Floors)
    {
        const FVector2D Nearest(FMath::Clamp(InOutPosition.X, Floor.MinX, Floor.MaxX),
                                FMath::Clamp(InOutPosition.Y, Floor.MinZ, Floor.MaxZ));
        const float Distance = static_cast<float>((InOutPosition - Nearest).Size());
        if (Distance >= BodyRadius)
        {
            continue;
        }
        FVector2D Normal(0.0, 1.0);
        if (Distance > FloorContactEpsilon)
        {
            Normal = (InOutPosition - Nearest) / Distance;
            InOutPosition = Nearest + Normal * BodyRadius;
        }
        else
        {
            // A centre on or inside the box is lifted onto its top, whatever side it came from.
            InOutPosition.Y = Floor.MaxZ + BodyRadius;
        }
        FArenaContact Contact;
        Contact.Normal = Normal;
        Contact.Point = Nearest;
        Contact.Arena = nullptr;
        Contacts.Add(Contact);
    }
}
