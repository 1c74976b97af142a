// The castle hero as the player sees it through its own camera: walking, riding, on a wall, charging,
// flying the launch, blacked out and in the ceremony. With ULVO_SHOT_DIR set to a folder, the pictures
// checked here are also written there.
#include "Castle/CastlePawn.h"
#include "CastlePawnStage.h"
#include "Components/LightComponent.h"
#include "Components/SceneComponent.h"
#include "Hero/CrossComponent.h"
#include "WorldImageTest.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float Step = 1.f / 64.f;

class CastlePawnImage : public TWorldImageTest<640, 360>
{
protected:
    // Stone floors to either side of x 0 with a rideable wall at 1800, and the launch's floor at 3000
    // around 17050; a moonlit sun and torches light them.
    CastlePawnImage()
    {
        Level = Game.Spawn<ACastleLevel>();
        if (!Level)
        {
            return;
        }
        Level->LoadShapeAssets();
        Level->AddSun(FRotator(-35, -70, 0), 3.2f, FLinearColor(0.55f, 0.65f, 1, 1), true, 1);
        Level->AddLight(FVector(0, 400, 300), FLinearColor(1, 0.55f, 0.2f, 1), 1800, 1200, true);
        Level->AddLight(FVector(1500, 400, 600), FLinearColor(1, 0.55f, 0.2f, 1), 1800, 1200, true);
        Level->AddLight(FVector(17050, 400, 3400), FLinearColor(1, 0.55f, 0.2f, 1), 1800, 1500, true);
        Level->AddFloor(-3000, 1800, -300, 0, StoneColor);
        Level->AddFloor(1800, 2000, -300, 4000, FLinearColor(0.3f, 0.26f, 0.34f, 1), true);
        Level->AddFloor(15500, 18500, 2700, 3000, StoneColor);
        Level->StartPos = FVector2D(0.0, 45.0);
        // A start before every checkpoint: at the start point, carrying the cross.
        FScopedCommandLine CommandLine(TEXT("-CastleStart=-10000"));
        Pawn = Game.Spawn<ACastlePawn>();
        if (Pawn)
        {
            Game.Possess(Pawn);
            Run();
        }
    }

    void SetUp() override
    {
        FRenderTest::SetUp();
        ASSERT_NE(Level, nullptr);
        ASSERT_NE(Pawn, nullptr);
    }

    void Run(int32 Frames = 1) { Game.Tick(Frames, Step); }

    void Place(double X, double Z, bool bRiding, double SpeedX = 0.0)
    {
        Pawn->bRiding = bRiding;
        Pawn->CastlePos = FVector2D(X, Z);
        Pawn->CastleVel = FVector2D(SpeedX, 0.0);
        Pawn->bGrounded = true;
        Pawn->bSnapCamera = true;
    }

    std::vector<uint8_t> Draw(const char* Name) { return DrawWorld(Game, Name); }

    FPixel AtPoint(const std::vector<uint8_t>& Pixels, const FVector& Point) const
    {
        float PX = 0.f;
        float PY = 0.f;
        ProjectPoint(Point, PX, PY);
        EXPECT_GE(PX, 0.f);
        EXPECT_LT(PX, float(ShotWidth));
        EXPECT_GE(PY, 0.f);
        EXPECT_LT(PY, float(ShotHeight));
        return At(Pixels, FMath::Clamp(PX, 0.f, ShotWidth - 1.f), FMath::Clamp(PY, 0.f, ShotHeight - 1.f),
                  ShotWidth);
    }

    static bool IsFur(const FPixel& Pixel) { return Pixel.R > Pixel.B + 60 && Pixel.R > 90; }

    // Fur within a few pixels of where the point lands: the film grain speckles single pixels.
    bool FurNear(const std::vector<uint8_t>& Pixels, const FVector& Point) const
    {
        int32 Fur = 0;
        ForPixelsAround(Pixels, Point, 6, [&Fur](const FPixel& Pixel) { Fur += IsFur(Pixel) ? 1 : 0; });
        return Fur > 40;
    }

    // How far the picture's colours are from grey, on average.
    static double MeanChroma(const std::vector<uint8_t>& Pixels)
    {
        double Sum = 0.0;
        for (size_t I = 0; I < Pixels.size(); I += 4)
        {
            Sum += std::abs(int(Pixels[I]) - int(Pixels[I + 2]));
        }
        return Sum / (Pixels.size() / 4);
    }

    // The body's fur on the sheet, behind the belly: the cell's point (30, 78) of 128, in a 250 cell
    // standing on the body circle's bottom, in front of the pawn.
    FVector BodyPoint() const
    {
        const FVector Actor = Pawn->GetActorLocation();
        return FVector(Actor.X + Pawn->Facing * (30.0 / 128.0 - 0.5) * 250.0, 2.0,
                       Actor.Z + 0.38671875 * 250.0 - 45.0 + (0.5 - 78.0 / 128.0) * 250.0);
    }

    FGameTestWorld Game;
    ACastleLevel* Level = nullptr;
    ACastlePawn* Pawn = nullptr;
};

TEST_F(CastlePawnImage, WalkingTheSheetShowsTheHamsterWithTheCrossInItsPaw)
{
    Place(-300.0, 45.0, false);
    Game.Press(EKeys::D);
    Run(24);
    const std::vector<uint8_t> Pixels = Draw("CastlePawn_Walk");
    EXPECT_TRUE(FurNear(Pixels, BodyPoint()));
    // The cross glows in the paw, in front of the fur.
    const FPixel Cross = AtPoint(Pixels, Pawn->Cross->GetComponentLocation());
    EXPECT_GT(Cross.Brightness(), 400);
}

TEST_F(CastlePawnImage, RidingTheWheelShowsTheHamsterBallInsideItsRim)
{
    Place(-300.0, 84.0, true, 1500.0);
    Game.Press(EKeys::D);
    Run(12);
    const std::vector<uint8_t> Pixels = Draw("CastlePawn_Ride");
    EXPECT_TRUE(FurNear(Pixels, Pawn->GetActorLocation() + FVector(0, 60, 0)));
}

TEST_F(CastlePawnImage, OnTheWallTheWheelClimbsWithTheCameraAboveIt)
{
    Place(1500.0, 84.0, true, 2600.0);
    Game.Press(EKeys::D);
    int32 Frames = 0;
    while (!Pawn->bWallRiding && Frames++ < 64)
    {
        Run();
    }
    Game.Release(EKeys::D);
    ASSERT_TRUE(Pawn->bWallRiding);
    Run(20);
    const std::vector<uint8_t> Pixels = Draw("CastlePawn_Wall");
    EXPECT_TRUE(FurNear(Pixels, Pawn->GetActorLocation() + FVector(0, 60, 0)));
}

TEST_F(CastlePawnImage, ChargingAndThenFlyingTheLaunchPath)
{
    Level->LaunchZoneMinX = 16450.0;
    Place(17050.0, 3084.0, true);
    Run();
    Game.Press(EKeys::S);
    Run(96);
    ASSERT_TRUE(Pawn->bCharging);
    const std::vector<uint8_t> Charging = Draw("CastlePawn_Charge");
    EXPECT_TRUE(FurNear(Charging, Pawn->GetActorLocation() + FVector(0, 60, 0)));
    Game.Release(EKeys::S);
    Run();
    ASSERT_TRUE(Pawn->bLaunching);
    while (Pawn->bLaunching && Pawn->LaunchT < 0.3f)
    {
        Run();
    }
    ASSERT_TRUE(Pawn->bLaunching);
    const std::vector<uint8_t> Flying = Draw("CastlePawn_Launch");
    // The chase camera has taken over and looks at the wheel from behind.
    EXPECT_GT(Pawn->LaunchCamBlend, 0.5f);
    int32 Fur = 0;
    for (size_t I = 0; I < Flying.size(); I += 4)
    {
        Fur += IsFur({Flying[I], Flying[I + 1], Flying[I + 2]}) ? 1 : 0;
    }
    EXPECT_GT(Fur, 50);
}

TEST_F(CastlePawnImage, BlackedOutTheCastleGoesDarkAndTheBodyLiesCollapsed)
{
    Place(-300.0, 45.0, false);
    Run(8);
    const double Lit = MeanChroma(Draw("CastlePawn_BeforeBlackout"));
    for (int32 Hit = 0; Hit < 3; ++Hit)
    {
        Pawn->TakeEnemyHit(Pawn->CastlePos + FVector2D(100.0, 0.0));
        Run(Hit < 2 ? 70 : 48);
    }
    ASSERT_TRUE(Pawn->bBlackout);
    EXPECT_EQ(Pawn->CurrentClip, 10);
    // The pain drains the colour from the picture: the moonlit blue and the orange fur go grey.
    const double Dark = MeanChroma(Draw("CastlePawn_Blackout"));
    EXPECT_LT(Dark, 0.5 * Lit);
    EXPECT_LT(Level->DimmableLights[0]->Intensity, 0.2f * Level->DimmableLightBase[0]);
}

TEST_F(CastlePawnImage, TheCeremonyComesCloseAndTheCrossShinesInTheRaisedPaw)
{
    Pawn->bHasCross = false;
    Pawn->Cross->SetVisibility(false, true);
    Place(-300.0, 45.0, false);
    Pawn->bCeremony = true;
    Pawn->CeremonyTime = 0.f;
    Pawn->CeremonyTarget = FVector2D(-100.0, 45.0);
    while (!Pawn->bCeremonyFlashDone)
    {
        Run();
    }
    Run(24);
    ASSERT_TRUE(Pawn->bCeremony);
    const std::vector<uint8_t> Pixels = Draw("CastlePawn_Ceremony");
    EXPECT_TRUE(FurNear(Pixels, BodyPoint()));
    EXPECT_GT(AtPoint(Pixels, Pawn->Cross->GetComponentLocation()).Brightness(), 400);
}
} // namespace
