// Room doors: a hero walking into the opening starts its transit to the door's destination.
#include "CaseNames.h"
#include "Castle/CastleRoomDoor.h"
#include "CastleHeroStage.h"
#include "CastlePawnStage.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Logging/LogCapture.h"

#include <limits>
#include <ostream>

namespace
{
constexpr float FloorZ = 3000.f;
constexpr double DoorX = 24000.0;
const FVector2D Theatre(40300.0, 3060.0);
const FLinearColor Violet(0.7f, 0.5f, 1.f, 1.f);

// The landing hall's floor with its top at 3000 and the door to the theatre standing on it.
class CastleDoors : public CastleHeroStage
{
protected:
    void SetUp() override
    {
        CastleHeroStage::SetUp();
        Level->AddFloor(22500, 27500, 900, FloorZ, StoneColor);
        Door = SpawnAt<ACastleRoomDoor>(DoorX, FloorZ);
        ASSERT_NE(Door, nullptr);
        Door->InitDoor(FloorZ, Theatre, Violet);
        Place(23000.0, FloorZ + BodyRadius);
    }

    void ExpectNotSent() const
    {
        EXPECT_FALSE(Pawn->bDoorTransit);
        EXPECT_EQ(Pawn->DoorTransitTimer, 0.f);
        EXPECT_EQ(Pawn->DoorDestination, FVector2D(0.0, 0.0));
    }

    ACastleRoomDoor* Door = nullptr;
};

TEST_F(CastleDoors, StandAsABrassFrameAroundAPanelLitFromTheFront)
{
    EXPECT_EQ(Door->GetActorLocation(), FVector(DoorX, 0, FloorZ));
    EXPECT_EQ(Door->Destination, Theatre);
    EXPECT_EQ(Door->FloorZ, FloorZ);
    TArray<UStaticMeshComponent*> Shapes;
    Door->GetComponents(Shapes);
    ASSERT_EQ(Shapes.Num(), 4);
    const FLinearColor Brass(0.35f, 0.27f, 0.1f, 1.f);
    // Posts, lintel and panel, for the opening 220 wide and 520 high.
    const FVector Locations[] = {{-130, -40, 260}, {130, -40, 260}, {0, -40, 550}, {0, -10, 260}};
    const FVector Scales[] = {{0.4, 1, 5.2}, {0.4, 1, 5.2}, {3.1, 1, 0.6}, {2.2, 0.2, 5.2}};
    const FLinearColor Colors[] = {Brass, Brass, Brass, FLinearColor(0.42f, 0.3f, 0.6f, 0.6f)};
    for (int32 Index = 0; Index < 4; ++Index)
    {
        SCOPED_TRACE(Index);
        EXPECT_TRUE(Shapes[Index]->GetRelativeLocation().Equals(Locations[Index], 1e-4));
        EXPECT_TRUE(Shapes[Index]->GetRelativeScale3D().Equals(Scales[Index], 1e-6));
        EXPECT_TRUE(ShapeColor(Shapes[Index]).Equals(Colors[Index], 1e-6));
        EXPECT_FALSE(Shapes[Index]->CastShadow);
    }
    const UPointLightComponent* Light = Door->FindComponentByClass<UPointLightComponent>();
    ASSERT_NE(Light, nullptr);
    EXPECT_EQ(Light->GetName(), TEXT("Light"));
    EXPECT_EQ(Light->GetAttachParent(), Door->GetRootComponent());
    EXPECT_TRUE(Light->GetRelativeLocation().Equals(FVector(0, 220, 312), 1e-4));
    EXPECT_EQ(Light->AttenuationRadius, 900.f);
    EXPECT_FALSE(Light->CastShadows);
    EXPECT_EQ(Light->LightColor, Violet.ToFColor(true));
}

TEST_F(CastleDoors, TheLightPulsesAboutItsIntensity)
{
    const UPointLightComponent* Light = Door->FindComponentByClass<UPointLightComponent>();
    ASSERT_NE(Light, nullptr);
    EXPECT_EQ(Light->Intensity, 3000.f);
    // One second in: 3000 + 700 sin 1.7.
    Run(64);
    EXPECT_EQ(Door->LightTime, 1.f);
    EXPECT_NEAR(Light->Intensity, 3694.16, 0.01);
}

// Where the hero is and what it is doing, and whether the door takes it.
struct FDoorEntryCase
{
    const char* Name;
    double OffsetX;
    // The feet above the floor top.
    double FeetHeight;
    void (*Prepare)(ACastlePawn&);
    bool bSends;
};

void PrintTo(const FDoorEntryCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

void Free(ACastlePawn&) {}

// Strictly within 110 of the door's x, the feet strictly between 60 below the floor and 520 above it.
const FDoorEntryCase DoorEntryCases[] = {
    {"walking in 109 right of its centre", 109.0, 0.0, Free, true},
    {"walking in 109 left of its centre", -109.0, 0.0, Free, true},
    {"at exactly 110 from its centre", 110.0, 0.0, Free, false},
    {"with the feet exactly 60 below the floor", 0.0, -60.0, Free, false},
    {"with the feet 59 below the floor", 0.0, -59.0, Free, true},
    {"with the feet 519 above the floor", 0.0, 519.0, Free, true},
    {"with the feet exactly 520 above the floor", 0.0, 520.0, Free, false},
    {"riding in on the wheel", 0.0, 0.0, [](ACastlePawn& P) { P.bRiding = true; }, true},
    {"before its first tick's set-up", 0.0, 0.0, [](ACastlePawn& P) { P.bStarted = false; }, false},
    {"blacked out", 0.0, 0.0, [](ACastlePawn& P) { P.bBlackout = true; }, false},
    {"flying the launch", 0.0, 0.0, [](ACastlePawn& P) { P.bLaunching = true; }, false},
    {"in the cross ceremony", 0.0, 0.0, [](ACastlePawn& P) { P.bCeremony = true; }, false},
    {"just through another door", 0.0, 0.0, [](ACastlePawn& P) { P.DoorCooldown = 0.01f; }, false},
};

class CastleDoorEntry : public CastleDoors, public ::testing::WithParamInterface<FDoorEntryCase>
{
};

TEST_P(CastleDoorEntry, TakesAFreeHeroInItsOpening)
{
    const FDoorEntryCase& Case = GetParam();
    Case.Prepare(*Pawn);
    const float Radius = Pawn->bRiding ? WheelRadius : BodyRadius;
    Pawn->CastlePos = FVector2D(DoorX + Case.OffsetX, FloorZ + Case.FeetHeight + Radius);
    Pawn->CastleVel = FVector2D(300.0, -50.0);
    Run();
    if (Case.bSends)
    {
        EXPECT_TRUE(Pawn->bDoorTransit);
        EXPECT_EQ(Pawn->DoorTransitTimer, 0.45f);
        EXPECT_EQ(Pawn->DoorDestination, Theatre);
        EXPECT_EQ(Pawn->CastleVel, FVector2D(0.0, 0.0));
    }
    else
    {
        ExpectNotSent();
        EXPECT_EQ(Pawn->CastleVel, FVector2D(300.0, -50.0));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CastleDoorEntry, ::testing::ValuesIn(DoorEntryCases), FCaseName());

// A hero in the opening while it flies or receives the cross is taken on the first tick after that.
TEST_F(CastleDoors, AHeroHeldBackIsTakenOnceFreeIfStillInside)
{
    Place(DoorX, FloorZ + BodyRadius);
    Pawn->bCeremony = true;
    Run(5);
    ExpectNotSent();
    Pawn->bCeremony = false;
    Run();
    EXPECT_TRUE(Pawn->bDoorTransit);
    EXPECT_EQ(Pawn->DoorDestination, Theatre);
}

// A door nobody gave a destination, or one given no point, must not send the hero off into nowhere: it
// stays shut and says so once.
TEST_F(CastleDoors, ADoorWithoutADestinationStaysShutAndSaysSoOnce)
{
    FLogCapture Log;
    ACastleRoomDoor* Bare = SpawnAt<ACastleRoomDoor>(25000.0, FloorZ);
    ASSERT_NE(Bare, nullptr);
    Bare->FloorZ = FloorZ;
    ACastleRoomDoor* Lost = SpawnAt<ACastleRoomDoor>(26000.0, FloorZ);
    ASSERT_NE(Lost, nullptr);
    Lost->InitDoor(FloorZ, FVector2D(std::numeric_limits<double>::quiet_NaN(), 3060.0), Violet);
    EXPECT_EQ(Log.CountContaining(TEXT("no point")), 1);

    for (const double X : {25000.0, 26000.0})
    {
        SCOPED_TRACE(X);
        Place(X, FloorZ + BodyRadius);
        Run(3);
        ExpectNotSent();
    }
    EXPECT_EQ(Log.CountContaining(TEXT("has no destination")), 1);
    EXPECT_EQ(Log.CountContaining(TEXT("no point")), 1);
}
} // namespace

namespace
{
// The hero walking for real: the landing hall at 3000 with the door to the theatre, and the theatre's
// floor with a door standing right where the hero arrives, back to the hall.
class CastleDoorTrip : public CastlePawnStage
{
protected:
    void SetUp() override
    {
        CastlePawnStage::SetUp();
        AddGround(22500.0, 27500.0, FloorZ);
        AddGround(39500.0, 45400.0, FloorZ);
        Level->StartPos = FVector2D(23000.0, FloorZ + FootRest);
        ToTheatre = SpawnDoor(DoorX, Theatre);
        Back = SpawnDoor(Theatre.X, FVector2D(23600.0, 3060.0));
        AddPawn();
        ASSERT_TRUE(ToTheatre && Back && Pawn && Pawn->bStarted);
    }

    ACastleRoomDoor* SpawnDoor(double X, const FVector2D& To)
    {
        ACastleRoomDoor* Door = Game.World()->SpawnActor<ACastleRoomDoor>(
            ACastleRoomDoor::StaticClass(), FVector(X, 0.0, FloorZ), FRotator::ZeroRotator);
        if (Door)
        {
            Door->InitDoor(FloorZ, To, Violet);
        }
        return Door;
    }

    ACastleRoomDoor* ToTheatre = nullptr;
    ACastleRoomDoor* Back = nullptr;
};

// The doors were placed before the hero, so each frame they look at it first. The door starts the
// transit on the frame the hero stands in it and the hero's own frame then takes the first 1/64 s of
// its 0.45 s: after 29 frames the hero is at the theatre, which is now where it respawns. The door
// standing there waits out the 1.5 s cooldown: it sees the cooldown reach 0 after 96 more frames and
// takes the hero back on the 97th.
TEST_F(CastleDoorTrip, CarriesTheHeroToItsDestinationAndTheOtherDoorWaitsOutTheCooldown)
{
    PlaceOnGround(DoorX + 50.0, FloorZ + FootRest);
    Run();
    ASSERT_TRUE(Pawn->bDoorTransit);
    EXPECT_EQ(Pawn->DoorDestination, Theatre);
    EXPECT_EQ(Pawn->DoorTransitTimer, 0.45f - 1.f / 64.f);

    Run(27);
    EXPECT_TRUE(Pawn->bDoorTransit);
    EXPECT_NEAR(Pawn->CastlePos.X, DoorX + 50.0, 1e-9);
    EXPECT_GT(Pawn->Darkness, 0.9f);

    Run();
    EXPECT_FALSE(Pawn->bDoorTransit);
    EXPECT_EQ(Pawn->CastlePos, Theatre);
    EXPECT_EQ(Pawn->RespawnPoint, Theatre);
    EXPECT_FALSE(Pawn->bRespawnRiding);
    EXPECT_EQ(Pawn->DoorCooldown, 1.5f);
    EXPECT_EQ(Pawn->CastleVel, FVector2D(0.0, 0.0));

    Run(96);
    EXPECT_FALSE(Pawn->bDoorTransit);
    EXPECT_NEAR(Pawn->CastlePos.X, Theatre.X, 1e-9);
    EXPECT_EQ(Pawn->DoorCooldown, 0.f);
    Run();
    EXPECT_TRUE(Pawn->bDoorTransit);
    EXPECT_EQ(Pawn->DoorDestination, FVector2D(23600.0, 3060.0));
}
} // namespace
