// The cross's pulse sources, their waves and mix, the burst envelope, and what the glow, the sprite and
// the light show of them, run through real engine frames.
#include "BossTestStage.h"
#include "CaseNames.h"
#include "CrossTestStage.h"
#include "HAL/PlatformRand.h"

#include <vector>

namespace
{
constexpr float Step = FCrossStage::Step;
const FLinearColor Red(1.f, 0.f, 0.f, 1.f);
const FLinearColor Blue(0.f, 0.f, 1.f, 1.f);
const FLinearColor Idle(1.f, 0.75f, 0.3f, 1.f);

// With no idle glow and a full glow of 1, the glow's "Intensity" is the pulse level itself.
void ShowLevelAsIntensity(UCrossComponent* Cross)
{
    Cross->IdleGlow = 0.f;
    Cross->MaxGlow = 1.f;
}

struct FWaveCase
{
    const char* Name;
    ECrossWave Wave;
    float Phase;
    float Value;
};

void PrintTo(const FWaveCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CrossWave : public ::testing::TestWithParam<FWaveCase>
{
};

// A source at full amplitude whose wave stands at the phase after one frame: the level it gives is the
// wave's value there, and the glow is told that phase once the level passes 0.05.
TEST_P(CrossWave, GivesItsValueAtThePhaseReached)
{
    const FWaveCase& Case = GetParam();
    FCrossStage Stage;
    ShowLevelAsIntensity(Stage.Cross);
    Stage.Hold(TEXT("Wave"), Case.Wave, 1.f, Case.Phase / Step);
    Stage.Run();

    EXPECT_NEAR(Stage.Cross->Pulses.FindChecked(FName(TEXT("Wave"))).Phase, Case.Phase, 1e-6f);
    EXPECT_NEAR(Stage.Parts.GlowScalar(TEXT("Intensity")), Case.Value, 1e-5f);
    EXPECT_NEAR(Stage.Parts.GlowScalar(TEXT("Phase")), Case.Value > 0.05f ? Case.Phase : -1.f, 1e-6f);
}

// sin(0.425 pi)^2 = 0.945503, sin(0.7 pi)^2 = 0.654508, sin(0.925 pi)^2 = 0.054497; each smoothstep is
// 0.5 halfway through its edges.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CrossWave,
    ::testing::Values(FWaveCase{"throb at the start of its cycle", ECrossWave::Throb, 0.f, 0.f},
                      FWaveCase{"throb a quarter in", ECrossWave::Throb, 0.25f, 0.5f},
                      FWaveCase{"throb at its crest", ECrossWave::Throb, 0.5f, 1.f},
                      FWaveCase{"heartbeat on its first beat, clamped", ECrossWave::Heartbeat, 0.08f, 1.f},
                      FWaveCase{"heartbeat on its second beat", ECrossWave::Heartbeat, 0.3f, 0.7f},
                      FWaveCase{"heartbeat at rest", ECrossWave::Heartbeat, 0.6f, 0.f},
                      FWaveCase{"buzz swelling below its plateau", ECrossWave::Buzz, 0.25f, 0.25f},
                      FWaveCase{"buzz halfway up its plateau", ECrossWave::Buzz, 0.425f, 0.722752f},
                      FWaveCase{"buzz at its peak", ECrossWave::Buzz, 0.5f, 1.f},
                      FWaveCase{"buzz on its plateau", ECrossWave::Buzz, 0.7f, 0.827254f},
                      FWaveCase{"buzz halfway down at the end", ECrossWave::Buzz, 0.925f, 0.277248f}),
    FCaseName());

struct FSource
{
    const TCHAR* Key;
    ECrossWave Wave;
    float Amplitude;
    // Where the wave stands after one frame.
    float Phase;
    FLinearColor Color;
};

struct FMixCase
{
    const char* Name;
    std::vector<FSource> Sources;
    FLinearColor CrossColor;
    float Level;
    float Phase;
};

void PrintTo(const FMixCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CrossMix : public ::testing::TestWithParam<FMixCase>
{
};

// The sources' colours are averaged by their weighted values; the cross colour moves from the idle colour
// toward that mix by twice the level, and the light takes it through its 8-bit sRGB store.
TEST_P(CrossMix, PullsTheColourByTwiceTheLevelAndTheFirstSourceWinsATie)
{
    const FMixCase& Case = GetParam();
    FCrossStage Stage;
    ShowLevelAsIntensity(Stage.Cross);
    for (const FSource& Source : Case.Sources)
    {
        Stage.Hold(Source.Key, Source.Wave, Source.Amplitude, Source.Phase / Step, Source.Color);
    }
    Stage.Run();

    ExpectColorNear(Stage.Parts.GlowColor(), Case.CrossColor);
    EXPECT_NEAR(Stage.Parts.GlowScalar(TEXT("Intensity")), Case.Level, 1e-6f);
    EXPECT_NEAR(Stage.Parts.GlowScalar(TEXT("Phase")), Case.Phase, 1e-6f);
    ExpectLightColor(Stage.Parts.Light, Case.CrossColor);
    EXPECT_NEAR(Stage.Parts.Light->Intensity, (Case.Level + 0.2f) * 2000.f, 1e-2f);
}

// A throb at its crest and a heartbeat on its first beat both have the value 1.
INSTANTIATE_TEST_SUITE_P(Mixes, CrossMix,
                         ::testing::Values(FMixCase{"one source at level 0.25 pulls half way",
                                                    {{TEXT("Blue"), ECrossWave::Throb, 0.25f, 0.5f, Blue}},
                                                    FLinearColor(0.5f, 0.375f, 0.65f, 1.f),
                                                    0.25f,
                                                    0.5f},
                                           FMixCase{"one source at level 0.5 pulls all the way",
                                                    {{TEXT("Blue"), ECrossWave::Throb, 0.5f, 0.5f, Blue}},
                                                    Blue,
                                                    0.5f,
                                                    0.5f},
                                           FMixCase{"a faint source keeps the idle colour",
                                                    {{TEXT("Blue"), ECrossWave::Throb, 0.004f, 0.5f, Blue}},
                                                    Idle,
                                                    0.004f,
                                                    -1.f},
                                           FMixCase{"two sources mix by their values",
                                                    {{TEXT("Red"), ECrossWave::Throb, 1.f, 0.5f, Red},
                                                     {TEXT("Blue"), ECrossWave::Throb, 0.5f, 0.5f, Blue}},
                                                    FLinearColor(2.f / 3.f, 0.f, 1.f / 3.f, 1.f),
                                                    1.f,
                                                    0.5f},
                                           FMixCase{"a tie: the heartbeat came first",
                                                    {{TEXT("Red"), ECrossWave::Heartbeat, 1.f, 0.08f, Red},
                                                     {TEXT("Blue"), ECrossWave::Throb, 1.f, 0.5f, Blue}},
                                                    FLinearColor(0.5f, 0.f, 0.5f, 1.f),
                                                    1.f,
                                                    0.08f},
                                           FMixCase{"a tie: the throb came first",
                                                    {{TEXT("Blue"), ECrossWave::Throb, 1.f, 0.5f, Blue},
                                                     {TEXT("Red"), ECrossWave::Heartbeat, 1.f, 0.08f, Red}},
                                                    FLinearColor(0.5f, 0.f, 0.5f, 1.f),
                                                    1.f,
                                                    0.5f}),
                         FCaseName());

// With nothing to pulse the cross breathes: (0.85 + 0.15 sin(1.6 t)) x IdleGlow, between 0.7 and 1.0 of it.
TEST(CrossAtRest, BreathesInItsIdleColourAndItsLightKeepsAGlowOfItsOwn)
{
    FCrossStage Stage;
    const std::pair<int32, float> Breaths[] = {{1, 0.2561249f}, {62, 0.2999996f}, {121, 0.2102839f}};
    for (const auto& [Frames, Intensity] : Breaths)
    {
        Stage.Run(Frames);
        SCOPED_TRACE(Stage.Cross->Time);
        ExpectColorNear(Stage.Parts.GlowColor(), Idle);
        EXPECT_NEAR(Stage.Parts.GlowScalar(TEXT("Intensity")), Intensity, 1e-6f);
        EXPECT_EQ(Stage.Parts.GlowScalar(TEXT("Phase")), -1.f);
        EXPECT_EQ(Stage.Parts.GlowScalar(TEXT("CrossAmount")), 0.f);
        ExpectLightColor(Stage.Parts.Light, Idle);
        EXPECT_NEAR(Stage.Parts.Light->Intensity, (Intensity + 0.2f) * 2000.f, 1e-2f);
        EXPECT_NEAR(Stage.Parts.Glow->GetRelativeScale3D().X, 1.3, 1e-6);
    }
    EXPECT_TRUE(Stage.Cross->Pulses.IsEmpty());
}

// Rising at 18 a second and falling at 5: in frames of 1/64 s, steps of 0.28125 up and 0.078125 down.
TEST(CrossPulseDecay, ASourceRefreshedOnceRisesForAFrameThenFadesAndLeavesTheMap)
{
    FCrossStage Stage;
    const FName Key(TEXT("Throb"));
    Stage.Cross->AddPulse(Key, 1.f, 2.f, Red, ECrossWave::Throb);
    Stage.Run();
    const FCrossPulse* Pulse = Stage.Cross->Pulses.Find(Key);
    ASSERT_NE(Pulse, nullptr);
    EXPECT_EQ(Pulse->Amplitude, 0.28125f);
    EXPECT_EQ(Pulse->Phase, 2.f * Step);

    for (const float Amplitude : {0.203125f, 0.125f, 0.046875f})
    {
        Stage.Run();
        Pulse = Stage.Cross->Pulses.Find(Key);
        ASSERT_NE(Pulse, nullptr);
        EXPECT_EQ(Pulse->TargetAmplitude, 0.f);
        EXPECT_EQ(Pulse->Amplitude, Amplitude);
    }
    // The last step is short of 0.078125: the amplitude lands on 0 and the source is gone.
    Stage.Run();
    EXPECT_EQ(Stage.Cross->Pulses.Find(Key), nullptr);
}

TEST(CrossPulseDecay, ASourceRefreshedEveryFrameRisesToItsTargetAndItsWaveRunsOn)
{
    FCrossStage Stage;
    const FName Key(TEXT("Throb"));
    for (const float Amplitude : {0.28125f, 0.5625f, 0.75f, 0.75f, 0.75f})
    {
        Stage.Cross->AddPulse(Key, 0.75f, 3.f, Red, ECrossWave::Throb);
        Stage.Run();
        EXPECT_EQ(Stage.Cross->Pulses.FindChecked(Key).Amplitude, Amplitude);
    }
    EXPECT_NEAR(Stage.Cross->Pulses.FindChecked(Key).Phase, 5.f * 3.f * Step, 1e-6f);
}

// A refresh sets the rate, target, colour and wave, and leaves the amplitude and phase to carry on.
TEST(CrossPulseDecay, AddPulseClampsItsInputAndKeepsTheWaveWhereItWas)
{
    FCrossStage Stage;
    const FName Key(TEXT("Ceremony"));
    FCrossPulse& Held = Stage.Hold(TEXT("Ceremony"), ECrossWave::Throb, 0.5f, 2.f, Red);
    Held.Phase = 0.3f;
    const std::tuple<float, float, float, float> Refreshes[] = {
        {1.5f, 0.01f, 1.f, 0.05f}, {-0.5f, -3.f, 0.f, 0.05f}, {0.6f, 7.f, 0.6f, 7.f}};
    for (const auto& [Amplitude, Rate, Target, ClampedRate] : Refreshes)
    {
        Stage.Cross->AddPulse(Key, Amplitude, Rate, Blue, ECrossWave::Heartbeat);
        const FCrossPulse& Pulse = Stage.Cross->Pulses.FindChecked(Key);
        EXPECT_EQ(Pulse.TargetAmplitude, Target);
        EXPECT_EQ(Pulse.Rate, ClampedRate);
        EXPECT_EQ(Pulse.Amplitude, 0.5f);
        EXPECT_EQ(Pulse.Phase, 0.3f);
        EXPECT_EQ(Pulse.Color, Blue);
        EXPECT_EQ(Pulse.Wave, ECrossWave::Heartbeat);
        EXPECT_TRUE(Pulse.bRefreshed);
    }
    EXPECT_EQ(Stage.Cross->Pulses.Num(), 1);
}

struct FBurstCase
{
    const char* Name;
    bool bFlash;
    float Strength;
    float Duration;
    float FrameTime;
    int32 Sparks;
    float BurstStrength;
    // Frames the burst still runs after; it is over on the next one.
    int32 FramesOn;
};

void PrintTo(const FBurstCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CrossBurst : public ::testing::TestWithParam<FBurstCase>
{
};

// A flash is started by Flash, a hit's or a parry's burst by writing the burst members, as the hero does.
TEST_P(CrossBurst, EndsOnceItsTimeIsUp)
{
    const FBurstCase& Case = GetParam();
    FCrossStage Stage;
    Stage.Cross->bSparks = false;
    if (Case.bFlash)
    {
        Stage.Cross->Flash(Red, Case.Strength, Case.Duration);
    }
    else
    {
        Stage.Cross->BurstColor = Red;
        Stage.Cross->BurstStrength = Case.Strength;
        Stage.Cross->BurstTime = 0.f;
        Stage.Cross->BurstDuration = Case.Duration;
    }
    EXPECT_EQ(Stage.Cross->Sparks.Num(), Case.Sparks);
    EXPECT_EQ(Stage.Cross->BurstStrength, Case.BurstStrength);

    for (int32 Frame = 1; Frame <= Case.FramesOn; ++Frame)
    {
        Stage.Run(1, Case.FrameTime);
        ASSERT_GT(Stage.Cross->BurstStrength, 0.f) << "frame " << Frame;
    }
    Stage.Run(1, Case.FrameTime);
    EXPECT_EQ(Stage.Cross->BurstStrength, 0.f);
    EXPECT_EQ(Stage.Parts.GlowScalar(TEXT("Phase")), -1.f);
    ExpectColorNear(Stage.Parts.GlowColor(), Idle);
}

// Flash sparks: floor(50 x strength + 10.5).
INSTANTIATE_TEST_SUITE_P(
    Bursts, CrossBurst,
    ::testing::Values(
        FBurstCase{"a flash of half a second", true, 1.f, 0.5f, Step, 60, 1.f, 31},
        FBurstCase{"a shorter flash lasts a twentieth", true, 1.f, 0.01f, Step, 60, 1.f, 3},
        FBurstCase{"an overstrong flash is clamped", true, 3.f, 0.5f, Step, 60, 1.f, 31},
        FBurstCase{"a flash of strength 0 shows nothing", true, 0.f, 0.5f, Step, 10, 0.f, 0},
        FBurstCase{"a half flash", true, 0.5f, 0.5f, Step, 35, 0.5f, 31},
        FBurstCase{"a burst written without a duration", false, 0.9f, 0.f, Step, 0, 0.9f, 0},
        FBurstCase{"a burst without a duration in a frame of no time", false, 0.9f, 0.f, 0.f, 0, 0.9f, 0},
        FBurstCase{"a burst written with a negative duration", false, 0.9f, -1.f, Step, 0, 0.9f, 0}),
    FCaseName());

// The envelope (1 - q)^2 x strength counts twice in the mix and sets the level and phase when it is the
// strongest.
TEST(CrossBurstEnvelope, FadesQuadraticallyPullingTheColourByTwiceItsLevel)
{
    FCrossStage Stage;
    ShowLevelAsIntensity(Stage.Cross);
    Stage.Cross->bSparks = false;
    Stage.Cross->Flash(Red, 1.f, 0.5f);
    struct FMoment
    {
        int32 Frames;
        float Level;
        float Phase;
        FLinearColor Color;
    };
    // Frames 8, 16 and 28 of 32: q = 0.25, 0.5 and 0.875.
    const FMoment Moments[] = {{8, 0.5625f, 0.25f, Red},
                               {8, 0.25f, 0.5f, FLinearColor(1.f, 0.375f, 0.15f, 1.f)},
                               {12, 0.015625f, -1.f, FLinearColor(1.f, 0.7265625f, 0.290625f, 1.f)}};
    for (const FMoment& Moment : Moments)
    {
        Stage.Run(Moment.Frames);
        SCOPED_TRACE(Stage.Cross->BurstTime);
        EXPECT_NEAR(Stage.Parts.GlowScalar(TEXT("Intensity")), Moment.Level, 1e-6f);
        EXPECT_NEAR(Stage.Parts.GlowScalar(TEXT("Phase")), Moment.Phase, 1e-6f);
        ExpectColorNear(Stage.Parts.GlowColor(), Moment.Color);
        ExpectLightColor(Stage.Parts.Light, Moment.Color);
    }
}

// The hero's own calls: a hit flashes its cross in the hurt colour for 0.6 s.
TEST(CrossBurstEnvelope, AHeroHitFlashesItsCrossRedUntilTheBurstEnds)
{
    FHeroStage Stage;
    Stage.Start();
    Stage.Settle();
    ASSERT_EQ(Stage.Hero->ReceiveAttack(Stage.Hero->Position + FVector2D(100.0, 0.0), FVector2D(0.0, 0.0)),
              EPawHitResult::Hurt);
    const FCrossParts Parts(Stage.Hero->Cross);
    Stage.Tick();
    // q = (1/60) / 0.6: the level (1 - q)^2 x 0.9 = 0.8507 is past 0.5, so the colour is the hurt colour.
    const FLinearColor Hurt(1.f, 0.1f, 0.05f, 1.f);
    ExpectColorNear(Parts.GlowColor(), Hurt);
    ExpectLightColor(Parts.Light, Hurt);
    EXPECT_NEAR(Parts.GlowScalar(TEXT("Intensity")),
                0.8506944f * 0.55f + (0.85f + 0.15f * std::sin(1.6f * Stage.Hero->Cross->Time)) * 0.3f,
                1e-5f);

    Stage.Tick(34);
    EXPECT_GT(Stage.Hero->Cross->BurstStrength, 0.f);
    Stage.Tick(2);
    EXPECT_EQ(Stage.Hero->Cross->BurstStrength, 0.f);
    ExpectColorNear(Parts.GlowColor(), Idle);
}

// The glow quad grows by half at full level; a buzzing source rattles it by RumbleShake, taking the first
// two draws of the cross's frame: X, then Z.
TEST(CrossGlowQuad, GrowsWithTheLevelAndABuzzRattlesIt)
{
    FCrossStage Stage;
    Stage.Hold(TEXT("Buzz"), ECrossWave::Buzz, 1.f, 0.5f / Step, Red);
    FReferenceRand Draws(FPlatformRand::GetState());
    const float JitterX = Draws.Range(-5.f, 5.f);
    const float JitterZ = Draws.Range(-5.f, 5.f);
    Stage.Run();
    EXPECT_NEAR(Stage.Parts.Glow->GetRelativeScale3D().X, 130.0 * 0.015, 1e-5);
    const FVector Rattled = Stage.Parts.Glow->GetRelativeLocation();
    EXPECT_FLOAT_EQ(Rattled.X, JitterX);
    EXPECT_EQ(Rattled.Y, 6.0);
    EXPECT_FLOAT_EQ(Rattled.Z, JitterZ);
    EXPECT_NE(Rattled.X, 0.0);

    // A throb of the same level does not rattle.
    Stage.Cross->Pulses.Reset();
    Stage.Hold(TEXT("Throb"), ECrossWave::Throb, 1.f, 0.5f / Step, Red);
    Stage.Run();
    EXPECT_EQ(Stage.Parts.Glow->GetRelativeLocation(), FVector(0.0, 6.0, 0.0));
    EXPECT_NEAR(Stage.Parts.Glow->GetRelativeScale3D().X, 1.95, 1e-5);
}

struct FSpriteCase
{
    const char* Name;
    float Amount;
    float Height;
    bool bShown;
    float Scale;
};

void PrintTo(const FSpriteCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CrossSprite : public ::testing::TestWithParam<FSpriteCase>
{
};

// At level 0.5 the sprite is h x (0.0101833 + 0.0012219959 x 0.5) = h x 0.0107943 across and glows
// 1.2 x 0.5 + 0.2; its own quad keeps the cross out of the glow material.
TEST_P(CrossSprite, ShowsAboveAHundredthAndGrowsWithTheLevel)
{
    const FSpriteCase& Case = GetParam();
    FCrossStage Stage;
    Stage.Cross->CrossSpriteAmount = Case.Amount;
    Stage.Cross->CrossHeight = Case.Height;
    Stage.Hold(TEXT("Throb"), ECrossWave::Throb, 0.5f, 0.5f / Step);
    Stage.Run();
    EXPECT_EQ(Stage.Parts.CrossQuad->IsVisible(), Case.bShown);
    EXPECT_EQ(Stage.Parts.GlowScalar(TEXT("CrossAmount")), 0.f);
    if (Case.bShown)
    {
        EXPECT_NEAR(Stage.Parts.CrossQuad->GetRelativeScale3D().Z, Case.Scale, 1e-5);
        EXPECT_NEAR(Stage.Parts.CrossMID->K2_GetScalarParameterValue(FName(TEXT("Glow"))), 0.8f, 1e-6f);
    }
    EXPECT_EQ(Stage.Parts.CrossQuad->GetRelativeLocation(), FVector(0.0, 4.0, 0.0));
}

INSTANTIATE_TEST_SUITE_P(Sprites, CrossSprite,
                         ::testing::Values(FSpriteCase{"no sprite amount: hidden", 0.f, 0.f, false, 0.f},
                                           FSpriteCase{"a hundredth is not enough", 0.01f, 0.f, false, 0.f},
                                           FSpriteCase{"the height from the glow size", 0.5f, 0.f, true,
                                                       51.09f * 0.010794298f},
                                           FSpriteCase{"a height of its own", 0.5f, 100.f, true, 1.0794298f}),
                         FCaseName());
} // namespace
