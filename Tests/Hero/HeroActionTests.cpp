// The hero's whip against bosses, its sound, the frozen facing, and jumping and paddling in water.
#include "Bosses/BossBase.h"
#include "CaseNames.h"
#include "HeroTestStage.h"
#include "InputCoreTypes.h"
#include "Kismet/GameplayStatics.h"
#include "ShapeHelpers.h"

namespace
{
// A boss with one paw, held in a long linger wherever a test puts it: the whip can hurt it there.
class AWhipTargetBoss : public ABossBase
{
    DECLARE_CLASS_INTRINSIC(AWhipTargetBoss, ABossBase, CLASS_None, "/Script/HeroTests")

public:
    // Default paw: hit radius 150, so with the whip's 90 the reach is 240.
    static constexpr double Reach = 240.0;

    void HoldPawAt(const FVector2D& Point)
    {
        FBossLimb& Paw = Limbs[0];
        Paw.State = ELimbState::Linger;
        Paw.StateTime = 0.f;
        Paw.StateDuration = 100.f;
        Paw.Pos = FVector(Point.X, 0.0, Point.Y);
        Mode = EBossMode::Fighting;
    }

protected:
    void BuildBody() override
    {
        FBossLimb Paw;
        Paw.Root = AddPart(this, SceneRoot, TEXT("PawRoot"));
        AddLimb(Paw);
    }
};

IMPLEMENT_CLASS_INTRINSIC(AWhipTargetBoss)

const TCHAR* const AttackSoundPath = TEXT("/Game/Sounds/Attack_SFX.Attack_SFX");

// A wheel, the given bosses and the hero standing at the bottom of the wheel, facing right.
struct FWhipStage : FHeroStage
{
    explicit FWhipStage(int32 BossCount, const TCHAR* GameMode = FHeroStage::PlainRules)
        : FHeroStage(GameMode)
    {
        AddWheel();
        for (int32 Index = 0; Index < BossCount; ++Index)
        {
            Bosses.Add(Game.Spawn<AWhipTargetBoss>(FVector(0.0, 0.0, 0.0)));
        }
        Start();
        Settle();
    }

    // Where the tip of a whip swung now is: 0.8 x 170 + 40 ahead of the body centre and 15 above it.
    FVector2D Tip() const { return Hero->Position + FVector2D(176.0, 15.0); }

    // Each boss's paw lingers this far beyond the tip.
    void HoldPawsBeyondTip(double Distance)
    {
        for (AWhipTargetBoss* Boss : Bosses)
        {
            Boss->HoldPawAt(Tip() + FVector2D(Distance, 0.0));
        }
    }

    TArray<AWhipTargetBoss*> Bosses;
};

struct FReachCase
{
    const char* Name;
    // From the tip along +X.
    double PawBeyondTip;
    bool bHits;
};

void PrintTo(const FReachCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroWhipReach : public ::testing::TestWithParam<FReachCase>
{
};
} // namespace

TEST_P(HeroWhipReach, HitsAPawWithinReachOfTheTipAheadOfTheHero)
{
    const FReachCase& Case = GetParam();
    FWhipStage Stage(1);
    AWhipTargetBoss* Boss = Stage.Bosses[0];
    Stage.HoldPawsBeyondTip(Case.PawBeyondTip);

    Stage.Tap(EKeys::J);
    EXPECT_EQ(Stage.Hero->bWhipHitDone, Case.bHits);
    EXPECT_FLOAT_EQ(Boss->Health, Case.bHits ? 96.f : 100.f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroWhipReach,
    ::testing::Values(
        FReachCase{"just inside the reach ahead", AWhipTargetBoss::Reach - 0.5, true},
        FReachCase{"just beyond the reach ahead", AWhipTargetBoss::Reach + 0.5, false},
        FReachCase{"just inside the reach behind the tip", -(AWhipTargetBoss::Reach - 0.5), true},
        FReachCase{"just beyond the reach behind the tip", -(AWhipTargetBoss::Reach + 0.5), false}),
    FCaseName());

TEST(HeroWhip, HitsOnceASwing)
{
    FWhipStage Stage(1);
    AWhipTargetBoss* Boss = Stage.Bosses[0];
    Stage.HoldPawsBeyondTip(0.0);

    Stage.Tap(EKeys::J);
    EXPECT_FLOAT_EQ(Boss->Health, 96.f);
    // The boss's 0.15 s hit cooldown runs out within the 0.22 s swing, but a swing hits once.
    Stage.Tick(19);
    EXPECT_FLOAT_EQ(Boss->Health, 96.f);

    // The next swing, after the 0.32 s cooldown, hits again.
    Stage.Tap(EKeys::LeftMouseButton);
    EXPECT_FLOAT_EQ(Boss->Health, 92.f);
}

TEST(HeroWhip, TestsEveryFrameOfTheSwingUntilABossTakesTheHit)
{
    FWhipStage Stage(1);
    AWhipTargetBoss* Boss = Stage.Bosses[0];
    Stage.HoldPawsBeyondTip(0.0);
    // The boss refuses hits for 0.09 s more: five frames, then it takes the hit in the sixth.
    Boss->HitCooldown = 0.09f;
    Stage.Tap(EKeys::Gamepad_FaceButton_Left);
    Stage.Tick(4);
    EXPECT_FLOAT_EQ(Boss->Health, 100.f);
    EXPECT_FALSE(Stage.Hero->bWhipHitDone);
    Stage.Tick();
    EXPECT_FLOAT_EQ(Boss->Health, 96.f);
    EXPECT_TRUE(Stage.Hero->bWhipHitDone);
}

TEST(HeroWhip, OnlyTheFirstBossInReachIsHit)
{
    FWhipStage Stage(2);
    Stage.HoldPawsBeyondTip(0.0);
    Stage.Tap(EKeys::J);
    EXPECT_FLOAT_EQ(Stage.Bosses[0]->Health, 96.f);
    EXPECT_FLOAT_EQ(Stage.Bosses[1]->Health, 100.f);
}

TEST(HeroWhip, AHurtHeroSwingsButHitsOnlyOnceTheHurtRunsOut)
{
    FWhipStage Stage(1);
    AWhipTargetBoss* Boss = Stage.Bosses[0];
    Stage.HoldPawsBeyondTip(0.0);
    const int32 SoundsBefore = Stage.Game.Engine()->GetSoundLog().Num();
    Stage.Hero->HurtTimer = 0.09f;
    Stage.Tap(EKeys::J);
    EXPECT_EQ(Stage.Game.Engine()->GetSoundLog().Num(), SoundsBefore + 1);
    // The hurt runs out in the sixth frame of the swing (0.09 s).
    Stage.Tick(4);
    EXPECT_FLOAT_EQ(Boss->Health, 100.f);
    Stage.Tick();
    EXPECT_FLOAT_EQ(Boss->Health, 96.f);
}

TEST(HeroWhip, AHitShakesTheWheelAndStopsTimeBriefly)
{
    FWhipStage Stage(1, FHeroStage::BareWheelStageRules);
    Stage.HoldPawsBeyondTip(0.0);
    Stage.Wheel->Shake = 0.f;
    Stage.Tap(EKeys::J);
    EXPECT_FLOAT_EQ(Stage.Wheel->Shake, 6.f);
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Stage.Game.World()), 0.05f);
    // 0.05 s of real time later the game mode lets time run again.
    Stage.Tick(5);
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Stage.Game.World()), 1.f);
}

TEST(HeroWhip, PlaysTheAttackSoundAtVolume08WithAVariedPitch)
{
    FWhipStage Stage(0);
    TArray<float> Pitches;
    for (int32 Swing = 0; Swing < 6; ++Swing)
    {
        Stage.Tap(EKeys::J);
        Stage.Tick(20);
    }
    for (const FPlayedSound& Sound : Stage.Game.Engine()->GetSoundLog())
    {
        if (Sound.Asset == AttackSoundPath)
        {
            EXPECT_FLOAT_EQ(Sound.Volume, 0.8f);
            EXPECT_GE(Sound.Pitch, 0.95f);
            EXPECT_LE(Sound.Pitch, 1.05f);
            Pitches.AddUnique(Sound.Pitch);
        }
    }
    EXPECT_EQ(Stage.Game.Engine()->GetSoundLog().Num(), 6);
    EXPECT_GT(Pitches.Num(), 1);
}

TEST(HeroWhip, FreezesTheFacingWhileOut)
{
    FWhipStage Stage(0);
    AHamsterPawn* Hero = Stage.Hero;
    ASSERT_EQ(Hero->Facing, 1.f);
    Stage.Tap(EKeys::J);
    Stage.Game.Press(EKeys::A);
    // 0.22 s: still facing right in the last frame of the swing, turned in the first frame after it.
    Stage.Tick(13);
    EXPECT_EQ(Hero->Facing, 1.f);
    Stage.Tick();
    EXPECT_EQ(Hero->Facing, -1.f);
}

namespace
{
// The hero stands on the floor of a wheel half full of water.
struct FWaterStage : FHeroStage
{
    FWaterStage()
    {
        AWheelArena* Arena = AddWheel();
        Arena->bHasWater = true;
        Arena->WaterLevel = 400.f;
        Start();
        Settle();
    }
};
} // namespace

TEST(HeroInWater, JumpsFromTheFloorAtThreeQuartersOfTheJumpSpeed)
{
    FWaterStage Stage;
    AHamsterPawn* Hero = Stage.Hero;
    ASSERT_TRUE(Hero->bInWater);
    ASSERT_TRUE(Hero->bGrounded);
    Hero->Velocity = FVector2D(0.0, 0.0);
    Stage.Game.Press(EKeys::SpaceBar);
    Stage.Tick(1, 1.f / 120.f);

    // After the jump, one substep of water gravity and drag.
    const float H = 1.f / 120.f;
    const double Expected = (0.75 * Hero->JumpSpeed - Hero->WaterGravityScale * Hero->Gravity * H) *
                            std::exp(-H * Hero->WaterDrag);
    EXPECT_NEAR(Hero->Velocity.Y, Expected, 1e-2);
}

TEST(HeroInWater, APressWhileFloatingIsAPaddleStrokeAtMostEveryHalfSecond)
{
    FWaterStage Stage;
    AHamsterPawn* Hero = Stage.Hero;
    Stage.Float(FVector2D(0.0, -500.0));
    ASSERT_TRUE(Hero->bInWater);

    Stage.Tap(EKeys::SpaceBar);
    EXPECT_GT(Hero->Velocity.Y, 500.0);
    EXPECT_LT(Hero->Velocity.Y, Hero->PaddleSpeed);
    EXPECT_FALSE(Hero->bJumpCutArmed);

    // 0.25 s later the stroke is still cooling down; 0.55 s after it, a new one goes.
    Stage.Tick(13);
    Stage.Float(FVector2D(0.0, -600.0));
    Stage.Tick();
    Stage.Tap(EKeys::SpaceBar);
    EXPECT_LT(Hero->Velocity.Y, 0.0);
    Stage.Tick(16);
    Stage.Float(FVector2D(0.0, -600.0));
    Stage.Tick();
    ASSERT_TRUE(Hero->bInWater);
    Stage.Tap(EKeys::SpaceBar);
    EXPECT_GT(Hero->Velocity.Y, 500.0);
}
