// The cat: its choice of attacks by phase and anger, its aim, its looks and its fight in the wheel.
#include "BossTestStage.h"
#include "CaseNames.h"
#include "HAL/PlatformRand.h"

namespace
{
// The colours the cat's materials must show. They are compared exactly, so a change to the cat's
// palette has to be repeated here.
const FLinearColor DarkFur(0.2f, 0.16f, 0.2f, 1.f);
const FLinearColor EyeGreen(0.75f, 0.95f, 0.2f, 1.f);
const FLinearColor EyeThreat(2.f, 0.16f, 0.06f, 1.f);
const FLinearColor EyeFurious(1.f, 0.45f, 0.05f, 1.f);

// What one choice started, as the cat's limbs show it.
struct FChoice
{
    // The defaults describe a choice that starts nothing. PawAttack has a value even then, so it
    // means something only while PawState is Telegraph.
    ELimbState PawState = ELimbState::Rest;
    ELimbAttack PawAttack = ELimbAttack::Slam;
    float PawTelegraph = 0.f;
    int32 Repeats = 0;
    bool bBite = false;
    float BiteTelegraph = 0.f;
    float IdleTimer = 0.f;
    // Seconds until a bite that follows a slam, or -1 when none is due.
    float PendingBite = -1.f;
};

// The choice the cat must make from the next draws, worked out from its rules: the pause is drawn first,
// then the attack, then (only past anger 0.35 in the first phase, or for a second-phase combo) the repeats.
FChoice Predict(FReferenceRand& Rand, int32 Phase, float Anger)
{
    // The second phase shortens wind-ups and pauses alike to 0.6 of their length.
    const float Speed = Phase < 1 ? 1.f : 0.6f;
    // The basic wind-up slides from 0.85 s when calm to 0.5 s at full anger. At anger 0.9 in the
    // first phase it is 0.85 - 0.35 x 0.9 = 0.535 s.
    const float T = (0.85f + (0.5f - 0.85f) * Anger) * Speed;
    FChoice Choice;
    // This draw must stay ahead of the attack draw. Both sides share one sequence, so swapping
    // them would give each value to the wrong decision.
    const float Spread = Rand.Range(0.8f, 1.2f);
    Choice.IdleTimer = Spread * (1.6f + (0.6f - 1.6f) * Anger) * Speed;
    const float M = Rand.FRand();
    const auto Slam = [&](int32 Repeats)
    {
        Choice.PawState = ELimbState::Telegraph;
        Choice.PawAttack = ELimbAttack::Slam;
        Choice.PawTelegraph = T;
        Choice.Repeats = Repeats;
    };
    if (Phase < 1)
    {
        // The chance of a sweep grows with anger, from 0.25 when calm to 0.55 at full anger.
        if (M < 0.25f + 0.3f * Anger)
        {
            Choice.PawState = ELimbState::Telegraph;
            Choice.PawAttack = ELimbAttack::Sweep;
            Choice.PawTelegraph = T * 1.15f;
            return Choice;
        }
        // The short circuit matters: at anger 0.35 or less no number is drawn at all. Drawing
        // first and comparing later would put every following choice one draw out of step.
        Slam(Anger > 0.35f && Rand.FRand() < Anger ? 1 : 0);
        return Choice;
    }
    // One draw picks among four attacks: a bite below 0.35, a sweep below 0.55, a combo slam below
    // 0.8, and otherwise a slam with a bite to follow.
    if (M < 0.35f)
    {
        Choice.bBite = true;
        Choice.BiteTelegraph = T * 1.2f;
    }
    else if (M < 0.55f)
    {
        Choice.PawState = ELimbState::Telegraph;
        Choice.PawAttack = ELimbAttack::Sweep;
        Choice.PawTelegraph = T * 1.15f;
    }
    else if (M < 0.8f)
    {
        // One draw mapped onto 1 or 2.
        Slam(1 + FMath::Min(static_cast<int32>(Rand.FRand() * 2.f), 1));
    }
    else
    {
        Slam(0);
        // The bite falls due 0.3 s after the slam's wind-up ends, so it arrives while the paw is
        // still busy.
        Choice.PendingBite = T + 0.3f;
    }
    return Choice;
}

struct FChoiceCase
{
    const char* Name;
    int32 Phase;
    float Anger;
    // Seeds both the game's generator and the reference one, so each case replays the same 150
    // choices on every run.
    uint32 Seed;
    // Branches that must come up in 150 choices.
    bool bSweeps;
    bool bRepeats;
    bool bBites;
};

void PrintTo(const FChoiceCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CatChoice : public ::testing::TestWithParam<FChoiceCase>
{
};
} // namespace

// The cat and the prediction read equal random sequences side by side. A wrong threshold shows up
// in one choice, while a missing or extra draw upsets the choices after it.
TEST_P(CatChoice, ChoosesByPhaseAndAngerFromItsDrawsInOrder)
{
    const FChoiceCase& Case = GetParam();
    FBossStage Stage;
    ATestCat* Cat = Stage.AddBoss<ATestCat>();
    Stage.Run(1);
    Cat->Mode = EBossMode::Fighting;
    Cat->Phase = Case.Phase;
    FBossLimb& Paw = Cat->Limbs[Cat->PawIndex];
    FBossLimb& Head = Cat->Limbs[Cat->HeadIndex];

    // Seeding comes after the stage is built and its first frame has run, so draws made while
    // starting up cannot shift the sequence.
    FPlatformRand::Seed(Case.Seed);
    FReferenceRand Rand(Case.Seed);
    bool bSawSweep = false;
    bool bSawRepeat = false;
    bool bSawBite = false;
    for (int32 Index = 0; Index < 150; ++Index)
    {
        SCOPED_TRACE(Index);
        // Each round puts the limbs and timers back to idle; otherwise the attack started in the
        // round before would still hold the limbs.
        Paw.State = ELimbState::Rest;
        Head.State = ELimbState::Rest;
        Paw.RepeatCount = 0;
        Cat->IdleTimer = 0.f;
        Cat->PendingBiteTimer = -1.f;
        Cat->ChooseAttack(0.f, Case.Anger);

        // Called exactly once a round, since every call moves the reference generator on just as
        // the cat's choice moves the game's.
        const FChoice Expected = Predict(Rand, Case.Phase, Case.Anger);
        EXPECT_FLOAT_EQ(Cat->IdleTimer, Expected.IdleTimer);
        // An assertion that ends the test, because once the two sequences part the remaining
        // rounds would only repeat the same failure.
        ASSERT_EQ(Paw.State, Expected.PawState);
        if (Expected.PawState == ELimbState::Telegraph)
        {
            EXPECT_EQ(Paw.Attack, Expected.PawAttack);
            EXPECT_FLOAT_EQ(Paw.StateDuration, Expected.PawTelegraph);
            EXPECT_EQ(Paw.RepeatCount, Expected.Repeats);
        }
        ASSERT_EQ(Head.State, Expected.bBite ? ELimbState::Telegraph : ELimbState::Rest);
        if (Expected.bBite)
        {
            EXPECT_EQ(Head.Attack, ELimbAttack::Bite);
            EXPECT_FLOAT_EQ(Head.StateDuration, Expected.BiteTelegraph);
        }
        EXPECT_FLOAT_EQ(Cat->PendingBiteTimer, Expected.PendingBite);
        bSawSweep |= Expected.PawAttack == ELimbAttack::Sweep && Expected.PawState == ELimbState::Telegraph;
        bSawRepeat |= Expected.Repeats > 0;
        bSawBite |= Expected.bBite;
    }
    // Not one draw more or less than the rules ask for.
    EXPECT_EQ(rand(), Rand.Next());
    // Compared both ways: a branch that should come up must be seen, and one the phase or anger
    // rules out must never be.
    EXPECT_EQ(bSawSweep, Case.bSweeps);
    EXPECT_EQ(bSawRepeat, Case.bRepeats);
    EXPECT_EQ(bSawBite, Case.bBites);
}

// The last first-phase case, at anger 0.9, is the only one there in which slams may repeat; bites
// belong to the second phase alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatChoice,
    ::testing::Values(FChoiceCase{"calm first phase: sweeps and single slams", 0, 0.f, 7, true, false, false},
                      // Anger 0.35 cannot come out of float health exactly; the test is strictly greater.
                      FChoiceCase{"first phase at anger 0.35: still no repeats", 0, 0.35f, 11, true, false,
                                  false},
                      FChoiceCase{"angry first phase: slams repeat", 0, 0.9f, 13, true, true, false},
                      FChoiceCase{"second phase: bites, sweeps and combos", 1, 0.2f, 17, true, true, true}),
    FCaseName());

TEST(CatChoice, AFollowUpBiteComesWhileThePawIsBusyAndThePauseWaits)
{
    FBossStage Stage;
    ATestCat* Cat = Stage.AddBoss<ATestCat>();
    Stage.StartWithHero();
    Stage.Hero->bGodMode = true;
    Cat->Mode = EBossMode::Fighting;
    Cat->Phase = 1;
    // A seed whose first choice is the slam followed by a bite: the attack draw (the second) of 0.8 or more.
    uint32 Seed = 1;
    // About one seed in five fits, so the search ends after a few tries. Finding the seed through
    // the reference generator avoids a fixed number that would say nothing about why it was
    // chosen.
    for (;; ++Seed)
    {
        FReferenceRand Rand(Seed);
        // Throws away the pause draw so that the next one is the attack draw.
        Rand.Next();
        if (Rand.FRand() >= 0.8f)
        {
            break;
        }
    }
    FPlatformRand::Seed(Seed);
    Cat->IdleTimer = 0.f;
    Cat->ChooseAttack(0.f, 0.f);
    const FBossLimb& Paw = Cat->Limbs[Cat->PawIndex];
    const FBossLimb& Head = Cat->Limbs[Cat->HeadIndex];
    ASSERT_EQ(Paw.State, ELimbState::Telegraph);
    // T = 0.85 x 0.6 at full health: the bite is due 0.81 s later, on the 52nd frame.
    ASSERT_FLOAT_EQ(Cat->PendingBiteTimer, 0.51f + 0.3f);
    // Copied before any frame runs, to show later that the pause did not count down while the
    // attack was under way.
    const float Pause = Cat->IdleTimer;

    Stage.Run(51);
    EXPECT_EQ(Head.State, ELimbState::Rest);
    Stage.Run(1);
    EXPECT_EQ(Head.State, ELimbState::Telegraph);
    EXPECT_EQ(Head.Attack, ELimbAttack::Bite);
    // A follow-up bite winds up in 1.1 times the basic wind-up, 0.561 s here, and not in the 1.2
    // times of a bite chosen on its own.
    EXPECT_FLOAT_EQ(Head.StateDuration, 0.51f * 1.1f);
    EXPECT_NE(Paw.State, ELimbState::Rest);
    EXPECT_FLOAT_EQ(Cat->IdleTimer, Pause);
}

namespace
{
struct FAimCase
{
    const char* Name;
    FVector2D Hero;
    // The height the sweep must aim at: the hero's own, held within limits. A hero at -2000 gives
    // -730 and one at 2000 gives 240.
    double SweepHeight;
    float SweepSide;
    // The slam comes from the hero's side and the sweep from the opposite one, with 1 for right
    // and -1 for left. A hero at exactly X = 0 counts as left, so the slam gets -1 and the sweep
    // 1.
    float SlamSide;
};

void PrintTo(const FAimCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CatAim : public ::testing::TestWithParam<FAimCase>
{
};
} // namespace

TEST_P(CatAim, SweepsAtTheHerosHeightFromAwayAndSlamsFromItsSide)
{
    const FAimCase& Case = GetParam();
    FBossStage Stage;
    ATestCat* Cat = Stage.AddBoss<ATestCat>();
    Stage.StartWithHero();
    Cat->Mode = EBossMode::Fighting;
    // The hero is placed directly and no frame follows, so positions far outside the wheel last
    // until both attacks have read them.
    Stage.Hero->Position = Case.Hero;
    FBossLimb& Paw = Cat->Limbs[Cat->PawIndex];

    Cat->StartPawSweep(0.5f);
    EXPECT_EQ(Paw.Attack, ELimbAttack::Sweep);
    EXPECT_EQ(Paw.Aim, FVector2D(0.0, Case.SweepHeight));
    EXPECT_EQ(Paw.Side, Case.SweepSide);
    EXPECT_FLOAT_EQ(Paw.StateDuration, 0.5f * 1.15f);

    // Frees the paw from the sweep, so the slam starts from rest as it would in a fight.
    Paw.State = ELimbState::Rest;
    Cat->StartPawSlam(0.5f, 0);
    EXPECT_EQ(Paw.Attack, ELimbAttack::Slam);
    EXPECT_EQ(Paw.Aim, Case.Hero);
    EXPECT_EQ(Paw.Side, Case.SlamSide);
}

// The wheel's radius is 800: sweeps run between 70 above its bottom (-730) and 0.3 x 800 above its centre.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatAim,
    ::testing::Values(FAimCase{"a hero right of the centre", FVector2D(300.0, -600.0), -600.0, -1.f, 1.f},
                      FAimCase{"a hero left of the centre", FVector2D(-300.0, -600.0), -600.0, 1.f, -1.f},
                      FAimCase{"a hero exactly at the centre line", FVector2D(0.0, -600.0), -600.0, 1.f,
                               -1.f},
                      FAimCase{"a hero far below the wheel", FVector2D(100.0, -2000.0), -730.0, -1.f, 1.f},
                      FAimCase{"a hero high above", FVector2D(100.0, 2000.0), 240.0, -1.f, 1.f}),
    FCaseName());

namespace
{
// Each value is a situation the test builds on a fighting cat before one frame draws the look from
// it.
enum class ELook : uint8
{
    Calm,
    PawWindingUp,
    LimbStunned,
    Defeated,
    SecondPhase,
    Roaring
};

struct FLookCase
{
    const char* Name;
    ELook Setup;
    FLinearColor Eyes;
    // Of the eyes' full height.
    float Opening;
};

void PrintTo(const FLookCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CatLooks : public ::testing::TestWithParam<FLookCase>
{
};
} // namespace

// The test sets only the causes, such as mode, phase and limb states, and lets one frame of the
// cat's own update turn them into eye colour, eye height and head position.
TEST_P(CatLooks, EyesShowTheCatsMood)
{
    const FLookCase& Case = GetParam();
    FBossStage Stage;
    ATestCat* Cat = Stage.AddBoss<ATestCat>();
    Stage.Run(1);
    FBossLimb& Paw = Cat->Limbs[Cat->PawIndex];
    FBossLimb& Head = Cat->Limbs[Cat->HeadIndex];
    Cat->Mode = EBossMode::Fighting;
    switch (Case.Setup)
    {
    case ELook::Calm:
        break;
    case ELook::PawWindingUp:
        Cat->StartPawSlam(1.f, 0);
        // One step short of a quarter, so that the frame run below lands on exactly 0.25 of the 1
        // s wind-up.
        Paw.StateTime = 0.25f - FBossStage::Step;
        break;
    case ELook::LimbStunned:
        Paw.State = ELimbState::Stunned;
        // Long enough that the stun cannot run out in the frame that is tested.
        Paw.StateDuration = 10.f;
        break;
    case ELook::Defeated:
        Cat->Mode = EBossMode::Defeated;
        Cat->Phase = 1;
        break;
    case ELook::SecondPhase:
        Cat->Phase = 1;
        break;
    case ELook::Roaring:
        // Takes the whole first phase's health through the normal damage path, so the cat enters
        // its roar the way it does in a fight.
        Cat->TakeBossDamage(100.f);
        break;
    }
    Stage.Run(1);

    for (const UStaticMeshComponent* Eye : {Cat->LeftEye.Get(), Cat->RightEye.Get()})
    {
        EXPECT_EQ(ColorOf(Eye), Case.Eyes);
        // A full eye is 2.6 x 1 x 3 and only the height closes: for a stunned limb 3 x 0.4 = 1.2.
        EXPECT_TRUE(Eye->GetRelativeScale3D().Equals(FVector(2.6, 1.0, 3.0 * Case.Opening), 1e-6))
            << *Eye->GetRelativeScale3D().ToString();
    }
    // The difference between where the head is drawn and where the fight has it. Ducking and
    // shaking move only the drawn part and leave Pos alone.
    const FVector Shown = Head.Root->GetComponentLocation() - Head.Pos;
    if (Case.Setup == ELook::PawWindingUp)
    {
        // A quarter into the paw's wind-up the head has ducked by a quarter of 60.
        EXPECT_TRUE(Shown.Equals(FVector(0.0, 0.0, -15.0), 1e-4)) << *Shown.ToString();
    }
    if (Case.Setup == ELook::Roaring)
    {
        // The mouth opens within the first third of the refill, the head shaking all the while.
        EXPECT_FLOAT_EQ(Head.JawOpen, FMath::Min(3.f * FBossStage::Step / 3.f, 1.f));
        EXPECT_LE(FMath::Abs(Shown.X), 40.0);
        EXPECT_LE(FMath::Abs(Shown.Z), 25.0);
        // The two limits above would also hold for a head that stands still, so this proves it
        // really shakes.
        EXPECT_GT(Shown.Size(), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatLooks,
    ::testing::Values(FLookCase{"calm first phase", ELook::Calm, EyeGreen, 1.f},
                      FLookCase{"the paw winding up", ELook::PawWindingUp, EyeThreat, 1.f},
                      FLookCase{"a stunned limb", ELook::LimbStunned, EyeGreen, 0.4f},
                      FLookCase{"beaten", ELook::Defeated, EyeFurious, 0.08f},
                      FLookCase{"second phase", ELook::SecondPhase, EyeFurious, 0.7f},
                      FLookCase{"roaring between phases", ELook::Roaring, EyeThreat, 1.f}),
    FCaseName());

// Counts guard the body's make-up; the colours of every shape are then compared before and after
// the phase change, so that nothing but fur and eyes may differ.
TEST(CatBody, IsBuiltOfItsShapesAndDarkensItsFurInTheSecondPhase)
{
    FBossStage Stage;
    ATestCat* Cat = Stage.AddBoss<ATestCat>();
    Stage.Run(1);
    // 30 shapes of the body, the paw's arm, and a ring and a bar for each limb.
    const TArray<UStaticMeshComponent*> Shapes = ShapesOf(Cat);
    EXPECT_EQ(Shapes.Num(), 35);
    // The cat adds its head first, the reverse of the test boss, so its limbs must be looked up
    // through HeadIndex and PawIndex and not through the test boss's constants.
    EXPECT_EQ(Cat->HeadIndex, 0);
    EXPECT_EQ(Cat->PawIndex, 1);
    // Body, head, two ears, jaw and the paw's arm.
    ASSERT_EQ(Cat->FurParts.Num(), 6);
    EXPECT_EQ(Cat->FurParts.Last().Get(), Cat->Limbs[Cat->PawIndex].Arm.Get());
    EXPECT_EQ(Cat->GetBossName(), FString(TEXT("THE CAT")));

    Cat->OnPhaseChanged(0);
    for (const UStaticMeshComponent* Fur : Cat->FurParts)
    {
        EXPECT_EQ(ColorOf(Fur), FLinearColor(0.33f, 0.35f, 0.42f, 1.f));
    }

    // The colours are stored before the change because the shapes are the same objects afterwards
    // and keep no record of it.
    TMap<const UStaticMeshComponent*, FLinearColor> Before;
    for (const UStaticMeshComponent* Shape : Shapes)
    {
        Before.Add(Shape, ColorOf(Shape));
    }
    Cat->OnPhaseChanged(1);
    // The handler was called directly, so the test sets the phase itself; the frame after it lets
    // the looks that depend on the phase catch up.
    Cat->Phase = 1;
    Stage.Run(1);
    int32 Dark = 0;
    for (const UStaticMeshComponent* Shape : Shapes)
    {
        const bool bFur = Cat->FurParts.ContainsByPredicate(
            [Shape](const TObjectPtr<UStaticMeshComponent>& Fur) { return Fur.Get() == Shape; });
        if (bFur)
        {
            EXPECT_EQ(ColorOf(Shape), DarkFur);
            ++Dark;
        }
        else if (Shape != Cat->LeftEye.Get() && Shape != Cat->RightEye.Get())
        {
            EXPECT_EQ(ColorOf(Shape), Before.FindChecked(Shape));
        }
    }
    // Without this count the loop would still pass if some fur parts were not among the shapes at
    // all.
    EXPECT_EQ(Dark, 6);
    EXPECT_EQ(Cat->Limbs[Cat->HeadIndex].FlashColor, DarkFur);
    EXPECT_EQ(Cat->GetBossName(), FString(TEXT("THE CAT  -  FURIOUS")));
}

// Placing the cat in an editor world, with no play begun and no frame run, must already give the
// full body in its resting place.
TEST(CatBody, ShowsInAnEditorWorldInItsRestPose)
{
    FGameTestWorld Game;
    UWorld* Editor = Game.EditorWorld();
    ACatBoss* Cat = Editor->SpawnActor<ACatBoss>(ACatBoss::StaticClass(), FVector(0.0, 0.0, 1000.0),
                                                 FRotator::ZeroRotator);
    ASSERT_NE(Cat, nullptr);
    // Without a wheel the cat's own place is the centre and 800 the radius.
    const FBossLimb& Paw = Cat->GetLimbs()[Cat->PawIndex];
    // The paw rests 250 beyond the radius, 800 + 250 = 1050, and 650 above the cat's own height,
    // 1000 + 650 = 1650.
    EXPECT_EQ(Paw.Root->GetComponentLocation(), FVector(1050.0, -900.0, 1650.0));
    EXPECT_EQ(Cat->GetLimbs()[Cat->HeadIndex].Root->GetComponentLocation(), FVector(0.0, -1500.0, 2050.0));
    EXPECT_EQ(ShapesOf(Cat).Num(), 35);
    for (const UStaticMeshComponent* Shape : ShapesOf(Cat))
    {
        // Transient shapes are not saved with the level. The cat rebuilds them itself, so saved
        // copies would appear as duplicates.
        EXPECT_TRUE(Shape->HasAnyFlags(RF_Transient));
    }
}

TEST(CatFight, WakesTwoSecondsInAndWindsUpItsFirstAttackAtTheHeroOneAndAHalfSecondsLater)
{
    FBossStage Stage;
    ACatBoss* Cat = Stage.AddBoss<ACatBoss>();
    Stage.StartWithHero();
    // Set only after the hero has landed, and the frame counts below start from here.
    Cat->WakeDelay = 2.f;
    const FBossLimb& Paw = Cat->GetLimbs()[Cat->PawIndex];
    const FBossLimb& Head = Cat->GetLimbs()[Cat->HeadIndex];

    // 2 s is 128 frames; the first pause of 1.5 s runs from the waking frame on: 96 frames.
    Stage.Run(127);
    EXPECT_EQ(Cat->Mode, EBossMode::Dormant);
    Stage.Run(1);
    EXPECT_EQ(Cat->Mode, EBossMode::Fighting);
    // The waking frame already used up one of the 96, so 94 more leave the pause with one frame to
    // go.
    Stage.Run(94);
    EXPECT_EQ(Paw.State, ELimbState::Rest);
    EXPECT_FLOAT_EQ(Cat->GetThreatLevel(), 0.f);
    Stage.Run(1);
    EXPECT_EQ(Paw.State, ELimbState::Telegraph);
    EXPECT_EQ(Head.State, ELimbState::Rest);
    EXPECT_GT(Cat->GetThreatLevel(), 0.f);

    // An idle hero does not last: the paw keeps finding it.
    ASSERT_TRUE(Stage.RunUntil([&] { return Stage.Hero->Hearts < 5; }, 30 * 64));
    // The limits here are generous, 30 s for the first lost heart and 120 s for the death. They
    // only keep a cat that never hits from running the test forever.
    EXPECT_TRUE(Stage.RunUntil([&] { return Stage.Hero->bDead; }, 120 * 64));
}
