// The cat as the renderer draws it: its face from the front, and its fight in the wheel as the wheel's
// camera sees it. With ULVO_SHOT_DIR set to a folder, the pictures checked here are also written there.
#include "BossTestStage.h"
#include "Engine/DirectionalLight.h"
#include "Engine/GameEngine.h"
#include "Render/PngWriter.h"
#include "Render/RenderScene.h"
#include "RenderTestFixture.h"

#include <cstdlib>
#include <string>

namespace
{
using ulvo::render::FRenderScene;
using ulvo::render::FView;
using ulvo::render::test::FPixel;

class CatImage : public ulvo::render::test::FRenderTest
{
protected:
    static constexpr int ShotWidth = 640;
    static constexpr int ShotHeight = 360;

    // The world as its player's camera sees it, or from View when one is given.
    std::vector<uint8_t> Draw(const FGameTestWorld& Game, const char* Name, const FView* View = nullptr)
    {
        FRenderScene Scene;
        Game.Engine()->BuildRenderScene(Scene);
        if (View)
        {
            Scene.View = *View;
        }
        LastView = Scene.View;
        std::vector<uint8_t> Pixels;
        EXPECT_TRUE(Renderer->RenderToImage(Scene, ShotWidth, ShotHeight, Pixels));
        if (const char* Dir = std::getenv("ULVO_SHOT_DIR"))
        {
            std::string Error;
            EXPECT_TRUE(ulvo::render::WritePNG(std::string(Dir) + "/" + Name + ".png", ShotWidth, ShotHeight,
                                               Pixels, &Error))
                << Error;
        }
        return Pixels;
    }

    FPixel PixelAt(const std::vector<uint8_t>& Pixels, const FVector& World) const
    {
        const float Point[3] = {float(World.X), float(World.Y), float(World.Z)};
        float X = 0.f;
        float Y = 0.f;
        Project(LastView, ShotWidth, ShotHeight, Point, X, Y);
        return At(Pixels, X, Y, ShotWidth);
    }

    static void AddSun(FGameTestWorld& Game)
    {
        Game.World()->SpawnActor<ADirectionalLight>(ADirectionalLight::StaticClass(), FVector::ZeroVector,
                                                    FRotator(-35.0, -70.0, 0.0));
    }

    FView LastView;
};

// Looking at the cat's face from in front of it, level with its eyes.
FView FrontView(const FVector& Target)
{
    FView View;
    View.Location[0] = float(Target.X);
    View.Location[1] = float(Target.Y + 3200.0);
    View.Location[2] = float(Target.Z);
    View.Forward[0] = 0.f, View.Forward[1] = -1.f, View.Forward[2] = 0.f;
    View.Right[0] = 1.f, View.Right[1] = 0.f, View.Right[2] = 0.f;
    View.Up[0] = 0.f, View.Up[1] = 0.f, View.Up[2] = 1.f;
    View.HorizontalFOVDegrees = 60.f;
    return View;
}

bool IsGreenish(const FPixel& Pixel)
{
    return Pixel.G > 80 && Pixel.G > Pixel.B + 40 && Pixel.G >= Pixel.R;
}

bool IsReddish(const FPixel& Pixel)
{
    return Pixel.R > 120 && Pixel.R > 2 * Pixel.G && Pixel.R > 2 * Pixel.B;
}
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
    int32 Drawn = 0;
    for (size_t I = 0; I < Calm.size(); I += 4)
    {
        Drawn += Calm[I] + Calm[I + 1] + Calm[I + 2] > 30 ? 1 : 0;
    }
    EXPECT_GT(Drawn, ShotWidth * ShotHeight / 4);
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
    // Beside the hero, inside the ring: red.
    const FVector Ring(Paw->Aim.X + 90.0, -110.0, Paw->Aim.Y);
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
