// A boss's modes: waking, its health per phase with the refill between phases, defeat, and its roar.
#include "BossTestStage.h"
#include "CaseNames.h"

#include <cmath>

namespace
{
struct FWakeCase
{
    const char* Name;
    EBossMode StartMode;
    float WakeDelay;
    float FrameTime;
    // Still asleep after this many frames, then after one more frame in ModeAfter.
    int32 FramesAsleep;
    EBossMode ModeAfter;
};

void PrintTo(const FWakeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class BossWake : public ::testing::TestWithParam<FWakeCase>
{
};
} // namespace

TEST_P(BossWake, FightsOnTheFrameItsWakeDelayRunsOut)
{
    const FWakeCase& Case = GetParam();
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    ASSERT_EQ(Boss->Mode, EBossMode::Dormant);
    Boss->Mode = Case.StartMode;
    Boss->WakeDelay = Case.WakeDelay;

    Stage.Tick(Case.FramesAsleep, Case.FrameTime);
    EXPECT_EQ(Boss->Mode, Case.StartMode);
    Stage.Tick(1, Case.FrameTime);
    EXPECT_EQ(Boss->Mode, Case.ModeAfter);
    EXPECT_FLOAT_EQ(Boss->WakeDelay, -1.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossWake,
                         ::testing::Values(
                             // 0.5 s is exactly 32 frames of 1/64 s.
                             FWakeCase{"half a second of short frames", EBossMode::Dormant, 0.5f,
                                       FBossStage::Step, 31, EBossMode::Fighting},
                             // A frame of 0.2 s counts as 0.05 s: two of them for 0.1 s.
                             FWakeCase{"long frames count as a twentieth of a second", EBossMode::Dormant,
                                       0.1f, 0.2f, 1, EBossMode::Fighting},
                             FWakeCase{"a beaten boss stays beaten", EBossMode::Defeated, 0.1f, 0.2f, 1,
                                       EBossMode::Defeated}),
                         FCaseName());

TEST(BossWake, WithoutADelayItNeverFightsAndItsLimbsBobAtRest)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    double Lowest = 1e9;
    double Highest = -1e9;
    // 4 s: more than one period of the bob (2 pi / 1.7 s).
    for (int32 Frame = 0; Frame < 256; ++Frame)
    {
        Stage.Run(1);
        const double Z = Boss->Limbs[ATestBoss::Head].Pos.Z;
        Lowest = FMath::Min(Lowest, Z);
        Highest = FMath::Max(Highest, Z);
    }
    EXPECT_EQ(Boss->Mode, EBossMode::Dormant);
    EXPECT_EQ(Boss->Limbs[ATestBoss::Head].State, ELimbState::Rest);
    // The head rests 1050 above the wheel's centre and bobs by up to 30 either way (a little less, as
    // it eases after its target).
    EXPECT_GT(Lowest, 1050.0 - 30.0);
    EXPECT_LT(Highest, 1050.0 + 30.0);
    EXPECT_GT(Highest - Lowest, 40.0);
}

namespace
{
struct FZeroHealthCase
{
    const char* Name;
    TArray<float> Phases;
    EBossMode ModeAfter;
    float Shake;
    float RoarVolume;
    float RoarPitch;
};

void PrintTo(const FZeroHealthCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class BossAtZeroHealth : public ::testing::TestWithParam<FZeroHealthCase>
{
};
} // namespace

TEST_P(BossAtZeroHealth, CalmsEveryAttackAndRoars)
{
    const FZeroHealthCase& Case = GetParam();
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    Boss->PhaseMaxHealth = Case.Phases;
    Boss->Health = 4.f;
    const FVector Linger(300.0, 0.0, -500.0);
    Boss->Hold(ATestBoss::Paw, ELimbState::Linger, Linger);
    Boss->Limbs[ATestBoss::Paw].RepeatCount = 2;
    Boss->StartLimbAttack(ATestBoss::Head, ELimbAttack::Bite, FVector2D(0.0, 0.0), 1.f, 1.f, 0);
    Boss->FireLaser(ATestBoss::Head, FVector::ZeroVector, FVector2D(0.0, 0.0), FVector2D(10.0, 0.0), 1.f,
                    1.f);
    Boss->SpawnMinion(FVector2D(0.0, 0.0));
    Stage.Wheel->Shake = 0.f;

    // The whip takes the last 4.
    ASSERT_TRUE(Boss->TryWhipHit(FVector2D(Linger.X, Linger.Z), 90.f));
    EXPECT_EQ(Boss->Mode, Case.ModeAfter);
    EXPECT_FLOAT_EQ(Boss->Health, 0.f);
    EXPECT_FLOAT_EQ(Stage.Wheel->Shake, Case.Shake);
    const TArray<FPlayedSound> Roars = Stage.SoundsOf(RoarPath);
    ASSERT_EQ(Roars.Num(), 1);
    EXPECT_FLOAT_EQ(Roars[0].Volume, Case.RoarVolume);
    EXPECT_FLOAT_EQ(Roars[0].Pitch, Case.RoarPitch);
    // Every busy limb eases home from where it was; no combo goes on; beams stop and bats fade.
    for (const FBossLimb& Limb : Boss->Limbs)
    {
        EXPECT_EQ(Limb.State, ELimbState::Retract);
        EXPECT_FLOAT_EQ(Limb.StateDuration, 0.5f);
        EXPECT_EQ(Limb.RepeatCount, 0);
    }
    EXPECT_EQ(Boss->Limbs[ATestBoss::Paw].StrikeFrom, Linger);
    EXPECT_FALSE(Boss->Lasers[0].bActive);
    EXPECT_EQ(Boss->Minions[0].State, EMinionState::Dying);

    // More damage now does nothing.
    Boss->TakeBossDamage(50.f);
    EXPECT_EQ(Boss->Mode, Case.ModeAfter);
    EXPECT_EQ(Stage.SoundsOf(RoarPath).Num(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossAtZeroHealth,
    ::testing::Values(
        FZeroHealthCase{
            "a phase left: the refill begins", {100.f, 100.f}, EBossMode::PhaseTransition, 35.f, 1.6f, 0.65f},
        FZeroHealthCase{"the last phase: defeat", {100.f}, EBossMode::Defeated, 40.f, 1.3f, 0.8f}),
    FCaseName());

TEST(BossPhases, TheHealthBarRefillsAlongASmoothstepThenTheNextPhaseFights)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    Boss->PhaseMaxHealth = {100.f, 80.f};
    Boss->Mode = EBossMode::Fighting;
    Boss->TakeBossDamage(100.f);
    ASSERT_EQ(Boss->Mode, EBossMode::PhaseTransition);
    ASSERT_FLOAT_EQ(Boss->TransitionDuration, 3.f);

    // A quarter of the way: (3 - 2 f) f^2 = 0.15625 of the next phase's 80, which the bar measures
    // against.
    Stage.Run(48);
    EXPECT_FLOAT_EQ(Boss->Health, 12.5f);
    EXPECT_FLOAT_EQ(Boss->GetHealthFraction(), 0.15625f);
    EXPECT_EQ(Boss->Phase, 0);
    // Halfway: half of it.
    Stage.Run(48);
    EXPECT_FLOAT_EQ(Boss->Health, 40.f);

    // The wheel trembles again on every quarter second of boss time: four times a second.
    int32 Raises = 0;
    for (int32 Frame = 0; Frame < 64; ++Frame)
    {
        const float Before = Stage.Wheel->Shake;
        Stage.Run(1);
        Raises += Stage.Wheel->Shake > Before ? 1 : 0;
        EXPECT_EQ(Stage.Wheel->Shake > Before, Stage.Wheel->Shake == 10.f);
    }
    EXPECT_EQ(Raises, 4);

    // 3 s in: the second phase fights at full health.
    Stage.Run(31);
    EXPECT_EQ(Boss->Mode, EBossMode::PhaseTransition);
    EXPECT_TRUE(Boss->PhaseChanges.IsEmpty());
    Stage.Run(1);
    EXPECT_EQ(Boss->Mode, EBossMode::Fighting);
    EXPECT_EQ(Boss->Phase, 1);
    EXPECT_FLOAT_EQ(Boss->Health, 80.f);
    EXPECT_FLOAT_EQ(Boss->GetHealthFraction(), 1.f);
    EXPECT_EQ(Boss->PhaseChanges, TArray<int32>({1}));
}

TEST(BossPhases, AZeroLengthRefillFillsTheBarAtOnceEvenOnAFrameOfNoTime)
{
    for (const float FrameTime : {FBossStage::Step, 0.f})
    {
        SCOPED_TRACE(FrameTime);
        FBossStage Stage;
        ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
        Stage.StartWithHero();
        Boss->PhaseMaxHealth = {100.f, 100.f};
        Boss->PhaseTransitionTime = 0.f;
        Boss->Mode = EBossMode::Fighting;
        Boss->TakeBossDamage(100.f);
        // 1/64 over 0 is infinite and 0 over 0 is not a number: both clamp to a full bar.
        Stage.Tick(1, FrameTime);
        EXPECT_EQ(Boss->Mode, EBossMode::Fighting);
        EXPECT_EQ(Boss->Phase, 1);
        EXPECT_FLOAT_EQ(Boss->Health, 100.f);
    }
}

TEST(BossDamage, HitsRoarAtMostEveryFifthOfASecondAndNeverTakeHealthBelowZero)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    Boss->Mode = EBossMode::Fighting;

    Boss->TakeBossDamage(4.f);
    Stage.Run(12);
    // 12/64 s later: still within 0.2 s, so no second roar, but the damage counts.
    Boss->TakeBossDamage(4.f);
    EXPECT_FLOAT_EQ(Boss->Health, 92.f);
    ASSERT_EQ(Stage.SoundsOf(RoarPath).Num(), 1);
    const FPlayedSound First = Stage.SoundsOf(RoarPath)[0];
    EXPECT_FLOAT_EQ(First.Volume, 0.9f);
    EXPECT_GE(First.Pitch, 0.9f);
    EXPECT_LE(First.Pitch, 1.15f);
    Stage.Run(1);
    Boss->TakeBossDamage(4.f);
    EXPECT_EQ(Stage.SoundsOf(RoarPath).Num(), 2);

    // An overkill leaves 0, and the boss is beaten in its last phase.
    Boss->PhaseMaxHealth = {100.f};
    Boss->TakeBossDamage(500.f);
    EXPECT_FLOAT_EQ(Boss->Health, 0.f);
    EXPECT_EQ(Boss->Mode, EBossMode::Defeated);
}

TEST(BossDamage, ABeatenBossLetsItsLimbsSinkAway)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    Boss->Mode = EBossMode::Fighting;
    Boss->PhaseMaxHealth = {100.f};
    Boss->TakeBossDamage(100.f);
    Stage.Run(8 * 64);
    // The paw rests 1050 right of the centre, 900 deep and 650 up; beaten, 300 deeper and 900 lower.
    const FBossLimb& Paw = Boss->Limbs[ATestBoss::Paw];
    EXPECT_EQ(Paw.State, ELimbState::Rest);
    EXPECT_TRUE(Paw.Pos.Equals(FVector(1050.0, -1200.0, -250.0), 1.0)) << *Paw.Pos.ToString();
}

TEST(BossQueries, HealthFractionAndAngerOfEmptyAndBrokenTables)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Boss->Health = 25.f;
    Boss->PhaseMaxHealth = {100.f};
    EXPECT_FLOAT_EQ(Boss->GetHealthFraction(), 0.25f);
    EXPECT_FLOAT_EQ(Boss->GetAnger(), 0.75f);
    Boss->PhaseMaxHealth = {0.f};
    EXPECT_FLOAT_EQ(Boss->GetHealthFraction(), 0.f);
    EXPECT_FLOAT_EQ(Boss->GetAnger(), 1.f);
    Boss->PhaseMaxHealth.Reset();
    EXPECT_FLOAT_EQ(Boss->GetHealthFraction(), 0.f);
    EXPECT_FLOAT_EQ(Boss->GetAnger(), 1.f);
    EXPECT_EQ(Boss->GetBossName(), FString(TEXT("BOSS")));
}
