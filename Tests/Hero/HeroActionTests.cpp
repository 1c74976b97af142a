// The hero's whip against bosses, its sound, the frozen facing, and jumping and paddling in water.
#include "Bosses/BossBase.h"
#include "HeroTestStage.h"
#include "InputCoreTypes.h"
#include "Kismet/GameplayStatics.h"

namespace
{
// A boss that records every whip test and answers as told.
class ATestBoss : public ABossBase
{
    DECLARE_CLASS_INTRINSIC(ATestBoss, ABossBase, CLASS_None, "/Script/HeroTests")

public:
    bool TryWhipHit(const FVector2D& Tip, float Radius) override
    {
        Tips.Add(Tip);
        Radii.Add(Radius);
        return bTakesHits;
    }

    bool bTakesHits = true;
    TArray<FVector2D> Tips;
    TArray<float> Radii;
};

IMPLEMENT_CLASS_INTRINSIC(ATestBoss)

const TCHAR* const AttackSoundPath = TEXT("/Game/Sounds/Attack_SFX.Attack_SFX");

// A wheel, the given bosses and the hero standing at the bottom of the wheel.
struct FWhipStage : FHeroStage
{
    explicit FWhipStage(int32 BossCount, const TCHAR* GameMode = TEXT("GameModeBase")) : FHeroStage(GameMode)
    {
        AddWheel();
        for (int32 Index = 0; Index < BossCount; ++Index)
        {
            Bosses.Add(Game.Spawn<ATestBoss>(FVector(0.0, 0.0, 0.0)));
        }
        Start();
        Settle();
    }

    TArray<ATestBoss*> Bosses;
};
} // namespace

TEST(HeroWhip, HitsOnceASwingAtTheTipAheadOfTheHero)
{
    FWhipStage Stage(1);
    ATestBoss* Boss = Stage.Bosses[0];
    AHamsterPawn* Hero = Stage.Hero;
    const FVector2D Start = Hero->Position;

    Stage.Tap(EKeys::J);
    ASSERT_EQ(Boss->Tips.Num(), 1);
    // 0.8 x 170 + 40 ahead, 15 up, tested from the position the frame began with.
    EXPECT_NEAR(Boss->Tips[0].X, Start.X + 176.0, 1e-3);
    EXPECT_NEAR(Boss->Tips[0].Y, Start.Y + 15.0, 1e-3);
    EXPECT_FLOAT_EQ(Boss->Radii[0], Hero->WhipHitRadius);
    EXPECT_TRUE(Hero->bWhipHitDone);

    Stage.Tick(20);
    EXPECT_EQ(Boss->Tips.Num(), 1);

    // The next swing, after the 0.32 s cooldown, may hit again.
    Stage.Tap(EKeys::LeftMouseButton);
    EXPECT_EQ(Boss->Tips.Num(), 2);
}

TEST(HeroWhip, TestsEveryFrameOfTheSwingUntilABossTakesTheHit)
{
    FWhipStage Stage(1);
    ATestBoss* Boss = Stage.Bosses[0];
    Boss->bTakesHits = false;
    Stage.Tap(EKeys::Gamepad_FaceButton_Left);
    Stage.Tick(30);
    // 0.22 s at 60 frames a second: the press frame and thirteen more.
    EXPECT_EQ(Boss->Tips.Num(), 14);
}

TEST(HeroWhip, OnlyTheFirstBossInReachIsHit)
{
    FWhipStage Stage(2);
    Stage.Tap(EKeys::J);
    EXPECT_EQ(Stage.Bosses[0]->Tips.Num(), 1);
    EXPECT_EQ(Stage.Bosses[1]->Tips.Num(), 0);
}

TEST(HeroWhip, AHurtHeroSwingsButHitsOnlyOnceTheHurtRunsOut)
{
    FWhipStage Stage(1);
    ATestBoss* Boss = Stage.Bosses[0];
    Boss->bTakesHits = false;
    const int32 SoundsBefore = Stage.Game.Engine()->GetSoundLog().Num();
    Stage.Hero->HurtTimer = 0.09f;
    Stage.Tap(EKeys::J);
    EXPECT_EQ(Stage.Game.Engine()->GetSoundLog().Num(), SoundsBefore + 1);
    EXPECT_EQ(Boss->Tips.Num(), 0);
    Stage.Tick(30);
    // The hurt runs out in the sixth frame of the swing (0.09 s); the swing lasts fourteen.
    EXPECT_EQ(Boss->Tips.Num(), 9);
}

TEST(HeroWhip, AHitShakesTheWheelAndStopsTimeBriefly)
{
    FWhipStage Stage(1, TEXT("HamsterGameMode"));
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
