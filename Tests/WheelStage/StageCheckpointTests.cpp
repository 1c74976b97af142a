// The second half of the wheel stage: the checkpoint inside the second wheel, the twin's fight music and
// the victory.
#include "Bosses/CatBoss.h"
#include "Bosses/TwinCatBoss.h"
#include "CaseNames.h"
#include "Components/AudioComponent.h"
#include "Sound/SoundBase.h"
#include "WheelStageTestSupport.h"
#include "WheelTestSupport.h"

namespace
{
const TCHAR* const MusicPath = TEXT("/Game/Music/Ultimate_Boss_Music.Ultimate_Boss_Music");
// The second default wheel's centre.
const FVector2D SecondCentre(3800.0, 1500.0);

int32 MusicPlays(const FWheelStageWorld& Stage)
{
    int32 Plays = 0;
    for (const FPlayedSound& Sound : Stage.Game.Engine()->GetSoundLog())
    {
        Plays += Sound.Asset == MusicPath ? 1 : 0;
    }
    return Plays;
}

UAudioComponent* MusicOf(AHamsterGameMode* Rules)
{
    return ReflectedMember<TObjectPtr<UAudioComponent>>(Rules, TEXT("MusicComponent"));
}

// The hero held at a point for the rules to see at the start of the next frame.
void PutHero(FWheelStageWorld& Stage, const FVector2D& At)
{
    AHamsterPawn* Hero = Stage.Hero();
    Hero->Position = At;
    Hero->Velocity = FVector2D(0.0, 0.0);
}

// The stage started, the hero standing on the bridge in god mode.
struct FSecondHalf : FWheelStageWorld
{
    FSecondHalf()
    {
        Run();
        Hero()->bGodMode = true;
    }

    // Inside the second wheel, well right of its centre: the checkpoint is reached this frame.
    void EnterSecondWheel()
    {
        PutHero(*this, SecondCentre + FVector2D(200.0, -600.0));
        Run();
    }

    // Hits the twin whenever it can be hurt until it falls.
    bool DefeatTwin()
    {
        ATwinCatBoss* Twin = Rules()->Boss2;
        return RunUntil(
            [Twin]
            {
                Twin->TakeBossDamage(1000.f);
                return Twin->Mode == EBossMode::Defeated;
            },
            64 * 30);
    }
};

struct FCheckpointPlaceCase
{
    const char* Name;
    // From the second wheel's centre.
    FVector2D Offset;
    bool bReached;
};

void PrintTo(const FCheckpointPlaceCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class StageCheckpointPlace : public ::testing::TestWithParam<FCheckpointPlaceCase>
{
};

TEST_P(StageCheckpointPlace, IsInsideTheSecondWheelRightOfItsCentreLine)
{
    const FCheckpointPlaceCase& Case = GetParam();
    FSecondHalf Stage;
    PutHero(Stage, SecondCentre + Case.Offset);
    Stage.Run();
    EXPECT_EQ(Stage.Rules()->bCheckpointReached, Case.bReached) << Case.Name;
    EXPECT_EQ(Stage.Rules()->RestartCheckpoint, Case.bReached ? 2 : 1) << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageCheckpointPlace,
    ::testing::Values(FCheckpointPlaceCase{"50 right of the centre is not yet", FVector2D(50.0, -700.0),
                                           false},
                      FCheckpointPlaceCase{"50.01 right of the centre is", FVector2D(50.01, -700.0), true},
                      FCheckpointPlaceCase{"left of the centre is not", FVector2D(-300.0, -600.0), false},
                      // 350 right and 720 down: 800.6 from the centre, just outside the rim.
                      FCheckpointPlaceCase{"outside the wheel is not", FVector2D(350.0, -720.0), false},
                      FCheckpointPlaceCase{"on the bridge is not", FVector2D(-2000.0, -750.0), false}),
    FCaseName());
} // namespace

TEST(StageCheckpoint, ClosesTheSecondWheelFloodsItWakesTheTwinAndStartsTheMusic)
{
    FSecondHalf Stage;
    AHamsterGameMode* Rules = Stage.Rules();
    AWheelArena* Wheel = Rules->Arena2;
    ATwinCatBoss* Twin = Rules->Boss2;
    ASSERT_NE(Twin, nullptr);
    EXPECT_EQ(Twin->Arena, Wheel);
    EXPECT_EQ(Twin->Mode, EBossMode::Dormant);
    EXPECT_TRUE(Wheel->bLocked);
    EXPECT_EQ(MusicPlays(Stage), 0);

    Stage.EnterSecondWheel();
    EXPECT_TRUE(Rules->bCheckpointReached);
    EXPECT_EQ(Rules->RestartCheckpoint, 2);
    EXPECT_FALSE(Wheel->bDoorOpen);
    EXPECT_FALSE(Wheel->bLocked);
    EXPECT_FALSE(Wheel->bSeekingDoor);
    EXPECT_TRUE(Wheel->bWaterRising);
    EXPECT_FALSE(Wheel->bWaterDraining);
    // Raised to 10, then decayed by the wheel later in the frame: 10 exp(-9 / 64) = 8.6882.
    EXPECT_NEAR(Wheel->Shake, 8.6882f, 1e-3f);
    // Woken 1.5 s from now; the twin counted down its own frame already.
    EXPECT_NEAR(Twin->WakeDelay, 1.5f - FWheelStageWorld::Step, 1e-6f);
    EXPECT_EQ(Stage.Hero()->Message, TEXT("CHECKPOINT"));
    const TArray<FPlayedSound>& Sounds = Stage.Game.Engine()->GetSoundLog();
    ASSERT_EQ(MusicPlays(Stage), 1);
    EXPECT_FLOAT_EQ(Sounds.Last().Volume, 0.7f);
    EXPECT_FLOAT_EQ(Sounds.Last().Pitch, 1.f);
    UAudioComponent* Music = MusicOf(Rules);
    ASSERT_NE(Music, nullptr);
    EXPECT_TRUE(Music->IsPlaying());

    // The twin wakes 1.5 s after the checkpoint.
    Stage.Run(94);
    EXPECT_EQ(Twin->Mode, EBossMode::Dormant);
    Stage.Run(2);
    EXPECT_EQ(Twin->Mode, EBossMode::Fighting);

    // Entering again changes nothing: no second music, the wheel left as it is.
    Wheel->bLocked = true;
    PutHero(Stage, SecondCentre + FVector2D(-2000.0, -750.0));
    Stage.Run();
    Stage.EnterSecondWheel();
    EXPECT_TRUE(Wheel->bLocked);
    EXPECT_EQ(MusicPlays(Stage), 1);
    EXPECT_EQ(MusicOf(Rules), Music);
}

TEST(StageCheckpoint, WithoutMusicStillClosesTheWheelAndWakesTheTwin)
{
    FSecondHalf Stage;
    Stage.Rules()->Boss2Music = nullptr;
    Stage.EnterSecondWheel();
    EXPECT_TRUE(Stage.Rules()->bCheckpointReached);
    EXPECT_FALSE(Stage.Rules()->Arena2->bLocked);
    EXPECT_GT(Stage.Rules()->Boss2->WakeDelay, 1.f);
    EXPECT_EQ(Stage.Hero()->Message, TEXT("CHECKPOINT"));
    EXPECT_EQ(MusicPlays(Stage), 0);
    EXPECT_EQ(MusicOf(Stage.Rules()), nullptr);
}

TEST(StageCheckpoint, ARestartAfterItStartsOnTheBridgeWithTheFirstHalfDone)
{
    FSecondHalf Stage;
    Stage.EnterSecondWheel();
    Stage.Rules()->RestartAtCheckpoint();
    // The frame that travels, then the new play's first frame.
    Stage.Run(2);
    ASSERT_EQ(Stage.Game.Engine()->GetTravelLog().Num(), 1);
    EXPECT_EQ(Stage.Game.Engine()->GetTravelLog()[0], TEXT("WheelStage?Checkpoint=2"));
    AHamsterGameMode* Rules = Stage.Rules();
    EXPECT_EQ(Rules->StartCheckpoint, 2);
    EXPECT_FALSE(Rules->bCheckpointReached);
    // The music belonged to the play that ended; the new one has none until the checkpoint.
    EXPECT_EQ(MusicOf(Rules), nullptr);
    EXPECT_TRUE(Rules->bDoor1Opened);
    EXPECT_EQ(Rules->Boss1->Mode, EBossMode::Defeated);
    EXPECT_NEAR(Stage.Hero()->Position.X, 2700.0, 1e-3);
}

TEST(StageVictory, OpensTheWayOutDrainsTheWaterAndFadesTheMusicOverFourSeconds)
{
    FSecondHalf Stage;
    AHamsterGameMode* Rules = Stage.Rules();
    AWheelArena* Wheel = Rules->Arena2;
    Stage.EnterSecondWheel();
    ASSERT_TRUE(Stage.DefeatTwin());
    EXPECT_FALSE(Rules->bVictory) << "the rules see the fall in the next frame";
    Wheel->Angle = 1.f;
    Wheel->AngularVelocity = 0.f;
    Stage.Run();

    EXPECT_TRUE(Rules->bVictory);
    EXPECT_TRUE(Wheel->bSeekingDoor);
    EXPECT_FALSE(Wheel->bWaterRising);
    EXPECT_TRUE(Wheel->bWaterDraining);
    EXPECT_TRUE(Rules->bMusicStopping);
    EXPECT_EQ(Stage.Hero()->Message, TEXT("VICTORY!"));

    // The fade began in the victory frame's sound update: 255 frames (3.98 s) in, the music still plays;
    // at the 256th (4 s) it has faded out and ended, and its end does not start it again.
    UAudioComponent* Music = MusicOf(Rules);
    ASSERT_NE(Music, nullptr);
    Stage.Run(254);
    EXPECT_TRUE(Music->IsPlaying());
    Stage.Run();
    EXPECT_FALSE(Music->IsPlaying());
    Stage.Run(64);
    EXPECT_EQ(MusicPlays(Stage), 1);
    ASSERT_TRUE(Stage.RunUntil([Wheel] { return Wheel->bDoorOpen; }, 64 * 20));
    EXPECT_TRUE(Wheel->bLocked);
}

namespace
{
struct FMusicEndCase
{
    const char* Name;
    bool bRestart;
    int32 Plays;
};

void PrintTo(const FMusicEndCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class StageMusicEnd : public ::testing::TestWithParam<FMusicEndCase>
{
};

// The music is 51.2 s long. The checkpoint frame played 1/64 s of it, 3270 more frames bring it to 51.11 s,
// and a last frame of 0.5 s takes it past its end.
TEST_P(StageMusicEnd, StartsAgainOnlyWhileThePlayGoesOn)
{
    const FMusicEndCase& Case = GetParam();
    FSecondHalf Stage;
    Stage.EnterSecondWheel();
    UAudioComponent* Music = MusicOf(Stage.Rules());
    ASSERT_NE(Music, nullptr);
    Stage.Run(3270);
    ASSERT_TRUE(Music->IsPlaying());
    ASSERT_EQ(MusicPlays(Stage), 1);
    if (Case.bRestart)
    {
        Stage.Rules()->RestartAtCheckpoint();
    }
    Stage.Game.Tick(1, 0.5f);
    EXPECT_EQ(MusicPlays(Stage), Case.Plays) << Case.Name;
    EXPECT_EQ(Stage.Game.Engine()->GetTravelLog().Num(), Case.bRestart ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StageMusicEnd,
                         ::testing::Values(FMusicEndCase{"it loops while the fight goes on", false, 2},
                                           FMusicEndCase{"a restart asked for in that frame keeps it stopped",
                                                         true, 1}),
                         FCaseName());
} // namespace
