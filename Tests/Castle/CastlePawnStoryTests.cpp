// The castle hero's hits, darkness, blackout and respawn, the cross ceremony on undilated time, the
// story texts and the end's travel, driven through world frames.
#include "CastlePawnStage.h"
#include "GameFramework/WorldSettings.h"
#include "Hero/CrossComponent.h"

namespace
{
// A long floor with the pawn standing at x 0; it carries the cross unless a test takes it away.
class CastleStory : public CastlePawnStage
{
protected:
    void SetUp() override
    {
        CastlePawnStage::SetUp();
        AddGround(-100000.0, 100000.0);
        AddPawn();
        PlaceOnGround(0.0, FootRest);
        Pawn->bHasCross = true;
        Pawn->CrossTime = 20.f;
        Pawn->RespawnPoint = FVector2D(-500.0, FootRest);
        Run();
    }

    float Dilation() const { return Game.World()->GetWorldSettings()->GetEffectiveTimeDilation(); }
};

TEST_F(CastleStory, ThreeHitsBlackOutAndTheRespawnComesAtTheCheckpoint)
{
    // The first hit, from the right: knocked left and up, the first text.
    Pawn->TakeEnemyHit(FVector2D(100.0, FootRest));
    EXPECT_EQ(Pawn->Hits, 1);
    EXPECT_EQ(Pawn->CastleVel, FVector2D(-650.0, 600.0));
    EXPECT_EQ(Pawn->StoryText, TEXT("Dim is the Pleroma, clearing its throat."));
    EXPECT_EQ(Pawn->StoryTextTime, 5.f);
    EXPECT_EQ(Pawn->InvulnTimer, 1.f);
    // Within the second of invulnerability a hit does nothing.
    Run(32);
    Pawn->TakeEnemyHit(FVector2D(100.0, FootRest));
    EXPECT_EQ(Pawn->Hits, 1);
    // The darkness eases toward 0.3 at 2.5 a second.
    EXPECT_GT(Pawn->Darkness, 0.2f);
    EXPECT_LT(Pawn->Darkness, 0.3f);
    Run(33);
    // The second, from straight above: knocked right, the second text.
    Pawn->TakeEnemyHit(Pawn->CastlePos);
    EXPECT_EQ(Pawn->Hits, 2);
    EXPECT_GT(Pawn->CastleVel.X, 0.0);
    EXPECT_EQ(Pawn->StoryTextTime, 6.5f);
    Run(65);
    Pawn->TakeEnemyHit(FVector2D(100.0, FootRest));
    EXPECT_TRUE(Pawn->bBlackout);
    EXPECT_EQ(Pawn->Hits, 0);
    EXPECT_EQ(Pawn->StoryText, TEXT("Ogdoad."));
    // Blacked out the pawn stands where it was hit and no hit lands; 1.1 s is 70.4 frames.
    const FVector2D Where = Pawn->CastlePos;
    Run(70);
    EXPECT_TRUE(Pawn->bBlackout);
    EXPECT_EQ(Pawn->CastlePos, Where);
    Pawn->TakeEnemyHit(FVector2D(100.0, FootRest));
    EXPECT_EQ(Pawn->Hits, 0);
    EXPECT_GT(Pawn->Darkness, 0.95f);
    Run();
    EXPECT_FALSE(Pawn->bBlackout);
    EXPECT_EQ(Pawn->InvulnTimer, 1.5f);
    EXPECT_NEAR(Pawn->CastlePos.X, -500.0, 1e-9);
    EXPECT_NEAR(Pawn->CastlePos.Y, FootRest, 1e-3);
}

TEST_F(CastleStory, AHitIsForgivenEightSecondsLaterAndTheNextIsAFirstAgain)
{
    Pawn->TakeEnemyHit(FVector2D(100.0, FootRest));
    Run(8 * 64 - 1);
    EXPECT_EQ(Pawn->Hits, 1);
    Run();
    EXPECT_EQ(Pawn->Hits, 0);
    Pawn->TakeEnemyHit(FVector2D(100.0, FootRest));
    EXPECT_EQ(Pawn->StoryText, TEXT("Dim is the Pleroma, clearing its throat."));
}

TEST_F(CastleStory, FallingOutOfTheLevelBlacksOutOnce)
{
    Pawn->CastlePos = FVector2D(0.0, -701.0);
    Pawn->bGrounded = false;
    Run();
    EXPECT_TRUE(Pawn->bBlackout);
    const float Timer = Pawn->BlackoutTimer;
    Run();
    // One frame on the same blackout's clock: a second blackout would have restarted it.
    EXPECT_FLOAT_EQ(Pawn->BlackoutTimer, Timer - Step);
}

TEST_F(CastleStory, WithoutTheCrossTheCastleStaysDark)
{
    Pawn->bHasCross = false;
    Run(64 * 4);
    EXPECT_NEAR(Pawn->Darkness, 0.82f, 1e-3);
    Pawn->bCeremony = true;
    Pawn->CeremonyTime = 0.f;
    Pawn->CeremonyTarget = Pawn->CastlePos;
    Run(64);
    EXPECT_GT(Pawn->Darkness, 0.9f);
}

TEST_F(CastleStory, TheCeremonyKeepsItsTimelineOnUndilatedTime)
{
    Pawn->bHasCross = false;
    EXPECT_FALSE(Pawn->Cross->IsVisible());
    Pawn->bCeremony = true;
    Pawn->bCeremonyFlashDone = false;
    Pawn->CeremonyTime = 0.f;
    Pawn->CeremonyTarget = FVector2D(300.0, FootRest);
    // Frame by frame at 1/64 s: the flash in frame 218 (3.40625 s), the slow motion for 58 frames of
    // real time, the cross text 116 frames after the flash began counting, the end in frame 410.
    int32 FlashFrame = 0, NormalSpeedFrame = 0, TextFrame = 0, EndFrame = 0;
    for (int32 Frame = 1; Frame <= 420; ++Frame)
    {
        Run();
        if (!FlashFrame && Pawn->bCeremonyFlashDone)
        {
            FlashFrame = Frame;
            EXPECT_TRUE(Pawn->bHasCross);
            EXPECT_TRUE(Pawn->Cross->IsVisible());
            EXPECT_FLOAT_EQ(Dilation(), 0.3f);
            EXPECT_EQ(Pawn->RespawnPoint, Pawn->CastlePos);
        }
        if (FlashFrame && !NormalSpeedFrame && Dilation() == 1.f)
        {
            NormalSpeedFrame = Frame;
        }
        if (!TextFrame && Pawn->StoryText.StartsWith(TEXT("You carry Horos")))
        {
            TextFrame = Frame;
        }
        if (!EndFrame && !Pawn->bCeremony)
        {
            EndFrame = Frame;
        }
        if (Frame == 100)
        {
            // The walk stopped within 70 of the cross, or is still going at a third of the input.
            EXPECT_GT(Pawn->CastlePos.X, 200.0);
        }
    }
    EXPECT_EQ(FlashFrame, 218);
    EXPECT_EQ(NormalSpeedFrame, 218 + 57);
    EXPECT_EQ(TextFrame, 218 + 115);
    EXPECT_EQ(EndFrame, 410);
    EXPECT_NEAR(Pawn->CeremonyTime, 420.f / 64.f, 1e-3);
    EXPECT_EQ(Pawn->Facing, 1.f);
}

TEST_F(CastleStory, NarrationWaitsForTheTextShowingAndSkipsToTheLastLinePassed)
{
    Level->Narration = {{100.f, TEXT("one"), 2.f}, {200.f, TEXT("two"), 3.f}, {300.f, TEXT("three"), 4.f}};
    Pawn->TakeEnemyHit(FVector2D(-100.0, FootRest));
    PlaceOnGround(350.0, FootRest);
    Run();
    EXPECT_EQ(Pawn->StoryText, TEXT("Dim is the Pleroma, clearing its throat."));
    // 5 s of the hit's text, then the last line passed speaks.
    Run(5 * 64);
    EXPECT_EQ(Pawn->StoryText, TEXT("three"));
    EXPECT_EQ(Pawn->NextNarration, 3);
    EXPECT_EQ(Pawn->StoryTextDuration, 4.f);
}

TEST_F(CastleStory, ATextFadesInOverItsFirstSixTenthsAndOutOverItsLastSecondAndAFifth)
{
    Pawn->StoryText = TEXT("line");
    Pawn->StoryTextDuration = 5.f;
    struct
    {
        float Left;
        float Alpha;
    } Cases[] = {{5.f, 0.f}, {4.7f, 0.5f}, {4.4f, 1.f}, {2.f, 1.f}, {0.6f, 0.5f}, {0.f, 0.f}};
    for (const auto& Case : Cases)
    {
        Pawn->StoryTextTime = Case.Left;
        EXPECT_NEAR(Pawn->GetStoryTextAlpha(), Case.Alpha, 1e-5) << Case.Left;
    }
}

TEST_F(CastleStory, TheEndTravelsToTheWheelStageNineSecondsLater)
{
    PlaceOnGround(22750.0, FootRest);
    Run();
    EXPECT_TRUE(Pawn->bReachedEnd);
    EXPECT_EQ(Pawn->StoryText, TEXT("The cat keeps no hour. You have simply arrived inside it."));
    Run(9 * 64 - 2);
    EXPECT_TRUE(Game.Engine()->GetTravelLog().IsEmpty());
    Run();
    const TArray<FString>& Travel = Game.Engine()->GetTravelLog();
    ASSERT_EQ(Travel.Num(), 1);
    EXPECT_TRUE(Travel[0].Contains(TEXT("/Game/NewMap/WheelArena"))) << *Travel[0];
}

TEST_F(CastleStory, PastTheFinalesStartTheEndWaits)
{
    Level->EndX = 22700.f;
    PlaceOnGround(31000.0, FootRest);
    Run(10 * 64);
    EXPECT_TRUE(Pawn->bReachedEnd);
    EXPECT_TRUE(Game.Engine()->GetTravelLog().IsEmpty());
    EXPECT_EQ(Pawn->EndTravelTimer, 0.f);
}

TEST(CastleStoryEnd, TheSlowMotionEndsWithThePawn)
{
    FGameTestWorld Game;
    ACastlePawn* Pawn = Game.Spawn<ACastlePawn>();
    ASSERT_NE(Pawn, nullptr);
    Game.World()->GetWorldSettings()->SetTimeDilation(0.3f);
    Pawn->Destroy();
    Game.Tick();
    EXPECT_EQ(Game.World()->GetWorldSettings()->GetEffectiveTimeDilation(), 1.f);
}
} // namespace

namespace
{
// "CastleDemo": the pawn runs right on its own from half a second, charges and launches by itself in
// the zone, turns the developer controls on and asks for its seven shots at 1, 3, 4.4, 5.4, 5.9, 7 and
// 10 s.
class CastleDemo : public CastlePawnStage, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CastleDemo, TakesItsSevenShotsOnlyThroughAPlayerAndRunsEitherWay)
{
    const bool bPlayer = GetParam();
    FScopedCommandLine CommandLine(TEXT("-CastleDemo"));
    AddGround(-100000.0, 100000.0);
    AddPawn(bPlayer);
    ASSERT_TRUE(Pawn->bCastleDemo);
    EXPECT_TRUE(Pawn->bDevControls);
    PlaceOnGround(0.0, FootRest);
    // 0.5 s in (the first frame's 1/64 s included) the pawn starts running right.
    Run(30);
    EXPECT_EQ(Pawn->CastleVel.X, 0.0);
    Run(4);
    EXPECT_GT(Pawn->CastleVel.X, 0.0);
    Run(10 * 64 - 34);
    EXPECT_EQ(Pawn->DemoShotIndex, 7);
    TArray<FString> Shots;
    for (const FString& Command : Game.Engine()->GetConsoleLog())
    {
        if (Command.StartsWith(TEXT("HighResShot")))
        {
            Shots.Add(Command);
        }
    }
    ASSERT_EQ(Shots.Num(), bPlayer ? 7 : 0);
    for (int32 Shot = 0; Shot < Shots.Num(); ++Shot)
    {
        EXPECT_EQ(Shots[Shot], FString::Printf(TEXT("HighResShot 1280x720 filename=CastleDemo_%d"), Shot));
    }
}

INSTANTIATE_TEST_SUITE_P(CastlePawn, CastleDemo, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info)
                         { return std::string(Info.param ? "WithAPlayer" : "WithoutAPlayer"); });

TEST_F(CastlePawnStage, TheDemonstrationChargesToJustAboveNinetySevenPercentAndFliesTheWholePath)
{
    FScopedCommandLine CommandLine(TEXT("-CastleDemo"));
    AddGround(15000.0, 18500.0, 3000.0);
    AddPawn(false);
    PlaceOnGround(17050.0, 3000.0 + WheelRest, true);
    int32 Frames = 0;
    while (!Pawn->bLaunching && Frames++ < 64 * 4)
    {
        Run();
    }
    ASSERT_TRUE(Pawn->bLaunching);
    // 112 frames of 1/64 x 0.5555556 pass 0.97: 0.972222, launched at 3000 + 3800 x 0.972222.
    EXPECT_NEAR(Pawn->LaunchSpeed, 3000.f + 3800.f * 0.972222f, 0.05f);
    EXPECT_EQ(Pawn->LaunchEndT, 1.f);
}
} // namespace
