// The hero's wheel as the castle's props hand it out and take it back: the pickup that mounts it, the
// zone that takes it away and the dropped wheel that tumbles off, with the shapes they are made of.
#include "CaseNames.h"
#include "CastlePropStage.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"

#include <cmath>
#include <ostream>

namespace
{
// The pickup's reach: the hero's body radius 45 and the wheel's 84.
constexpr double Reach = 129.0;
// Mounting lifts the body centre from foot height to the wheel's centre: 84 - 45.
constexpr double MountLift = 39.0;

TEST(CastleWheelVisual, IsAClosedRimOfEighteenSegmentsThreeBarsAcrossAndAHubBall)
{
    FCastlePropStage Stage(false);
    ACastleProp* Owner = Stage.AddProp<ACastleProp>(500, 200);
    ASSERT_NE(Owner, nullptr);
    USceneComponent* Root = Owner->GetRootComponent();
    UStaticMeshComponent* Hub = BuildWheelVisual(Owner, Root, 84.f);
    ASSERT_NE(Hub, nullptr);

    TArray<UStaticMeshComponent*> Shapes;
    Owner->GetComponents(Shapes);
    ASSERT_EQ(Shapes.Num(), 22);
    const FVector Center(500, 0, 200);
    for (int32 Index = 0; Index < 18; ++Index)
    {
        SCOPED_TRACE(Index);
        const UStaticMeshComponent* Segment = Shapes[Index];
        EXPECT_EQ(Segment->GetAttachParent(), Root);
        // On the circle of radius 84, 20 degrees apart counter-clockwise from the right, each lying
        // along the rim: its long axis square to the radius and in the play plane.
        const FVector Offset = Segment->GetComponentLocation() - Center;
        const double Angle = FMath::DegreesToRadians(20.0 * Index);
        ExpectNear(Offset, FVector(84 * std::cos(Angle), 0, 84 * std::sin(Angle)));
        const FVector Along = Segment->GetComponentQuat().RotateVector(FVector(1, 0, 0));
        EXPECT_NEAR(Along.Dot(Offset), 0.0, 1e-3);
        EXPECT_NEAR(Along.Y, 0.0, 1e-6);
        // 32.25 long, longer than the 29.17 between neighbouring centres, so the rim has no gaps.
        EXPECT_NEAR(100 * Segment->GetComponentScale().X, 32.25, 0.01);
    }
    for (int32 Bar = 0; Bar < 3; ++Bar)
    {
        SCOPED_TRACE(Bar);
        const UStaticMeshComponent* Spoke = Shapes[18 + Bar];
        ExpectNear(Spoke->GetComponentLocation(), Center);
        // As long as the diameter, 60 degrees counter-clockwise from the last.
        EXPECT_NEAR(100 * Spoke->GetComponentScale().X, 168.0, 1e-3);
        const FVector Along = Spoke->GetComponentQuat().RotateVector(FVector(1, 0, 0));
        const double Angle = FMath::DegreesToRadians(60.0 * Bar);
        ExpectNear(Along, FVector(std::cos(Angle), 0, std::sin(Angle)), 1e-6);
    }
    EXPECT_EQ(Shapes[21], Hub);
    ExpectNear(Hub->GetComponentLocation(), Center);
    // 96.6 across.
    ExpectNear(100 * Hub->GetComponentScale(), FVector(96.6), 1e-3);
}

// A pickup at (1000, 200) and the hero placed against it; one frame.
struct FMountCase
{
    const char* Name;
    FVector2D PawnPos;
    bool bRiding;
    bool bBlackout;
    bool bMounts;
};

void PrintTo(const FMountCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FMountCase MountCases[] = {
    {"exactly the reach away", FVector2D(1000 + Reach, 200), false, false, false},
    {"one unit inside the reach", FVector2D(1000 + Reach - 1, 200), false, false, true},
    {"one unit inside the reach below it", FVector2D(1000, 200 - Reach + 1), false, false, true},
    {"blacked out on top of it", FVector2D(1000, 200), false, true, false},
    {"already riding through it", FVector2D(1000, 200), true, false, false},
};

class CastleWheelPickupMount : public ::testing::TestWithParam<FMountCase>
{
};

TEST_P(CastleWheelPickupMount, MountsOnlyAnUnmountedHeroThatTouchesIt)
{
    const FMountCase& Case = GetParam();
    FCastlePropStage Stage;
    ACastleWheelPickup* Pickup = Stage.AddProp<ACastleWheelPickup>(1000, 200);
    ASSERT_NE(Pickup, nullptr);
    Stage.PlacePawn(Case.PawnPos.X, Case.PawnPos.Y, Case.bRiding);
    Stage.Pawn->bBlackout = Case.bBlackout;
    Stage.Pawn->CastleVel = FVector2D(300, -50);
    Stage.Run();

    ACastlePawn* Pawn = Stage.Pawn;
    EXPECT_EQ(Pickup->bTaken, Case.bMounts);
    EXPECT_EQ(Pickup->IsHidden(), Case.bMounts);
    EXPECT_EQ(Pickup->GetGlow()->IsVisible(), !Case.bMounts);
    EXPECT_EQ(Pawn->bRiding, Case.bRiding || Case.bMounts);
    EXPECT_EQ(Pawn->CastlePos.Y, Case.PawnPos.Y + (Case.bMounts ? MountLift : 0.0));
    EXPECT_EQ(Pawn->CastlePos.X, Case.PawnPos.X);
    EXPECT_FLOAT_EQ(Pawn->Squash, Case.bMounts ? 0.25f : 0.f);
    // The pickup never touches the speed.
    EXPECT_EQ(Pawn->CastleVel, FVector2D(300, -50));
}

INSTANTIATE_TEST_SUITE_P(Touches, CastleWheelPickupMount, ::testing::ValuesIn(MountCases), FCaseName());

TEST(CastleWheelPickup, GlowsTurnsAndBobsWithoutAHeroAndStandsStillOnceTaken)
{
    FCastlePropStage Stage(false);
    ACastleWheelPickup* Pickup = Stage.AddProp<ACastleWheelPickup>(1000, 200);
    ASSERT_NE(Pickup, nullptr);
    // The first rim segment of the wheel, 84 to the right of the hub at rest.
    const USceneComponent* Segment = FindComponent(Pickup, TEXT("Shape"));
    ASSERT_NE(Segment, nullptr);
    EXPECT_EQ(Segment->GetAttachParent(), FindComponent(Pickup, TEXT("WheelRoot")));

    // 0.625 s: light 1300 + 500 sin(1.5625), turned 0.5 rad clockwise, raised 8 sin(1.0625).
    Stage.Run(40);
    EXPECT_FLOAT_EQ(Pickup->AnimTime, 0.625f);
    EXPECT_NEAR(Pickup->GetGlow()->Intensity, 1799.983, 1e-2);
    ExpectNear(Segment->GetComponentLocation(), FVector(1000 + 73.71694, 0, 200 - 40.27175 + 6.98860));
    EXPECT_TRUE(Pickup->GetGlow()->IsVisible());
    EXPECT_FALSE(Pickup->IsHidden());
}

TEST(CastleWheelPickup, ATakenPickupIsIdleUntilOfferedAgain)
{
    FCastlePropStage Stage;
    ACastleWheelPickup* Pickup = Stage.AddProp<ACastleWheelPickup>(1000, 200);
    ASSERT_NE(Pickup, nullptr);
    // Mounted in the first frame, it stops animating at once.
    Stage.PlacePawn(1000, 200);
    Stage.Run(8);
    ASSERT_TRUE(Pickup->bTaken);
    EXPECT_FLOAT_EQ(Pickup->AnimTime, FCastlePropStage::Step);
    const float Light = Pickup->GetGlow()->Intensity;

    // The hero leaves the wheel right there: the taken pickup neither mounts it again nor animates.
    Stage.PlacePawn(1000, 200);
    Stage.Run(8);
    EXPECT_FALSE(Stage.Pawn->bRiding);
    EXPECT_FLOAT_EQ(Pickup->AnimTime, FCastlePropStage::Step);
    EXPECT_FLOAT_EQ(Pickup->GetGlow()->Intensity, Light);

    // Offered again, it shows, glows and animates from where it stopped, and mounts the hero.
    Pickup->OfferAgain();
    EXPECT_FALSE(Pickup->bTaken);
    EXPECT_FALSE(Pickup->IsHidden());
    EXPECT_TRUE(Pickup->GetGlow()->IsVisible());
    Stage.Run();
    EXPECT_FLOAT_EQ(Pickup->AnimTime, 2 * FCastlePropStage::Step);
    EXPECT_TRUE(Pickup->bTaken);
    EXPECT_TRUE(Stage.Pawn->bRiding);
}

// A dismount zone at (2000, 500) of half size 150 x 300 and a hero placed in or near it; one frame.
struct FDismountCase
{
    const char* Name;
    FVector2D PawnPos;
    bool bRiding;
    bool bGrounded;
    bool bRequireGrounded;
    bool bDrops;
};

void PrintTo(const FDismountCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FDismountCase DismountCases[] = {
    {"rider on the zone's side edge", FVector2D(2150, 500), true, false, false, false},
    {"rider on the zone's top edge", FVector2D(2000, 800), true, false, false, false},
    {"rider just inside a corner", FVector2D(1851, 201), true, false, false, true},
    {"walker inside", FVector2D(2000, 500), false, true, false, false},
    {"airborne rider over a grounded-only zone", FVector2D(2000, 500), true, false, true, false},
    {"rider landed in a grounded-only zone", FVector2D(2000, 500), true, true, true, true},
};

class CastleDismountZoneTouch : public ::testing::TestWithParam<FDismountCase>
{
};

TEST_P(CastleDismountZoneTouch, TakesTheWheelFromARiderStrictlyInside)
{
    const FDismountCase& Case = GetParam();
    FCastlePropStage Stage;
    ACastleDismountZone* Zone = Stage.AddProp<ACastleDismountZone>(2000, 500);
    ASSERT_NE(Zone, nullptr);
    Zone->bRequireGrounded = Case.bRequireGrounded;
    Stage.PlacePawn(Case.PawnPos.X, Case.PawnPos.Y, Case.bRiding);
    Stage.Pawn->bGrounded = Case.bGrounded;
    Stage.Run();

    EXPECT_EQ(Stage.Pawn->bRiding, Case.bRiding && !Case.bDrops);
    // The wheel it takes is left behind where the hero rode it.
    ASSERT_EQ(Stage.Count<ACastleWheelDebris>(), Case.bDrops ? 1 : 0);
    if (Case.bDrops)
    {
        EXPECT_EQ(Stage.First<ACastleWheelDebris>()->Pos.X, Case.PawnPos.X);
    }
}

INSTANTIATE_TEST_SUITE_P(Riders, CastleDismountZoneTouch, ::testing::ValuesIn(DismountCases), FCaseName());

// The hero drops its wheel at (500, 300) at a horizontal speed; the wheel is followed for its life.
struct FDebrisCase
{
    const char* Name;
    double PawnSpeed;
    float WheelRadius;
    FVector2D Launch;
    float Spin;
};

void PrintTo(const FDebrisCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FDebrisCase DebrisCases[] = {
    {"dropped at rest", 0.0, 84.f, FVector2D(0, 700), 9.f},
    {"dropped rolling right", 1000.0, 84.f, FVector2D(800, 700), 9.f},
    {"dropped rolling left too fast", -3000.0, 84.f, FVector2D(-1800, 700), -9.f},
    {"a bigger wheel dropped rolling right too fast", 2500.0, 120.f, FVector2D(1800, 700), 9.f},
};

class CastleWheelDebrisFlight : public ::testing::TestWithParam<FDebrisCase>
{
};

TEST_P(CastleWheelDebrisFlight, HopsFallsThroughEverythingTumblingAndIsGoneAfterThreeAndAHalfSeconds)
{
    const FDebrisCase& Case = GetParam();
    FCastlePropStage Stage;
    Stage.PlacePawn(500, 300, true);
    Stage.Pawn->WheelRadius = Case.WheelRadius;
    Stage.Pawn->CastleVel = FVector2D(Case.PawnSpeed, 0);
    Stage.Pawn->DropWheel();
    ACastleWheelDebris* Debris = Stage.First<ACastleWheelDebris>();
    ASSERT_NE(Debris, nullptr);
    EXPECT_EQ(Debris->Pos, FVector2D(500, 300));
    EXPECT_EQ(Debris->Vel, Case.Launch);
    EXPECT_EQ(Debris->Spin, Case.Spin);
    ExpectNear(Debris->GetActorLocation(), FVector(500, 0, 300));
    // Its first rim segment starts to the right of its hub, a wheel radius out.
    const USceneComponent* Segment = FindComponent(Debris, TEXT("Shape"));
    ASSERT_NE(Segment, nullptr);
    ExpectNear(Segment->GetComponentLocation(), FVector(500 + Case.WheelRadius, 0, 300));

    // One second: each frame speeds the fall by 2600 / 64 and then moves by the new speed, so the
    // wheel has risen 700 and fallen 2600 x 2080 / 4096 = 1320.3125; it has turned Spin radians.
    Stage.Run(64);
    const FVector Hub(500 + Case.Launch.X, 0, 300 + 700 - 1320.3125);
    EXPECT_EQ(Debris->Vel, FVector2D(Case.Launch.X, 700 - 2600));
    ExpectNear(Debris->GetActorLocation(), Hub);
    const double Turn = Case.Spin;
    ExpectNear(Segment->GetComponentLocation(),
               Hub + Case.WheelRadius * FVector(std::cos(Turn), 0, -std::sin(Turn)), 1e-2);

    // 3.5 s is 224 frames: it is still there, and gone in the next.
    Stage.Run(160);
    EXPECT_TRUE(IsValid(Debris));
    EXPECT_FLOAT_EQ(Debris->Age, 3.5f);
    Stage.Run();
    EXPECT_FALSE(IsValid(Debris));
    EXPECT_EQ(Stage.Count<ACastleWheelDebris>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, CastleWheelDebrisFlight, ::testing::ValuesIn(DebrisCases), FCaseName());

TEST(CastleWheelDebris, OneWithoutAWheelStaysPutForEver)
{
    FCastlePropStage Stage(false);
    ACastleWheelDebris* Debris = Stage.AddProp<ACastleWheelDebris>(100, 100);
    ASSERT_NE(Debris, nullptr);
    Debris->Pos = FVector2D(100, 100);
    Debris->Vel = FVector2D(500, 500);
    Stage.Run(300);
    EXPECT_TRUE(IsValid(Debris));
    EXPECT_EQ(Debris->Age, 0.f);
    ExpectNear(Debris->GetActorLocation(), FVector(100, 0, 100));
}
} // namespace
