// The starting garden at night in the rain, as the castle hero's camera sees it at 1280 x 720. With
// ULVO_SHOT_DIR set to a folder, the pictures checked here are also written there.
#include "Castle/CastleGardenScenery.h"
#include "Castle/CastleRain.h"
#include "CastlePawnTestLevel.h"
#include "WorldImageTest.h"

#include <vector>

namespace
{
using ulvo::render::test::FPixel;

constexpr float Frame = 1.f / 60.f;
// The hero stands mid-garden; the side camera is 1500 in front of it and 260 above.
const FVector2D HeroAt(-1800.0, 45.0);
// The ball on the post of the fence's twentieth bar, and the lit window of the eleventh tower, one of
// the narrow ones whose window stands proud of its wall.
const FVector PostBall(-1850.0, 900.0, 215.0);
const FVector TowerWindow(1154.0, -4980.0, 1535.0);

class GardenImage : public TWorldImageTest<1280, 720>
{
protected:
    // The garden ground (its top at 0), the five moonlights over it, the garden, the rain and the hero.
    GardenImage()
    {
        Level = Game.Spawn<ACastleLevel>();
        Pawn = Game.Spawn<ACastlePawn>();
        if (!Level || !Pawn)
        {
            return;
        }
        Level->LoadShapeAssets();
        Level->AddFloor(-3600, 0, -300, 0, StoneColor);
        for (float X = -3300.f; X < 0.f; X += 800.f)
        {
            Level->AddLight(FVector(X, -650, 1300), FLinearColor(0.45f, 0.55f, 1, 1), 7000, 2400, false);
        }
        Pawn->SetActorTickEnabled(false);
        Pawn->CastlePos = HeroAt;
        Pawn->SetActorLocation(FVector(HeroAt.X, 0.0, HeroAt.Y));
        Pawn->Camera->SetWorldLocationAndRotation(FVector(HeroAt.X, 1500.0, HeroAt.Y + 260.0),
                                                  FRotator(0.0, -90.0, 0.0).Quaternion());
        Pawn->Camera->SetFieldOfView(60.f);
        Game.Possess(Pawn);
        Garden = Game.Spawn<ACastleGardenScenery>();
        Rain = Game.Spawn<ACastleRain>();
        Game.Tick(30, Frame);
    }

    void SetUp() override
    {
        FRenderTest::SetUp();
        ASSERT_NE(Garden, nullptr);
        ASSERT_NE(Rain, nullptr);
    }

    std::vector<uint8_t> Draw(const char* Name) { return DrawWorld(Game, Name); }

    static int PixelsThatDiffer(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B)
    {
        int Count = 0;
        for (size_t I = 0; I + 3 < A.size(); I += 4)
        {
            Count +=
                std::abs(A[I] - B[I]) + std::abs(A[I + 1] - B[I + 1]) + std::abs(A[I + 2] - B[I + 2]) > 6;
        }
        return Count;
    }

    FGameTestWorld Game;
    ACastleLevel* Level = nullptr;
    ACastlePawn* Pawn = nullptr;
    ACastleGardenScenery* Garden = nullptr;
    ACastleRain* Rain = nullptr;
};

TEST_F(GardenImage, ANightGardenInTheRainWithItsFenceLitWindowsAndLightning)
{
    const std::vector<uint8_t> Night = Draw("GardenNight");
    ASSERT_NEAR(Drawn.Location[1], 1500.f, 1.f) << "the hero's camera films the garden";
    // The iron is black; the far window glows warm.
    const FPixel Ball = PixelAt(Night, PostBall);
    EXPECT_LT(Ball.Brightness(), 30) << Ball.R << " " << Ball.G << " " << Ball.B;
    const FPixel Window = PixelAt(Night, TowerWindow);
    EXPECT_GT(Window.R, Window.B + 30) << Window.R << " " << Window.G << " " << Window.B;

    // Without the rain the picture loses its streaks.
    Rain->SetActorHiddenInGame(true);
    const std::vector<uint8_t> Dry = Draw("GardenDry");
    EXPECT_GT(PixelsThatDiffer(Night, Dry), 2000);
    Rain->SetActorHiddenInGame(false);

    // The ceremony clears the foreground: the stone behind the ball shows.
    Pawn->CeremonyTime = 1.f;
    Game.Tick(1, Frame);
    const std::vector<uint8_t> Ceremony = Draw("GardenCeremony");
    EXPECT_GT(PixelAt(Ceremony, PostBall).Brightness(), Ball.Brightness() + 20);

    // A strike brightens the streaks.
    Pawn->CeremonyTime = -1.f;
    Rain->NextFlash = 0.f;
    Game.Tick(1, Frame);
    EXPECT_GT(Pawn->LightningFlash, 0.5f);
    const std::vector<uint8_t> Lightning = Draw("GardenLightning");
    int Brighter = 0;
    for (size_t I = 0; I + 3 < Night.size(); I += 4)
    {
        Brighter += Lightning[I + 2] > Night[I + 2] + 6;
    }
    EXPECT_GT(Brighter, 2000);
}
} // namespace
