// The twin's choice of attacks in each form, worked out from its draws, and the pace that holds it back.
#include "CaseNames.h"
#include "TwinTestStage.h"

#include <set>
#include <string>

IMPLEMENT_CLASS_INTRINSIC(ATestTwin)

namespace
{
using namespace TwinLimb;

// The wheel's radius is 800 and its centre the origin: sweeps stay between 70 above its bottom (-730) and
// 0.35 x 800 (a double sweep) or 0.3 x 800 (the lion's) above its centre.
constexpr double SweepLowest = -730.0;
constexpr double DoubleSweepHighest = 280.0;
constexpr double FarSweepHighest = 240.0;

struct FStart
{
    int32 Limb;
    ELimbAttack Attack;
    // As the choice aims it.
    FVector2D Aim;
    float Telegraph;
    float Side;
    int32 Repeats;
};

struct FExpectedChoice
{
    std::string Branch;
    TArray<FStart> Starts;
    bool bBeams = false;
    // The beams sweep from P.x - Sweep to P.x + Sweep.
    double BeamSweep = 0.0;
    bool bSummon = false;
    float Pause = 0.f;
};

// The twin's rules, written out for a hero standing at P with every limb free, to know what the next draws
// must make it do. Every draw is taken in the order the choice takes it.
class FTwinRules
{
public:
    FTwinRules(FReferenceRand& InRand, int32 InPhase, float InAnger, const FVector2D& InP)
        : Rand(InRand), Phase(InPhase), Anger(InAnger), P(InP), Side(InP.X > 0.0 ? 1.f : -1.f)
    {
    }

    FExpectedChoice Choose(bool bSummonDue)
    {
        FExpectedChoice Choice;
        if (Phase == 0)
        {
            ChooseTwinHeads(Choice);
            Choice.Pause = Rand.Range(0.4f, 1.1f) * (1.f - 0.4f * Anger);
            return Choice;
        }
        if (bSummonDue)
        {
            Choice.Branch = "summon";
            Choice.bSummon = true;
            // Three bats, each launched with five draws: speed x and z, the side and size of its hover
            // offset, and its first hover.
            for (int32 Draw = 0; Draw < 3 * 5; ++Draw)
            {
                Rand.Next();
            }
        }
        else
        {
            ChooseLion(Choice);
        }
        Choice.Pause = Rand.Range(0.4f, 1.1f) * (0.75f - 0.3f * Anger);
        return Choice;
    }

private:
    float Telegraph()
    {
        const float U = Rand.Range(0.35f, 0.75f);
        return U * (1.f - 0.25f * Anger) * (Phase >= 2 ? 0.85f : 1.f);
    }

    bool Coin() { return FMath::Min(static_cast<int32>(2.f * Rand.FRand()), 1) == 1; }

    int32 NearPaw() const { return Side > 0.f ? PawR : PawL; }
    int32 FarPaw() const { return Side > 0.f ? PawL : PawR; }
    static float SideOf(int32 Paw) { return Paw == PawL ? -1.f : 1.f; }

    void SlamCombo(FExpectedChoice& Choice)
    {
        Choice.Branch = "slam combo";
        const int32 Repeats = FMath::Min(static_cast<int32>(Rand.FRand() * 3.f), 2);
        const float T = Telegraph();
        Choice.Starts.Add({NearPaw(), ELimbAttack::Slam, P, T, SideOf(NearPaw()), Repeats});
    }

    void ChooseTwinHeads(FExpectedChoice& Choice)
    {
        const float M = Rand.FRand();
        const int32 NearHead = Side > 0.f ? HeadR : HeadL;
        const int32 FarHead = Side > 0.f ? HeadL : HeadR;
        if (M < 0.25f)
        {
            Choice.Branch = "side bite";
            const float T = Telegraph() * 1.1f;
            const float Offset = Rand.Range(-120.f, 120.f);
            Choice.Starts.Add({NearHead, ELimbAttack::Bite, FVector2D(P.X + Offset, P.Y), T, 1.f, 0});
        }
        else if (M < 0.45f)
        {
            SlamCombo(Choice);
        }
        else if (M < 0.65f)
        {
            Choice.Branch = "slam with a flanking bite";
            const float T = Telegraph();
            Choice.Starts.Add({NearPaw(), ELimbAttack::Slam, P, T, SideOf(NearPaw()), 0});
            const bool bRight = Coin();
            const float Distance = Rand.Range(320.f, 450.f);
            Choice.Starts.Add({FarHead, ELimbAttack::Bite,
                               FVector2D(P.X + (bRight ? Distance : -Distance), P.Y), T + 0.25f, 1.f, 0});
        }
        else if (M < 0.82f)
        {
            Choice.Branch = "double sweep";
            const float T = Telegraph() * 1.2f;
            const double AtHero = FMath::Clamp(P.Y, SweepLowest, DoubleSweepHighest);
            const double Above = FMath::Clamp(P.Y + 280.0, SweepLowest, DoubleSweepHighest);
            const bool bLeftAtHero = Coin();
            Choice.Starts.Add(
                {PawL, ELimbAttack::Sweep, FVector2D(0.0, bLeftAtHero ? AtHero : Above), T, -1.f, 0});
            Choice.Starts.Add(
                {PawR, ELimbAttack::Sweep, FVector2D(0.0, bLeftAtHero ? Above : AtHero), T + 0.35f, 1.f, 0});
        }
        else
        {
            Choice.Branch = "double bite";
            const float T = Telegraph();
            Choice.Starts.Add({HeadL, ELimbAttack::Bite, P, T, 1.f, 0});
            const float Offset = Rand.Range(-250.f, 250.f);
            Choice.Starts.Add({HeadR, ELimbAttack::Bite, FVector2D(P.X + Offset, P.Y), T + 0.4f, 1.f, 0});
        }
    }

    void ChooseLion(FExpectedChoice& Choice)
    {
        const float M = Rand.FRand();
        if (M < 0.25f)
        {
            Choice.Branch = "lion bite";
            Choice.Starts.Add({Lion, ELimbAttack::Bite, P, Telegraph() * 1.15f, 1.f, 0});
        }
        else if (M < 0.45f)
        {
            SlamCombo(Choice);
        }
        else if (M < 0.6f)
        {
            Choice.Branch = "far sweep";
            const double Height = FMath::Clamp(P.Y, SweepLowest, FarSweepHighest);
            Choice.Starts.Add({FarPaw(), ELimbAttack::Sweep, FVector2D(0.0, Height), Telegraph() * 1.2f,
                               SideOf(FarPaw()), 0});
        }
        else
        {
            Choice.Branch = "twin lasers";
            Choice.bBeams = true;
            const bool bHeads = Coin();
            Choice.BeamSweep = bHeads ? 700.0 : -700.0;
            if (M > 0.85f)
            {
                Choice.Branch = "twin lasers and a slam";
                Choice.Starts.Add({NearPaw(), ELimbAttack::Slam,
                                   FVector2D(P.X + (bHeads ? 300.0 : -300.0), P.Y), 0.9f, SideOf(NearPaw()),
                                   0});
            }
        }
    }

    FReferenceRand& Rand;
    int32 Phase;
    float Anger;
    FVector2D P;
    float Side;
};

struct FChoiceCase
{
    const char* Name;
    int32 Phase;
    float Health;
    FVector2D Hero;
    // Before every choice; at 0 a summon is due.
    float SummonTimer;
    // Bats kept alive hovering through the choices.
    int32 LiveBats;
    uint32 Seed;
    // Every branch the case must come to.
    std::set<std::string> Branches;
};

void PrintTo(const FChoiceCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TwinChoice : public ::testing::TestWithParam<FChoiceCase>
{
};

const std::set<std::string> TwinHeadBranches = {"side bite", "slam combo", "slam with a flanking bite",
                                                "double sweep", "double bite"};
const std::set<std::string> LionBranches = {"lion bite", "slam combo", "far sweep", "twin lasers",
                                            "twin lasers and a slam"};
} // namespace

TEST_P(TwinChoice, ChoosesEachFormsAttacksFromItsDrawsInOrder)
{
    const FChoiceCase& Case = GetParam();
    FTwinStage Stage;
    ATestTwin* Twin = Stage.StartWithStillHero(Case.Hero);
    Twin->Enter(Case.Phase);
    Twin->Health = Case.Health;
    // The last phase's grab would draw too; here it never comes.
    Twin->GrabTimer = 1e6f;
    for (int32 Bat = 0; Bat < Case.LiveBats; ++Bat)
    {
        Twin->SpawnMinion(FVector2D(100.0 * Bat, 0.0));
    }
    const float Anger = 1.f - Case.Health / Twin->PhaseMaxHealth[Case.Phase];
    const FVector2D P = Case.Hero;

    std::set<std::string> Seen;
    std::set<int32> Attacked;
    for (int32 Index = 0; Index < 200; ++Index)
    {
        SCOPED_TRACE(Index);
        Twin->CalmDown();
        for (int32 Bat = 0; Bat < Case.LiveBats; ++Bat)
        {
            Twin->Minions[Bat].bAlive = true;
            Twin->Minions[Bat].StateTime = 0.f;
        }
        Twin->ThinkTimer = 0.f;
        Twin->SummonTimer = Case.SummonTimer;
        FReferenceRand Rand = Stage.SeedFrame(Case.Seed + Index);
        FTwinRules Rules(Rand, Case.Phase, Anger, P);
        const FExpectedChoice Expected = Rules.Choose(Case.SummonTimer <= 0.f && Case.LiveBats < 2);
        Stage.Run(1);

        EXPECT_FLOAT_EQ(Twin->ThinkTimer, Expected.Pause);
        for (int32 Limb = 0; Limb < Twin->Limbs.Num(); ++Limb)
        {
            SCOPED_TRACE(Limb);
            const FBossLimb& Shown = Twin->Limbs[Limb];
            const FStart* Start =
                Expected.Starts.FindByPredicate([Limb](const FStart& Each) { return Each.Limb == Limb; });
            ASSERT_EQ(Shown.State, Start ? ELimbState::Telegraph : ELimbState::Rest) << Expected.Branch;
            if (!Start)
            {
                continue;
            }
            Attacked.insert(Limb);
            EXPECT_EQ(Shown.Attack, Start->Attack);
            EXPECT_FLOAT_EQ(Shown.StateDuration, Start->Telegraph);
            EXPECT_EQ(Shown.Side, Start->Side);
            EXPECT_EQ(Shown.RepeatCount, Start->Repeats);
            // Slams and bites follow the hero from the first frame of their wind-up; sweeps keep their
            // height.
            EXPECT_EQ(Shown.Aim, Start->Attack == ELimbAttack::Sweep ? Start->Aim : P);
        }
        // Beams from the lion's eyes, 30 apart in height, aiming to one side of the hero and sweeping across.
        const int32 Beams =
            Twin->Lasers.FilterByPredicate([](const FBossLaser& L) { return L.bActive; }).Num();
        ASSERT_EQ(Beams, Expected.bBeams ? 2 : 0);
        if (Expected.bBeams)
        {
            const double S = Expected.BeamSweep;
            const FBossLaser& Lower = Twin->Lasers[0];
            const FBossLaser& Upper = Twin->Lasers[1];
            EXPECT_EQ(Lower.LimbIndex, Lion);
            EXPECT_EQ(Lower.LocalOffset, FVector(-308.0, 704.0, 88.0));
            EXPECT_EQ(Upper.LocalOffset, FVector(308.0, 704.0, 88.0));
            EXPECT_EQ(Lower.Start, FVector2D(P.X - S, P.Y + 10.0));
            EXPECT_EQ(Lower.End, FVector2D(P.X + S, P.Y + 10.0));
            EXPECT_EQ(Upper.Start, FVector2D(P.X - S, P.Y + 40.0));
            EXPECT_EQ(Upper.End, FVector2D(P.X + S, P.Y + 40.0));
            EXPECT_FLOAT_EQ(Lower.Delay, 0.6f);
            EXPECT_FLOAT_EQ(Upper.SweepTime, 0.75f);
        }
        // Three bats below the lion head, at (0, 1050 - 300) kept within 0.6 x 800 above the centre; they
        // have flown one frame since.
        int32 NewBats = 0;
        for (int32 Bat = Case.LiveBats; Bat < Twin->Minions.Num(); ++Bat)
        {
            const FBossMinion& Minion = Twin->Minions[Bat];
            if (Minion.bAlive)
            {
                EXPECT_NEAR(Minion.Position.X, 120.0 * (NewBats - 1), 20.0);
                EXPECT_NEAR(Minion.Position.Y, 480.0, 20.0);
                ++NewBats;
            }
        }
        ASSERT_EQ(NewBats, Expected.bSummon ? 3 : 0);
        EXPECT_FLOAT_EQ(Twin->SummonTimer, Expected.bSummon ? 9.f : Case.SummonTimer - FBossStage::Step);
        // Not one draw more or less than the rules ask for.
        EXPECT_EQ(rand(), Rand.Next());
        Seen.insert(Expected.Branch);
    }
    EXPECT_EQ(Seen, Case.Branches);
    if (Case.Phase == 0)
    {
        // Both heads bite and both paws strike.
        EXPECT_EQ(Attacked, (std::set<int32>{HeadL, HeadR, PawL, PawR}));
    }
    else
    {
        // The cat heads are gone.
        EXPECT_EQ(Attacked.count(HeadL) + Attacked.count(HeadR), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwinChoice,
    ::testing::Values(
        FChoiceCase{"two heads, calm, the hero right of the centre", 0, 140.f, FVector2D(300.0, -600.0),
                    100.f, 0, 100, TwinHeadBranches},
        FChoiceCase{"two heads, angry, the hero left of the centre", 0, 30.f, FVector2D(-250.0, -700.0),
                    100.f, 0, 500, TwinHeadBranches},
        // Both sweeps clamp to the lowest height when the hero and 280 above it are below the wheel.
        FChoiceCase{"two heads, the hero far below the wheel", 0, 140.f, FVector2D(-100.0, -2000.0), 100.f, 0,
                    900, TwinHeadBranches},
        FChoiceCase{"the lion, calm, the hero right of the centre", 1, 160.f, FVector2D(300.0, -600.0), 100.f,
                    0, 1300, LionBranches},
        FChoiceCase{
            "the lion with a summon due", 1, 160.f, FVector2D(-300.0, -600.0), 0.f, 0, 1700, {"summon"}},
        FChoiceCase{"two live bats hold the summon back", 1, 100.f, FVector2D(-300.0, -600.0), 0.f, 2, 2100,
                    LionBranches},
        FChoiceCase{"the feral lion, angry, the hero left of the centre", 2, 40.f, FVector2D(-200.0, 100.0),
                    100.f, 0, 2500, LionBranches}),
    FCaseName());

namespace
{
struct FFlankCase
{
    const char* Name;
    bool bRight;
};

void PrintTo(const FFlankCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TwinFlankingBite : public ::testing::TestWithParam<FFlankCase>
{
};
} // namespace

// The choice as it leaves the bite, before the bite's wind-up turns to follow the hero on its first frame.
TEST_P(TwinFlankingBite, AimsBesideTheHeroOnTheSideItsCoinShowsThenAsFarAsItsNextDraw)
{
    const FFlankCase& Case = GetParam();
    FTwinStage Stage;
    ATestTwin* Twin = Stage.StartWithStillHero(FVector2D(300.0, -600.0));
    Twin->Mode = EBossMode::Fighting;
    // A seed that draws the flanking slam (0.45 to 0.65), then its telegraph, then the coin the case wants.
    uint32 Seed = 1;
    for (;; ++Seed)
    {
        FReferenceRand Rand(Seed);
        const float M = Rand.FRand();
        Rand.Next();
        const bool bRight = FMath::Min(static_cast<int32>(2.f * Rand.FRand()), 1) == 1;
        if (M >= 0.45f && M < 0.65f && bRight == Case.bRight)
        {
            break;
        }
    }
    FReferenceRand Rand(Seed);
    Rand.Next();
    const float T = Rand.Range(0.35f, 0.75f);
    Rand.Next();
    const float Distance = Rand.Range(320.f, 450.f);
    FPlatformRand::Seed(Seed);
    Twin->ChooseTwinHeadAttack();

    // The hero stands right of the centre: the right paw slams at it and the left head bites beside it.
    const FBossLimb& Paw = Twin->Limbs[PawR];
    const FBossLimb& Head = Twin->Limbs[HeadL];
    ASSERT_EQ(Paw.State, ELimbState::Telegraph);
    ASSERT_EQ(Head.State, ELimbState::Telegraph);
    EXPECT_FLOAT_EQ(Paw.StateDuration, T);
    EXPECT_FLOAT_EQ(Head.StateDuration, T + 0.25f);
    EXPECT_EQ(Head.Aim, FVector2D(300.0 + (Case.bRight ? Distance : -Distance), -600.0));
    EXPECT_EQ(rand(), Rand.Next());
}

INSTANTIATE_TEST_SUITE_P(Cases, TwinFlankingBite,
                         ::testing::Values(FFlankCase{"heads: beyond the hero", true},
                                           FFlankCase{"tails: short of the hero", false}),
                         FCaseName());

namespace
{
enum class EBusy : uint8
{
    Nothing,
    Paws,
    PawsAndLeftHead,
    OnePaw,
    AllThree
};

struct FPaceCase
{
    const char* Name;
    int32 Phase;
    float Health;
    EBusy Busy;
    bool bBeams;
    float ThinkTimer;
    // Chose (a pause was drawn), else waited a tenth of a second.
    bool bChooses;
};

void PrintTo(const FPaceCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TwinPace : public ::testing::TestWithParam<FPaceCase>
{
};
} // namespace

TEST_P(TwinPace, ChoosesOnlyWhileFewerLimbsThanItsCapAreBusy)
{
    const FPaceCase& Case = GetParam();
    FTwinStage Stage;
    ATestTwin* Twin = Stage.StartWithStillHero(FVector2D(300.0, -600.0));
    Twin->Enter(Case.Phase);
    Twin->Health = Case.Health;
    Twin->SummonTimer = 100.f;
    Twin->GrabTimer = 1e6f;
    if (Case.bBeams)
    {
        Twin->FireLaser(Lion, FVector::ZeroVector, FVector2D(0.0, 0.0), FVector2D(100.0, 0.0), 5.f, 5.f);
        Twin->FireLaser(Lion, FVector::ZeroVector, FVector2D(0.0, 0.0), FVector2D(100.0, 0.0), 5.f, 5.f);
    }
    switch (Case.Busy)
    {
    case EBusy::Nothing:
        break;
    case EBusy::OnePaw:
        Twin->Busy(PawL);
        break;
    case EBusy::Paws:
        Twin->Busy(PawL);
        Twin->Busy(PawR, ELimbState::Stunned);
        break;
    case EBusy::PawsAndLeftHead:
        Twin->Busy(PawL);
        Twin->Busy(PawR);
        Twin->Busy(HeadL, ELimbState::Retract);
        break;
    case EBusy::AllThree:
        Twin->Busy(PawL);
        Twin->Busy(PawR);
        Twin->Busy(Lion);
        break;
    }
    Twin->ThinkTimer = Case.ThinkTimer;
    FReferenceRand Rand = Stage.SeedFrame(42);
    Stage.Run(1);

    const float Anger = 1.f - Case.Health / Twin->PhaseMaxHealth[Case.Phase];
    if (Case.bChooses)
    {
        const float Scale = Case.Phase == 0 ? 1.f - 0.4f * Anger : 0.75f - 0.3f * Anger;
        EXPECT_GE(Twin->ThinkTimer, 0.4f * Scale);
        EXPECT_LE(Twin->ThinkTimer, 1.1f * Scale);
        EXPECT_NE(rand(), Rand.Next());
        return;
    }
    // Nothing drawn, nothing started.
    EXPECT_FLOAT_EQ(Twin->ThinkTimer,
                    Case.ThinkTimer > FBossStage::Step ? Case.ThinkTimer - FBossStage::Step : 0.1f);
    EXPECT_EQ(rand(), Rand.Next());
    for (const FBossLimb& Limb : Twin->Limbs)
    {
        EXPECT_NE(Limb.State, ELimbState::Telegraph);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwinPace,
    ::testing::Values(
        FPaceCase{"the pause still running", 0, 140.f, EBusy::Nothing, false, 0.5f, false},
        FPaceCase{"calm, one paw busy", 0, 140.f, EBusy::OnePaw, false, 0.f, true},
        FPaceCase{"calm, both paws busy", 0, 140.f, EBusy::Paws, false, 0.f, false},
        // 70 of 140 is anger 0.5 exactly: the cap grows only past it.
        FPaceCase{"anger exactly a half, both paws busy", 0, 70.f, EBusy::Paws, false, 0.f, false},
        FPaceCase{"anger past a half, both paws busy", 0, 69.f, EBusy::Paws, false, 0.f, true},
        FPaceCase{"anger past a half, three limbs busy", 0, 69.f, EBusy::PawsAndLeftHead, false, 0.f, false},
        FPaceCase{"the lion's two beams in flight count once", 1, 160.f, EBusy::Nothing, true, 0.f, true},
        FPaceCase{"the lion's beams and a paw", 1, 160.f, EBusy::OnePaw, true, 0.f, false},
        FPaceCase{"the feral lion, three limbs busy", 2, 180.f, EBusy::AllThree, false, 0.f, true},
        FPaceCase{"the feral lion, three limbs and beams", 2, 180.f, EBusy::AllThree, true, 0.f, false}),
    FCaseName());
