// Pressure plates: stepped on once, they sink, turn green and count toward their barrier.
#include "CaseNames.h"
#include "Castle/CastlePlate.h"
#include "CastleHeroStage.h"
#include "CastlePawnStage.h"
#include "Components/StaticMeshComponent.h"
#include "Logging/LogCapture.h"

#include <ostream>

namespace
{
constexpr float TopZ = 600.f;
constexpr double PlateX = 1350.0;
const FLinearColor Red(0.7f, 0.1f, 0.1f, 1.f);
const FLinearColor Green(0.15f, 0.8f, 0.3f, 1.f);

// A step whose top is at 600 holding the plate of barrier 0, the barrier beyond it, and barrier 1 in one
// box with two plates.
class CastlePlates : public CastleHeroStage
{
protected:
    void SetUp() override
    {
        CastleHeroStage::SetUp();
        Level->AddFloor(1250, 1450, 540, TopZ, StoneColor);
        Level->AddFloor(1500, 1600, 0, 1600, StoneColor, false, 0);
        Level->AddFloor(2000, 2100, 0, 1600, StoneColor, false, 1);
        Level->PlatesInBarrier.Add(0, 1);
        Level->PlatesInBarrier.Add(1, 2);
        Plate = AddPlate(PlateX, TopZ, 0);
    }

    ACastlePlate* AddPlate(double X, float Z, int32 BarrierId)
    {
        ACastlePlate* New = SpawnAt<ACastlePlate>(X, Z);
        EXPECT_NE(New, nullptr);
        if (New)
        {
            New->InitPlate(Level, BarrierId, Z);
        }
        return New;
    }

    static UStaticMeshComponent* PadOf(const ACastlePlate* Of)
    {
        return Cast<UStaticMeshComponent>(Of->GetRootComponent()->GetChildComponent(0));
    }

    ACastlePlate* Plate = nullptr;
};

TEST_F(CastlePlates, LieRedOnTheirFloorStandingProudOfIt)
{
    ASSERT_NE(Plate, nullptr);
    EXPECT_EQ(Plate->BarrierId, 0);
    EXPECT_EQ(Plate->TopZ, TopZ);
    // A slab 200 wide, 300 deep and 16 high, its centre 8 above the floor top.
    EXPECT_EQ(Plate->GetActorLocation(), FVector(PlateX, 0, 608));
    UStaticMeshComponent* Pad = PadOf(Plate);
    ASSERT_NE(Pad, nullptr);
    EXPECT_TRUE(Pad->GetRelativeScale3D().Equals(FVector(2, 3, 0.16), 1e-6));
    EXPECT_EQ(Pad->GetRelativeLocation(), FVector::ZeroVector);
    EXPECT_EQ(ShapeColor(PadOf(Plate)), Red);
    EXPECT_FALSE(Plate->bPressed);
}

// The hero standing on the plate sinks it by 6, turns it green and opens its single-plate barrier, which
// stays open when the hero walks on: a plate is never released.
TEST_F(CastlePlates, APressSinksThePlateAndOpensItsBarrierForGood)
{
    Place(1000.0, BodyRadius);
    Run();
    EXPECT_FALSE(Plate->bPressed);
    EXPECT_FALSE(Level->OpenBarriers.Contains(0));

    Place(PlateX, TopZ + BodyRadius);
    Run();
    EXPECT_TRUE(Plate->bPressed);
    EXPECT_EQ(Plate->GetActorLocation(), FVector(PlateX, 0, 602));
    EXPECT_EQ(ShapeColor(PadOf(Plate)), Green);
    EXPECT_EQ(Level->PressedInBarrier.FindRef(0), 1);
    EXPECT_TRUE(Level->OpenBarriers.Contains(0));
    EXPECT_FALSE(Level->Solids[2].bActive);

    // Standing on, then leaving: nothing more is counted, nothing closes.
    Run(3);
    Place(1800.0, BodyRadius);
    Run(3);
    EXPECT_EQ(Level->PressedInBarrier.FindRef(0), 1);
    EXPECT_TRUE(Plate->bPressed);
    EXPECT_EQ(Plate->GetActorLocation(), FVector(PlateX, 0, 602));
    EXPECT_FALSE(Level->Solids[2].bActive);
    EXPECT_TRUE(Level->Solids[3].bActive);
}

// Where the hero's centre is relative to the plate, and whether that presses it.
struct FPlateTouchCase
{
    const char* Name;
    double OffsetX;
    // The hero's centre above the floor top.
    double Height;
    bool bRiding;
    bool bPresses;
};

void PrintTo(const FPlateTouchCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The feet (centre less radius) must lie strictly within 30 below and 60 above the floor top, and the
// centre strictly within 120 of the plate's x.
const FPlateTouchCase PlateTouchCases[] = {
    {"standing on the floor 119 beside it", 119.0, 45.0, false, true},
    {"standing on the floor 119 to its left", -119.0, 45.0, false, true},
    {"standing on the floor exactly 120 beside it", 120.0, 45.0, false, false},
    {"falling with the feet exactly 60 above", 0.0, 105.0, false, false},
    {"falling with the feet 59 above", 0.0, 104.0, false, true},
    {"sunk with the feet exactly 30 below", 0.0, 15.0, false, false},
    {"sunk with the feet 29 below", 0.0, 16.0, false, true},
    {"riding with the rim 50 above", 0.0, 134.0, true, true},
    {"walking with the centre where that rider's is", 0.0, 134.0, false, false},
};

class CastlePlateTouch : public CastlePlates, public ::testing::WithParamInterface<FPlateTouchCase>
{
};

TEST_P(CastlePlateTouch, PressesOnlyUnderTheFeet)
{
    const FPlateTouchCase& Case = GetParam();
    Place(PlateX + Case.OffsetX, TopZ + Case.Height, Case.bRiding);
    Run();
    EXPECT_EQ(Plate->bPressed, Case.bPresses);
    EXPECT_EQ(Level->OpenBarriers.Contains(0), Case.bPresses);
    EXPECT_EQ(ShapeColor(PadOf(Plate)), Case.bPresses ? Green : Red);
}

INSTANTIATE_TEST_SUITE_P(Cases, CastlePlateTouch, ::testing::ValuesIn(PlateTouchCases), FCaseName());

TEST_F(CastlePlates, TheTwoPlatesOfABarrierOpenItAtTheSecondPressInEitherOrder)
{
    for (const bool bRightFirst : {false, true})
    {
        SCOPED_TRACE(bRightFirst ? "right plate first" : "left plate first");
        Level->PressedInBarrier.Remove(1);
        Level->OpenBarriers.Remove(1);
        Level->Solids[3].bActive = true;
        ACastlePlate* Left = AddPlate(-1000.0, 0.f, 1);
        ACastlePlate* Right = AddPlate(-600.0, 0.f, 1);
        ASSERT_TRUE(Left && Right);

        Place(bRightFirst ? -600.0 : -1000.0, BodyRadius);
        Run();
        EXPECT_EQ(Level->PressedInBarrier.FindRef(1), 1);
        EXPECT_TRUE(Level->Solids[3].bActive);

        Place(bRightFirst ? -1000.0 : -600.0, BodyRadius);
        Run();
        EXPECT_TRUE(Left->bPressed && Right->bPressed);
        EXPECT_EQ(Level->PressedInBarrier.FindRef(1), 2);
        EXPECT_FALSE(Level->Solids[3].bActive);
        Left->Destroy();
        Right->Destroy();
    }
}

TEST_F(CastlePlates, APlateWithoutALevelStaysUnpressed)
{
    ACastlePlate* Loose = SpawnAt<ACastlePlate>(-1000.0, 0.0);
    ASSERT_NE(Loose, nullptr);
    Loose->InitPlate(nullptr, 0, 0.f);
    Place(-1000.0, BodyRadius);
    Run();
    EXPECT_FALSE(Loose->bPressed);
    EXPECT_EQ(ShapeColor(PadOf(Loose)), Red);
    EXPECT_FALSE(Level->OpenBarriers.Contains(0));
}

// A plate naming a barrier the level lacks would count toward nothing: it is left out, with one line.
TEST_F(CastlePlates, APlateOfABarrierTheLevelLacksIsLeftOutWithOneLine)
{
    FLogCapture Log;
    ACastlePlate* Stray = SpawnAt<ACastlePlate>(-1000.0, 0.0);
    ASSERT_NE(Stray, nullptr);
    Stray->InitPlate(Level, 7, 0.f);
    EXPECT_EQ(Log.CountContaining(TEXT("no barrier 7")), 1);
    EXPECT_EQ(Stray->GetRootComponent()->GetChildComponent(0), nullptr);

    Place(-1000.0, BodyRadius);
    Run(3);
    EXPECT_FALSE(Stray->bPressed);
    EXPECT_FALSE(Level->PressedInBarrier.Contains(7));
    EXPECT_TRUE(Level->OpenBarriers.IsEmpty());
    EXPECT_EQ(Log.CountContaining(TEXT("no barrier 7")), 1);
}
} // namespace

namespace
{
// The hero walking for real toward a barrier with its plate in front of it.
class CastlePlateWalk : public CastlePawnStage
{
};

// Holding D from x 0, the hero crosses the plate at x 300 and walks on through where the barrier at x
// 500 to 600 stood; without the plate it would be stopped at 455.
TEST_F(CastlePlateWalk, TheHeroWalksOverThePlateAndOnThroughItsBarrier)
{
    AddGround(-1000.0, 3000.0);
    AddWall(500.0, 600.0, 0.0, 1600.0).BarrierId = 0;
    Level->PlatesInBarrier.Add(0, 1);
    Level->StartPos = FVector2D(0.0, FootRest);
    ACastlePlate* Plate = Game.World()->SpawnActor<ACastlePlate>(
        ACastlePlate::StaticClass(), FVector(300.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Plate, nullptr);
    Plate->InitPlate(Level, 0, 0.f);
    AddPawn();
    Game.Press(EKeys::D);
    Run(128);
    EXPECT_TRUE(Plate->bPressed);
    EXPECT_TRUE(Level->OpenBarriers.Contains(0));
    EXPECT_GT(Pawn->CastlePos.X, 700.0);
}
} // namespace
