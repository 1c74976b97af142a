// The twin as the renderer draws it: its heads, the lion and the feral lion from the front, and its fight in
// the wheel with water, as the wheel's camera sees it and, with the wheel taken away, from the front and
// above. With ULVO_SHOT_DIR set to a folder, the pictures are also written there.
#include "BossImageTest.h"
#include "GameMath.h"
#include "TwinTestStage.h"

#include <string>

namespace
{
using namespace TwinLimb;

// The twin heads are built at 0.65 and the lion at 1.1 of the shapes' sizes.
constexpr double TwinScale = 0.65;
constexpr double LionScale = 1.1;

using ulvo::render::test::FPixel;

class TwinImage : public FBossImageTest
{
protected:
    // The fight in the wheel as the player sees it, then with the wheel hidden, from in front and above.
    std::vector<uint8_t> DrawFight(FBossStage& Stage, const char* Name)
    {
        std::vector<uint8_t> Pixels = Draw(Stage.Game, Name);
        const FView Played = Drawn;
        Stage.Wheel->SetActorHiddenInGame(true);
        const FView Open = OpenView();
        Draw(Stage.Game, (std::string(Name) + "Open").c_str(), &Open);
        Stage.Wheel->SetActorHiddenInGame(false);
        Drawn = Played;
        return Pixels;
    }

    static FView OpenView()
    {
        const FVector Location(0.0, 4200.0, 1800.0);
        const FVector Forward = (FVector(0.0, -1200.0, 300.0) - Location).GetSafeNormal();
        const FVector Right(1.0, 0.0, 0.0);
        const FVector Up = FVector::CrossProduct(Forward, Right);
        FView View;
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            View.Location[Axis] = float(Location[Axis]);
            View.Forward[Axis] = float(Forward[Axis]);
            View.Right[Axis] = float(Right[Axis]);
            View.Up[Axis] = float(Up[Axis]);
        }
        View.HorizontalFOVDegrees = 70.f;
        return View;
    }
};

bool IsYellowish(const FPixel& Pixel)
{
    return Pixel.R > 120 && Pixel.G > 100 && 2 * Pixel.B < Pixel.G;
}

bool IsPurplish(const FPixel& Pixel)
{
    return Pixel.B > Pixel.G + 20 && Pixel.R > Pixel.G + 10;
}

// The bone of the horns and spikes: pale, warm.
bool IsBoneLike(const FPixel& Pixel)
{
    return Pixel.Brightness() > 400 && Pixel.R >= Pixel.G && Pixel.G >= Pixel.B;
}

bool IsWhite(const FPixel& Pixel)
{
    return Pixel.Brightness() > 550;
}
} // namespace

TEST_F(TwinImage, FromTheFrontTwoCatHeadsGiveWayToTheWingedLionWhichGrowsHorns)
{
    FGameTestWorld Game;
    AddSun(Game);
    ATestTwin* Twin = Game.Spawn<ATestTwin>();
    ASSERT_NE(Twin, nullptr);
    Twin->Mode = EBossMode::Fighting;
    Twin->ThinkTimer = 1e6f;
    Game.Tick();

    // A dark head with yellow eyes on the left, a pale one with red eyes on the right; each eye has a black
    // slit in its middle. The eyes sit 280 to either side, 80 up and 620 toward the camera, times 0.65.
    const TArray<FBossLimb>& Limbs = Twin->Limbs;
    const FView Heads = FrontView((Limbs[HeadL].Pos + Limbs[HeadR].Pos) * 0.5);
    std::vector<uint8_t> TwinHeads = Draw(Game, "TwinFrontHeads", &Heads);
    EXPECT_GT(CountDrawn(TwinHeads), ShotWidth * ShotHeight / 4);
    const FPixel DarkForehead = PixelAt(TwinHeads, Limbs[HeadL].Pos + FVector(0.0, 450.0, 250.0));
    const FPixel PaleForehead = PixelAt(TwinHeads, Limbs[HeadR].Pos + FVector(0.0, 450.0, 250.0));
    EXPECT_LT(2 * DarkForehead.Brightness(), PaleForehead.Brightness());
    for (const int32 Head : {HeadL, HeadR})
    {
        SCOPED_TRACE(Head);
        for (const double Side : {-1.0, 1.0})
        {
            const FVector Eye = Limbs[Head].Pos + FVector(280.0 * Side, 720.0, 80.0) * TwinScale;
            const FPixel Beside = PixelAt(TwinHeads, Eye + FVector(50.0, 0.0, 0.0));
            EXPECT_TRUE(Head == HeadL ? IsYellowish(Beside) : IsReddish(Beside))
                << Beside.R << " " << Beside.G << " " << Beside.B;
            EXPECT_LT(PixelAt(TwinHeads, Eye).Brightness(), Beside.Brightness() / 2);
        }
    }

    // The lion: one head in the middle with glowing eyes, a red mane and bat wings behind it.
    const FVector LionRest = Twin->GetLimbRestLocation(Limbs[Lion]);
    const FView LionView = FrontView(LionRest, 5200.0);
    const FVector Wing(1700.0, -2700.0, 700.0);
    std::vector<uint8_t> BeforeLion = Draw(Game, "TwinFrontBeforeLion", &LionView);
    Twin->Phase = 1;
    Twin->OnPhaseChanged(1);
    Game.Tick();
    std::vector<uint8_t> LionForm = Draw(Game, "TwinFrontLion", &LionView);
    const FVector LionAt = Limbs[Lion].Pos;
    for (const double Side : {-1.0, 1.0})
    {
        SCOPED_TRACE(Side);
        const FVector Eye = LionAt + FVector(280.0 * Side, 720.0, 80.0) * LionScale;
        const FPixel Beside = PixelAt(LionForm, Eye + FVector(90.0, 0.0, 0.0));
        EXPECT_TRUE(IsReddish(Beside)) << Beside.R << " " << Beside.G << " " << Beside.B;
        EXPECT_TRUE(IsPurplish(PixelAt(LionForm, FVector(Wing.X * Side, Wing.Y, Wing.Z))));
        EXPECT_FALSE(IsPurplish(PixelAt(BeforeLion, FVector(Wing.X * Side, Wing.Y, Wing.Z))));
    }

    // The mane's even cones are red, every 2 pi / 22 around the head; these stick out beyond it on the right.
    for (const int32 Cone : {0, 2, 20})
    {
        const double A = 2.0 * GameMath::Pi * Cone / 22.0;
        const FPixel Mane = PixelAt(LionForm, LionAt + FVector(FMath::Cos(A), 0.0, FMath::Sin(A)) * 950.0 +
                                                  FVector(0.0, -165.0, 0.0));
        EXPECT_GT(Mane.R, 2 * Mane.G) << Cone << ": " << Mane.R << " " << Mane.G << " " << Mane.B;
    }

    // Feral: bigger, and horns of bone above the head.
    Twin->Phase = 2;
    Twin->OnPhaseChanged(2);
    Game.Tick();
    std::vector<uint8_t> Feral = Draw(Game, "TwinFrontFeral", &LionView);
    const double Grown = LionScale * 1.3;
    for (const double Side : {-1.0, 1.0})
    {
        SCOPED_TRACE(Side);
        const FVector Horn = Limbs[Lion].Pos + FVector(330.0 * Side, 150.0, 720.0) * Grown;
        const FPixel Shown = PixelAt(Feral, Horn);
        EXPECT_TRUE(IsBoneLike(Shown)) << Shown.R << " " << Shown.G << " " << Shown.B;
        EXPECT_FALSE(IsBoneLike(PixelAt(LionForm, Horn)));
    }
}

TEST_F(TwinImage, InTheWheelItBitesThenBeamsAndSummonsThenGrabsTheRim)
{
    FTwinStage Stage([](AWheelArena& Wheel) { Wheel.bHasWater = true; });
    AddSun(Stage.Game);
    ATestTwin* Twin = Stage.AddBoss<ATestTwin>();
    Stage.StartWithHero();
    // The hero takes the blows without falling, in water that stands at 120.
    Stage.Hero->bGodMode = true;
    Stage.Wheel->bWaterRising = true;
    Stage.Wheel->WaterLevel = 120.f;
    Stage.Wheel->WaterRiseRate = 0.f;
    FPlatformRand::Seed(77);
    Twin->WakeDelay = 0.5f;
    const TArray<FBossLimb>& Limbs = Twin->Limbs;
    std::vector<uint8_t> Rest = DrawFight(Stage, "TwinWheelRest");

    // A head winds up a bite: the red ring marks the hero, and the pale head's eyes glow over the rim.
    ASSERT_TRUE(Stage.RunUntil(
        [&]
        {
            return Limbs[HeadL].State == ELimbState::Telegraph &&
                   Limbs[HeadL].StateTime > 0.6f * Limbs[HeadL].StateDuration;
        },
        60 * 64));
    std::vector<uint8_t> Telegraph = DrawFight(Stage, "TwinWheelBiteTelegraph");
    const FVector InRing(Limbs[HeadL].Aim.X + 150.0, -110.0, Limbs[HeadL].Aim.Y + 150.0);
    EXPECT_TRUE(IsReddish(PixelAt(Telegraph, InRing)));
    EXPECT_FALSE(IsReddish(PixelAt(Rest, InRing)));
    const FVector PaleEye = Limbs[HeadR].Pos + FVector(280.0 + 50.0, 720.0, 80.0) * TwinScale;
    EXPECT_TRUE(IsReddish(PixelAt(Telegraph, PaleEye)));
    ASSERT_TRUE(Stage.RunUntil([&] { return Limbs[HeadL].State == ELimbState::Linger; }));
    DrawFight(Stage, "TwinWheelBite");
    ASSERT_TRUE(Stage.RunUntil(
        [&]
        {
            return Limbs[PawL].State == ELimbState::Telegraph && Limbs[PawL].Attack == ELimbAttack::Sweep &&
                   Limbs[PawL].StateTime > 0.6f * Limbs[PawL].StateDuration;
        },
        60 * 64));
    DrawFight(Stage, "TwinWheelSweepTelegraph");

    // The heads merge into the lion.
    Twin->TakeBossDamage(Twin->Health);
    ASSERT_TRUE(Stage.RunUntil([&] { return Twin->TransitionTimer > 0.6f * Twin->TransitionDuration; }));
    DrawFight(Stage, "TwinWheelMerge");
    ASSERT_TRUE(Stage.RunUntil([&] { return Twin->TransitionTimer > 0.8f * Twin->TransitionDuration; }));
    DrawFight(Stage, "TwinWheelLionAppears");

    // The lion's beams burn across the play plane; bats hover over the hero.
    ASSERT_TRUE(Stage.RunUntil([&] { return Twin->Mode == EBossMode::Fighting; }));
    const FBossLaser* Sweeping = nullptr;
    ASSERT_TRUE(Stage.RunUntil(
        [&]
        {
            Sweeping = Twin->Lasers.FindByPredicate(
                [](const FBossLaser& Laser) { return Laser.bActive && Laser.Timer > Laser.Delay + 0.3f; });
            return Sweeping != nullptr;
        },
        60 * 64));
    std::vector<uint8_t> Beams = DrawFight(Stage, "TwinWheelLasers");
    const FVector2D Burn =
        Sweeping->Start +
        (Sweeping->End - Sweeping->Start) *
            FMath::Clamp((Sweeping->Timer - Sweeping->Delay) / Sweeping->SweepTime, 0.f, 1.f);
    const FPixel Orb = PixelAt(Beams, FVector(Burn.X, 0.0, Burn.Y));
    EXPECT_TRUE(Orb.R > 200 && Orb.R > Orb.B + 100) << Orb.R << " " << Orb.G << " " << Orb.B;
    ASSERT_TRUE(Stage.RunUntil(
        [&]
        {
            return Twin->Minions.ContainsByPredicate(
                [](const FBossMinion& Minion)
                { return Minion.bAlive && Minion.State == EMinionState::Hover; });
        },
        60 * 64));
    std::vector<uint8_t> Bats = DrawFight(Stage, "TwinWheelBats");
    // A bat flying behind a platform is hidden by it; the others show dark purple where the back disc was.
    int32 BatsShown = 0;
    for (const FBossMinion& Minion : Twin->Minions)
    {
        const FVector BatAt(Minion.Position.X, 30.0, Minion.Position.Y);
        if (Minion.bAlive && IsPurplish(PixelAt(Bats, BatAt)))
        {
            ++BatsShown;
            EXPECT_FALSE(IsPurplish(PixelAt(Rest, BatAt)));
        }
    }
    EXPECT_GT(BatsShown, 0);

    // Feral, it grabs the rim with both paws and turns the wheel.
    Twin->TakeBossDamage(Twin->Health);
    ASSERT_TRUE(Stage.RunUntil([&] { return Twin->TransitionTimer > 0.7f * Twin->TransitionDuration; }));
    DrawFight(Stage, "TwinWheelTurningFeral");
    ASSERT_TRUE(Stage.RunUntil(
        [&] { return Twin->IsGrabbing() && FMath::Abs(Stage.Wheel->AngularVelocity) > 1.f; }, 60 * 64));
    std::vector<uint8_t> Grab = DrawFight(Stage, "TwinWheelGrab");
    for (const int32 Paw : {PawL, PawR})
    {
        SCOPED_TRACE(Paw);
        // Just outside the rim, the paw's front.
        const FVector Grip = Limbs[Paw].Pos + FVector(Paw == PawL ? -110.0 : 110.0, 150.0, 0.0);
        EXPECT_TRUE(IsWhite(PixelAt(Grab, Grip))) << PixelAt(Grab, Grip).Brightness();
        EXPECT_FALSE(IsWhite(PixelAt(Rest, Grip)));
    }
}
