// The castle's scenery as the renderer draws it: the floating figure, the launch spiral and the watching
// eyes, each on a small test level with the castle hero. With ULVO_SHOT_DIR set to a folder, the pictures
// checked here are also written there.
#include "Castle/Abraxas.h"
#include "Castle/CastleSpiral.h"
#include "Castle/NyaculaEyes.h"
#include "CastleSceneryStage.h"

#include "Camera/PlayerCameraManager.h"
#include "GameFramework/PlayerController.h"
#include "Render/PngWriter.h"
#include "Render/RenderScene.h"
#include "RenderTestFixture.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using ulvo::render::FRenderScene;
using ulvo::render::FView;
using ulvo::render::test::FPixel;

constexpr int ShotWidth = 1280;
constexpr int ShotHeight = 720;

class CastleSceneryImage : public ulvo::render::test::FRenderTest
{
protected:
    explicit CastleSceneryImage(const TCHAR* Switches = TEXT("")) : Stage(Switches) {}

    // A view from +Y looking at the play plane, as the castle's side camera frames it (60 degrees across).
    static FView SideCamera(double X, double Y, double Z)
    {
        FView View = SideView(static_cast<float>(Y));
        View.Location[0] = static_cast<float>(X);
        View.Location[2] = static_cast<float>(Z);
        View.HorizontalFOVDegrees = 60;
        return View;
    }

    // The world as the player's camera sees it, or from View when one is given.
    std::vector<uint8_t> Draw(const char* Name, const FView* View = nullptr)
    {
        FRenderScene Scene;
        Stage.Game.Engine()->BuildRenderScene(Scene);
        if (View)
        {
            Scene.View = *View;
        }
        Drawn = Scene.View;
        std::vector<uint8_t> Pixels = Render(Scene, ShotWidth, ShotHeight);
        if (const char* Dir = std::getenv("ULVO_SHOT_DIR"))
        {
            std::string Error;
            EXPECT_TRUE(ulvo::render::WritePNG(std::string(Dir) + "/" + Name + ".png", ShotWidth, ShotHeight,
                                               Pixels, &Error))
                << Error;
        }
        return Pixels;
    }

    FPixel AtPoint(const std::vector<uint8_t>& Pixels, const FVector& Point) const
    {
        const float P[3] = {float(Point.X), float(Point.Y), float(Point.Z)};
        float PX = 0.f, PY = 0.f;
        Project(Drawn, ShotWidth, ShotHeight, P, PX, PY);
        return At(Pixels, PX, PY, ShotWidth);
    }

    // How far above the night's own brightness (the picture's bottom-left corner) the brightest pixel
    // within Radius pixels of where Point lands is.
    int GlowNear(const std::vector<uint8_t>& Pixels, const FVector& Point, int Radius) const
    {
        return BrightestNear(Pixels, Point, Radius) - At(Pixels, 4, ShotHeight - 4, ShotWidth).Brightness();
    }

    // The brightest pixel within Radius pixels of where Point lands.
    int BrightestNear(const std::vector<uint8_t>& Pixels, const FVector& Point, int Radius) const
    {
        const float P[3] = {float(Point.X), float(Point.Y), float(Point.Z)};
        float PX = 0.f, PY = 0.f;
        Project(Drawn, ShotWidth, ShotHeight, P, PX, PY);
        int Best = 0;
        for (int DY = -Radius; DY <= Radius; ++DY)
        {
            for (int DX = -Radius; DX <= Radius; ++DX)
            {
                const float X = FMath::Clamp(PX + DX, 0.f, ShotWidth - 1.f);
                const float Y = FMath::Clamp(PY + DY, 0.f, ShotHeight - 1.f);
                Best = FMath::Max(Best, At(Pixels, X, Y, ShotWidth).Brightness());
            }
        }
        return Best;
    }

    FCastleSceneryStage Stage;
    FView Drawn;
};

// ------------------------------------------------------------------------------------------------------
// The figure, fully gathered over a hero at (1000, 0): its centre at (670, -140, 300), 81 by 85 units.

class AbraxasImage : public CastleSceneryImage
{
protected:
    explicit AbraxasImage(const TCHAR* Switches = TEXT("")) : CastleSceneryImage(Switches)
    {
        Figure = Stage.Spawn<AAbraxas>();
        Stage.Pawn->CastlePos = FVector2D(1000.0, 0.0);
    }

    void SetUp() override
    {
        FRenderTest::SetUp();
        ASSERT_NE(Figure, nullptr);
    }

    // A point of the figure in world units, from figure units about its centre at the scale 0.5.
    static FVector OnFigure(double X, double Y) { return FVector(670.0 + 0.5 * X, -140.0, 300.0 + 0.5 * Y); }

    AAbraxas* Figure = nullptr;
};

TEST_F(AbraxasImage, ShowsARobedFigureOfLightOnceTheHeroHasTheCross)
{
    const FView Close = SideCamera(670.0, 160.0, 300.0);
    Stage.Run(2);
    const std::vector<uint8_t> Hidden = Draw("AbraxasHidden", &Close);
    EXPECT_LT(GlowNear(Hidden, OnFigure(0, 0), 60), 12);

    Stage.GiveCross(10.f);
    Stage.Run(320);
    const std::vector<uint8_t> Shown = Draw("AbraxasClose", &Close);
    // The robe glows from the chest to the hem and the hood shows; beside the figure the night stays dark.
    for (const auto& [X, Y] :
         {std::pair(0.0, 0.0), std::pair(-30.0, -60.0), std::pair(30.0, -60.0), std::pair(10.0, 70.0)})
    {
        EXPECT_GT(GlowNear(Shown, OnFigure(X, Y), 3), 100) << X << ", " << Y;
    }
    for (const auto& [X, Y] : {std::pair(-75.0, 60.0), std::pair(75.0, 70.0)})
    {
        EXPECT_LT(GlowNear(Shown, OnFigure(X, Y), 3), 12) << X << ", " << Y;
    }

    // As the hero's camera frames it: 1500 in front of the hero, looking a little ahead.
    const FView Play = SideCamera(1000.0, 1500.0, 150.0);
    const std::vector<uint8_t> InPlay = Draw("AbraxasInPlay", &Play);
    EXPECT_GT(GlowNear(InPlay, OnFigure(0, 0), 3), 60);
}
} // namespace
