// The castle's scenery as the renderer draws it: the floating figure, the launch spiral and the watching
// eyes, each on a small test level with the castle hero. With ULVO_SHOT_DIR set to a folder, the pictures
// checked here are also written there.
#include "Castle/Abraxas.h"
#include "Castle/CastleSpiral.h"
#include "Castle/NyaculaEyes.h"
#include "CastleSceneryStage.h"

#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "GameFramework/PlayerController.h"
#include "WorldImageTest.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using ulvo::render::FRenderScene;
using ulvo::render::FView;
using ulvo::render::test::FPixel;

class CastleSceneryImage : public TWorldImageTest<1280, 720>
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
        return DrawWorld(Stage.Game, Name, View);
    }

    // How far above the night's own brightness (the picture's bottom-left corner) the brightest pixel
    // within Radius pixels of where Point lands is.
    int GlowNear(const std::vector<uint8_t>& Pixels, const FVector& Point, int Radius) const
    {
        return BrightestNear(Pixels, Point, Radius) - At(Pixels, 4, ShotHeight - 4, ShotWidth).Brightness();
    }

    int BrightestNear(const std::vector<uint8_t>& Pixels, const FVector& Point, int Radius) const
    {
        return BrightestAround(Pixels, Point, Radius).Brightness();
    }

    FCastleSceneryStage Stage;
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

// The showcase: the figure 650 in front of the player's camera at the scale 0.28, in the two pictures
// the switch asks for (after 7 s and 11 s of showcase time).
class AbraxasShowcaseImage : public AbraxasImage
{
protected:
    AbraxasShowcaseImage() : AbraxasImage(TEXT("-AbraxasShowcase")) {}
};

TEST_F(AbraxasShowcaseImage, FillsTheShowcasePicturesWithTheFigure)
{
    Stage.GiveCross(10.f);
    const int32 ShotFrames[] = {449, 705};
    int32 Frame = 0;
    for (int32 Shot = 0; Shot < 2; ++Shot)
    {
        Stage.Run(ShotFrames[Shot] - Frame);
        Frame = ShotFrames[Shot];
        ASSERT_EQ(Figure->ShowcaseShotIndex, Shot + 1);
        const std::string Name = "AbraxasShowcase_" + std::to_string(Shot);
        const std::vector<uint8_t> Picture = Draw(Name.c_str());
        const APlayerCameraManager* Camera = Stage.Game.Player()->PlayerCameraManager;
        const FQuat View = Camera->GetCameraRotation().Quaternion();
        const FVector Center = Camera->GetCameraLocation() + 650.0 * View.GetForwardVector();
        // The figure stands 170 x 0.28 = 47.6 tall about the middle of the picture: its chest and hem
        // glow, and the night beside it stays dark.
        const auto OnShowcase = [&](double X, double Y)
        { return Center + 0.28 * (X * View.GetAxisY() + Y * View.GetAxisZ()); };
        EXPECT_GT(GlowNear(Picture, OnShowcase(0, 0), 3), 100);
        EXPECT_GT(GlowNear(Picture, OnShowcase(0, -70), 3), 100);
        EXPECT_LT(GlowNear(Picture, OnShowcase(-150, 40), 3), 12);
    }
}

// ------------------------------------------------------------------------------------------------------
// The spiral seen from the side, 6000 in front of the middle of its path: gold beads where the path
// leaves the launch zone, crimson where it lands.

class CastleSpiralImage : public CastleSceneryImage
{
protected:
    CastleSpiralImage() { Spiral = Stage.Spawn<ACastleSpiral>(); }

    void SetUp() override
    {
        FRenderTest::SetUp();
        ASSERT_NE(Spiral, nullptr);
    }

    ACastleSpiral* Spiral = nullptr;
};

TEST_F(CastleSpiralImage, RunsFromGoldToCrimsonAlongThePath)
{
    Stage.Run();
    const FView View = SideCamera(19925.0, 6000.0, 3900.0);
    const std::vector<uint8_t> Picture = Draw("CastleSpiral", &View);
    // The colour of ring i where it shows best: at its bead furthest across the picture from its centre,
    // clear of the gold line of the path.
    const auto RingColour = [&](int32 Ring)
    {
        UInstancedStaticMeshComponent* const Components[] = {Spiral->Gold, Spiral->Amber, Spiral->Crimson};
        const int32 Colour = Ring < 27 ? 0 : Ring < 53 ? 1 : 2;
        const int32 First = (Ring - (Colour == 0 ? 0 : Colour == 1 ? 27 : 53)) * 14;
        FVector Beads[14];
        FVector Center = FVector::ZeroVector;
        for (int32 Bead = 0; Bead < 14; ++Bead)
        {
            FTransform Transform;
            Components[Colour]->GetInstanceTransform(First + Bead, Transform, true);
            Beads[Bead] = Transform.GetLocation();
            Center += Beads[Bead] / 14.0;
        }
        int32 Across = 0;
        for (int32 Bead = 1; Bead < 14; ++Bead)
        {
            const auto Spread = [&](int32 Index)
            { return FVector2D(Beads[Index].X - Center.X, Beads[Index].Z - Center.Z).Size(); };
            Across = Spread(Bead) > Spread(Across) ? Bead : Across;
        }
        return BrightestAround(Picture, Beads[Across], 2);
    };
    for (const int32 Ring : {8, 20})
    {
        const FPixel Gold = RingColour(Ring);
        EXPECT_GT(Gold.R, 100) << Ring;
        EXPECT_GT(Gold.G, Gold.R / 2) << Ring;
        EXPECT_GT(Gold.G, Gold.B + 30) << Ring;
    }
    for (const int32 Ring : {32, 45})
    {
        const FPixel Amber = RingColour(Ring);
        EXPECT_GT(Amber.R, 100) << Ring;
        EXPECT_LT(Amber.G, Amber.R * 3 / 4) << Ring;
        EXPECT_GT(Amber.G, Amber.B) << Ring;
    }
    for (const int32 Ring : {60, 72})
    {
        const FPixel Crimson = RingColour(Ring);
        EXPECT_GT(Crimson.R, 100) << Ring;
        // The picture is sRGB, which lifts dim channels: the crimson's green of 0.04 reads 56 beside 150.
        EXPECT_LT(Crimson.G, Crimson.R / 2) << Ring;
        EXPECT_GE(Crimson.B, Crimson.G) << Ring;
    }
}

// ------------------------------------------------------------------------------------------------------
// The eyes high in the night sky, seen through the hero's camera at (500, 1500, 200) looking along -Y:
// two red almonds above the picture's middle that close into thin lines once the cross is taken.

class NyaculaEyesImage : public CastleSceneryImage
{
protected:
    NyaculaEyesImage()
    {
        Eyes = Stage.Spawn<ANyaculaEyes>();
        Stage.Pawn->Camera->SetWorldLocation(FVector(500.0, 1500.0, 200.0));
    }

    void SetUp() override
    {
        FRenderTest::SetUp();
        ASSERT_NE(Eyes, nullptr);
    }

    static bool IsRed(const FPixel& Pixel) { return Pixel.R > 120 && Pixel.R > 3 * Pixel.G; }

    ANyaculaEyes* Eyes = nullptr;
};

TEST_F(NyaculaEyesImage, WatchOpenThenCloseOnTheCross)
{
    const FView View = SideCamera(500.0, 1500.0, 200.0);
    Stage.Run(30);
    const std::vector<uint8_t> Open = Draw("NyaculaEyesOpen", &View);
    // Each eye's centre at (500 -+ 2632, -8800, 2260), turned by -+14 degrees: its upper lid's middle
    // (0, 0.5) lies 700 s x 0.5 = 801 out, at (+-193.8, 777.2) from the centre, and its pupil's right
    // rim (0.11, 0) 226.6 out, at (219.9, -+54.8); both glow red.
    for (const double Side : {-1.0, 1.0})
    {
        const double X = 500.0 + Side * 2632.2;
        const FPixel Lid = BrightestAround(Open, FVector(X - Side * 193.8, -8800.0, 2260.0 + 777.2), 2);
        const FPixel Rim = BrightestAround(Open, FVector(X + 219.9, -8800.0, 2260.0 + Side * 54.8), 2);
        EXPECT_TRUE(IsRed(Lid)) << Side << ": " << Lid.R << " " << Lid.G << " " << Lid.B;
        EXPECT_TRUE(IsRed(Rim)) << Side << ": " << Rim.R << " " << Rim.G << " " << Rim.B;
    }

    Stage.GiveCross(0.8f);
    Stage.Run();
    const std::vector<uint8_t> Closed = Draw("NyaculaEyesClosed", &View);
    for (const double X : {500.0 - 2632.2, 500.0 + 2632.2})
    {
        EXPECT_LT(GlowNear(Closed, FVector(X, -8800.0, 2260.0 + 400.0), 2), 12) << X;
        EXPECT_GT(GlowNear(Closed, FVector(X, -8800.0, 2260.0), 3), 100) << X;
    }
}
} // namespace
