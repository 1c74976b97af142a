// The wheel's spin, door seek, drive, damping, shake and impulses, run through real engine frames.
#include "Camera/CameraComponent.h"
#include "CaseNames.h"
#include "HAL/PlatformRand.h"
#include "WheelTestSupport.h"

namespace
{
constexpr float Step = FGameTestWorld::DefaultStep;
constexpr float DegPerRad = 57.29578f;

class WheelSpin : public ::testing::Test
{
protected:
    FGameTestWorld Game;
    AWheelArena* Wheel = Game.Spawn<AWheelArena>(WheelCentre);

    // Point and impulse in the play plane, relative to the wheel's centre.
    void Push(double Px, double Pz, double Ix, double Iz)
    {
        Wheel->ApplyImpulse(FVector2D(WheelCentre.X + Px, WheelCentre.Z + Pz), FVector2D(Ix, Iz));
    }
    // Starts a seek whose target is the wheel's built orientation (Angle 0).
    void SeekHome() { Wheel->SetDoorAngle(Wheel->DoorCenterDegrees, false); }
};

struct FImpulseCase
{
    const char* Name;
    double Px, Pz, Ix, Iz;
    float StartSpin;
    float ExpectedSpin;
};

void PrintTo(const FImpulseCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// Impulse 2400 at lever 800 on the default wheel (inertia 3 x 800 x 800) gives exactly 1 rad/s.
const FImpulseCase ImpulseCases[] = {
    {"UpwardRightOfCentreTurnsCounterClockwise", 800, 0, 0, 2400, 0.f, 1.f},
    {"LeftwardAboveCentreTurnsCounterClockwise", 0, 800, -2400, 0, 0.f, 1.f},
    {"DownwardRightOfCentreTurnsClockwise", 800, 0, 0, -2400, 0.f, -1.f},
    {"ImpulseThroughTheCentreDoesNothing", 400, 0, 2400, 0, 0.5f, 0.5f},
    {"ClampedToMaxSpeed", 800, 0, 0, 2400, 3.f, 3.5f},
    {"ClampedToMinusMaxSpeed", -800, 0, 0, 1e9, 0.f, -3.5f},
};

class WheelImpulse : public WheelSpin, public ::testing::WithParamInterface<FImpulseCase>
{
};

TEST_P(WheelImpulse, ChangesSpinByTorqueOverInertia)
{
    const FImpulseCase& Case = GetParam();
    Wheel->AngularVelocity = Case.StartSpin;
    Push(Case.Px, Case.Pz, Case.Ix, Case.Iz);
    EXPECT_NEAR(Wheel->AngularVelocity, Case.ExpectedSpin, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelImpulse, ::testing::ValuesIn(ImpulseCases), FCaseName());

TEST_F(WheelSpin, ImpulsesAreIgnoredWhileSeekingOrLocked)
{
    Wheel->AngularVelocity = 0.25f;
    SeekHome();
    Wheel->Angle = 1.f;
    Push(800, 0, 0, 2400);
    EXPECT_FLOAT_EQ(Wheel->AngularVelocity, 0.25f);

    Wheel->SetDoorAngle(0.f, true);
    Push(800, 0, 0, 2400);
    EXPECT_FLOAT_EQ(Wheel->AngularVelocity, 0.f);
}

// A wheel tuned with no (or negative) inertia has no defined response: its spin must stay as it was,
// finite, instead of turning into infinity or NaN.
TEST_F(WheelSpin, ImpulseOnAWheelWithoutInertiaLeavesTheSpinAlone)
{
    const std::pair<float, float> Tunings[] = {{0.f, 3.f}, {800.f, 0.f}, {800.f, -3.f}};
    for (const auto& [Radius, Inertia] : Tunings)
    {
        Wheel->Radius = Radius;
        Wheel->InertiaFactor = Inertia;
        Wheel->AngularVelocity = 0.5f;
        Push(800, 0, 0, 2400);
        Push(0, 0, 0, 0);
        EXPECT_EQ(Wheel->AngularVelocity, 0.5f) << "Radius " << Radius << " InertiaFactor " << Inertia;
    }
    Game.Tick();
    EXPECT_TRUE(std::isfinite(Wheel->Angle));
}

TEST_F(WheelSpin, SeekTurnsAtOnePointFiveWhateverTheMaxSpeed)
{
    for (const float MaxSpeed : {3.5f, 1.f})
    {
        Wheel->MaxAngularSpeed = MaxSpeed;
        Wheel->Angle = -1.f;
        SeekHome();
        Game.Tick();
        EXPECT_FLOAT_EQ(Wheel->AngularVelocity, 1.5f) << "MaxAngularSpeed " << MaxSpeed;
        EXPECT_NEAR(Wheel->Angle, -1.f + 1.5f * Step, 1e-6f);
        EXPECT_TRUE(Wheel->bSeekingDoor);
    }
}

TEST_F(WheelSpin, SeekTakesTheShorterWayThroughPi)
{
    Wheel->Angle = 3.f;
    Wheel->SetDoorAngle(Wheel->DoorCenterDegrees - 3.f * DegPerRad, false);
    ASSERT_NEAR(Wheel->DoorTargetAngle, -3.f, 1e-5f);
    Game.Tick();
    EXPECT_NEAR(Wheel->AngularVelocity, 2.5f * (6.2831855f - 6.f), 1e-4f);

    Game.Tick(120);
    EXPECT_TRUE(Wheel->bLocked);
    EXPECT_FLOAT_EQ(Wheel->Angle, Wheel->DoorTargetAngle);
}

struct FArrivalCase
{
    const char* Name;
    float Remaining;
    bool bArrives;
};

void PrintTo(const FArrivalCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class WheelSeekArrival : public WheelSpin, public ::testing::WithParamInterface<FArrivalCase>
{
};

TEST_P(WheelSeekArrival, LocksOpensAndShakesOnlyWithinTolerance)
{
    const FArrivalCase& Case = GetParam();
    Wheel->Angle = -Case.Remaining;
    SeekHome();
    Game.Tick();
    EXPECT_EQ(Wheel->bLocked, Case.bArrives);
    EXPECT_EQ(Wheel->bDoorOpen, Case.bArrives);
    EXPECT_EQ(Wheel->bSeekingDoor, !Case.bArrives);
    if (Case.bArrives)
    {
        EXPECT_EQ(Wheel->Angle, 0.f);
        EXPECT_EQ(Wheel->AngularVelocity, 0.f);
        // Raised to 8 on arrival, then decayed once in the same frame.
        EXPECT_NEAR(Wheel->Shake, 8.f * std::exp(-9.f * Step), 1e-4f);
    }
    else
    {
        EXPECT_NEAR(Wheel->AngularVelocity, 2.5f * Case.Remaining, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelSeekArrival,
                         ::testing::Values(FArrivalCase{"at the target", 0.f, true},
                                           FArrivalCase{"just short, inside the tolerance", 0.0039f, true},
                                           FArrivalCase{"just past, inside the tolerance", -0.0039f, true},
                                           FArrivalCase{"just short, outside the tolerance", 0.0041f, false},
                                           FArrivalCase{"just past, outside the tolerance", -0.0041f, false}),
                         FCaseName());

TEST_F(WheelSpin, ArrivalKeepsALargerShake)
{
    Wheel->Shake = 20.f;
    SeekHome();
    Game.Tick();
    EXPECT_NEAR(Wheel->Shake, 20.f * std::exp(-9.f * Step), 1e-4f);
}

// A hitch of a whole second must not swing the wheel past its door and back.
TEST_F(WheelSpin, LongFramesDoNotOvershootTheDoor)
{
    Wheel->Angle = -0.5f;
    SeekHome();
    Game.Tick(1, 1.f);
    EXPECT_NEAR(Wheel->Angle, 0.f, 1e-6f);
    Game.Tick(1, 1.f);
    EXPECT_TRUE(Wheel->bLocked);
    EXPECT_EQ(Wheel->Angle, 0.f);
}

TEST_F(WheelSpin, LockedWheelHoldsStillAgainstKicksAndDrive)
{
    Wheel->SetDoorAngle(0.f, true);
    const float Held = Wheel->Angle;
    Wheel->AngularVelocity = 3.f;
    Wheel->bDriven = true;
    Wheel->DrivenTargetSpeed = 2.f;
    Game.Tick(10);
    EXPECT_EQ(Wheel->Angle, Held);
    EXPECT_EQ(Wheel->AngularVelocity, 0.f);
}

TEST_F(WheelSpin, DriveSettlesAtTheTargetWithinMaxSpeed)
{
    const std::pair<float, float> Drives[] = {{5.f, 3.5f}, {-5.f, -3.5f}, {2.f, 2.f}};
    for (const auto& [Target, Settled] : Drives)
    {
        Wheel->AngularVelocity = 0.f;
        Wheel->bDriven = true;
        Wheel->DrivenTargetSpeed = Target;
        Game.Tick();
        EXPECT_NEAR(Wheel->AngularVelocity, Target * 2.5f * Step, 1e-5f) << "first frame eases by 2.5/s";
        Game.Tick(600);
        EXPECT_EQ(Wheel->AngularVelocity, Settled) << "target " << Target;
    }
}

TEST_F(WheelSpin, FreeSpinDampsByExpOfMinusRatePerSecond)
{
    Wheel->AngularVelocity = 3.5f;
    Game.Tick(60);
    EXPECT_NEAR(Wheel->AngularVelocity, 3.5f * std::exp(-0.6f), 1e-4f);
}

TEST_F(WheelSpin, ShakeOfEightSnapsToZeroAfterAboutPointThreeOneSeconds)
{
    Wheel->Shake = 8.f;
    Game.Tick(18);
    EXPECT_GT(Wheel->Shake, 0.5f);
    Game.Tick();
    EXPECT_EQ(Wheel->Shake, 0.f);
}

// The camera jitters by two draws of the C library's generator every frame: the first offsets Z,
// the second X, each in [-1, 1] times the shake left after this frame's decay.
TEST_F(WheelSpin, CameraJitterDrawsZThenXFromTheGenerator)
{
    UCameraComponent* Camera = ComponentNamed<UCameraComponent>(Wheel, TEXT("Camera"));
    ASSERT_NE(Camera, nullptr);
    Game.Tick();
    EXPECT_EQ(Camera->GetRelativeLocation(), FVector(0.0, 2300.0, 0.0)) << "no shake, no jitter";

    Wheel->Shake = 100.f;
    uint32 State = FPlatformRand::GetState();
    auto Draw = [&State]
    {
        State = State * 214013u + 2531011u;
        return float(int32((State >> 16) & 0x7fff) * 2) / 32767.f - 1.f;
    };
    const float JitterZ = Draw();
    const float JitterX = Draw();
    Game.Tick();
    const FVector Location = Camera->GetRelativeLocation();
    EXPECT_NEAR(Location.X, JitterX * Wheel->Shake, 1e-3);
    EXPECT_EQ(Location.Y, 2300.0);
    EXPECT_NEAR(Location.Z, JitterZ * Wheel->Shake, 1e-3);
    EXPECT_EQ(FPlatformRand::GetState(), State) << "exactly two draws a frame";
}

TEST_F(WheelSpin, InstantDoorFacesTheRequestedWorldAngle)
{
    Wheel->SetDoorAngle(0.f, true);
    EXPECT_NEAR(Wheel->Angle, 60.f / DegPerRad, 1e-6f);
    // The door segments' middle, seen from the centre, now lies on world angle 0 (the segments are
    // discrete, so their middle sits about a degree below the gap's middle).
    FVector Sum = FVector::ZeroVector;
    for (UStaticMeshComponent* Segment : DoorSegmentsOf(Wheel))
    {
        Sum += Segment->GetComponentLocation() - WheelCentre;
    }
    EXPECT_NEAR(std::atan2(Sum.Z, Sum.X) * DegPerRad, 0.0, 1.5);
}

TEST_F(WheelSpin, DoorSegmentsVanishWhenOpenAndRegrowAfterTheClear)
{
    const TArray<TObjectPtr<UStaticMeshComponent>>& Segments = DoorSegmentsOf(Wheel);
    ASSERT_EQ(Segments.Num(), 8);
    const FVector Built = Segments[0]->GetRelativeScale3D();

    Wheel->SetDoorAngle(0.f, true);
    Game.Tick();
    for (UStaticMeshComponent* Segment : Segments)
    {
        EXPECT_FALSE(Segment->IsVisible());
        EXPECT_NEAR(Segment->GetRelativeScale3D().X, 0.01 * Built.X, 1e-6);
        EXPECT_EQ(Segment->GetRelativeScale3D().Z, Built.Z);
    }

    // The stage rules close the door: the blend falls by 2 per second.
    Wheel->bDoorOpen = false;
    Wheel->bLocked = false;
    Game.Tick();
    EXPECT_TRUE(Segments[0]->IsVisible());
    EXPECT_LT(Segments[0]->GetRelativeScale3D().X, Built.X);
    Game.Tick(29);
    EXPECT_NEAR(Segments[0]->GetRelativeScale3D().X, Built.X, 1e-6);
    EXPECT_NEAR(Wheel->DoorOpenBlend, 0.f, 1e-6f);
}
} // namespace
