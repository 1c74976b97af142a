// Pushing the castle hero's circle out of the level's boxes, and the height of the floor under a point.
#include "CaseNames.h"
#include "CastleTestLevel.h"

#include <ostream>
#include <vector>

namespace
{
constexpr float Radius = 30.f;
constexpr double Tolerance = 1e-3;
// 30 degrees, as the level keeps angles.
constexpr float Turn30 = 0.5235988f;
// A circle 30 units from a box corner along the diagonal lies 21.2132 beyond it on each axis.
constexpr double Diagonal = 21.2132034;

struct FBox
{
    double CenterX, CenterZ, HalfX, HalfZ;
    float Angle = 0.f;
    bool bRideable = false;
    int32 BarrierId = -1;
    bool bActive = true;
};

struct FExpectedContact
{
    double NormalX, NormalZ;
    bool bRideable = false;
    int32 BarrierId = -1;
};

struct FCircleCase
{
    const char* Name;
    std::vector<FBox> Boxes;
    double X, Z;
    double EndX, EndZ;
    std::vector<FExpectedContact> Contacts;
};

void PrintTo(const FCircleCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// A floor whose top is z = 0 from x -200 to 200; a wall standing from z 0 to 400 between x -50 and 50; a
// square of 100 about the origin; a long and a tall box about the origin turned by 30 degrees.
const FBox Floor{0, -50, 200, 50};
const FBox Wall{0, 200, 50, 200};
const FBox Square{0, 0, 50, 50};
const FBox TurnedLong{0, 0, 100, 20, Turn30};
const FBox TurnedTall{0, 0, 20, 100, Turn30};
// The turned boxes' own axes in the world: X toward (cos 30, sin 30), Z toward (-sin 30, cos 30).
constexpr double Cos30 = 0.8660254;
constexpr double Sin30 = 0.5;

const FCircleCase CircleCases[] = {
    {"resting 10 deep on a floor", {Floor}, 0, 20, 0, 30, {{0, 1}}},
    {"exactly a radius above a floor", {Floor}, 0, 30, 0, 30, {}},
    {"past a floor's corner pushed along the diagonal",
     {Floor},
     220,
     20,
     200 + Diagonal,
     Diagonal,
     {{0.70710678, 0.70710678}}},
    {"centre at the middle of a wide box leaves through the top", {Floor}, 0, -50, 0, 30, {{0, 1}}},
    {"centre below the middle leaves through the bottom", {Floor}, 0, -60, 0, -130, {{0, -1}}},
    {"centre at the middle of a tall box leaves to the right", {Wall}, 0, 200, 80, 200, {{1, 0}}},
    {"inside near a wall's left face leaves to the left", {Wall}, -40, 100, -80, 100, {{-1, 0}}},
    {"equal depths inside leave through the top or bottom", {Square}, 10, -10, 10, -80, {{0, -1}}},
    // Local (0, 40) to local (0, 50): 10 deep on the turned top face.
    {"above a turned box pushed along its turned normal",
     {TurnedLong},
     -20,
     34.6410162,
     -25,
     43.3012702,
     {{-Sin30, Cos30}}},
    // Local (120, 0) to local (130, 0).
    {"beyond a turned box's end pushed along its axis",
     {TurnedLong},
     103.9230485,
     60,
     112.5833025,
     65,
     {{Cos30, Sin30}}},
    // Local (110, 30), 10 past the corner (100, 20) on both axes, to the corner + 30 along the diagonal.
    {"past a turned box's corner pushed along the turned diagonal",
     {TurnedLong},
     80.2627944,
     80.9807621,
     84.3671117,
     96.2982829,
     {{0.2588190, 0.9659258}}},
    {"centre of a turned wide box leaves through its turned top",
     {TurnedLong},
     0,
     0,
     -25,
     43.3012702,
     {{-Sin30, Cos30}}},
    {"centre of a turned tall box leaves through its turned side",
     {TurnedTall},
     0,
     0,
     43.3012702,
     25,
     {{Cos30, Sin30}}},
    // Up 10 off the floor, then 10 left off the rideable wall from where the floor left it.
    {"a floor then a rideable wall each push in turn",
     {{0, -50, 500, 50}, {200, 500, 100, 500, 0.f, true}},
     80,
     20,
     70,
     30,
     {{0, 1}, {-1, 0, true}}},
    // The higher box (top 40) lifts the circle to 70, clear of the lower one (top 20).
    {"the first box lifts the circle clear of the second",
     {{0, -30, 100, 70, 0.f, false, 3}, {0, -40, 100, 60}},
     0,
     45,
     0,
     70,
     {{0, 1, false, 3}}},
    // The same boxes the other way round: 5 up off the lower, then 20 up off the higher.
    {"the lower box first leaves the higher one to push too",
     {{0, -40, 100, 60}, {0, -30, 100, 70, 0.f, false, 3}},
     0,
     45,
     0,
     70,
     {{0, 1}, {0, 1, false, 3}}},
    {"an inactive box is passed through", {{0, -50, 200, 50, 0.f, false, -1, false}}, 0, 20, 0, 20, {}},
    {"nothing to touch in an empty level", {}, 0, 20, 0, 20, {}},
};

class CastleCircleCollision : public CastleTestLevel, public ::testing::WithParamInterface<FCircleCase>
{
};

TEST_P(CastleCircleCollision, PushesTheCircleOutOfEachBoxInTurn)
{
    const FCircleCase& Case = GetParam();
    for (const FBox& Box : Case.Boxes)
    {
        FCastleSolid Solid;
        Solid.CenterX = Box.CenterX;
        Solid.CenterZ = Box.CenterZ;
        Solid.HalfX = Box.HalfX;
        Solid.HalfZ = Box.HalfZ;
        Solid.Angle = Box.Angle;
        Solid.bRideable = Box.bRideable;
        Solid.BarrierId = Box.BarrierId;
        Solid.bActive = Box.bActive;
        Level->Solids.Add(Solid);
    }
    // A contact already in the array stays first: the level only appends.
    const FCastleContact Earlier{9, 9, true, 7};
    TArray<FCastleContact> Contacts;
    Contacts.Add(Earlier);
    FVector2D Pos(Case.X, Case.Z);

    const bool bTouched = Level->CollideCircle(Pos, Radius, Contacts);

    EXPECT_EQ(bTouched, !Case.Contacts.empty());
    EXPECT_NEAR(Pos.X, Case.EndX, Tolerance);
    EXPECT_NEAR(Pos.Y, Case.EndZ, Tolerance);
    ASSERT_EQ(Contacts.Num(), 1 + int32(Case.Contacts.size()));
    EXPECT_EQ(Contacts[0].NormalX, Earlier.NormalX);
    for (int32 Index = 0; Index < int32(Case.Contacts.size()); ++Index)
    {
        SCOPED_TRACE(::testing::Message() << "contact " << Index);
        const FCastleContact& Got = Contacts[Index + 1];
        const FExpectedContact& Want = Case.Contacts[Index];
        EXPECT_NEAR(Got.NormalX, Want.NormalX, 1e-6);
        EXPECT_NEAR(Got.NormalZ, Want.NormalZ, 1e-6);
        EXPECT_EQ(Got.bRideable, Want.bRideable);
        EXPECT_EQ(Got.BarrierId, Want.BarrierId);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CastleCircleCollision, ::testing::ValuesIn(CircleCases), FCaseName());

class CastleCollision : public CastleTestLevel
{
};

// A wheel on a slope: the contact answers that the turned box is no wall to ride, while the wall at the
// slope's foot is.
TEST_F(CastleCollision, ARampIsNeverRideableAndARideableWallSaysSo)
{
    Level->AddRamp(-300, 0, 0, 100, 200, StoneColor);
    Level->AddFloor(0, 200, 0, 1000, StoneColor, true);
    // 10 deep into the slope's top at its middle, then 10 into the wall from where the slope left it.
    TArray<FCastleContact> Contacts;
    FVector2D OnSlope(-150 - 20 * 0.3162278, 50 + 20 * 0.9486833);
    ASSERT_TRUE(Level->CollideCircle(OnSlope, Radius, Contacts));
    ASSERT_EQ(Contacts.Num(), 1);
    EXPECT_NEAR(Contacts[0].NormalX, -0.3162278, 1e-6);
    EXPECT_NEAR(Contacts[0].NormalZ, 0.9486833, 1e-6);
    EXPECT_FALSE(Contacts[0].bRideable);
    EXPECT_NEAR(OnSlope.X, -150 - 30 * 0.3162278, Tolerance);
    EXPECT_NEAR(OnSlope.Y, 50 + 30 * 0.9486833, Tolerance);

    Contacts.Empty();
    FVector2D AtTheWall(-20, 500);
    ASSERT_TRUE(Level->CollideCircle(AtTheWall, Radius, Contacts));
    ASSERT_EQ(Contacts.Num(), 1);
    EXPECT_EQ(Contacts[0].NormalX, -1.0);
    EXPECT_EQ(Contacts[0].NormalZ, 0.0);
    EXPECT_TRUE(Contacts[0].bRideable);
    EXPECT_EQ(Contacts[0].BarrierId, -1);
    EXPECT_NEAR(AtTheWall.X, -30, Tolerance);
}

struct FHeightCase
{
    const char* Name;
    float X;
    float Height;
};

void PrintTo(const FHeightCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// A block, then the ground it stands on to x 0, a gap, a step from 100 to 400 topped at 150, and a ramp from
// the step's corner up to (700, 300); further right a box turned a quarter (its own top seen edge-on at
// x 980) and an opened barrier.
class CastleSurfaceHeight : public CastleTestLevel, public ::testing::WithParamInterface<FHeightCase>
{
protected:
    void SetUp() override
    {
        CastleTestLevel::SetUp();
        Level->AddFloor(-300, -100, 200, 260, StoneColor);
        Level->AddFloor(-500, 0, -500, 0, StoneColor);
        Level->AddFloor(100, 400, 90, 150, StoneColor);
        Level->AddRamp(400, 150, 700, 300, 200, StoneColor);
        FCastleSolid QuarterTurned;
        QuarterTurned.CenterX = 1000;
        QuarterTurned.HalfX = 50;
        QuarterTurned.HalfZ = 20;
        QuarterTurned.Angle = 1.5707964f;
        Level->Solids.Add(QuarterTurned);
        Level->AddFloor(1100, 1200, 0, 500, StoneColor, false, 4);
        Level->OpenBarrier(4);
    }
};

const FHeightCase HeightCases[] = {
    {"on the ground", -400, 0},
    {"where a block stands on the ground", -200, 260},
    {"at the ground's right corner", 0, 0},
    {"over the gap", 50, ACastleLevel::NoSurfaceHeight},
    {"at the step's left corner", 100, 150},
    {"where the step meets the ramp", 400, 150},
    {"halfway up the ramp", 550, 225},
    {"high on the ramp", 640, 270},
    {"over a face seen edge-on", 980, ACastleLevel::NoSurfaceHeight},
    {"over an opened barrier", 1150, ACastleLevel::NoSurfaceHeight},
};

TEST_P(CastleSurfaceHeight, IsTheHighestTopFaceAboveTheColumn)
{
    EXPECT_NEAR(Level->SurfaceHeightAt(GetParam().X), GetParam().Height, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, CastleSurfaceHeight, ::testing::ValuesIn(HeightCases), FCaseName());

TEST_F(CastleCollision, AnEmptyLevelHasNoSurfaceAndPushesNothing)
{
    EXPECT_EQ(Level->SurfaceHeightAt(0.f), -100000.f);
    TArray<FCastleContact> Contacts;
    FVector2D Pos(12, 34);
    EXPECT_FALSE(Level->CollideCircle(Pos, Radius, Contacts));
    EXPECT_EQ(Pos, FVector2D(12, 34));
    EXPECT_TRUE(Contacts.IsEmpty());
}
} // namespace
