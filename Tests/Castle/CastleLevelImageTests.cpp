// A stretch of castle as the renderer draws it. With ULVO_SHOT_DIR set to a folder, the pictures checked
// here are also written there.
#include "CastleTestLevel.h"
#include "Engine/GameEngine.h"
#include "Render/PngWriter.h"
#include "Render/RenderScene.h"
#include "RenderTestFixture.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using ulvo::render::test::FPixel;

constexpr int ShotWidth = 640;
constexpr int ShotHeight = 360;
// The boxes are 500 deep about the play plane, so their front faces stand at y = 250.
constexpr float FrontY = 250.f;

class CastleImage : public ulvo::render::test::FRenderTest
{
protected:
    // Ground to x 1200 with its top at 0, a steep slope from (0, 0) up to (400, 300) and on to a ledge,
    // and the gate standing on the ground at x 900 to 1000; a sun and a torch light them.
    CastleImage()
    {
        Level = Game.Spawn<ACastleLevel>();
        if (!Level)
        {
            return;
        }
        Level->LoadShapeAssets();
        Level->AddSun(FRotator(-35, -70, 0), 3.2f, FLinearColor(0.55f, 0.65f, 1, 1), true, 1);
        Level->AddLight(FVector(600, 400, 300), FLinearColor(1, 0.55f, 0.2f, 1), 1800, 900, true);
        Level->AddFloor(-400, 1200, -300, 0, StoneColor);
        Level->AddRamp(0, 0, 400, 300, 60, FLinearColor(0.24f, 0.22f, 0.27f, 1));
        Level->AddFloor(400, 700, 240, 300, FLinearColor(0.24f, 0.22f, 0.27f, 1));
        Level->AddFloor(900, 1000, 0, 600, FLinearColor(0.45f, 0.06f, 0.1f, 1), false, 2);
        Game.Tick();
    }

    void SetUp() override
    {
        FRenderTest::SetUp();
        ASSERT_NE(Level, nullptr);
    }

    std::vector<uint8_t> Draw(const char* Name)
    {
        ulvo::render::FRenderScene Scene;
        Game.Engine()->BuildRenderScene(Scene);
        Scene.View = SideView(1600);
        Scene.View.Location[0] = 500.f;
        Scene.View.Location[2] = 200.f;
        View = Scene.View;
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

    // The pixel of the front face at (X, Z), or of the background where no face stands.
    FPixel OnFront(const std::vector<uint8_t>& Pixels, float X, float Z) const
    {
        const float Point[3] = {X, FrontY, Z};
        float PX = 0.f;
        float PY = 0.f;
        Project(View, ShotWidth, ShotHeight, Point, PX, PY);
        return At(Pixels, PX, PY, ShotWidth);
    }

    // Whether a shape shows there, against the sky of the picture's top-left corner.
    static bool IsDrawn(const std::vector<uint8_t>& Pixels, const FPixel& Pixel)
    {
        const FPixel Sky = At(Pixels, 4, 4, ShotWidth);
        return std::abs(Pixel.R - Sky.R) + std::abs(Pixel.G - Sky.G) + std::abs(Pixel.B - Sky.B) > 12;
    }
    bool IsDrawnAt(const std::vector<uint8_t>& Pixels, float X, float Z) const
    {
        return IsDrawn(Pixels, OnFront(Pixels, X, Z));
    }
    static bool IsReddish(const FPixel& Pixel) { return Pixel.R > Pixel.G + 40 && Pixel.R > Pixel.B + 30; }

    FGameTestWorld Game;
    ACastleLevel* Level = nullptr;
    ulvo::render::FView View;
};

TEST_F(CastleImage, TheSlopeLiesUnderItsSegmentAndTheOpenedGateIsGone)
{
    const std::vector<uint8_t> Closed = Draw("CastleStretch");
    // Along the slope z = 0.75 x: stone 20 below it, sky 20 above it.
    for (const float X : {100.f, 200.f, 300.f})
    {
        SCOPED_TRACE(X);
        EXPECT_TRUE(IsDrawnAt(Closed, X, 0.75f * X - 20.f));
        EXPECT_FALSE(IsDrawnAt(Closed, X, 0.75f * X + 20.f));
    }
    EXPECT_TRUE(IsDrawnAt(Closed, 550, 270));
    EXPECT_FALSE(IsDrawnAt(Closed, 550, 330));
    const FPixel Gate = OnFront(Closed, 950, 400);
    EXPECT_TRUE(IsReddish(Gate)) << Gate.R << " " << Gate.G << " " << Gate.B;

    Level->OpenBarrier(2);
    const std::vector<uint8_t> Open = Draw("CastleStretchGateOpen");
    EXPECT_FALSE(IsDrawnAt(Open, 950, 400));
    EXPECT_TRUE(IsDrawnAt(Open, 950, -100));
}

TEST_F(CastleImage, TheDarknessDimsTheLitStone)
{
    const std::vector<uint8_t> Lit = Draw("CastleStretchLit");
    Level->DimLights(1.f);
    const std::vector<uint8_t> Dark = Draw("CastleStretchDark");
    for (const float X : {-200.f, 600.f, 1100.f})
    {
        SCOPED_TRACE(X);
        const FPixel Before = OnFront(Lit, X, -150.f);
        const FPixel After = OnFront(Dark, X, -150.f);
        EXPECT_TRUE(IsDrawn(Lit, Before));
        EXPECT_LT(After.Brightness(), Before.Brightness() * 2 / 3);
    }
}
} // namespace
