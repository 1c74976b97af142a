// The castle's props with the hero playing through them on small test levels: the wheel taken,
// dropped and offered again, the ceremony that hands the cross over, and the start that skips it.
#include "Castle/CastleProp.h"
#include "CastlePawnStage.h"
#include "CastlePropStage.h"
#include "Components/PointLightComponent.h"
#include "Hero/CrossComponent.h"

namespace
{
class CastlePropsInPlay : public CastlePawnStage
{
protected:
    // Frames until Done, at most Limit; whether it came.
    template <class F>
    bool RunUntil(F Done, int32 Limit)
    {
        for (int32 Frame = 0; Frame < Limit && !Done(); ++Frame)
        {
            Run();
        }
        return Done();
    }

    template <class T>
    T* AddProp(double X, double Z)
    {
        T* Prop = Game.Spawn<T>(FVector(X, 0.0, Z));
        EXPECT_NE(Prop, nullptr);
        return Prop;
    }
};

// Ground from -1000 to 3000, the start at the origin, a wheel behind the start and one ahead of it,
// and a dismount zone further on.
TEST_F(CastlePropsInPlay, TheWheelIsTakenOnTouchLeftInTheZoneAndOfferedAgainAheadOfTheRespawn)
{
    AddGround(-1000.0, 3000.0);
    Level->StartPos = FVector2D(0.0, FootRest);
    ACastleWheelPickup* Behind = AddProp<ACastleWheelPickup>(-300, 100);
    ACastleWheelPickup* Ahead = AddProp<ACastleWheelPickup>(600, 100);
    ACastleDismountZone* Zone = AddProp<ACastleDismountZone>(1500, 100);
    ASSERT_TRUE(Behind && Ahead && Zone);
    AddPawn();

    // The wheel behind is taken and left at once, right where it stood.
    PlaceOnGround(-300.0, FootRest);
    Run();
    ASSERT_TRUE(Behind->bTaken);
    Pawn->DropWheel();
    PlaceOnGround(0.0, FootRest);

    // Walking right, the hero touches the wheel ahead and rolls on in it to the zone, which takes it.
    Game.Press(EKeys::D);
    ASSERT_TRUE(RunUntil([&] { return Pawn->bRiding; }, 200));
    EXPECT_TRUE(Ahead->bTaken);
    EXPECT_TRUE(Ahead->IsHidden());
    EXPECT_LT(Pawn->CastlePos.X, 600.0 - 84.0);
    ASSERT_TRUE(RunUntil([&] { return !Pawn->bRiding; }, 400));
    Game.Release(EKeys::D);
    EXPECT_GT(Pawn->CastlePos.X, 1500.0 - 150.0);
    ACastleWheelDebris* Debris = nullptr;
    for (TActorIterator<ACastleWheelDebris> It(Game.World()); It; ++It)
    {
        Debris = It->Pos.X > 1000.0 ? *It : Debris;
    }
    ASSERT_NE(Debris, nullptr);

    // The dropped wheel falls through the floor and is gone 3.5 s (224 frames) after it was dropped.
    Run(200);
    EXPECT_TRUE(IsValid(Debris));
    EXPECT_LT(Debris->GetActorLocation().Z, -1000.0);
    Run(30);
    EXPECT_FALSE(IsValid(Debris));

    // A fall blacks the hero out; the respawn at the start offers the wheel ahead again, not the one
    // behind.
    PlaceOnGround(2500.0, -800.0);
    Pawn->bGrounded = false;
    ASSERT_TRUE(RunUntil([&] { return Pawn->bBlackout; }, 10));
    ASSERT_TRUE(RunUntil([&] { return !Pawn->bBlackout; }, 200));
    EXPECT_EQ(Pawn->RespawnPoint, FVector2D(0.0, FootRest));
    EXPECT_FALSE(Ahead->bTaken);
    EXPECT_FALSE(Ahead->IsHidden());
    EXPECT_TRUE(Ahead->GetGlow()->IsVisible());
    EXPECT_TRUE(Behind->bTaken);
    EXPECT_TRUE(Behind->IsHidden());
}

// Ground under the garden, the cross resting at (600, 95) and the hero starting at the origin, out of
// its reach.
TEST_F(CastlePropsInPlay, TheCrossFliesToThePawAndThePickupIsGoneOnePointSixSecondsAfterTheFlash)
{
    AddGround(-1000.0, 3000.0);
    Level->StartPos = FVector2D(0.0, FootRest);
    ACastleCrossPickup* Pickup = AddProp<ACastleCrossPickup>(600, 95);
    // A second cross further on, which the hero never reaches.
    ACastleCrossPickup* Spare = AddProp<ACastleCrossPickup>(2500, 95);
    ASSERT_TRUE(Pickup && Spare);
    AddPawn();
    Run(10);
    EXPECT_FALSE(Pickup->bCollected);
    EXPECT_FALSE(Pawn->bCeremony);

    // Closer than 430 the ceremony starts, and the hero is walked to the cross.
    Game.Press(EKeys::D);
    ASSERT_TRUE(RunUntil([&] { return Pawn->bCeremony; }, 100));
    Game.Release(EKeys::D);
    EXPECT_TRUE(Pickup->bCollected);
    EXPECT_GT(Pawn->CastlePos.X, 600.0 - 430.0 - 20.0);
    EXPECT_EQ(Pawn->CeremonyTarget, FVector2D(600.0, 95.0));

    // From 3.2 s the cross is in the paw, 58 ahead of the hero and 25 above it.
    ASSERT_TRUE(RunUntil([&] { return Pawn->CeremonyTime >= 3.25f; }, 400));
    ASSERT_FALSE(Pawn->bHasCross);
    ExpectNear(Pickup->GetActorLocation(),
               FVector(Pawn->CastlePos.X + 58.0 * Pawn->Facing, 0.0, Pawn->CastlePos.Y + 25.0), 2.0);

    // At 3.4 s the hero carries it: the pickup's own cross gives its last flash and hides.
    // The spare one goes as soon as it sees that the hero has a cross.
    ASSERT_TRUE(RunUntil([&] { return Pawn->bHasCross; }, 100));
    Run();
    EXPECT_FALSE(IsValid(Spare));
    EXPECT_TRUE(IsValid(Pickup));
    EXPECT_FALSE(Pickup->Sparks->bSparks);
    EXPECT_FALSE(Pickup->GetVisual()->IsVisible());

    // It stays while the ceremony's clock (real time, through the slow motion) reads at most 5.0, and
    // goes in the first frame that reads more.
    float Before = Pawn->CeremonyTime;
    float Survived = Before;
    while (IsValid(Pickup) && Pawn->CeremonyTime < 6.f)
    {
        Before = Pawn->CeremonyTime;
        Run();
        Survived = IsValid(Pickup) ? Before : Survived;
    }
    EXPECT_FALSE(IsValid(Pickup));
    EXPECT_LE(Survived, 5.f);
    EXPECT_GT(Before, 5.f);
}

TEST_F(CastlePropsInPlay, AStartPastTheGardenRemovesEveryCrossPickupAndAPlainStartNone)
{
    for (const TCHAR* Switches : {TEXT("-CastleStart=2500"), TEXT("")})
    {
        SCOPED_TRACE(Switches);
        FScopedCommandLine CommandLine(Switches);
        FCastlePropStage Stage(false);
        ACastleLevel* Garden = Stage.Game.Spawn<ACastleLevel>();
        ASSERT_NE(Garden, nullptr);
        Garden->StartPos = FVector2D(0.0, FootRest);
        Garden->Checkpoints = {FVector2D(2000.0, FootRest)};
        Stage.AddProp<ACastleCrossPickup>(-1900, 95);
        Stage.AddProp<ACastleCrossPickup>(3000, 95);
        ACastlePawn* Hero = Stage.Game.Spawn<ACastlePawn>();
        ASSERT_NE(Hero, nullptr);
        Stage.Run();
        const bool bSkipped = FString(Switches).Len() > 0;
        EXPECT_EQ(Hero->bHasCross, bSkipped);
        EXPECT_EQ(Stage.Count<ACastleCrossPickup>(), bSkipped ? 0 : 2);
    }
}
} // namespace
