// The cat as the renderer draws it: its face from the front, and its fight in the wheel as the wheel's
// camera sees it. With ULVO_SHOT_DIR set to a folder, the pictures checked here are also written there.
#include "BossImageTest.h"

namespace
{
class CatImage : public FBossImageTest
{
};
} // namespace

TEST_F(CatImage, TheFaceShowsGreenSlitEyesThatGlowRedWhileThePawWindsUp)
{
    FGameTestWorld Game;
    AddSun(Game);
    ATestCat* Cat = Game.Spawn<ATestCat>();
    ASSERT_NE(Cat, nullptr);
    Cat->IdleTimer = 100.f;
    Game.Tick();

    // The head rests 1500 behind and 1050 above the cat's own place; its eyes sit 280 to either side,
    // 80 above the head's centre and 620 toward the camera, each with a black slit pupil in the middle.
    const FVector HeadCenter = Cat->GetLimbs()[Cat->HeadIndex].Pos;
    const FView View = FrontView(HeadCenter);
    std::vector<uint8_t> Calm = Draw(Game, "CatFaceCalm", &View);
    EXPECT_GT(CountDrawn(Calm), ShotWidth * ShotHeight / 4);
    for (const double Side : {-1.0, 1.0})
    {
        const FVector Eye = HeadCenter + FVector(280.0 * Side, 720.0, 80.0);
        SCOPED_TRACE(Side);
        // Beside the pupil the eye is green; in its middle, the slit is dark.
        const FPixel Beside = PixelAt(Calm, Eye + FVector(80.0, 0.0, 0.0));
        EXPECT_TRUE(IsGreenish(Beside)) << Beside.R << " " << Beside.G << " " << Beside.B;
        EXPECT_TRUE(IsGreenish(PixelAt(Calm, Eye + FVector(-80.0, 0.0, 0.0))));
        EXPECT_LT(PixelAt(Calm, Eye).Brightness(), Beside.Brightness() / 2);
    }

    Cat->Mode = EBossMode::Fighting;
    Cat->StartPawSlam(10.f, 0);
    Game.Tick();
    const FView Watching = FrontView(HeadCenter);
    std::vector<uint8_t> Threat = Draw(Game, "CatFaceThreat", &Watching);
    const FVector Head = Cat->GetLimbs()[Cat->HeadIndex].Pos;
    for (const double Side : {-1.0, 1.0})
    {
        SCOPED_TRACE(Side);
        EXPECT_TRUE(IsReddish(PixelAt(Threat, Head + FVector(280.0 * Side + 80.0, 720.0, 80.0))));
    }
}

TEST_F(CatImage, InTheWheelTheRedRingMarksTheHeroWhileThePawWindsUp)
{
    FBossStage Stage;
    AddSun(Stage.Game);
    ACatBoss* Cat = Stage.AddBoss<ACatBoss>();
    Stage.StartWithHero();
    // The hero takes the cat's blows without falling, so the fight goes on to its second phase.
    Stage.Hero->bGodMode = true;
    Cat->WakeDelay = 0.5f;
    const FBossLimb* Paw = &Cat->GetLimbs()[Cat->PawIndex];
    std::vector<uint8_t> Rest = Draw(Stage.Game, "CatRest");

    ASSERT_TRUE(Stage.RunUntil(
        [&]
        {
            return Paw->State == ELimbState::Telegraph && Paw->Attack == ELimbAttack::Slam &&
                   Paw->StateTime > 0.5f * Paw->StateDuration;
        }));
    std::vector<uint8_t> Telegraph = Draw(Stage.Game, "CatTelegraph");
    // Beside the hero, inside the ring: red. Behind the hero, away from the glow of the cross it holds out
    // in front.
    const FVector Ring(Paw->Aim.X - 90.0 * Stage.Hero->Facing, -110.0, Paw->Aim.Y);
    EXPECT_TRUE(IsReddish(PixelAt(Telegraph, Ring)));
    EXPECT_FALSE(IsReddish(PixelAt(Rest, Ring)));

    ASSERT_TRUE(Stage.RunUntil([&] { return Paw->State == ELimbState::Strike && Paw->StateTime > 0.05f; }));
    Draw(Stage.Game, "CatStrike");

    // The next strike is parried: the paw is pinned in the play plane, stunned.
    ASSERT_TRUE(Stage.RunUntil([&] { return Paw->State == ELimbState::Rest; }));
    ASSERT_TRUE(Stage.RunUntil(
        [&]
        {
            Stage.Hero->ParryTimer = 1.f;
            return Paw->State == ELimbState::Stunned && Paw->StateTime > 0.3f;
        }));
    Draw(Stage.Game, "CatStunned");

    // The second phase: darker, furious, and biting.
    Cat->Phase = 1;
    Cat->OnPhaseChanged(1);
    ASSERT_TRUE(Stage.RunUntil(
        [&]
        {
            const FBossLimb& Head = Cat->GetLimbs()[Cat->HeadIndex];
            return Head.State == ELimbState::Telegraph && Head.StateTime > 0.6f * Head.StateDuration;
        },
        4000));
    Draw(Stage.Game, "CatBiteTelegraph");
    ASSERT_TRUE(Stage.RunUntil([&] { return Cat->GetLimbs()[Cat->HeadIndex].State == ELimbState::Linger; }));
    Draw(Stage.Game, "CatBite");
}
