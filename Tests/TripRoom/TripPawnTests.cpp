// The trip-room pawn: its start, walk, jump, walls, body under the trip, sprite, camera, keys and the
// threat test. Frames are 1/64 s, so the rates below are per-frame steps of 5000/64 = 78.125 (ground
// acceleration), 3500/64 = 54.6875 (friction) and 2600/64 = 40.625 (gravity).
#include "CaseNames.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/StaticMesh.h"
#include "Hero/CrossComponent.h"
#include "TripTestStage.h"
#include "WheelTestSupport.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr double GroundStep = 78.125;
constexpr double Fall = 40.625;
constexpr float SquashRelax = 2.5f / 64.f;

class TripPawn : public ::testing::Test
{
protected:
    // The pawn after its first frame, standing on the floor where it starts.
    TripPawn()
    {
        Stage.AddPawn();
        Stage.Run();
    }

    UStaticMeshComponent* Sprite() const
    {
        return ReflectedMember<TObjectPtr<UStaticMeshComponent>>(Stage.Pawn, TEXT("Sprite"));
    }
    UMaterialInstanceDynamic* SpriteMID() const
    {
        return ReflectedMember<TObjectPtr<UMaterialInstanceDynamic>>(Stage.Pawn, TEXT("SpriteMID"));
    }

    FTripStage Stage;
};

void ExpectVectorNear(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-4)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

struct FWalkCase
{
    const char* Name;
    double StartX;
    double StartSpeed;
    std::vector<FKey> Keys;
    float Stick;
    int32 Frames;
    double ExpectedSpeed;
    double ExpectedX;
    float ExpectedFacing;
};

void PrintTo(const FWalkCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TripPawnWalk : public TripPawn, public ::testing::WithParamInterface<FWalkCase>
{
};
} // namespace

TEST_F(TripPawn, StartsOnTheFloorAtTheLeftWithItsCameraAndTripReady)
{
    ATripTestPawn* Pawn = Stage.Pawn;
    EXPECT_EQ(Pawn->RoomPos, FVector2D(-700.0, 45.0));
    EXPECT_TRUE(Pawn->bRoomGrounded);
    EXPECT_EQ(Pawn->GetActorLocation(), FVector(-700, 0, 45));
    EXPECT_EQ(Pawn->Hearts, 5);
    EXPECT_EQ(Pawn->Breath, 3.f);

    UCameraComponent* Camera = Pawn->Camera;
    EXPECT_EQ(Camera->GetName(), TEXT("Camera"));
    EXPECT_EQ(Camera->FieldOfView, 60.f);
    EXPECT_FALSE(Camera->bUsePawnControlRotation);
    EXPECT_TRUE(Camera->IsUsingAbsoluteLocation() && Camera->IsUsingAbsoluteRotation() &&
                Camera->IsUsingAbsoluteScale());
    EXPECT_EQ(Camera->GetComponentLocation(), FVector(-700, 1150, 260));
    EXPECT_TRUE(Camera->GetComponentRotation().Equals(FRotator(0, -90, 0)));
    EXPECT_EQ(Pawn->GetComponentByClass<UFractalTripComponent>(), Pawn->Trip);
    EXPECT_EQ(Pawn->Trip->GetName(), TEXT("Trip"));
    EXPECT_EQ(Pawn->Trip->GetCamera(), Camera);
    EXPECT_TRUE(Pawn->Trip->OnTripPeak.IsBoundToObject(Pawn));

    // The room has no HUD: its help goes to the engine's on-screen messages.
    ASSERT_NE(GEngine, nullptr);
    const FOnScreenMessage* Help = nullptr;
    for (const FOnScreenMessage& Message : GEngine->GetOnScreenMessages())
    {
        Help = Message.Key == 1 ? &Message : Help;
    }
    ASSERT_NE(Help, nullptr);
    EXPECT_EQ(Help->Text,
              TEXT("A/D move  |  Space jump  |  F trip on demand  |  R restart  |  walk into the boxes"));
    EXPECT_EQ(Help->Color, FColor::Cyan);
    EXPECT_GT(Help->TimeToDisplay, 590.f);
}

// The hero's body of spheres gives way to a flat sprite 252.85 wide and 170 high (H = 170), 11.1 above
// the body centre, with the cross moved to the drawn paw at (0.6098 H, 6, 0.25 H - 45).
TEST_F(TripPawn, WearsAFlatSpriteWithTheCrossAtItsPaw)
{
    ATripTestPawn* Pawn = Stage.Pawn;
    UStaticMeshComponent* Body = Sprite();
    ASSERT_NE(Body, nullptr);
    EXPECT_EQ(Body->GetAttachParent(), Pawn->VisualRoot.Get());
    EXPECT_EQ(Body->GetStaticMesh(),
              LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Plane.Plane")));
    EXPECT_TRUE(Pawn->GetInstanceComponents().Contains(Body));
    ExpectVectorNear(Body->GetRelativeScale3D(), FVector(2.52853521, 1.7, 1.0));
    ExpectVectorNear(Body->GetRelativeLocation(), FVector(0, 2, 11.1));
    EXPECT_TRUE(Body->GetRelativeRotation().Equals(FRotator(0, 0, -90)));
    ASSERT_NE(SpriteMID(), nullptr);
    EXPECT_EQ(Body->GetMaterial(0), SpriteMID());
    EXPECT_EQ(SpriteMID()->Parent,
              LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Trip/M_HamsterSprite.M_HamsterSprite")));
    ExpectVectorNear(Pawn->Cross->GetRelativeLocation(), FVector(103.669949, 6, -2.5));

    TArray<USceneComponent*> Parts;
    Pawn->VisualRoot->GetChildrenComponents(true, Parts);
    TArray<USceneComponent*> CrossParts;
    Pawn->Cross->GetChildrenComponents(true, CrossParts);
    ASSERT_FALSE(CrossParts.IsEmpty()) << "the cross's glow and light";
    int32 Hidden = 0;
    for (USceneComponent* Part : Parts)
    {
        if (Part != Body && Part != Pawn->Cross && !CrossParts.Contains(Part))
        {
            EXPECT_FALSE(Part->IsVisible()) << *Part->GetName();
            ++Hidden;
        }
    }
    EXPECT_TRUE(Body->IsVisible());
    EXPECT_TRUE(Pawn->Cross->IsVisible());
    EXPECT_EQ(Hidden, 12) << "the hero's eleven spheres and its whip";
}

// A 32-frame loop at 24 frames a second that runs while the pawn stands: 0.375 frames a tick, so after
// 3 ticks frame 1 (1.125), after 86 ticks frame 0 again (32.25) and after 170 ticks frame 31 (63.75).
TEST_F(TripPawn, ItsSpriteLoopsThroughThirtyTwoFramesAllTheTime)
{
    const struct
    {
        int32 Ticks;
        float Frame;
    } Cases[] = {{1, 0.f}, {3, 1.f}, {6, 2.f}, {86, 0.f}, {100, 5.f}, {170, 31.f}};
    int32 Ticked = 1;
    for (const auto& Case : Cases)
    {
        Stage.Run(Case.Ticks - Ticked);
        Ticked = Case.Ticks;
        EXPECT_EQ(SpriteMID()->K2_GetScalarParameterValue(FName(TEXT("Frame"))), Case.Frame) << Case.Ticks;
    }
}

TEST_P(TripPawnWalk, MovesAlongTheFloorBetweenTheWalls)
{
    const FWalkCase& Case = GetParam();
    ATripTestPawn* Pawn = Stage.Pawn;
    Stage.StandAt(Case.StartX);
    Pawn->RoomVel.X = Case.StartSpeed;
    for (const FKey& Key : Case.Keys)
    {
        Stage.Game.Press(Key);
    }
    Stage.Game.SetAxis(EKeys::Gamepad_LeftX, Case.Stick);
    Stage.Run(Case.Frames);
    EXPECT_DOUBLE_EQ(Pawn->RoomVel.X, Case.ExpectedSpeed);
    EXPECT_DOUBLE_EQ(Pawn->RoomPos.X, Case.ExpectedX);
    EXPECT_EQ(Pawn->Facing, Case.ExpectedFacing);
    EXPECT_EQ(Pawn->RoomPos.Y, 45.0);
    EXPECT_EQ(Pawn->GetActorLocation(), FVector(Case.ExpectedX, 0, 45));
}

// Up to 750 in ten steps of 78.125 (the last one short): the body covers (78.125 x 45 + 750) / 64 =
// 66.650390625. Friction takes 750 to 0 in fourteen steps of 54.6875, covering
// (750 x 13 - 54.6875 x 91) / 64 = 74.5849609375. Against a wall the centre stops at 1200 - 45.
INSTANTIATE_TEST_SUITE_P(
    Trip, TripPawnWalk,
    ::testing::Values(
        FWalkCase{"D runs up to full speed in ten frames",
                  -700,
                  0,
                  {EKeys::D},
                  0.f,
                  10,
                  750,
                  -700 + 66.650390625,
                  1.f},
        FWalkCase{"Left runs left", -700, 0, {EKeys::Left}, 0.f, 10, -750, -700 - 66.650390625, -1.f},
        FWalkCase{"no key slows to a stop", 0, 750, {}, 0.f, 14, 0, 74.5849609375, 1.f},
        FWalkCase{"both ways at once is no way", 0, 0, {EKeys::D, EKeys::A}, 0.f, 5, 0, 0, 1.f},
        FWalkCase{"the stick at half tilt runs at half speed", 0, 0, {}, 0.5f, 5, 375, 1156.25 / 64, 1.f},
        FWalkCase{"the stick inside its dead zone does nothing", 0, 0, {}, 0.19f, 5, 0, 0, 1.f},
        FWalkCase{"the right wall stops it at once", 1150, 750, {EKeys::D}, 0.f, 3, 0, 1155, 1.f},
        FWalkCase{"the left wall stops it at once", -1150, -750, {EKeys::A}, 0.f, 3, 0, -1155, -1.f}),
    FCaseName());

// A jump leaves the floor at 1150 (less one frame of gravity); letting go while it rises cuts the
// upward speed to 0.45 of itself. A jump pressed in the air does nothing.
TEST_F(TripPawn, JumpsFromTheFloorAndCutsTheJumpWhenLetGo)
{
    ATripTestPawn* Pawn = Stage.Pawn;
    Stage.Tap(EKeys::SpaceBar);
    EXPECT_FALSE(Pawn->bRoomGrounded);
    EXPECT_TRUE(Pawn->bJumpRising);
    EXPECT_DOUBLE_EQ(Pawn->RoomVel.Y, 1150 - Fall);
    EXPECT_DOUBLE_EQ(Pawn->RoomPos.Y, 45 + (1150 - Fall) / 64);
    EXPECT_FLOAT_EQ(Pawn->Squash, -0.35f + SquashRelax);

    Stage.Run();
    EXPECT_FALSE(Pawn->bJumpRising);
    EXPECT_NEAR(Pawn->RoomVel.Y, (1150 - Fall) * 0.45 - Fall, 1e-4);

    Stage.Tap(EKeys::W);
    EXPECT_NEAR(Pawn->RoomVel.Y, (1150 - Fall) * 0.45 - 2 * Fall, 1e-4) << "no jump in the air";

    // Rising at 1150 when the key is let go leaves 517.5, then a frame of gravity.
    Pawn->RoomPos.Y = 300;
    Pawn->RoomVel.Y = 1150;
    Pawn->bJumpRising = true;
    Stage.Run();
    EXPECT_NEAR(Pawn->RoomVel.Y, 517.5 - Fall, 1e-4);
}

// Held, the jump rises while 1150 - 40.625 k stays above 0: 28 frames, to (1150 x 28 - 40.625 x 406) / 64
// = 245.41015625 above the floor's rest height. The camera follows 0.3 of that.
TEST_F(TripPawn, AFullJumpRisesToItsPeakAndLandsAgain)
{
    ATripTestPawn* Pawn = Stage.Pawn;
    Stage.Game.Press(EKeys::Up);
    double Highest = 0;
    int32 Frames = 0;
    do
    {
        Stage.Run();
        Highest = FMath::Max(Highest, Pawn->RoomPos.Y - 45);
        ++Frames;
    } while (!Pawn->bRoomGrounded && Frames < 200);
    EXPECT_DOUBLE_EQ(Highest, 245.41015625);
    EXPECT_EQ(Pawn->RoomPos.Y, 45.0);
    EXPECT_EQ(Pawn->RoomVel.Y, 0.0);
    EXPECT_EQ(Frames, 56) << "28 frames up, 28 down";
}

struct FLandingCase
{
    const char* Name;
    double Speed; // downward, as it reaches the floor
    float ExpectedSquash;
};

void PrintTo(const FLandingCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TripPawnLanding : public TripPawn, public ::testing::WithParamInterface<FLandingCase>
{
};

// Faster than 650 downward the landing squashes the body by 0.0004 per unit of speed, at most 0.5;
// the same frame relaxes it by 2.5/64 already.
TEST_P(TripPawnLanding, SquashesTheBodyOnAHardLanding)
{
    const FLandingCase& Case = GetParam();
    ATripTestPawn* Pawn = Stage.Pawn;
    Pawn->RoomPos.Y = 50;
    Pawn->RoomVel.Y = Case.Speed + Fall; // one frame of gravity brings it to Speed
    Pawn->bRoomGrounded = false;
    Stage.Run();
    EXPECT_TRUE(Pawn->bRoomGrounded);
    EXPECT_EQ(Pawn->RoomPos.Y, 45.0);
    EXPECT_NEAR(Pawn->Squash, Case.ExpectedSquash, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Trip, TripPawnLanding,
                         ::testing::Values(FLandingCase{"at 1300 the squash is capped", -1300,
                                                        0.5f - SquashRelax},
                                           FLandingCase{"at 1250 exactly the cap", -1250, 0.5f - SquashRelax},
                                           FLandingCase{"at 1000", -1000, 0.4f - SquashRelax},
                                           FLandingCase{"at 700", -700, 0.28f - SquashRelax},
                                           FLandingCase{"at 600 no squash", -600, 0.f}),
                         FCaseName());

// While a trip runs the controls are frozen: the body stands, a second F is lost, and the body turns
// once around and rises 70 at full strength. Once the trip has faded the keys work again.
TEST_F(TripPawn, ATripFreezesTheControlsAndSpinsAndLiftsTheBody)
{
    ATripTestPawn* Pawn = Stage.Pawn;
    UFractalTripComponent* Trip = Stage.Trip();
    Stage.Tap(EKeys::F);
    ASSERT_EQ(Trip->Phase, Trip->RampUp);
    EXPECT_EQ(Trip->TripKind, 0);

    Stage.Game.Press(EKeys::D);
    Stage.Game.Press(EKeys::SpaceBar);
    for (int32 Frame = 0; Frame < 20; ++Frame)
    {
        const float Intensity = Trip->Intensity; // what the pawn's next frame sees
        Stage.Run();
        const double Angle = -std::numbers::pi * Intensity;
        // A turn about +Y by 2 x Angle takes X to (cos, 0, -sin) of it.
        const FVector Ahead =
            Pawn->VisualRoot->GetRelativeTransform().GetRotation().RotateVector(FVector(1, 0, 0));
        ExpectVectorNear(Ahead, FVector(std::cos(2 * Angle), 0, -std::sin(2 * Angle)), 1e-5);
        EXPECT_NEAR(Pawn->VisualRoot->GetRelativeLocation().Z, 70.0 * Intensity, 1e-4) << Frame;
    }
    EXPECT_EQ(Pawn->RoomVel, FVector2D(0.0, 0.0));
    EXPECT_EQ(Pawn->RoomPos, FVector2D(-700.0, 45.0));

    const float PhaseTime = Trip->PhaseTime;
    Stage.Game.Release(EKeys::D);
    Stage.Tap(EKeys::F);
    EXPECT_FLOAT_EQ(Trip->PhaseTime, PhaseTime + FTripStage::Step) << "the second F is lost";

    Stage.Run(200);
    ASSERT_FALSE(Trip->IsTripping());
    EXPECT_EQ(Pawn->VisualRoot->GetRelativeLocation().Z, 0.0);
    Stage.Game.Press(EKeys::D);
    Stage.Run();
    EXPECT_DOUBLE_EQ(Pawn->RoomVel.X, GroundStep);
    EXPECT_EQ(Pawn->VisualRoot->GetRelativeScale3D(), FVector(1, 1, 1));
    Stage.Game.Release(EKeys::D);
    Stage.Game.Press(EKeys::A);
    Stage.Run(3);
    EXPECT_EQ(Pawn->VisualRoot->GetRelativeScale3D().X, -1.0) << "facing left mirrors the sprite";
}

// A teleport trip's peak puts the body where the trip says, at rest, and the camera jumps with it; a
// plain trip's peak moves nothing. The camera otherwise eases after the body at 6 per second.
TEST_F(TripPawn, ThePeakOfATeleportTripMovesTheBodyAndSnapsTheCamera)
{
    ATripTestPawn* Pawn = Stage.Pawn;
    Pawn->RoomVel.X = 300;
    Pawn->OnTripPeak(0, FVector(-1000, 0, 45));
    EXPECT_EQ(Pawn->RoomPos, FVector2D(-700.0, 45.0));
    EXPECT_EQ(Pawn->RoomVel.X, 300.0);

    Pawn->OnTripPeak(1, FVector(-1000, 0, 45));
    EXPECT_EQ(Pawn->RoomPos, FVector2D(-1000.0, 45.0));
    EXPECT_EQ(Pawn->RoomVel, FVector2D(0.0, 0.0));
    EXPECT_TRUE(Pawn->bSnapCamera);
    Stage.Run();
    EXPECT_EQ(Pawn->GetActorLocation(), FVector(-1000, 0, 45));
    EXPECT_EQ(Pawn->Camera->GetComponentLocation(), FVector(-1000, 1150, 260));
    EXPECT_FALSE(Pawn->bSnapCamera);

    Stage.StandAt(0);
    Stage.Run();
    EXPECT_DOUBLE_EQ(Pawn->CameraLocation.X, -1000 + 1000 * 6.0 / 64);
    EXPECT_EQ(Pawn->Camera->GetComponentLocation(), Pawn->CameraLocation);
}

// T sends the cross a red buzz that builds over 0.85 s as a boss's wind-up would and stops after 1.2 s;
// T again restarts it.
TEST_F(TripPawn, TheThreatTestBuzzesTheCrossRedForAWhile)
{
    ATripTestPawn* Pawn = Stage.Pawn;
    Stage.Tap(EKeys::T);
    EXPECT_EQ(Pawn->ThreatTestTime, 0.f) << "the test's own step came before the key";
    Stage.Run();
    EXPECT_FLOAT_EQ(Pawn->ThreatTestTime, FTripStage::Step);
    const FCrossPulse* Threat = Pawn->Cross->Pulses.Find(FName(TEXT("Threat")));
    ASSERT_NE(Threat, nullptr);
    const float Build = FTripStage::Step / 0.85f;
    EXPECT_FLOAT_EQ(Threat->TargetAmplitude, 0.4f + 0.6f * Build);
    EXPECT_FLOAT_EQ(Threat->Rate, 5.f + 9.f * Build);
    EXPECT_EQ(Threat->Wave, ECrossWave::Buzz);
    EXPECT_EQ(Threat->Color, Pawn->Cross->ThreatColor);

    Stage.Run(60);
    Stage.Tap(EKeys::Gamepad_FaceButton_Left);
    EXPECT_EQ(Pawn->ThreatTestTime, 0.f) << "restarted";
    Stage.Run(76); // 1.1875 s
    EXPECT_FLOAT_EQ(Pawn->Cross->Pulses.Find(FName(TEXT("Threat")))->TargetAmplitude, 1.f);
    Stage.Run();
    EXPECT_EQ(Pawn->ThreatTestTime, -1.f) << "past 1.2 s";
    Stage.Run(60);
    EXPECT_EQ(Pawn->Cross->Pulses.Find(FName(TEXT("Threat"))), nullptr) << "faded out by itself";
}

TEST(TripPawnKeys, EscapeLeavesForTheMenuAndRRestarts)
{
    const struct
    {
        FKey Key;
        const TCHAR* Travel;
    } Cases[] = {{EKeys::Escape, TEXT("/Game/Maps/MainMenu")},
                 {EKeys::Gamepad_Special_Left, TEXT("/Game/Maps/MainMenu")},
                 {EKeys::R, TEXT("TestMap")}};
    for (const auto& Case : Cases)
    {
        FTripStage Stage;
        Stage.AddPawn();
        Stage.Run();
        Stage.Game.Press(Case.Key);
        Stage.Run();
        const TArray<FString>& Travel = Stage.Game.Engine()->GetTravelLog();
        ASSERT_EQ(Travel.Num(), 1) << Case.Travel;
        EXPECT_TRUE(Travel[0].Contains(Case.Travel)) << *Travel[0];
    }
}

// Not possessed by a player: no keys, and it stands.
TEST(TripPawnKeys, WithoutAPlayerItOnlyStands)
{
    FTripStage Stage;
    ATripTestPawn* Pawn = Stage.AddPawn(false);
    Stage.Game.Press(EKeys::D);
    Stage.Game.Press(EKeys::F);
    Stage.Run(10);
    EXPECT_EQ(Pawn->RoomPos, FVector2D(-700.0, 45.0));
    EXPECT_FALSE(Pawn->Trip->IsTripping());
}
