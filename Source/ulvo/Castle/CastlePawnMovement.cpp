#include "Castle/CastleLevel.h"
#include "Castle/CastleMotion.h"
#include "Castle/CastlePawn.h"
#include "Castle/CastleProp.h"
#include "Engine/World.h"

using CastleMotion::MoveToward;

namespace
{
// Off a wall: a jump throws the wheel away from it, a push leaves it gently.
constexpr float WallJumpCooldown = 0.35f;
constexpr double WallJumpSpeed = 1000.0;
constexpr double WallJumpClimbShare = 0.6;
constexpr double WallJumpMinRise = 600.0;
constexpr float WallLeaveCooldown = 0.3f;
constexpr double WallPushSpeed = 400.0;
constexpr double WallPushClimbShare = 0.5;
// An axis pointing this much away from the wall pushes off it.
constexpr float WallPushAxis = 0.5f;
// On the wall: pressed lightly into it while climbing; falling away once too slow; a hop over the top
// once it has not been touched for WallTopTime.
constexpr double WallPress = 90.0;
constexpr double WallFallAway = 150.0;
constexpr float WallTopTime = 0.05f;
constexpr double WallTopHop = 650.0;
constexpr double WallTopMinRise = 500.0;
// A wall ride starts only on a face steeper than this and climbs at a share of the entry speed.
constexpr double WallMaxNormalZ = 0.5;
constexpr float WallEntryKeep = 0.95f;
// Contact normals this close to the ridden wall's count as touching it.
constexpr double SameWallDot = 0.9;
// A jump leaves with at least this share of its speed upward.
constexpr double JumpMinRiseShare = 0.75;
constexpr float JumpSquash = -0.35f;
// Only a rider fast enough rams the gate, and it says so.
constexpr int32 RammableBarrier = 2;
// A landing faster than this squashes the body, by the speed over LandingSquashSpeed within bounds.
constexpr double HardLandingSpeed = 700.0;
constexpr float LandingSquashSpeed = 3000.f;
constexpr float MinLandingSquash = 0.1f;
constexpr float MaxLandingSquash = 0.4f;
// In the air the wheel steers up to this share of its top speed.
constexpr float RidingAirShare = 0.7f;
constexpr float MountSquash = 0.25f;
constexpr float DismountSquash = -0.2f;
// What a dropped wheel leaves the rider with: a capped speed, a small hop and a stretch.
constexpr double DropKeepSpeed = 500.0;
constexpr double DropHopSpeed = 550.0;
constexpr double DropMaxLower = 40.0;
constexpr float DropSquash = -0.3f;
// The wheel left behind.
constexpr double DebrisSpeedShare = 0.8;
constexpr double DebrisMaxSpeed = 1800.0;
constexpr double DebrisHopSpeed = 700.0;
constexpr float DebrisSpin = 9.f;
} // namespace

void ACastlePawn::ApplyControl(float DeltaSeconds, FCastleInput& Input)
{
    if (Input.bWheelPressed && bDevControls && !bWallRiding)
    {
        SetRiding(!bRiding);
    }
    if (Input.Axis != 0.f)
    {
        Facing = FMath::Sign(Input.Axis);
    }
    if (bWallRiding)
    {
        LeaveWall(Input);
    }
    CastleCoyoteTimer = bGrounded ? CoyoteTime : FMath::Max(CastleCoyoteTimer - DeltaSeconds, 0.f);
    CastleJumpBufferTimer =
        Input.bJumpPressed ? JumpBufferTime : FMath::Max(CastleJumpBufferTimer - DeltaSeconds, 0.f);
    if (CastleCoyoteTimer > 0.f && CastleJumpBufferTimer > 0.f && !bWallRiding)
    {
        Jump();
    }
    if (bCastleJumpCutArmed && !Input.bJumpHeld && CastleVel.Y > 0.0)
    {
        CastleVel.Y *= JumpCutMultiplier;
        bCastleJumpCutArmed = false;
    }
    if (CastleVel.Y <= 0.0)
    {
        bCastleJumpCutArmed = false;
    }
}

void ACastlePawn::LeaveWall(FCastleInput& Input)
{
    if (Input.bJumpPressed)
    {
        WallCooldown = WallJumpCooldown;
        CastleVel.Y =
            FMath::Max(WallJumpClimbShare * WallSpeed, WallJumpMinRise) + WallJumpSpeed * WallNormal.Y;
        CastleVel.X = WallJumpSpeed * WallNormal.X;
        bWallRiding = false;
        // The press is spent on the wall jump.
        Input.bJumpPressed = false;
    }
    else if (Input.Axis * WallNormal.X > WallPushAxis)
    {
        WallCooldown = WallLeaveCooldown;
        CastleVel.Y = WallPushClimbShare * WallSpeed;
        CastleVel.X = WallPushSpeed * WallNormal.X;
        bWallRiding = false;
    }
}

void ACastlePawn::Jump()
{
    const double Speed = bRiding ? WheelJump : JumpSpeed;
    // Along the ground's normal, so a slope sends the jump sideways.
    CastleVel += Speed * GroundNormal;
    CastleVel.Y = FMath::Max(CastleVel.Y, JumpMinRiseShare * Speed);
    bGrounded = false;
    bCastleJumpCutArmed = true;
    CastleCoyoteTimer = 0.f;
    CastleJumpBufferTimer = 0.f;
    Squash = JumpSquash;
}

void ACastlePawn::StepMovement(float Dt, float Axis)
{
    const float Radius = CurrentRadius();
    if (bWallRiding)
    {
        RideWall(Dt);
    }
    else
    {
        if (bGrounded)
        {
            SteerOnGround(Dt, Axis);
        }
        else if (Axis != 0.f)
        {
            SteerInAir(Dt, Axis);
        }
        CastleVel.Y -= Gravity * Dt;
    }
    CastlePos += static_cast<double>(Dt) * CastleVel;
    Contacts.Reset();
    Level->CollideCircle(CastlePos, Radius, Contacts);
    bGrounded = false;
    double BestGroundZ = WalkableNormalZ;
    bool bTouchingWall = false;
    for (const FCastleContact& Contact : Contacts)
    {
        AnswerContact(Contact, BestGroundZ, bTouchingWall);
    }
    if (bWallRiding)
    {
        FollowWall(Dt, bTouchingWall);
    }
}

void ACastlePawn::RideWall(float Dt)
{
    WallSpeed -= WallDecay * Dt;
    CastleVel = FVector2D(-WallPress * WallNormal.X, WallSpeed);
    if (WallSpeed < WallMinSpeed)
    {
        bWallRiding = false;
        WallCooldown = WallLeaveCooldown;
        CastleVel = FVector2D(WallFallAway * WallNormal.X, WallSpeed);
    }
}

void ACastlePawn::SteerOnGround(float Dt, float Axis)
{
    const FVector2D& Normal = GroundNormal;
    const FVector2D Tangent(Normal.Y, -Normal.X);
    const float Speed = static_cast<float>(CastleVel.X * Normal.Y - CastleVel.Y * Normal.X);
    float NewSpeed = Speed;
    if (!bRiding)
    {
        const bool bOverRunSpeed = FMath::Abs(Speed) > RunSpeed && Speed * Axis >= 0.f;
        const float Rate = (Axis == 0.f || bOverRunSpeed) ? GroundFriction : GroundAccel;
        NewSpeed = MoveToward(Speed, RunSpeed * Axis, Rate * Dt);
    }
    else if (Axis == 0.f)
    {
        NewSpeed = MoveToward(Speed, 0.f, WheelFriction * Dt);
    }
    else if (Speed * Axis < 0.f)
    {
        NewSpeed = MoveToward(Speed, WheelMaxSpeed * Axis, WheelBrake * Dt);
    }
    else if (FMath::Abs(Speed) < WheelMaxSpeed)
    {
        // Never faster than the top speed by accelerating, and never slowed down to it either.
        NewSpeed = FMath::Clamp(Speed + Axis * WheelAccel * Dt, -WheelMaxSpeed, WheelMaxSpeed);
    }
    CastleVel += static_cast<double>(NewSpeed - Speed) * Tangent;
}

void ACastlePawn::SteerInAir(float Dt, float Axis)
{
    const float Limit = bRiding ? RidingAirShare * WheelMaxSpeed : AirSpeed;
    // Faster than the limit the input's way is kept; without input nothing changes.
    if (CastleVel.X * Axis >= 0.0 && FMath::Abs(CastleVel.X) >= Limit)
    {
        return;
    }
    CastleVel.X =
        MoveToward(CastleVel.X, static_cast<double>(Limit * Axis), static_cast<double>(AirAccel * Dt));
}

bool ACastlePawn::AnswerContact(const FCastleContact& Contact, double& BestGroundZ, bool& bTouchingWall)
{
    const FVector2D Normal(Contact.NormalX, Contact.NormalZ);
    const FVector2D Velocity = CastleVel;
    if (Contact.BarrierId == RammableBarrier && bRiding && FMath::Abs(Velocity.X) >= Level->GateSmashSpeed)
    {
        // Through the gate at full speed: from the next collision on it is gone.
        Level->OpenBarrier(RammableBarrier);
        SetStoryText(TEXT("The door is only a door. Behind it, everything is a matter of when."), 7.f);
        return false;
    }
    if (bWallRiding)
    {
        if (Contact.bRideable && FVector2D::DotProduct(Normal, WallNormal) > SameWallDot)
        {
            bTouchingWall = true;
        }
    }
    else if (bRiding && Contact.bRideable && FMath::Abs(Normal.Y) < WallMaxNormalZ && WallCooldown <= 0.f &&
             FMath::Abs(Velocity.X) >= WallEntrySpeed && Velocity.X * Normal.X < 0.0)
    {
        bWallRiding = true;
        WallNormal = Normal;
        WallLostTime = 0.f;
        WallSpeed = WallEntryKeep * static_cast<float>(FMath::Max(Velocity.Y, FMath::Abs(Velocity.X)));
        bTouchingWall = true;
    }
    const double IntoSurface = Velocity.Y * Normal.Y + Velocity.X * Normal.X;
    if (IntoSurface < 0.0)
    {
        if (Normal.Y >= WalkableNormalZ && IntoSurface < -HardLandingSpeed)
        {
            const float Landing = FMath::Clamp(static_cast<float>(-IntoSurface) / LandingSquashSpeed,
                                               MinLandingSquash, MaxLandingSquash);
            Squash = FMath::Max(Squash, Landing);
        }
        // The motion into the surface goes; no bounce, no friction. A wall ride keeps its own.
        if (!bWallRiding)
        {
            CastleVel = Velocity - IntoSurface * Normal;
        }
    }
    if (Normal.Y >= BestGroundZ)
    {
        // The flattest ground wins; of equally flat the last.
        bGrounded = true;
        GroundNormal = Normal;
        BestGroundZ = Normal.Y;
    }
    return true;
}

void ACastlePawn::FollowWall(float Dt, bool bTouchingWall)
{
    if (bTouchingWall)
    {
        WallLostTime = 0.f;
        return;
    }
    WallLostTime += Dt;
    if (WallLostTime > WallTopTime)
    {
        // Climbed past the top: a hop over the edge onto it.
        bWallRiding = false;
        WallCooldown = WallLeaveCooldown;
        CastleVel =
            FVector2D(-WallTopHop * WallNormal.X, FMath::Max(static_cast<double>(WallSpeed), WallTopMinRise));
    }
}

void ACastlePawn::SetRiding(bool bRide)
{
    if (bRide == bRiding)
    {
        return;
    }
    bRiding = bRide;
    if (bRide)
    {
        // The centre rises so that the wheel's bottom stays where the feet were.
        Squash = MountSquash;
        CastlePos.Y += WheelRadius - BodyRadius;
    }
    else
    {
        // The centre is not lowered: the pawn drops the difference.
        Squash = DismountSquash;
        bWallRiding = false;
    }
}

void ACastlePawn::DropWheel()
{
    if (!bRiding)
    {
        return;
    }
    SpawnWheelDebris();
    bWallRiding = false;
    bRiding = false;
    const double Sign = CastleVel.X >= 0.0 ? 1.0 : -1.0;
    CastleVel.X = Sign * FMath::Min(FMath::Abs(CastleVel.X), DropKeepSpeed);
    CastlePos.Y -= FMath::Min(static_cast<double>(WheelRadius - BodyRadius), DropMaxLower);
    CastleVel.Y = DropHopSpeed;
    Squash = DropSquash;
}

void ACastlePawn::SpawnWheelDebris()
{
    UWorld* World = GetWorld();
    ACastleWheelDebris* Debris = World ? World->SpawnActor<ACastleWheelDebris>(
                                             ACastleWheelDebris::StaticClass(),
                                             FVector(CastlePos.X, 0.0, CastlePos.Y), FRotator::ZeroRotator)
                                       : nullptr;
    if (!Debris)
    {
        return;
    }
    // It flies on with most of the ride's speed, hops up and tumbles the way it was rolling.
    Debris->Pos = CastlePos;
    Debris->Vel = FVector2D(FMath::Clamp(DebrisSpeedShare * CastleVel.X, -DebrisMaxSpeed, DebrisMaxSpeed),
                            DebrisHopSpeed);
    Debris->Spin = Debris->Vel.X >= 0.0 ? DebrisSpin : -DebrisSpin;
    Debris->MakeWheel(WheelRadius);
    Debris->SetActorLocation(FVector(Debris->Pos.X, 0.0, Debris->Pos.Y));
}
