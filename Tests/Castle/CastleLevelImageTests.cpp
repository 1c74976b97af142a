// A stretch of castle as the renderer draws it. With ULVO_SHOT_DIR set to a folder, the pictures checked
// here are also written there.
#include "CastleTestLevel.h"
#include "WorldImageTest.h"

#include <vector>

namespace
{
// The boxes are 500 deep about the play plane, so their front faces stand at y = 250.
constexpr float FrontY = 250.f;

class CastleImage : public TWorldImageTest<640, 360>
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
        const FView View = SideViewAt(500.0, 200.0, 1600.f);
        return DrawWorld(Game, Name, &View);
    }

    // The pixel of the front face at (X, Z), or of the background where no face stands.
    FPixel OnFront(const std::vector<uint8_t>& Pixels, float X, float Z) const
    {
        return PixelAt(Pixels, FVector(X, FrontY, Z));
    }

    bool IsDrawnAt(const std::vector<uint8_t>& Pixels, float X, float Z) const
    {
        return IsDrawn(Pixels, OnFront(Pixels, X, Z));
    }
    static bool IsReddish(const FPixel& Pixel) { return Pixel.R > Pixel.G + 40 && Pixel.R > Pixel.B + 30; }

    FGameTestWorld Game;
    ACastleLevel* Level = nullptr;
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
