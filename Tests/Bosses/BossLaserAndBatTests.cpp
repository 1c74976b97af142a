// Eye beams that aim, sweep and burn, and bats that hover, wind up, dive and recover.
#include "BossTestStage.h"
#include "CaseNames.h"

namespace
{
constexpr int32 Head = ATestBoss::Head;

// The cube's two ends in its own frame, 100 units apart.
FVector EndOf(const UStaticMeshComponent* Beam, double Side)
{
    return Beam->GetComponentTransform().TransformPosition(FVector(50.0 * Side, 0.0, 0.0));
}

struct FBeamCase
{
    const char* Name;
    bool bParry;
    int32 HeartsAfter;
    float HealthAfter;
};

void PrintTo(const FBeamCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class BossBeam : public ::testing::TestWithParam<FBeamCase>
{
};
} // namespace

TEST_P(BossBeam, AimsThenSweepsAThickBurningBeamAcrossTheHero)
{
    const FBeamCase& Case = GetParam();
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    Boss->Mode = EBossMode::Fighting;
    AHamsterPawn* Hero = Stage.Hero;
    Hero->ParryTimer = Case.bParry ? 100.f : 0.f;
    const FVector2D Start(Hero->Position.X - 600.0, Hero->Position.Y);
    const FVector2D End(Hero->Position.X + 600.0, Hero->Position.Y);
    // Aims 0.6 s (38.4 frames), then sweeps 1200 in 0.75 s (48 frames).
    Boss->FireLaser(Head, FVector(0.0, 600.0, 0.0), Start, End, 0.6f, 0.75f);
    const FBossLaser& Laser = Boss->Lasers[0];

    Stage.Run(38);
    // Aiming: a thin dark-red line from the head down to the start point in the play plane; no orb.
    ASSERT_TRUE(Laser.bActive);
    EXPECT_TRUE(Laser.BeamMesh->IsVisible());
    EXPECT_FALSE(Laser.OrbMesh->IsVisible());
    EXPECT_TRUE(EndOf(Laser.BeamMesh, 1.0).Equals(FVector(Start.X, 0.0, Start.Y), 1e-6));
    EXPECT_NEAR(Laser.BeamMesh->GetComponentScale().Y, 0.04, 1e-6);
    EXPECT_EQ(ColorOf(Laser.BeamMesh), FLinearColor(0.8f, 0.05f, 0.05f, 1.f));
    // It leaves the head 600 in front of the head's pivot, as the pivot stood when the beam was placed.
    EXPECT_NEAR(EndOf(Laser.BeamMesh, -1.0).Y, Boss->Limbs[Head].Pos.Y + 600.0, 1.0);

    // Sweeping: thick and bright, the orb burning at the swept point.
    Stage.Run(1);
    EXPECT_TRUE(Laser.OrbMesh->IsVisible());
    EXPECT_NEAR(Laser.BeamMesh->GetComponentScale().Y, 0.35, 1e-6);
    EXPECT_EQ(ColorOf(Laser.BeamMesh), FLinearColor(4.f, 0.2f, 0.1f, 1.f));
    const double Swept = (39.0 / 64.0 - 0.6) / 0.75;
    const FVector Burning(Start.X + 1200.0 * Swept, 0.0, Start.Y);
    EXPECT_TRUE(EndOf(Laser.BeamMesh, 1.0).Equals(Burning, 1e-3));
    EXPECT_TRUE(Laser.OrbMesh->GetComponentLocation().Equals(Burning, 1e-3));

    // The burn reaches the hero within 45 + 75 of it, a little before the middle of the sweep.
    Stage.Run(20);
    EXPECT_EQ(Hero->Hearts, Case.HeartsAfter);
    EXPECT_FLOAT_EQ(Boss->Health, Case.HealthAfter);
    if (Case.bParry)
    {
        // A parried beam ends at once, and its shapes go on the next frame.
        EXPECT_FALSE(Laser.bActive);
        EXPECT_FALSE(Laser.BeamMesh->IsVisible());
        return;
    }
    // A beam that burned the hero sweeps on but cannot hurt again; it ends 1.35 s after it was fired,
    // that is on the 87th frame.
    EXPECT_TRUE(Laser.bHitResolved);
    Stage.Run(86 - 59);
    EXPECT_TRUE(Laser.bActive);
    Stage.Run(1);
    EXPECT_FALSE(Laser.bActive);
    EXPECT_TRUE(Laser.BeamMesh->IsVisible());
    Stage.Run(1);
    EXPECT_FALSE(Laser.BeamMesh->IsVisible());
    EXPECT_FALSE(Laser.OrbMesh->IsVisible());
    EXPECT_EQ(Hero->Hearts, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossBeam,
                         ::testing::Values(FBeamCase{"it burns the hero once", false, 4, 100.f},
                                           FBeamCase{"a parry ends it and costs the boss 3", true, 5, 97.f}),
                         FCaseName());

namespace
{
struct FDegenerateBeamCase
{
    const char* Name;
    float Delay;
    float SweepTime;
    // The beam starts on the limb itself, in the play plane: no length, no direction.
    bool bZeroLength;
};

void PrintTo(const FDegenerateBeamCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class BossDegenerateBeam : public ::testing::TestWithParam<FDegenerateBeamCase>
{
};
} // namespace

TEST_P(BossDegenerateBeam, NeverPutsANaNIntoItsShapes)
{
    const FDegenerateBeamCase& Case = GetParam();
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.Run(1);
    // A limb without a pivot, held at a point of the play plane: the beam starts at the limb itself.
    FBossLimb Eye;
    const int32 Index = Boss->AddLimb(Eye);
    const FVector At(300.0, 0.0, -200.0);
    Boss->Hold(Index, ELimbState::Linger, At);
    const FVector2D Target = Case.bZeroLength ? FVector2D(At.X, At.Z) : FVector2D(-300.0, 100.0);
    Boss->FireLaser(Index, FVector::ZeroVector, Target, Target, Case.Delay, Case.SweepTime);
    const FBossLaser& Laser = Boss->Lasers[0];
    Stage.Run(1);

    // Swept at once: the orb burns at the end point.
    EXPECT_TRUE(Laser.OrbMesh->IsVisible());
    EXPECT_TRUE(IsFinite(Laser.BeamMesh->GetComponentTransform()));
    EXPECT_TRUE(IsFinite(Laser.OrbMesh->GetComponentTransform()));
    EXPECT_TRUE(Laser.OrbMesh->GetComponentLocation().Equals(FVector(Target.X, 0.0, Target.Y), 1e-9));
    EXPECT_NEAR(Laser.BeamMesh->GetComponentScale().X,
                FVector::Distance(At, FVector(Target.X, 0.0, Target.Y)) * 0.01, 1e-9);
    EXPECT_FALSE(Laser.bActive);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossDegenerateBeam,
                         ::testing::Values(FDegenerateBeamCase{"no aim and no sweep", 0.f, 0.f, false},
                                           // The first frame lands exactly at the end of the aim: 0 over 0.
                                           FDegenerateBeamCase{"a sweep of no time begun on the frame",
                                                               FBossStage::Step, 0.f, false},
                                           FDegenerateBeamCase{"a beam of no length", 0.f, 0.f, true}),
                         FCaseName());

TEST(BossBats, HoverWindUpDiveAndRecoverInTurn)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    // Untouchable, so that no dive is cut short.
    Stage.Hero->bGodMode = true;
    Boss->SpawnMinion(FVector2D(0.0, 0.0));
    const FBossMinion& Bat = Boss->Minions[0];
    ASSERT_EQ(Bat.State, EMinionState::Hover);
    EXPECT_GE(Bat.StateDuration, 1.2f);
    EXPECT_LE(Bat.StateDuration, 2.2f);
    EXPECT_GE(FMath::Abs(Bat.HoverOffsetX), 150.f);
    EXPECT_LE(FMath::Abs(Bat.HoverOffsetX), 320.f);

    // Each state lasts the frames it takes to fill its time: 0.45 s is 29 frames, 0.7 s 45.
    struct FStep
    {
        EMinionState State;
        int32 Frames;
    };
    TArray<FStep> Steps;
    for (int32 Frame = 0; Frame < 600 && Steps.Num() < 6; ++Frame)
    {
        const EMinionState Before = Bat.State;
        Stage.Run(1);
        if (Steps.IsEmpty() || Steps.Last().State != Before)
        {
            Steps.Add({Before, 0});
        }
        ++Steps.Last().Frames;
    }
    ASSERT_EQ(Steps.Num(), 6);
    const EMinionState Expected[] = {EMinionState::Hover,   EMinionState::Windup, EMinionState::Dive,
                                     EMinionState::Recover, EMinionState::Hover,  EMinionState::Windup};
    for (int32 Index = 0; Index < 6; ++Index)
    {
        EXPECT_EQ(Steps[Index].State, Expected[Index]) << Index;
    }
    EXPECT_EQ(Steps[1].Frames, 29);
    EXPECT_EQ(Steps[2].Frames, 29);
    EXPECT_EQ(Steps[3].Frames, 45);
    // The next hover lasts 0.9 to 1.8 s.
    EXPECT_GE(Steps[4].Frames, 58);
    EXPECT_LE(Steps[4].Frames, 116);
    EXPECT_TRUE(Bat.bAlive);
    // The bat flies 30 in front of the play plane.
    EXPECT_DOUBLE_EQ(Bat.Root->GetComponentLocation().Y, 30.0);
}

TEST(BossBats, AtMostSixLiveAndADeadOnesRecordIsReused)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.Run(1);
    for (int32 Count = 0; Count < 7; ++Count)
    {
        Boss->SpawnMinion(FVector2D(100.0 * Count, 0.0));
    }
    ASSERT_EQ(Boss->Minions.Num(), 6);
    for (const FBossMinion& Bat : Boss->Minions)
    {
        EXPECT_TRUE(Bat.bAlive);
    }
    const int32 Shapes = Boss->GetOwnedComponents().Num();

    // The third dies; the next bat takes its record and its shapes.
    USceneComponent* Third = Boss->Minions[2].Root;
    Boss->Minions[2].State = EMinionState::Dying;
    Boss->Minions[2].StateDuration = 0.35f;
    Boss->Minions[2].StateTime = 0.f;
    Stage.Run(23);
    ASSERT_FALSE(Boss->Minions[2].bAlive);
    EXPECT_FALSE(Third->IsVisible());
    Boss->SpawnMinion(FVector2D(0.0, 300.0));
    EXPECT_EQ(Boss->Minions.Num(), 6);
    EXPECT_TRUE(Boss->Minions[2].bAlive);
    EXPECT_EQ(Boss->Minions[2].Root, Third);
    EXPECT_EQ(Boss->Minions[2].HP, 2);
    EXPECT_EQ(Boss->GetOwnedComponents().Num(), Shapes);
    Stage.Run(1);
    EXPECT_TRUE(Third->IsVisible());
}

TEST(BossBats, ABatFlungAgainstTheRimStaysInsideAndLosesHalfItsSpeed)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.Run(1);
    Boss->SpawnMinion(FVector2D(0.0, 0.0));
    FBossMinion& Bat = Boss->Minions[0];
    Bat.State = EMinionState::Dying;
    Bat.StateDuration = 10.f;
    Bat.Position = FVector2D(700.0, 0.0);
    Bat.Velocity = FVector2D(6400.0, 0.0);
    Stage.Run(1);
    // It would fly on to about 794; the rim holds it at 800 - 55 - 10.
    EXPECT_NEAR(Bat.Position.X, 735.0, 1e-9);
    EXPECT_NEAR(Bat.Position.Y, 0.0, 1e-9);
    EXPECT_NEAR(Bat.Velocity.X, 0.5 * 6400.0 * std::exp(-4.0 / 64.0), 1e-3);
}

namespace
{
struct FDiveParryCase
{
    const char* Name;
    int32 HP;
    EMinionState StateAfter;
    float Duration;
};

void PrintTo(const FDiveParryCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class BossBatParried : public ::testing::TestWithParam<FDiveParryCase>
{
};
} // namespace

TEST_P(BossBatParried, AParriedDiveBouncesTheBatBack)
{
    const FDiveParryCase& Case = GetParam();
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    Stage.Hero->ParryTimer = 100.f;
    const FVector2D Hero = Stage.Hero->Position;
    Boss->SpawnMinion(Hero + FVector2D(0.0, 60.0));
    FBossMinion& Bat = Boss->Minions[0];
    Bat.HP = Case.HP;
    Bat.State = EMinionState::Dive;
    Bat.StateDuration = 0.45f;
    Bat.DiveDir = FVector2D(0.0, -1.0);
    Bat.Velocity = FVector2D(0.0, 0.0);
    Stage.Run(1);
    EXPECT_EQ(Bat.HP, Case.HP - 1);
    EXPECT_EQ(Bat.State, Case.StateAfter);
    EXPECT_FLOAT_EQ(Bat.StateDuration, Case.Duration);
    // Straight back up: (-600 x 0, 300 + 600).
    EXPECT_NEAR(Bat.Velocity.Y, 900.0, 1e-9);
    EXPECT_EQ(Stage.Hero->Hearts, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossBatParried,
    ::testing::Values(FDiveParryCase{"a bat with two hit points is stunned", 2, EMinionState::Stunned, 1.3f},
                      FDiveParryCase{"a bat with one dies", 1, EMinionState::Dying, 0.35f}),
    FCaseName());
