// The hero's cross as the renderer draws it in the wheel: its glow, its light on the wheel around it, its
// sparks, and its colours at rest, while a boss winds up and near a secret.
#include "BossImageTest.h"
#include "CrossTestStage.h"

namespace
{
using ulvo::render::test::FPixel;

class CrossImage : public FBossImageTest
{
protected:
    // The summed brightness of a square of pixels around a world point.
    int32 BrightnessAround(const std::vector<uint8_t>& Pixels, const FVector& World, int32 Half = 3) const
    {
        const float Point[3] = {float(World.X), float(World.Y), float(World.Z)};
        float X = 0.f;
        float Y = 0.f;
        Project(Drawn, ShotWidth, ShotHeight, Point, X, Y);
        const bool bInside = X >= Half && X < ShotWidth - Half - 1 && Y >= Half && Y < ShotHeight - Half - 1;
        EXPECT_TRUE(bInside) << "off the picture: " << *World.ToString();
        if (!bInside)
        {
            return 0;
        }
        int32 Sum = 0;
        for (int32 DY = -Half; DY <= Half; ++DY)
        {
            for (int32 DX = -Half; DX <= Half; ++DX)
            {
                Sum += At(Pixels, X + DX, Y + DY, ShotWidth).Brightness();
            }
        }
        return Sum;
    }
};

// The hero standing in the first wheel under a sun, with a test boss beside the wheel that stays calm
// until the test winds it up.
struct FCrossScene
{
    FCrossScene()
    {
        Boss = Stage.AddBoss<ATestBoss>();
        Stage.StartWithHero();
        Stage.Hero->bGodMode = true;
        Cross = Stage.Hero->Cross;
    }

    FVector GlowCenter() const { return Parts().Glow->GetComponentLocation(); }
    FCrossParts Parts() const { return FCrossParts(Cross); }

    // Steps until the cross's glow is at least Level strong (its "Intensity" less the idle breathing).
    bool RunUntilLevel(float Level)
    {
        return Stage.RunUntil(
            [&]
            {
                const float Breath = (0.85f + 0.15f * std::sin(1.6f * Cross->Time)) * Cross->IdleGlow;
                return (Parts().GlowScalar(TEXT("Intensity")) - Breath) / Cross->MaxGlow >= Level;
            },
            400);
    }

    FBossStage Stage;
    ATestBoss* Boss = nullptr;
    UCrossComponent* Cross = nullptr;
};

bool IsWarm(const FPixel& Pixel)
{
    return Pixel.R > 150 && Pixel.R >= Pixel.G && Pixel.G > Pixel.B + 30;
}

bool IsRed(const FPixel& Pixel)
{
    return Pixel.R > 150 && Pixel.R > 2 * Pixel.G && Pixel.R > 2 * Pixel.B;
}

bool IsViolet(const FPixel& Pixel)
{
    return Pixel.B > 150 && Pixel.B > Pixel.G + 40 && Pixel.R > Pixel.G;
}
} // namespace

// At rest the cross glows warm on the hero, as the player's camera sees it and close up.
TEST_F(CrossImage, AtRestTheCrossGlowsWarmOnTheHero)
{
    FCrossScene Scene;
    AddSun(Scene.Stage.Game);
    Draw(Scene.Stage.Game, "CrossRest");
    const FView Close = FrontView(Scene.GlowCenter(), 900.0);
    const std::vector<uint8_t> Glowing = Draw(Scene.Stage.Game, "CrossRestClose", &Close);
    const FPixel Center = PixelAt(Glowing, Scene.GlowCenter());
    EXPECT_TRUE(IsWarm(Center)) << Center.R << " " << Center.G << " " << Center.B;

    // Without its glow the same spot is the hero's fur, much darker.
    Scene.Parts().Glow->SetVisibility(false);
    const std::vector<uint8_t> Bare = Draw(Scene.Stage.Game, "CrossRestNoGlow", &Close);
    EXPECT_GT(BrightnessAround(Glowing, Scene.GlowCenter()),
              BrightnessAround(Bare, Scene.GlowCenter()) + 49 * 60);
}

// The cross's point light stands 90 in front of it: in a hit's flash it lights the hero's fur and the
// back of the wheel right behind it, and nothing beyond its radius of 450. (The renderer's point lights
// are mild: a few levels of brightness at this distance, see the notes.)
TEST_F(CrossImage, ItsLightLightsTheHeroAndTheWheelBehindIt)
{
    FCrossScene Scene;
    AddSun(Scene.Stage.Game);
    Scene.Cross->Flash(FLinearColor(1.f, 0.95f, 0.6f, 1.f), 1.f, 0.5f);
    Scene.Stage.Run(1);
    const FCrossParts Parts = Scene.Parts();
    Parts.Glow->SetVisibility(false);
    Parts.SparkMesh->SetVisibility(false);
    const FVector Cross = Scene.Cross->GetComponentLocation();
    const FView Close = FrontView(Cross, 1400.0);
    const std::vector<uint8_t> Lit = Draw(Scene.Stage.Game, "CrossLightOn", &Close);
    Parts.Light->SetVisibility(false);
    const std::vector<uint8_t> Dark = Draw(Scene.Stage.Game, "CrossLightOff", &Close);
    const auto Gain = [&](const FVector& At)
    { return BrightnessAround(Lit, At) - BrightnessAround(Dark, At); };

    // A point of the back plate (145 behind the play plane) out of the light's reach changes only by the
    // plate's shading taking a point light at all.
    const int32 Elsewhere = Gain(FVector(Cross.X - 500.0, -145.0, Cross.Z + 350.0));
    EXPECT_LT(Elsewhere, 49 * 12);
    for (const FVector& Offset :
         {FVector(0.0, 0.0, 70.0), FVector(40.0, 0.0, 100.0), FVector(100.0, 0.0, 60.0)})
    {
        SCOPED_TRACE(*Offset.ToString());
        EXPECT_GT(Gain(FVector(Cross.X + Offset.X, -145.0, Cross.Z + Offset.Z)), Elsewhere + 49 * 8);
    }
    const FVector2D Body = Scene.Stage.Hero->Position;
    EXPECT_GT(Gain(FVector(Body.X + 20.0, 40.0, Body.Y)), 49 * 20) << "the fur facing the light";
}

// A burst's sparks fly up from the cross as bright specks.
TEST_F(CrossImage, ItsSparksShow)
{
    FCrossScene Scene;
    AddSun(Scene.Stage.Game);
    Scene.Cross->Burst(60);
    Scene.Stage.Run(8);
    const FView Close = FrontView(Scene.GlowCenter(), 900.0);
    const FCrossParts Parts = Scene.Parts();
    Parts.Glow->SetVisibility(false);
    const std::vector<uint8_t> Sparkling = Draw(Scene.Stage.Game, "CrossSparks", &Close);
    Parts.SparkMesh->SetVisibility(false);
    const std::vector<uint8_t> Plain = Draw(Scene.Stage.Game, "CrossNoSparks", &Close);
    int32 Shown = 0;
    for (const FCrossSpark& Spark : Scene.Cross->Sparks)
    {
        Shown +=
            PixelAt(Sparkling, Spark.Location).Brightness() > PixelAt(Plain, Spark.Location).Brightness() + 60
                ? 1
                : 0;
    }
    EXPECT_GT(Shown, Scene.Cross->Sparks.Num() * 3 / 4) << "of " << Scene.Cross->Sparks.Num();
}

// While the boss's paw winds up, the cross buzzes red; at its peaks the glow is bigger than at rest.
TEST_F(CrossImage, ItPulsesRedWhileABossWindsUp)
{
    FCrossScene Scene;
    AddSun(Scene.Stage.Game);
    const FView Close = FrontView(Scene.GlowCenter(), 900.0);
    const std::vector<uint8_t> Rest = Draw(Scene.Stage.Game, "CrossThreatBefore", &Close);
    Scene.Boss->Hold(ATestBoss::Paw, ELimbState::Telegraph, FVector(600.0, 0.0, -300.0), 60.f);
    ASSERT_TRUE(Scene.RunUntilLevel(0.6f));
    Draw(Scene.Stage.Game, "CrossThreat");
    const std::vector<uint8_t> Threat = Draw(Scene.Stage.Game, "CrossThreatClose", &Close);
    const FPixel Center = PixelAt(Threat, Scene.GlowCenter());
    EXPECT_TRUE(IsRed(Center)) << Center.R << " " << Center.G << " " << Center.B;
    EXPECT_FALSE(IsRed(PixelAt(Rest, Scene.GlowCenter())));
    // Beyond the resting glow's edge, inside the grown one.
    const FVector Edge = Scene.GlowCenter() + FVector(0.0, 0.0, 80.0);
    EXPECT_GT(BrightnessAround(Threat, Edge, 1), BrightnessAround(Rest, Edge, 1));
}

// Inside an undiscovered marker's radius the cross beats violet; once the marker is discovered it goes
// back to its warm rest.
TEST_F(CrossImage, ItBeatsVioletNearASecretUntilItIsDiscovered)
{
    FCrossScene Scene;
    AddSun(Scene.Stage.Game);
    ASecretMarker* Marker = Scene.Stage.Game.Spawn<ASecretMarker>(Scene.Cross->GetComponentLocation() +
                                                                  FVector(100.0, 0.0, 50.0));
    ASSERT_TRUE(Scene.RunUntilLevel(0.6f));
    Draw(Scene.Stage.Game, "CrossSecret");
    const FView Close = FrontView(Scene.GlowCenter(), 900.0);
    const std::vector<uint8_t> Secret = Draw(Scene.Stage.Game, "CrossSecretClose", &Close);
    const FPixel Center = PixelAt(Secret, Scene.GlowCenter());
    EXPECT_TRUE(IsViolet(Center)) << Center.R << " " << Center.G << " " << Center.B;

    Marker->Discover();
    Scene.Stage.Run(40);
    const FView After = FrontView(Scene.GlowCenter(), 900.0);
    const std::vector<uint8_t> Found = Draw(Scene.Stage.Game, "CrossSecretFound", &After);
    const FPixel Calm = PixelAt(Found, Scene.GlowCenter());
    EXPECT_TRUE(IsWarm(Calm)) << Calm.R << " " << Calm.G << " " << Calm.B;
}
