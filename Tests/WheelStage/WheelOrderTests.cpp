// The wheels from left to right, and the bridge from one wheel's door to the next one's.
#include "CaseNames.h"
#include "WheelTestSupport.h"

namespace
{
// A wheel's door at its built orientation: the middle of the gap and its half width.
struct FDoor
{
    float CenterDegrees;
    float HalfWidthDegrees;
};

AWheelArena* SpawnWheelWithDoor(UWorld* World, const FVector& Location, const FDoor& Door)
{
    return SpawnWheel(World, Location,
                      [&](AWheelArena& Wheel)
                      {
                          Wheel.DoorCenterDegrees = Door.CenterDegrees;
                          Wheel.DoorHalfWidthDegrees = Door.HalfWidthDegrees;
                      });
}

TArray<double> XsOf(const TArray<AWheelArena*>& Wheels)
{
    TArray<double> Xs;
    for (const AWheelArena* Wheel : Wheels)
    {
        Xs.Add(Wheel->GetActorLocation().X);
    }
    return Xs;
}
} // namespace

TEST(WheelOrder, ListsTheWorldsWheelsFromLeftToRight)
{
    FGameTestWorld Game;
    TArray<AWheelArena*> Wheels;
    Wheels.Add(nullptr);
    AWheelArena::GatherArenasByX(Game.World(), Wheels);
    EXPECT_TRUE(Wheels.IsEmpty()) << "a world without wheels";

    SpawnWheel(Game.World(), FVector(2600.0, 0.0, 0.0));
    AWheelArena::GatherArenasByX(Game.World(), Wheels);
    EXPECT_EQ(XsOf(Wheels), (TArray<double>{2600.0}));

    SpawnWheel(Game.World(), FVector(-900.0, 0.0, 300.0));
    AWheelArena* Destroyed = SpawnWheel(Game.World(), FVector(100.0, 0.0, 0.0));
    SpawnWheel(Game.World(), FVector(800.0, 0.0, -50.0));
    Destroyed->Destroy();
    AWheelArena::GatherArenasByX(Game.World(), Wheels);
    EXPECT_EQ(XsOf(Wheels), (TArray<double>{-900.0, 800.0, 2600.0}))
        << "sorted, and without the destroyed one";

    AWheelArena::GatherArenasByX(nullptr, Wheels);
    EXPECT_TRUE(Wheels.IsEmpty()) << "no world";
}

namespace
{
struct FBridgeCase
{
    const char* Name;
    FVector LocationA;
    FDoor DoorA;
    FVector LocationB;
    FDoor DoorB;
    bool bExists;
    FArenaBridge Expected;
};

void PrintTo(const FBridgeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class WheelBridge : public ::testing::TestWithParam<FBridgeCase>
{
};

// Radius 800. Left = A.x + 800 cos(A's clockwise door edge) - 10, Right = B.x + 800 cos(B's
// counter-clockwise edge) + 10, top = A.z + 800 sin(A's edge), 80 thick.
const FVector DefaultA(0.0, 0.0, 1500.0);
const FVector DefaultB(3800.0, 0.0, 1500.0);
constexpr FDoor FirstDoor{-60.f, 25.f};
constexpr FDoor SecondDoor{-120.f, 25.f};
// 800 cos(-85 deg) = 69.7246, 800 sin(-85 deg) = -796.9558.
constexpr FArenaBridge DefaultBridge{59.7246, 623.0442, 3740.2754, 703.0442};
// Doors at the bottom: A's clockwise edge at -100 deg (800 cos = -138.9185, 800 sin = -787.8462), B's
// counter-clockwise edge at -80 deg (800 cos = 138.9185); a second wheel lower than the first does not move
// the bridge.
constexpr FArenaBridge LowDoorBridge{-148.9185, 632.1538, 2748.9185, 712.1538};

TEST_P(WheelBridge, SpansFromTheFirstDoorToTheSecondLevelWithTheFirst)
{
    const FBridgeCase& Case = GetParam();
    FGameTestWorld Game;
    AWheelArena* A = SpawnWheelWithDoor(Game.World(), Case.LocationA, Case.DoorA);
    AWheelArena* B = SpawnWheelWithDoor(Game.World(), Case.LocationB, Case.DoorB);
    // Spinning does not matter: the bridge is laid at the built orientation.
    A->Angle = 1.f;
    B->Angle = -2.f;

    const FArenaBridge Untouched{1.0, 2.0, 3.0, 4.0};
    FArenaBridge Bridge = Untouched;
    ASSERT_EQ(AWheelArena::ComputeBridge(A, B, Bridge), Case.bExists);
    const FArenaBridge& Expected = Case.bExists ? Case.Expected : Untouched;
    EXPECT_NEAR(Bridge.MinX, Expected.MinX, 1e-3);
    EXPECT_NEAR(Bridge.MinZ, Expected.MinZ, 1e-3);
    EXPECT_NEAR(Bridge.MaxX, Expected.MaxX, 1e-3);
    EXPECT_NEAR(Bridge.MaxZ, Expected.MaxZ, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelBridge,
    ::testing::Values(
        FBridgeCase{"the default wheels", DefaultA, FirstDoor, DefaultB, SecondDoor, true, DefaultBridge},
        FBridgeCase{"a lower second wheel", FVector(0.0, 0.0, 1500.0), FDoor{-90.f, 10.f},
                    FVector(2600.0, 0.0, 400.0), FDoor{-90.f, 10.f}, true, LowDoorBridge},
        FBridgeCase{"the right-hand wheel first", DefaultB, SecondDoor, DefaultA, FirstDoor, false, {}},
        // Left = 300 + 69.7246 - 10, Right = 300 - 69.7246 + 10: no room between the doors.
        FBridgeCase{"two wheels in one place",
                    FVector(300.0, 0.0, 0.0),
                    FirstDoor,
                    FVector(300.0, 0.0, 0.0),
                    SecondDoor,
                    false,
                    {}}),
    FCaseName());
} // namespace

TEST(WheelBridge, NeedsBothWheels)
{
    FGameTestWorld Game;
    AWheelArena* Wheel = SpawnWheel(Game.World(), FVector::ZeroVector);
    FArenaBridge Bridge{1.0, 2.0, 3.0, 4.0};
    EXPECT_FALSE(AWheelArena::ComputeBridge(Wheel, nullptr, Bridge));
    EXPECT_FALSE(AWheelArena::ComputeBridge(nullptr, Wheel, Bridge));
    EXPECT_FALSE(AWheelArena::ComputeBridge(nullptr, nullptr, Bridge));
    EXPECT_EQ(Bridge.MinX, 1.0);
    EXPECT_EQ(Bridge.MaxZ, 4.0);
}
