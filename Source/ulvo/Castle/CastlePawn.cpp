#include "Castle/CastlePawn.h"

#include "Castle/CastleLevel.h"

ACastlePawn::ACastlePawn()
{
    WheelRadius = 84.f;
    WheelMaxSpeed = 2600.f;
    WheelAccel = 2000.f;
    WheelFriction = 450.f;
    WheelBrake = 3500.f;
    WheelJump = 1250.f;
    WallEntrySpeed = 1300.f;
    WallDecay = 380.f;
    WallMinSpeed = 350.f;
    HitsToBlackout = 3;
    InvulnSeconds = 1.f;
    RecoverSeconds = 8.f;
    Level = nullptr;
    WheelRoot = nullptr;
    // The castle is filmed from further away than the trip room.
    CameraDistance = 1500.f;
}

void ACastlePawn::BeginPlay()
{
    ATripTestPawn::BeginPlay();
}

void ACastlePawn::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    APawn::EndPlay(EndPlayReason);
}

void ACastlePawn::Tick(float DeltaSeconds)
{
    AActor::Tick(DeltaSeconds);
}
