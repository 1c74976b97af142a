// The finale theatre as the renderer draws it, from where the scripted visit films it: a lit screen with
// its shadow play, watched by pale ghosts, under a starry sky. With ULVO_SHOT_DIR set to a folder, the
// pictures checked here are also written there.
#include "Components/StaticMeshComponent.h"
#include "TheatreStage.h"
#include "WorldImageTest.h"

#include <string>
#include <vector>

namespace
{
using ulvo::render::test::FPixel;

class TheatreImage : public TWorldImageTest<640, 360>
{
protected:
    // Lit as the castle lights its finale: the castle's two suns, the finale floor under the island's
    // grass and the light over it.
    TheatreImage()
    {
        if (!Stage.IsReady())
        {
            return;
        }
        ACastleLevel* Level = Stage.Level;
        Level->LoadShapeAssets();
        Level->AddSun(FRotator(-35, -70, 0), 3.2f, FLinearColor(0.55f, 0.65f, 1, 1), true, 1);
        Level->AddSun(FRotator(-10, -130, 0), 0.7f, FLinearColor(1, 0.7f, 0.5f, 1), false, 0);
        Level->AddFloor(39500, 45400, 2650, 3000, FLinearColor(0.24f, 0.225f, 0.285f, 1.5f));
        Level->AddLight(FVector(42400, 700, 4500), FLinearColor(0.6f, 0.65f, 1, 1), 1800, 4200, true);
    }

    void SetUp() override
    {
        FRenderTest::SetUp();
        ASSERT_TRUE(Stage.IsReady());
    }

    // The hero's side camera, as it frames a hero at (X, Z): 1500 in front and 260 above, 300 closer and
    // 380 higher when seated, moved by the theatre's extra distance and height; 60 degrees across.
    std::vector<uint8_t> Draw(const char* Name, double X, double Z, bool bSeated, float ExtraDistance = 0,
                              float ExtraHeight = 0)
    {
        FRenderScene Scene = WorldAlone();
        Scene.View = SideViewAt(X, Z + 260 + (bSeated ? 380 : 0) + ExtraHeight,
                                1500 - (bSeated ? 300 : 0) + ExtraDistance);
        Scene.View.HorizontalFOVDegrees = 60;
        return DrawScene(Scene, Name);
    }

    // The world alone: no help line or HUD over it.
    FRenderScene WorldAlone() const
    {
        FRenderScene Scene = SceneOf(Stage.Game);
        Scene.Canvas.clear();
        return Scene;
    }

    // The mean of the 5 x 5 pixels around where Point lands, through the camera's film grain.
    FPixel Around(const std::vector<uint8_t>& Pixels, const FVector& Point) const
    {
        return MeanAround(Pixels, Point, 2);
    }

    // A point of spectator I's sprite as the camera sees it, U across from its left edge and V down.
    FVector OnGhost(int32 I, double U, double V) const
    {
        const FWatcherGhost& Ghost = Stage.Watchers->Ghosts[I];
        const FVector Centre = Ghost.Plane->GetComponentLocation();
        const double Width = FMath::Abs(Ghost.Plane->GetComponentScale().X) * 100;
        const double Height = Ghost.Plane->GetComponentScale().Y * 100;
        return Centre + FVector((U - 0.5) * Width, 1, (0.5 - V) * Height);
    }

    FTheatreStage Stage;
};

// The seated view with the door open fills the picture with the lit screen: the silhouette's dark door
// posts stand on it, and the open doorway between them is lit brighter still.
TEST_F(TheatreImage, SeatedTheScreenFillsTheView)
{
    Stage.Pawn->CastlePos = FVector2D(42500.0, 3045.0);
    Stage.Pawn->bSeated = true;
    Stage.Pawn->SeatBlend = 1.f;
    Stage.PlayAt(10.6f, 0.f);
    const std::vector<uint8_t> Pixels = Draw("TheatreSeated", 42500, 3045, true);

    const FPixel Screen = PixelAt(Pixels, FVector(FTheatreStage::Centre - 200, -530, 4200));
    EXPECT_GT(Screen.Brightness(), 350) << "a lit screen";
    const FPixel Post = PixelAt(Pixels, FVector(FTheatreStage::Centre + 650, -622, 3700));
    EXPECT_LT(Post.Brightness(), Screen.Brightness() / 4) << "the silhouette's door post";
    const FPixel Doorway = PixelAt(Pixels, FVector(FTheatreStage::Centre + 720, -628, 3700));
    EXPECT_GT(Doorway.Brightness(), Screen.Brightness()) << "the open doorway's light";
    const FPixel Hero = PixelAt(Pixels, FVector(FTheatreStage::Centre + 395, -622, 3800 - 465));
    EXPECT_LT(Hero.Brightness(), Screen.Brightness() / 4) << "the silhouette in front of the door";
}

// Standing in front of the stage, the spectators show against the lit screen and the dark stage as pale,
// blue-white ghosts. Each faces the way its sprite says: spectator 2 to the right, mirrored spectator 1 to
// the left, so its head is on the other side.
TEST_F(TheatreImage, StandingTheGhostsWatchTheScreen)
{
    Stage.Pawn->CastlePos = FVector2D(41900.0, 3045.0);
    Stage.PlayAt(5.f, 0.f);
    const std::vector<uint8_t> Pixels = Draw("TheatreStanding", 41900, 3045, false);

    for (const int32 I : {1, 2})
    {
        SCOPED_TRACE(I);
        const bool bMirrored = I == 1;
        // The head's side and the empty side behind it, at the height of the eyes.
        const FPixel Front = PixelAt(Pixels, OnGhost(I, bMirrored ? 0.3 : 0.7, 0.35));
        const FPixel Back = PixelAt(Pixels, OnGhost(I, bMirrored ? 0.7 : 0.3, 0.35));
        const FPixel Body = PixelAt(Pixels, OnGhost(I, 0.45, 0.62));
        EXPECT_GT(Front.Brightness(), Back.Brightness() + 30) << "the head faces its way";
        EXPECT_GT(Body.B, Body.R) << "pale blue, not the hamster's orange";
        EXPECT_GT(Body.Brightness(), Back.Brightness() + 30) << "the ghost shows against what is behind it";
    }
}

// The demo's wide view, 5200 further back and 900 higher, still sees the stars on the sky's back wall
// 10000 units away, and the big pale moon.
TEST_F(TheatreImage, TheWideViewReachesTheStars)
{
    Stage.Pawn->CastlePos = FVector2D(41900.0, 3045.0);
    Stage.PlayAt(5.f, 0.f);
    const std::vector<uint8_t> Pixels = Draw("TheatreWide", 41900, 3045, false, 5200, 900);

    int32 StarsSeen = 0;
    int32 StarsInView = 0;
    TArray<UStaticMeshComponent*> Shapes;
    Stage.Watchers->GetComponents(Shapes);
    for (const UStaticMeshComponent* Shape : Shapes)
    {
        const FVector Place = Shape->GetComponentLocation();
        // The stars: small spheres on the back wall, drawn at 18 to 58 across.
        if (Place.Y != -3600 || Shape->GetComponentScale().X > 0.6)
        {
            continue;
        }
        float PX = 0, PY = 0;
        ProjectPoint(Place, PX, PY);
        if (PX < 2 || PY < 2 || PX > ShotWidth - 3 || PY > ShotHeight - 3 ||
            Shape->GetComponentScale().X < 0.4)
        {
            continue;
        }
        ++StarsInView;
        const FPixel Star = At(Pixels, PX, PY, ShotWidth);
        // Against the near-black night wall behind them.
        StarsSeen += Star.Brightness() > 150 ? 1 : 0;
    }
    EXPECT_GT(StarsInView, 3);
    EXPECT_GE(StarsSeen, StarsInView * 3 / 4);
    const FPixel Moon = PixelAt(Pixels, FVector(FTheatreStage::Centre + 3700, -3400, 6700));
    EXPECT_GT(Moon.Brightness(), 500);
    EXPECT_GT(Moon.B, Moon.R) << "a cold moon";
}

// The scripted visit with the hero's own tick and camera, as the game films it: at each of its five shots
// the picture is taken through the hero's camera. The screen is lit in every shot that faces it (the
// seated pair and the wide view); with the door open the doorway outshines the screen beside it.
TEST_F(TheatreImage, TheVisitsFiveShotsThroughTheHerosCamera)
{
    FCastleSolid Floor;
    Floor.CenterX = 42450.0;
    Floor.CenterZ = 2825.0;
    Floor.HalfX = 2950.0;
    Floor.HalfZ = 175.0;
    Stage.Level->Solids.Add(Floor);
    Stage.Level->StartPos = FVector2D(40300.0, 3060.0);
    Stage.Watchers->bWatchDemo = true;
    Stage.Pawn->SetActorTickEnabled(true);
    const FVector ScreenPoint(FTheatreStage::Centre - 200, -530, 4000);
    // Between the narrowed door leaf (660 to 705 at this moment) and the far post (777 on).
    const FVector DoorwayPoint(FTheatreStage::Centre + 740, -628, 3700);
    const FVector BesideTheDoor(FTheatreStage::Centre + 600, -630, 3700);
    std::vector<FPixel> Screens;
    std::vector<FPixel> Doorways;
    std::vector<FPixel> Besides;
    for (int32 Frame = 1; Frame <= 1410; ++Frame)
    {
        const int32 Before = Stage.ConsoleLog().Num();
        Stage.Run();
        if (Stage.ConsoleLog().Num() == Before || !Stage.ConsoleLog().Last().StartsWith(TEXT("HighResShot")))
        {
            continue;
        }
        const std::vector<uint8_t> Pixels =
            DrawScene(WorldAlone(), ("TheatreVisit_" + std::to_string(Screens.size())).c_str());
        Screens.push_back(Around(Pixels, ScreenPoint));
        Doorways.push_back(Around(Pixels, DoorwayPoint));
        Besides.push_back(Around(Pixels, BesideTheDoor));
    }
    ASSERT_EQ(Screens.size(), 5u);
    for (const size_t Shot : {1u, 2u, 4u})
    {
        SCOPED_TRACE(Shot);
        EXPECT_GT(Screens[Shot].Brightness(), 250) << "the lit screen";
        EXPECT_GT(Screens[Shot].R, Screens[Shot].B) << "in the projector's warm light";
    }
    EXPECT_GT(Doorways[2].Brightness(), Besides[2].Brightness() + 15) << "the door open, its light spilling";
}
} // namespace
