// The cross's sensing of the bosses' attacks and of secret markers, and its sparks, run through real
// engine frames.
#include "BossTestStage.h"
#include "CaseNames.h"
#include "CrossTestStage.h"
#include "HAL/PlatformRand.h"
#include "ulvo.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float Step = FCrossStage::Step;
const FLinearColor ThreatRed(1.f, 0.12f, 0.05f, 1.f);
const FLinearColor SecretViolet(0.55f, 0.35f, 1.f, 1.f);

struct FThreatCase
{
    const char* Name;
    // Where the paw's telegraph of 100 s stands before the frame; the boss's tick adds one frame to it.
    float StateTime;
    float Amplitude;
    float Rate;
};

void PrintTo(const FThreatCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CrossThreat : public ::testing::TestWithParam<FThreatCase>
{
};

// The threat level of the paw is its telegraph's progress (at least 0.01): the source is 0.4 + 0.6 a strong
// at 5 + 9 a Hz, a red buzz.
TEST_P(CrossThreat, BuzzesRedWhileABossLimbTelegraphs)
{
    const FThreatCase& Case = GetParam();
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    UCrossComponent* Cross = Stage.Hero->Cross;
    EXPECT_EQ(Cross->Pulses.Find(NAME_Threat), nullptr) << "a dormant boss threatens nothing";

    Boss->Hold(ATestBoss::Paw, ELimbState::Telegraph, FVector(0.0, 0.0, -500.0), Case.StateTime);
    Boss->Limbs[ATestBoss::Paw].StateDuration = 100.f;
    Stage.Run(1);
    const FCrossPulse* Threat = Cross->Pulses.Find(NAME_Threat);
    ASSERT_NE(Threat, nullptr);
    EXPECT_FLOAT_EQ(Threat->TargetAmplitude, Case.Amplitude);
    EXPECT_FLOAT_EQ(Threat->Rate, Case.Rate);
    EXPECT_EQ(Threat->Color, ThreatRed);
    EXPECT_EQ(Threat->Wave, ECrossWave::Buzz);

    // Over a few cycles of the buzz the cross is pulled toward the threat's red by twice its level, which
    // comes close to the source's strength at the buzz's peaks.
    Cross->IdleGlow = 0.f;
    Cross->MaxGlow = 1.f;
    const FCrossParts Parts(Cross);
    const FLinearColor Idle = Cross->IdleColor;
    float Highest = 0.f;
    for (int32 Frame = 0; Frame < 32; ++Frame)
    {
        Stage.Run(1);
        const float Level = Parts.GlowScalar(TEXT("Intensity"));
        Highest = FMath::Max(Highest, Level);
        const FLinearColor Expected =
            Level > 0.01f ? Idle + (ThreatRed - Idle) * FMath::Min(2.f * Level, 1.f) : Idle;
        ExpectColorNear(Parts.GlowColor(), Expected);
    }
    // The telegraph goes on meanwhile, so the source ends a little stronger than it began.
    EXPECT_GT(Highest, 0.9f * Case.Amplitude);
    EXPECT_LE(Highest, Cross->Pulses.FindChecked(NAME_Threat).TargetAmplitude + 1e-6f);

    // Once the paw rests the source is no longer refreshed, fades and leaves.
    Boss->Limbs[ATestBoss::Paw].State = ELimbState::Rest;
    Stage.Run(1);
    ASSERT_NE(Cross->Pulses.Find(NAME_Threat), nullptr);
    EXPECT_EQ(Cross->Pulses.Find(NAME_Threat)->TargetAmplitude, 0.f);
    Stage.Run(13);
    EXPECT_EQ(Cross->Pulses.Find(NAME_Threat), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Telegraphs, CrossThreat,
    ::testing::Values(FThreatCase{"a telegraph just begun counts at least 0.01", 0.f, 0.406f, 5.09f},
                      FThreatCase{"a telegraph halfway", 50.f - Step, 0.7f, 9.5f},
                      FThreatCase{"a telegraph nine tenths through", 90.f - Step, 0.94f, 13.1f}),
    FCaseName());

struct FMarkerAt
{
    FVector Offset;
    float SenseRadius = 700.f;
    bool bDiscovered = false;
};

struct FSecretCase
{
    const char* Name;
    std::vector<FMarkerAt> Markers;
    bool bSensed;
    float Amplitude;
    float Rate;
};

void PrintTo(const FSecretCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CrossSecret : public ::testing::TestWithParam<FSecretCase>
{
};

// The strength is clamp((R - d) / max(0.75 R, 1), 0, 1) over the distance d in X and Z: the source is
// 0.25 + 0.75 s strong at 0.8 + 2.7 s Hz, a violet heartbeat; the strongest marker decides.
TEST_P(CrossSecret, HeartbeatsVioletNearAnUndiscoveredMarker)
{
    const FSecretCase& Case = GetParam();
    const FVector Carrier(-200.0, 0.0, 300.0);
    FCrossStage Stage(Carrier);
    for (const FMarkerAt& At : Case.Markers)
    {
        ASecretMarker* Marker = Stage.AddMarker(Carrier + At.Offset, At.SenseRadius);
        Marker->bDiscovered = At.bDiscovered;
    }
    Stage.Run(1);
    const FCrossPulse* Secret = Stage.Cross->Pulses.Find(NAME_Secret);
    ASSERT_EQ(Secret != nullptr, Case.bSensed);
    if (Secret)
    {
        EXPECT_FLOAT_EQ(Secret->TargetAmplitude, Case.Amplitude);
        EXPECT_FLOAT_EQ(Secret->Rate, Case.Rate);
        EXPECT_EQ(Secret->Color, SecretViolet);
        EXPECT_EQ(Secret->Wave, ECrossWave::Heartbeat);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Markers, CrossSecret,
    ::testing::Values(
        FSecretCase{"at the marker", {{FVector(0.0, 0.0, 0.0)}}, true, 1.f, 3.5f},
        FSecretCase{"within a quarter of the radius", {{FVector(175.0, 0.0, 0.0)}}, true, 1.f, 3.5f},
        FSecretCase{"halfway through the falloff", {{FVector(-437.5, 0.0, 0.0)}}, true, 0.625f, 2.15f},
        FSecretCase{"halfway, on a slant", {{FVector(262.5, 0.0, -350.0)}}, true, 0.625f, 2.15f},
        FSecretCase{
            "halfway, far behind the play plane", {{FVector(0.0, -5000.0, 437.5)}}, true, 0.625f, 2.15f},
        FSecretCase{"at the edge of the radius", {{FVector(700.0, 0.0, 0.0)}}, false, 0.f, 0.f},
        FSecretCase{"beyond it", {{FVector(0.0, 0.0, 1000.0)}}, false, 0.f, 0.f},
        FSecretCase{"the stronger of two decides",
                    {{FVector(437.5, 0.0, 0.0)}, {FVector(-175.0, 0.0, 0.0)}},
                    true,
                    1.f,
                    3.5f},
        FSecretCase{"a discovered marker", {{FVector(0.0, 0.0, 0.0), 700.f, true}}, false, 0.f, 0.f},
        FSecretCase{"a marker without a radius", {{FVector(0.0, 0.0, 0.0), 0.f}}, false, 0.f, 0.f},
        FSecretCase{"a tiny radius falls off over one unit at least",
                    {{FVector(0.5, 0.0, 0.0), 1.f}},
                    true,
                    0.625f,
                    2.15f}),
    FCaseName());

// The world is searched for markers on the first frame and then once a second; a discovered or destroyed
// marker is passed over at once.
TEST(CrossSecretScan, StopsOnceDiscoveredAndFindsANewMarkerWithinASecond)
{
    FCrossStage Stage;
    ASecretMarker* First = Stage.AddMarker(FVector(175.0, 0.0, 0.0));
    Stage.Run(4);
    ASSERT_NE(Stage.Cross->Pulses.Find(NAME_Secret), nullptr);
    EXPECT_EQ(Stage.Cross->Pulses.Find(NAME_Secret)->Amplitude, 1.f);

    ASSERT_TRUE(First->CallFunctionByName(FName(TEXT("Discover"))));
    Stage.Run(1);
    ASSERT_NE(Stage.Cross->Pulses.Find(NAME_Secret), nullptr);
    EXPECT_EQ(Stage.Cross->Pulses.Find(NAME_Secret)->TargetAmplitude, 0.f);
    // From 1 down by 0.078125 a frame.
    Stage.Run(11);
    EXPECT_EQ(Stage.Cross->Pulses.Find(NAME_Secret)->Amplitude, 0.0625f);
    Stage.Run(1);
    EXPECT_EQ(Stage.Cross->Pulses.Find(NAME_Secret), nullptr);

    // 17 frames in; the next search comes 64 frames after the first, in frame 65.
    ASecretMarker* Second = Stage.AddMarker(FVector(0.0, 0.0, 437.5));
    Stage.Run(47);
    EXPECT_EQ(Stage.Cross->Pulses.Find(NAME_Secret), nullptr);
    Stage.Run(1);
    ASSERT_NE(Stage.Cross->Pulses.Find(NAME_Secret), nullptr);
    EXPECT_FLOAT_EQ(Stage.Cross->Pulses.Find(NAME_Secret)->TargetAmplitude, 0.625f);

    Second->Destroy();
    Stage.Run(1);
    EXPECT_EQ(Stage.Cross->Pulses.Find(NAME_Secret)->TargetAmplitude, 0.f);
}

TEST(CrossSecretScan, SensesNothingWhenToldNotTo)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    UCrossComponent* Cross = Stage.Hero->Cross;
    Cross->bSenseThreats = false;
    Cross->bSenseSecrets = false;
    Stage.Game.Spawn<ASecretMarker>(Cross->GetComponentLocation());
    Boss->Hold(ATestBoss::Paw, ELimbState::Telegraph, FVector(0.0, 0.0, -500.0), 50.f);
    Stage.Run(3);
    EXPECT_TRUE(Cross->Pulses.IsEmpty());
}

struct FSparkRateCase
{
    const char* Name;
    float Level;
    float FrameTime;
    int32 Frames;
    int32 Sparks;
    float Carried;
};

void PrintTo(const FSparkRateCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CrossSparkRate : public ::testing::TestWithParam<FSparkRateCase>
{
};

// (level x 140 + 6) sparks a second, the fraction carried over; no spark lives less than 0.45 s, so within
// 0.41 s every spark emitted is still there.
TEST_P(CrossSparkRate, EmitsAtItsRateAtAnyFrameRate)
{
    const FSparkRateCase& Case = GetParam();
    FCrossStage Stage;
    for (int32 Frame = 0; Frame < Case.Frames; ++Frame)
    {
        if (Case.Level > 0.f)
        {
            // A throb held at its crest.
            Stage.Hold(TEXT("Throb"), ECrossWave::Throb, Case.Level, 0.f).Phase = 0.5f;
        }
        Stage.Run(1, Case.FrameTime);
    }
    EXPECT_EQ(Stage.Cross->Sparks.Num(), Case.Sparks);
    EXPECT_NEAR(Stage.Cross->SparkAccumulator, Case.Carried, 1e-5f);
    EXPECT_EQ(Stage.Parts.SparkMesh->GetInstanceCount(), Case.Sparks);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, CrossSparkRate,
    ::testing::Values(FSparkRateCase{"idle at 64 frames a second", 0.f, Step, 26, 2, 0.4375f},
                      FSparkRateCase{"idle at 10 frames a second", 0.f, 0.1f, 4, 2, 0.4f},
                      FSparkRateCase{"half level at 64 frames a second", 0.5f, Step, 26, 30, 0.875f},
                      FSparkRateCase{"full level at 64 frames a second", 1.f, Step, 26, 59, 0.3125f},
                      FSparkRateCase{"full level at 10 frames a second", 1.f, 0.1f, 4, 58, 0.4f}),
    FCaseName());

// Each spark takes nine draws in a fixed order: direction (3), speed, offset (3), lifetime, size.
TEST(CrossSparks, ABurstSparkTakesItsDrawsInOrder)
{
    const FVector Origin(100.0, 0.0, 200.0);
    FCrossStage Stage(Origin);
    Stage.Cross->SparkSpread = 2.f;
    FReferenceRand Draws(FPlatformRand::GetState());
    FVector Direction;
    Direction.X = Draws.Range(-1.f, 1.f);
    Direction.Y = Draws.Range(0.f, 0.4f);
    Direction.Z = Draws.Range(-0.2f, 1.f);
    Direction /= Direction.Size();
    const float Speed = 320.f * Draws.Range(0.35f, 1.f);
    FVector Offset;
    Offset.X = Draws.Range(-22.f, 22.f);
    Offset.Y = Draws.Range(4.f, 16.f);
    Offset.Z = Draws.Range(-22.f, 28.f);
    const float Lifetime = Draws.Range(0.45f, 1.1f);
    const float Size = 24.f * Draws.Range(0.5f, 1.2f);

    Stage.Cross->Burst(1);
    ASSERT_EQ(Stage.Cross->Sparks.Num(), 1);
    const FCrossSpark& Spark = Stage.Cross->Sparks[0];
    EXPECT_TRUE(Spark.Location.Equals(Origin + Offset * 2.0, 1e-4)) << *Spark.Location.ToString();
    EXPECT_TRUE(Spark.Velocity.Equals(Direction * Speed, 1e-3)) << *Spark.Velocity.ToString();
    EXPECT_FLOAT_EQ(Spark.Lifetime, Lifetime);
    EXPECT_FLOAT_EQ(Spark.Size, Size);
    EXPECT_EQ(Spark.Age, 0.f);
    EXPECT_EQ(FPlatformRand::GetState(), Draws.State) << "nine draws, no more";
}

// A spark drags, rises and flutters; it is drawn facing the camera at (1 - age / lifetime)^0.6 of its size,
// in world space wherever its carrier goes, and dies at the end of its life.
TEST(CrossSparks, AgeShrinkStayInTheWorldAndDie)
{
    FCrossStage Stage;
    UCrossComponent* Cross = Stage.Cross;
    Cross->bSparks = false;
    Cross->SparkBrightness = 2.5f;
    Cross->Burst(1);
    FCrossSpark& Spark = Cross->Sparks[0];
    Spark.Location = FVector(10.0, 20.0, 30.0);
    Spark.Velocity = FVector(100.0, 50.0, 0.0);
    Spark.Lifetime = 1.f;
    Spark.Size = 100.f;

    // The glow's rattle takes the first two draws of the frame, the flutter the third.
    FReferenceRand Draws(FPlatformRand::GetState());
    Draws.Next();
    Draws.Next();
    const float Flutter = Draws.Range(-600.f, 600.f);
    Stage.Carrier->SetActorLocation(FVector(500.0, 0.0, -300.0));
    Stage.Run(1);
    const float Keep = 1.f - 1.8f * Step;
    const FVector Velocity(100.0 * Keep + Flutter * Step, 50.0 * Keep, 140.0 * Step);
    EXPECT_TRUE(Cross->Sparks[0].Velocity.Equals(Velocity, 1e-4)) << *Cross->Sparks[0].Velocity.ToString();
    const FVector Location = FVector(10.0, 20.0, 30.0) + Velocity * Step;
    EXPECT_TRUE(Cross->Sparks[0].Location.Equals(Location, 1e-5));

    UInstancedStaticMeshComponent* Mesh = Stage.Parts.SparkMesh;
    EXPECT_EQ(Mesh->GetComponentLocation(), FVector::ZeroVector)
        << "the cloud stays put as its carrier moves";
    FTransform Drawn;
    ASSERT_TRUE(Mesh->GetInstanceTransform(0, Drawn, true));
    EXPECT_TRUE(Drawn.GetLocation().Equals(Location, 1e-5));
    EXPECT_NEAR(Drawn.GetScale3D().X, 0.9905955, 1e-5);
    EXPECT_TRUE(Drawn.GetRotation().Equals(FRotator(0, 0, -90).Quaternion(), 1e-6));

    // The spark material: the cross colour nudged 5 % toward warm white.
    ExpectColorNear(Stage.Parts.SparkMID->K2_GetVectorParameterValue(FName(TEXT("Color"))),
                    FLinearColor(1.f, 0.755f, 0.31f, 1.f));
    EXPECT_EQ(Stage.Parts.SparkMID->K2_GetScalarParameterValue(FName(TEXT("Intensity"))), 2.5f);

    Stage.Run(31);
    ASSERT_TRUE(Mesh->GetInstanceTransform(0, Drawn, true));
    EXPECT_NEAR(Drawn.GetScale3D().X, 0.6597540, 1e-5) << "at half its life";
    Stage.Run(31);
    EXPECT_EQ(Mesh->GetInstanceCount(), 1);
    Stage.Run(1);
    EXPECT_TRUE(Cross->Sparks.IsEmpty());
    EXPECT_EQ(Mesh->GetInstanceCount(), 0);
}

TEST(CrossSparks, APoolOfAHundredAndSixtyTakesOnlyWhatFits)
{
    FCrossStage Stage;
    UCrossComponent* Cross = Stage.Cross;
    Cross->Burst(0);
    Cross->Burst(-5);
    EXPECT_TRUE(Cross->Sparks.IsEmpty());
    Cross->Burst(130);
    EXPECT_EQ(Cross->Sparks.Num(), 130);
    Cross->Burst(60);
    EXPECT_EQ(Cross->Sparks.Num(), 160);
    Cross->Flash(FLinearColor::White, 1.f, 0.5f);
    EXPECT_EQ(Cross->Sparks.Num(), 160);
    EXPECT_EQ(Cross->BurstStrength, 1.f);
}
} // namespace
