// The hero's own integration: one substep of gravity, steering along the moving ground, moving, pushing out
// of the wheels and bridge floors, answering each contact and handing part of its impulse back to the wheel.
#include "Hero/HamsterPawn.h"

#include <cmath>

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
FVector2D SurfaceVelocity(const AWheelArena* Arena, const FVector2D& Center, const FVector2D& Point)
{
    if (!Arena)
    {
        return FVector2D(0.0, 0.0);
    }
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
} // namespace

void AHamsterPawn::StepPhysics(float DeltaSeconds)
{
    const float H = DeltaSeconds;

    // A dash holds its velocity: no gravity, drag or steering.
    if (DashTimer > 0.f)
    {
        Velocity = FVector2D(Facing * DashSpeed, 0.0);
    }
    else
    {
        const float GravityScale = bInWater ? WaterGravityScale : 1.f;
        Velocity.Y -= GravityScale * Gravity * H;
        if (bInWater)
        {
            Velocity *= std::exp(-H * WaterDrag);
        }

        if (bGrounded)
        {
            // Steer the speed relative to the surface underfoot, so a turning wheel carries a hero that
            // stands still, and every correction pushes back on the wheel.
            const FVector2D Normal = GroundNormal;
            const FVector2D Tangent(Normal.Y, -Normal.X);
            const FVector2D Foot = Position - Normal * BodyRadius;
            const FVector2D Surface = SurfaceVelocity(GroundArena, ArenaCenter(GroundArena), Foot);
            const float Relative = static_cast<float>((Velocity - Surface) | Tangent);
            const float Target = MoveAxis * RunSpeed * (bInWater ? WaterRunSpeedScale : 1.f);
            const float MaxChange = H * (MoveAxis != 0.f ? GroundAccel : GroundFriction);
            const float Change = StepToward(Relative, Target, MaxChange) - Relative;
            Velocity += Tangent * Change;
            if (GroundArena)
            {
                GroundArena->ApplyImpulse(Foot, Tangent * -Change);
            }
        }
        else if (MoveAxis != 0.f)
        {
            // Without input the air keeps its horizontal speed.
            const float Target = MoveAxis * AirSpeed * (bInWater ? WaterAirControlScale : 1.f);
            Velocity.X = StepToward(static_cast<float>(Velocity.X), Target, H * AirAccel);
        }
    }

    Position += Velocity * H;

    TArray<FArenaContact> Contacts;
    CollideWithArenas(Position, Contacts);

    FVector2D NormalSum(0.0, 0.0);
    bool bFoundGround = false;
    double BestNormalZ = -1.0;
    AWheelArena* GroundCandidate = nullptr;
    for (const FArenaContact& Contact : Contacts)
    {
        AWheelArena* Arena = Contact.Arena;
        const FVector2D Normal = Contact.Normal;
        const FVector2D Surface = SurfaceVelocity(Arena, ArenaCenter(Arena), Contact.Point);
        const float Approach = static_cast<float>((Velocity - Surface) | Normal);
        if (Approach < 0.f)
        {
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
                Squash = FMath::Max(
                    Squash, FMath::Clamp(ImpactSquashPerSpeed * Impact, ImpactSquashMin, ImpactSquashMax));
                if (Impact > HardImpactSpeed && CurrentArena)
                {
                    CurrentArena->Shake = FMath::Max(CurrentArena->Shake, Impact / ImpactShakeDivisor);
                }
            }
        }

        // Walkable whether approaching or not; the most upright contact names the ground wheel.
        if (Normal.Y >= WalkableNormalZ)
        {
            NormalSum += Normal;
            bFoundGround = true;
            if (Normal.Y > BestNormalZ)
            {
                BestNormalZ = Normal.Y;
                GroundCandidate = Arena;
            }
        }
    }

    // A rising jump never lands. Without ground, the last normal and wheel stay for a coyote jump.
    bGrounded = bFoundGround && !bJumpCutArmed;
    if (bFoundGround)
    {
        GroundNormal = NormalSum.GetSafeNormal(1e-8);
        GroundArena = GroundCandidate;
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
        if (FVector2D::Distance(ArenaCenter(Arena), InOutPosition) < Reach)
        {
            Arena->CollideCircle(InOutPosition, BodyRadius, Contacts);
        }
    }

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
