// Pushing the hero's circle out of a wheel's rim and platforms.
#include "CaseNames.h"
#include "WheelTestSupport.h"

namespace
{
constexpr float BodyRadius = 30.f;
constexpr double Tolerance = 1e-3;

struct FExpectedContact
{
    double Nx, Nz;
    double Px, Pz;
};

struct FCollisionCase
{
    const char* Name;
    // Circle centre relative to the wheel centre, before and after.
    double X, Z;
    double EndX, EndZ;
    std::vector<FExpectedContact> Contacts;
};

void PrintTo(const FCollisionCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

void ExpectCollision(AWheelArena* Wheel, const FCollisionCase& Case)
{
    const FVector2D C(WheelCentre.X, WheelCentre.Z);
    FVector2D Pos = C + FVector2D(Case.X, Case.Z);
    TArray<FArenaContact> Contacts;
    Wheel->CollideCircle(Pos, BodyRadius, Contacts);

    EXPECT_NEAR(Pos.X - C.X, Case.EndX, Tolerance);
    EXPECT_NEAR(Pos.Y - C.Y, Case.EndZ, Tolerance);
    ASSERT_EQ(Contacts.Num(), int32(Case.Contacts.size()));
    for (int32 Index = 0; Index < Contacts.Num(); ++Index)
    {
        const FArenaContact& Got = Contacts[Index];
        const FExpectedContact& Want = Case.Contacts[Index];
        SCOPED_TRACE(::testing::Message() << "contact " << Index);
        EXPECT_NEAR(Got.Normal.X, Want.Nx, Tolerance);
        EXPECT_NEAR(Got.Normal.Y, Want.Nz, Tolerance);
        EXPECT_NEAR(Got.Point.X - C.X, Want.Px, Tolerance);
        EXPECT_NEAR(Got.Point.Y - C.Y, Want.Pz, Tolerance);
        EXPECT_EQ(Got.Arena, Wheel);
    }
}

class WheelCollision : public ::testing::Test
{
protected:
    FGameTestWorld Game;
};

// The default wheel (Radius 800, RimThickness 50) with its door closed.
class WheelRimCollision : public WheelCollision, public ::testing::WithParamInterface<FCollisionCase>
{
};

TEST_P(WheelRimCollision, PushesTheCircleOffTheNearerSideOfTheRim)
{
    ExpectCollision(Game.Spawn<AWheelArena>(WheelCentre), GetParam());
}

const FCollisionCase RimCases[] = {
    {"InnerHalfPushedInside", 0, -780, 0, -770, {{0, 1, 0, -800}}},
    {"ClearInside", 0, -760, 0, -760, {}},
    {"OuterHalfPushedOutside", 0, -838, 0, -880, {{0, -1, 0, -850}}},
    {"ClearOutside", 0, -880, 0, -880, {}},
    {"AtTheCentreTouchesNothing", 0, 0, 0, 0, {}},
    {"SidewaysInnerHalf", 790, 0, 770, 0, {{-1, 0, 800, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WheelRimCollision, ::testing::ValuesIn(RimCases), FCaseName());

// A circle centred in the open door gap passes the rim however deep it overlaps it; the gap turns with
// the wheel.
TEST_F(WheelCollision, OpenDoorGapLetsTheCentrePass)
{
    AWheelArena* Wheel = Game.Spawn<AWheelArena>(WheelCentre);
    const auto At = [](float Degrees, double Distance)
    {
        const double A = Degrees / 57.29578;
        return FCollisionCase{"",
                              std::cos(A) * Distance,
                              std::sin(A) * Distance,
                              std::cos(A) * Distance,
                              std::sin(A) * Distance,
                              {}};
    };
    FCollisionCase Inside820AtMinus60 = At(-60.f, 820.0);
    Inside820AtMinus60.EndX = std::cos(-60.0 / 57.29578) * 770.0;
    Inside820AtMinus60.EndZ = std::sin(-60.0 / 57.29578) * 770.0;
    Inside820AtMinus60.Contacts = {{-std::cos(-60.0 / 57.29578), -std::sin(-60.0 / 57.29578),
                                    std::cos(-60.0 / 57.29578) * 800.0, std::sin(-60.0 / 57.29578) * 800.0}};

    // Closed: the rim is solid everywhere.
    ExpectCollision(Wheel, Inside820AtMinus60);

    // Open at the built orientation: the gap spans -85 to -35 degrees.
    Wheel->SetDoorAngle(Wheel->DoorCenterDegrees, true);
    ExpectCollision(Wheel, At(-60.f, 820.0));
    ExpectCollision(Wheel, At(-36.f, 845.0));
    FCollisionCase PastTheEdge = At(-34.f, 790.0);
    PastTheEdge.EndX = std::cos(-34.0 / 57.29578) * 770.0;
    PastTheEdge.EndZ = std::sin(-34.0 / 57.29578) * 770.0;
    PastTheEdge.Contacts = {{-std::cos(-34.0 / 57.29578), -std::sin(-34.0 / 57.29578),
                             std::cos(-34.0 / 57.29578) * 800.0, std::sin(-34.0 / 57.29578) * 800.0}};
    ExpectCollision(Wheel, PastTheEdge);

    // Turned so that the gap faces world angle 0: the old sector is solid again.
    Wheel->SetDoorAngle(0.f, true);
    ExpectCollision(Wheel, At(0.f, 820.0));
    ExpectCollision(Wheel, Inside820AtMinus60);
}

// One platform at wheel angle 0, 150 from the centre, 260 wide and 40 thick: at Angle 0 its box spans
// x in [130, 170] (radial) and z in [-130, 130] (tangential). Depths are measured into the box.
AWheelArena* SpawnWheelWithOnePlatform(UWorld* World)
{
    return SpawnWheel(World, WheelCentre,
                      [](AWheelArena& W)
                      {
                          W.Platforms.Empty();
                          W.Platforms.Add(FWheelPlatform{0.f, 150.f, 260.f, 40.f});
                      });
}

const FCollisionCase PlatformCases[] = {
    // Radial depth 5, tangential depth 5: a tie leaves through the end face.
    {"InsideCornerTieLeavesThroughTheEnd", 165, 125, 165, 160, {{0, 1, 165, 130}}},
    // Radial depth 5, tangential depth 50: out through the outer face.
    {"InsideNearTheOuterFaceLeavesOutward", 165, 80, 200, 80, {{1, 0, 170, 80}}},
    {"InsideNearTheInnerFaceLeavesInward", 134, -40, 100, -40, {{-1, 0, 130, -40}}},
    // On the mid-line the face away from the wheel centre wins.
    {"OnTheMidLineLeavesOutward", 150, 0, 200, 0, {{1, 0, 170, 0}}},
    {"TouchingTheOuterFace", 190, 10, 200, 10, {{1, 0, 170, 10}}},
    {"NearTheCornerPushedDiagonally",
     190,
     150,
     170 + 30 / std::sqrt(2.0),
     130 + 30 / std::sqrt(2.0),
     {{1 / std::sqrt(2.0), 1 / std::sqrt(2.0), 170, 130}}},
    {"JustClearOfTheEnd", 150, 160, 150, 160, {}},
};

class WheelPlatformCollision : public WheelCollision, public ::testing::WithParamInterface<FCollisionCase>
{
};

TEST_P(WheelPlatformCollision, PushesOutOfTheBox)
{
    ExpectCollision(SpawnWheelWithOnePlatform(Game.World()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelPlatformCollision, ::testing::ValuesIn(PlatformCases), FCaseName());

// The platform is tested where it is drawn this frame: a quarter turn carries it to the top.
TEST_F(WheelCollision, PlatformsTurnWithTheWheel)
{
    AWheelArena* Wheel = SpawnWheelWithOnePlatform(Game.World());
    Wheel->Angle = 1.5707964f;
    ExpectCollision(Wheel, {"", 0, 195, 0, 200, {{0, 1, 0, 170}}});
    ExpectCollision(Wheel, {"", 195, 0, 195, 0, {}});
}

// Two platforms 40 apart, a circle between them: each pass pushes off the first, then the second from
// where the first left it, so one call yields two contacts per platform, in push order.
TEST_F(WheelCollision, TwoPlatformsTwoPassesFourContactsInPushOrder)
{
    AWheelArena* Wheel = SpawnWheel(Game.World(), WheelCentre,
                                    [](AWheelArena& W)
                                    {
                                        W.Platforms.Empty();
                                        W.Platforms.Add(FWheelPlatform{90.f, 150.f, 260.f, 40.f});
                                        W.Platforms.Add(FWheelPlatform{90.f, 230.f, 260.f, 40.f});
                                    });
    ExpectCollision(Wheel,
                    {"", 0, 190, 0, 180, {{0, 1, 0, 170}, {0, -1, 0, 210}, {0, 1, 0, 170}, {0, -1, 0, 210}}});
}

// A circle pushed out through the rim's outer face is outside the running circle: the platforms are
// not tested in that pass, even one that reaches past the rim.
TEST_F(WheelCollision, PushedOutsideTheRimSkipsThePlatforms)
{
    AWheelArena* Wheel = SpawnWheel(Game.World(), WheelCentre,
                                    [](AWheelArena& W)
                                    {
                                        W.Platforms.Empty();
                                        W.Platforms.Add(FWheelPlatform{270.f, 820.f, 200.f, 100.f});
                                    });
    ExpectCollision(Wheel, {"", 0, -840, 0, -880, {{0, -1, 0, -850}}});
}

TEST_F(WheelCollision, CollidePlatformReportsNothingOnAMiss)
{
    AWheelArena* Wheel = Game.Spawn<AWheelArena>(WheelCentre);
    FVector2D Pos(WheelCentre.X, WheelCentre.Z + 300.0);
    FArenaContact Contact;
    Contact.Normal = FVector2D(7, 7);
    EXPECT_FALSE(Wheel->CollidePlatform(Wheel->Platforms[4], Pos, BodyRadius, Contact));
    EXPECT_EQ(Pos, FVector2D(WheelCentre.X, WheelCentre.Z + 300.0));
    EXPECT_EQ(Contact.Normal, FVector2D(7, 7));

    Pos = FVector2D(WheelCentre.X, WheelCentre.Z + 190.0);
    EXPECT_TRUE(Wheel->CollidePlatform(Wheel->Platforms[4], Pos, BodyRadius, Contact));
    EXPECT_EQ(Contact.Arena, nullptr) << "the caller names the wheel";
}
} // namespace
