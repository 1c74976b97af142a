// The castle's rain: how hard it rains along the castle, where drops splash, and the lightning the hero
// carries to the HUD.
#include "CaseNames.h"
#include "Castle/CastleRain.h"
#include "CastlePawnTestLevel.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Materials/MaterialInstanceDynamic.h"

#include <cmath>
#include <ostream>

namespace
{
constexpr float Frame = 1.f / 60.f;
constexpr float LongStep = 0.05f;
// The camera stands 1500 in front of the play plane, 200 up.
const FVector CameraAt(0.0, 1500.0, 200.0);

class CastleRainTest : public CastlePawnTestLevel
{
protected:
    CastleRainTest()
    {
        if (Pawn)
        {
            PlaceCamera(CameraAt);
        }
        Rain = Game.Spawn<ACastleRain>();
    }

    void SetUp() override
    {
        CastlePawnTestLevel::SetUp();
        ASSERT_NE(Rain, nullptr);
        ASSERT_EQ(Rain->Drops.Num(), 2000);
    }

    UInstancedStaticMeshComponent* Mesh(const TCHAR* Name) const
    {
        TArray<UInstancedStaticMeshComponent*> Meshes;
        Rain->GetComponents(Meshes);
        for (UInstancedStaticMeshComponent* Candidate : Meshes)
        {
            if (Candidate->GetFName() == FName(Name))
            {
                return Candidate;
            }
        }
        return nullptr;
    }

    FLinearColor StreakColor() const
    {
        const auto* Material = Cast<UMaterialInstanceDynamic>(Mesh(TEXT("Streaks"))->GetMaterial(0));
        return Material ? Material->K2_GetVectorParameterValue(FName(TEXT("Color"))) : FLinearColor::Black;
    }

    ACastleRain* Rain = nullptr;
};

// ---- Strength along the castle ----

struct FStrengthCase
{
    const char* Name;
    float HeroX;
    // 1 up to x 7300, 0.55 over 7700 to 10100, none over 10700 to 13100, 1 over 13500 to 16100 and none
    // from 16500; each edge eases over 400 units as u^2 (3 - 2u).
    float Strength;
};

void PrintTo(const FStrengthCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class RainStrength : public CastleRainTest, public ::testing::WithParamInterface<FStrengthCase>
{
};

// The rain starts at full strength and eases toward the strength of the hero's place at 1.5 a second:
// a first step of 0.05 s moves it 7.5 % of the way. Once settled, a drop shows when the intensity is at
// least its threshold, so about 2000 x strength of them fall.
TEST_P(RainStrength, EasesTowardTheStrengthOfTheHerosPlace)
{
    const FStrengthCase& Case = GetParam();
    Pawn->CastlePos = FVector2D(Case.HeroX, 45.0);
    // Far from the drops around the camera, so the hero shelters none of them.
    PlaceCamera(FVector(Case.HeroX + 5000.0, CameraAt.Y, CameraAt.Z));
    Game.Tick(1, LongStep);
    EXPECT_NEAR(Rain->Intensity, 1.f + (Case.Strength - 1.f) * 0.075f, 1e-5f);

    Game.Tick(400, LongStep);
    EXPECT_NEAR(Rain->Intensity, Case.Strength, 1e-5f);
    int32 Active = 0;
    for (const FRainDrop& Drop : Rain->Drops)
    {
        Active += Drop.Threshold <= Rain->Intensity ? 1 : 0;
    }
    int32 Drawn = 0;
    for (const FTransform& Streak : Mesh(TEXT("Streaks"))->GetInstanceTransforms())
    {
        Drawn += Streak.GetScale3D().Z > 0.001 ? 1 : 0;
    }
    EXPECT_EQ(Drawn, Active);
    EXPECT_NEAR(Drawn, 2000.f * Case.Strength, 80.f);
}

const FStrengthCase StrengthCases[] = {
    {"over the garden", -3000.f, 1.f},
    {"at the start of the lighter stretch", 7300.f, 1.f},
    {"halfway into the lighter stretch", 7500.f, 0.775f},
    {"in the lighter stretch", 9000.f, 0.55f},
    {"halfway into the dry stretch", 10500.f, 0.5f},
    {"in the dry stretch", 12000.f, 0.f},
    {"halfway out of the dry stretch", 13300.f, 0.5f},
    {"in full rain again", 15000.f, 1.f},
    {"halfway to the end of the rain", 16300.f, 0.5f},
    {"beyond the rain", 17000.f, 0.f},
};
INSTANTIATE_TEST_SUITE_P(CastleRain, RainStrength, ::testing::ValuesIn(StrengthCases), FCaseName());

// ---- Lightning ----

struct FLightningCase
{
    const char* Name;
    float HeroX;
    float StartIntensity;
    float StartNextFlash;
    float Step;
    float Intensity;
    // What the hero carries: the intensity times the flash, which begins at e^(-16 x 0.05) = 0.449329.
    float LightningFlash;
    // After a strike, 5 + 8 frac(7.31 x 0.05) = 7.924 s to the next.
    float NextFlash;
};

void PrintTo(const FLightningCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class RainLightning : public CastleRainTest, public ::testing::WithParamInterface<FLightningCase>
{
};

TEST_P(RainLightning, StrikesWhenItsCountdownRunsOutInHeavyRain)
{
    const FLightningCase& Case = GetParam();
    Pawn->CastlePos = FVector2D(Case.HeroX, 45.0);
    Rain->Intensity = Case.StartIntensity;
    Rain->NextFlash = Case.StartNextFlash;
    Game.Tick(1, Case.Step);
    EXPECT_FLOAT_EQ(Rain->RainTime, LongStep);
    EXPECT_NEAR(Rain->Intensity, Case.Intensity, 1e-6f);
    EXPECT_NEAR(Pawn->LightningFlash, Case.LightningFlash, 1e-5f);
    EXPECT_NEAR(Rain->NextFlash, Case.NextFlash, 1e-5f);
}

const FLightningCase LightningCases[] = {
    {"a strike in a long frame counted as 0.05 s", 0.f, 1.f, 0.05f, 0.2f, 1.f, 0.449329f, 7.924f},
    // 0.6 eases 7.5 % of the way toward 0.55.
    {"a strike in the lighter stretch", 9000.f, 0.6f, 0.05f, LongStep, 0.59625f, 0.59625f * 0.449329f,
     7.924f},
    {"no strike before the countdown runs out", 0.f, 1.f, 0.06f, LongStep, 1.f, 0.f, 0.01f},
    // 0.3 eases toward 0 in the dry stretch; below 0.4 the countdown stands still.
    {"no countdown in weak rain", 12000.f, 0.3f, 0.05f, LongStep, 0.2775f, 0.f, 0.05f},
};
INSTANTIATE_TEST_SUITE_P(CastleRain, RainLightning, ::testing::ValuesIn(LightningCases), FCaseName());

// The first strike fades fast, a second softer one comes 0.3 s after it, and the flash is over once its
// clock passes 1.4 s. The streaks brighten with it, by 1 + 2.5 flash.
TEST_F(CastleRainTest, LightningStrikesTwiceThenEnds)
{
    Rain->NextFlash = LongStep;
    Game.Tick(1, LongStep);
    EXPECT_NEAR(Pawn->LightningFlash, 0.449329f, 1e-5f);
    EXPECT_NEAR(StreakColor().R, 0.045f * (1.f + 2.5f * 0.449329f), 1e-5f);

    Game.Tick(5, LongStep);
    EXPECT_NEAR(Rain->FlashTime, 0.3f, 1e-5f);
    EXPECT_NEAR(Pawn->LightningFlash, 0.7f, 1e-3f);

    // At 1.45 s the curve is e^-23.2, next to nothing, and the flash ends.
    Game.Tick(23, LongStep);
    EXPECT_NEAR(Pawn->LightningFlash, 0.f, 1e-6f);
    EXPECT_FLOAT_EQ(Rain->FlashTime, -1.f);
    Game.Tick(1, LongStep);
    EXPECT_EQ(Pawn->LightningFlash, 0.f);
    EXPECT_FLOAT_EQ(StreakColor().R, 0.045f);
    EXPECT_FLOAT_EQ(Rain->FlashTime, -1.f);
}

// ---- Splashes ----

struct FSplashCase
{
    const char* Name;
    int32 Drop;
    float Speed;
    double HeroX;
    bool bRiding;
    // The drop is hidden on the first tick and shows on the second.
    bool bHiddenFirst;
    // Where it lands: the floor's top (0), 105 above the walking hero's centre, or the wheel's top.
    double LandZ;
    bool bSplashes;
};

void PrintTo(const FSplashCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class RainSplash : public CastleRainTest, public ::testing::WithParamInterface<FSplashCase>
{
};

// One drop falls in front of the camera, over a floor whose top is at 0, and crosses where it lands
// between the first tick and the second. A drop of speed 1500 falls in the play plane (y = 1500 - 1500)
// at the camera's x (U = 0.5).
TEST_P(RainSplash, ADropSplashesWhereItLands)
{
    const FSplashCase& Case = GetParam();
    AddBox(0.0, -250.0, 5000.0, 250.0);
    Pawn->CastlePos = FVector2D(Case.HeroX, 300.0);
    Pawn->bRiding = Case.bRiding;
    for (FRainDrop& Drop : Rain->Drops)
    {
        Drop.Threshold = 2.f;
    }
    FRainDrop& Drop = Rain->Drops[Case.Drop];
    Drop.U = 0.5f;
    Drop.Speed = Case.Speed;
    // A drop exactly at the intensity's threshold falls.
    Drop.Threshold = Case.bHiddenFirst ? 2.f : 1.f;
    // 20 above where it lands after the first tick; a tick later 3400 / 60 further down.
    const double Column = 0.95 * Case.Speed + 500.0;
    const double Top = 0.475 * Case.Speed + CameraAt.Z + 250.0;
    Drop.Phase = static_cast<float>((Top - Case.LandZ - 20.0) / Column - Frame * 3400.0 / Column);
    Game.Tick(1, Frame);
    Drop.Threshold = 1.f;
    Game.Tick(1, Frame);

    const FTransform Streak = Mesh(TEXT("Streaks"))->GetInstanceTransforms()[Case.Drop];
    EXPECT_TRUE(Streak.GetLocation().Equals(CameraAt, 1e-6));
    EXPECT_NEAR(Streak.GetScale3D().X, 0.0001, 1e-9);
    const FRainSplash& Splash = Rain->Splashes[0];
    if (!Case.bSplashes)
    {
        EXPECT_EQ(Rain->NextSplash, 0);
        EXPECT_GE(Splash.Age, Splash.Life);
        return;
    }
    // Made at (0.28 (LandZ - 200), 0, LandZ + 2) at a rain time of 2/60 with q1 = frac(5.7 x 2/60) = 0.19
    // and q2 = frac(3.1 x 2/60) = 0.10333: thrown at (-193.133, 189.4), lives 0.18 + 0.16 q1 = 0.2104 s,
    // then moved by one tick: its fall speed 2200 / 60 less, its place 1/60 of its speed on.
    EXPECT_EQ(Rain->NextSplash, 1);
    EXPECT_NEAR(Splash.VX, -193.1333, 1e-3);
    EXPECT_NEAR(Splash.VZ, 189.4 - 36.6667, 1e-3);
    EXPECT_NEAR(Splash.Life, 0.2104f, 1e-5f);
    EXPECT_NEAR(Splash.Age, Frame, 1e-6f);
    const FVector Expected(0.28 * (Case.LandZ - 200.0) - 193.1333 / 60.0, 0.0,
                           Case.LandZ + 2.0 + (189.4 - 36.6667) / 60.0);
    const FTransform Droplet = Mesh(TEXT("SplashMesh"))->GetInstanceTransforms()[0];
    EXPECT_TRUE(Droplet.GetLocation().Equals(Expected, 1e-3)) << *Droplet.GetLocation().ToString();
    // A droplet of 0.1 shrinking to nothing over its life.
    EXPECT_NEAR(Droplet.GetScale3D().X, 0.1 * (1.0 - (1.0 / 60.0) / 0.2104), 1e-5);
}

const FSplashCase SplashCases[] = {
    {"a drop on the floor", 0, 1500.f, 1000.0, false, false, 0.0, true},
    {"a drop on the walking hero's head", 0, 1500.f, 0.0, false, false, 405.0, true},
    {"a drop beside the walking hero", 0, 1500.f, -80.0, false, false, 0.0, true},
    {"a drop on the hero's wheel", 0, 1500.f, -80.0, true, false, 384.0, true},
    {"an odd drop", 1, 1500.f, 1000.0, false, false, 0.0, false},
    // y = 1500 - 1100 = 400, beyond 360 from the play plane.
    {"a drop far from the play plane", 0, 1100.f, 1000.0, false, false, 0.0, false},
    {"a drop that was hidden on the tick before", 0, 1500.f, 1000.0, false, true, 0.0, false},
};
INSTANTIATE_TEST_SUITE_P(CastleRain, RainSplash, ::testing::ValuesIn(SplashCases), FCaseName());

// Falling streaks lean with their drift, 0.28 in x per unit of height, and stand on the drop's height.
TEST_F(CastleRainTest, AFallingStreakLeansWithItsDriftAndEndsAtTheDrop)
{
    for (FRainDrop& Drop : Rain->Drops)
    {
        Drop.Threshold = 2.f;
    }
    FRainDrop& Drop = Rain->Drops[0];
    Drop = FRainDrop{0.5f, 0.f, 0.f, 1500.f};
    Pawn->CastlePos = FVector2D(1000.0, 45.0);
    Game.Tick(1, Frame);
    // Column 1925, top 1162.5; after 1/60 s the drop is 3400 / 60 below the top.
    const double Z = 1162.5 - 3400.0 / 60.0;
    const FTransform Streak = Mesh(TEXT("Streaks"))->GetInstanceTransforms()[0];
    EXPECT_TRUE(Streak.GetLocation().Equals(FVector(0.28 * (Z - 200.0), 0.0, Z + 35.0 + 30.0), 1e-2))
        << *Streak.GetLocation().ToString();
    EXPECT_TRUE(Streak.GetScale3D().Equals(FVector(0.0125, 0.0125, 1.3), 1e-6));
    const FVector Axis = Streak.GetRotation().RotateVector(FVector(0.0, 0.0, 1.0));
    EXPECT_NEAR(Axis.X / Axis.Z, 0.28, 1e-6);
    EXPECT_NEAR(Drop.LastZ, Z, 1e-2);
}
} // namespace
