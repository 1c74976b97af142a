// How the hero answers attacks, is knocked back and dies, and drowns.
#include "CaseNames.h"
#include "Hero/CrossComponent.h"
#include "HeroTestStage.h"
#include "Kismet/GameplayStatics.h"

#include <cmath>

namespace
{
const TCHAR* const HurtSoundPath = TEXT("/Game/Sounds/Damage_Received_SFX.Damage_Received_SFX");

struct FAttackCase
{
    const char* Name;
    bool bDead;
    float InvulnTimer;
    bool bGodMode;
    float ParryTimer;
    EPawHitResult Expected;
    int32 HeartsLost;
    const char* Message;
};

void PrintTo(const FAttackCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroReceiveAttack : public ::testing::TestWithParam<FAttackCase>
{
};

TEST_P(HeroReceiveAttack, AnswersByTheParryWindowThenDeathInvulnerabilityAndGodMode)
{
    const FAttackCase& Case = GetParam();
    FHeroStage Stage(FHeroStage::BareWheelStageRules);
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;
    Hero->bDead = Case.bDead;
    Hero->InvulnTimer = Case.InvulnTimer;
    Hero->bGodMode = Case.bGodMode;
    Hero->ParryTimer = Case.ParryTimer;
    Hero->Message = TEXT("");

    EXPECT_EQ(Hero->ReceiveAttack(Hero->Position + FVector2D(-100.0, 0.0), FVector2D(0.0, 0.0)),
              Case.Expected)
        << Case.Name;
    EXPECT_EQ(Hero->Hearts, Hero->MaxHearts - Case.HeartsLost) << Case.Name;
    EXPECT_EQ(Hero->Message, FString(Case.Message)) << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Branches, HeroReceiveAttack,
    ::testing::Values(FAttackCase{"dead", true, 0.f, false, 0.f, EPawHitResult::Ignored, 0, ""},
                      FAttackCase{"dead with the window open", true, 0.f, false, 0.1f, EPawHitResult::Ignored,
                                  0, ""},
                      FAttackCase{"invulnerable", false, 0.5f, false, 0.f, EPawHitResult::Ignored, 0, ""},
                      FAttackCase{"god mode", false, 0.f, true, 0.f, EPawHitResult::Ignored, 0, ""},
                      FAttackCase{"parried", false, 0.f, false, 0.1f, EPawHitResult::Parried, 0, "PARRY!"},
                      FAttackCase{"parried while invulnerable in god mode", false, 0.5f, true, 0.1f,
                                  EPawHitResult::Parried, 0, "PARRY!"},
                      FAttackCase{"hurt", false, 0.f, false, 0.f, EPawHitResult::Hurt, 1, "OUCH!"}),
    FCaseName());
} // namespace

TEST(HeroParry, BouncesAwayFlashesTheCrossAndClosesTheWindow)
{
    FHeroStage Stage(FHeroStage::BareWheelStageRules);
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;
    Stage.Wheel->Shake = 0.f;
    const int32 SparksBefore = Hero->Cross->Sparks.Num();
    Hero->ParryTimer = 0.1f;
    Hero->ParryCooldownTimer = 0.3f;
    Hero->InvulnTimer = 0.1f;
    Hero->bGrounded = true;

    // The attacker is straight left of the hero; its own speed does not matter.
    EXPECT_EQ(Hero->ReceiveAttack(Hero->Position + FVector2D(-80.0, 0.0), FVector2D(900.0, -900.0)),
              EPawHitResult::Parried);
    EXPECT_EQ(Hero->ParryTimer, 0.f);
    EXPECT_EQ(Hero->ParryCooldownTimer, 0.f);
    EXPECT_FLOAT_EQ(Hero->ParryFlashTimer, 0.3f);
    EXPECT_FLOAT_EQ(Hero->InvulnTimer, 0.4f);
    EXPECT_NEAR(Hero->Velocity.X, 500.0, 1e-9);
    EXPECT_NEAR(Hero->Velocity.Y, 400.0, 1e-9);
    EXPECT_FALSE(Hero->bGrounded);
    EXPECT_FLOAT_EQ(Hero->MessageTimer, 1.f);

    UCrossComponent* Cross = Hero->Cross;
    EXPECT_EQ(Cross->BurstColor, FLinearColor(1.f, 0.95f, 0.6f, 1.f));
    EXPECT_FLOAT_EQ(Cross->BurstStrength, 1.f);
    EXPECT_EQ(Cross->BurstTime, 0.f);
    EXPECT_FLOAT_EQ(Cross->BurstDuration, 0.5f);
    EXPECT_EQ(Cross->Sparks.Num(), SparksBefore + 60);
    EXPECT_FLOAT_EQ(Stage.Wheel->Shake, 18.f);
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Stage.Game.World()), 0.05f);

    // A second attack a moment later meets a closed window and the parry's invulnerability.
    Stage.Tick();
    EXPECT_EQ(Hero->ReceiveAttack(Hero->Position + FVector2D(-80.0, 0.0), FVector2D(0.0, 0.0)),
              EPawHitResult::Ignored);
    EXPECT_EQ(Hero->Hearts, Hero->MaxHearts);
}

TEST(HeroHurt, LosesAHeartWithSoundFlashInvulnerabilityShakeAndHitStop)
{
    FHeroStage Stage(FHeroStage::BareWheelStageRules);
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;
    Stage.Wheel->Shake = 0.f;
    Hero->DashTimer = 0.1f;
    Hero->bJumpCutArmed = true;
    const int32 SoundsBefore = Stage.Game.Engine()->GetSoundLog().Num();
    const int32 SparksBefore = Hero->Cross->Sparks.Num();

    ASSERT_EQ(Hero->ReceiveAttack(Hero->Position + FVector2D(300.0, 0.0), FVector2D(-400.0, 0.0)),
              EPawHitResult::Hurt);
    EXPECT_EQ(Hero->Hearts, Hero->MaxHearts - 1);
    EXPECT_FLOAT_EQ(Hero->InvulnTimer, 1.2f);
    EXPECT_FLOAT_EQ(Hero->HurtTimer, 1.2f);
    // A hit cuts a dash off.
    EXPECT_EQ(Hero->DashTimer, 0.f);
    EXPECT_FALSE(Hero->bJumpCutArmed);
    EXPECT_FALSE(Hero->bGrounded);

    const TArray<FPlayedSound>& Sounds = Stage.Game.Engine()->GetSoundLog();
    ASSERT_EQ(Sounds.Num(), SoundsBefore + 1);
    EXPECT_EQ(Sounds.Last().Asset, FString(HurtSoundPath));
    EXPECT_EQ(Sounds.Last().Volume, 1.f);
    EXPECT_EQ(Sounds.Last().Pitch, 1.f);

    UCrossComponent* Cross = Hero->Cross;
    EXPECT_EQ(Cross->BurstColor, FLinearColor(1.f, 0.1f, 0.05f, 1.f));
    EXPECT_FLOAT_EQ(Cross->BurstStrength, 0.9f);
    EXPECT_FLOAT_EQ(Cross->BurstDuration, 0.6f);
    EXPECT_EQ(Cross->Sparks.Num(), SparksBefore + 55);
    EXPECT_FLOAT_EQ(Stage.Wheel->Shake, 25.f);
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Stage.Game.World()), 0.05f);
}

namespace
{
struct FKnockbackCase
{
    const char* Name;
    FVector2D SourceOffset;
    FVector2D SourceVel;
    FVector2D Expected;
};

void PrintTo(const FKnockbackCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroKnockback : public ::testing::TestWithParam<FKnockbackCase>
{
};

TEST_P(HeroKnockback, ThrowsTheHeroAwayAndAlwaysSomewhatUpward)
{
    const FKnockbackCase& Case = GetParam();
    FHeroStage Stage;
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;
    ASSERT_EQ(Hero->ReceiveAttack(Hero->Position + Case.SourceOffset, Case.SourceVel), EPawHitResult::Hurt);
    EXPECT_NEAR(Hero->Velocity.X, Case.Expected.X, 1e-6) << Case.Name;
    EXPECT_NEAR(Hero->Velocity.Y, Case.Expected.Y, 1e-6) << Case.Name;
}

const double Side = 1300.0 / std::sqrt(1.0 + 0.36);

INSTANTIATE_TEST_SUITE_P(
    Sources, HeroKnockback,
    ::testing::Values(FKnockbackCase{"straight below: straight up", FVector2D(0.0, -100.0),
                                     FVector2D(0.0, 0.0), FVector2D(0.0, 1300.0)},
                      FKnockbackCase{"straight below, a quarter of its motion kept", FVector2D(0.0, -100.0),
                                     FVector2D(200.0, -400.0), FVector2D(50.0, 1200.0)},
                      FKnockbackCase{"level from the right: up and left", FVector2D(100.0, 0.0),
                                     FVector2D(0.0, 0.0), FVector2D(-Side, 0.6 * Side)},
                      FKnockbackCase{"straight above: still straight up", FVector2D(0.0, 100.0),
                                     FVector2D(0.0, 0.0), FVector2D(0.0, 1300.0)}),
    FCaseName());
} // namespace

TEST(HeroHurt, TheLastHeartKillsWithTheFullHitAndEveryLaterAttackIsIgnored)
{
    FHeroStage Stage(FHeroStage::BareWheelStageRules);
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;
    Hero->Hearts = 1;
    const int32 SoundsBefore = Stage.Game.Engine()->GetSoundLog().Num();
    ASSERT_EQ(Hero->ReceiveAttack(Hero->Position + FVector2D(0.0, -100.0), FVector2D(0.0, 0.0)),
              EPawHitResult::Hurt);
    EXPECT_EQ(Hero->Hearts, 0);
    EXPECT_TRUE(Hero->bDead);
    EXPECT_EQ(Hero->Message, TEXT("SQUISHED..."));
    EXPECT_EQ(Stage.Game.Engine()->GetSoundLog().Num(), SoundsBefore + 1);
    EXPECT_FLOAT_EQ(Stage.Wheel->Shake, 25.f);
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Stage.Game.World()), 0.05f);

    // Even once the invulnerability is over, and with the parry window open.
    Stage.Tick(90);
    Hero->ParryTimer = 0.1f;
    EXPECT_EQ(Hero->ReceiveAttack(Hero->Position + FVector2D(0.0, -100.0), FVector2D(0.0, 0.0)),
              EPawHitResult::Ignored);
    EXPECT_EQ(Hero->Hearts, 0);
}

namespace
{
// Frames of 0.03 s keep the breath and the drowning interval away from exact frame boundaries.
constexpr float DrownFrame = 0.03f;

// The hero stands at the bottom of a wheel whose water stands 400 high: well under the surface.
struct FSubmergedStage : FHeroStage
{
    FSubmergedStage()
    {
        Arena = AddWheel();
        Arena->bHasWater = true;
        Arena->WaterLevel = 400.f;
        Start();
        Settle();
    }
    AWheelArena* Arena = nullptr;
};

struct FDrownCase
{
    const char* Name;
    float HurtTimer;
    TArray<int32> HitFrames;
};

void PrintTo(const FDrownCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroDrowning : public ::testing::TestWithParam<FDrownCase>
{
};

TEST_P(HeroDrowning, FirstHitWhenTheBreathRunsOutThenEveryInterval)
{
    const FDrownCase& Case = GetParam();
    FSubmergedStage Stage;
    AHamsterPawn* Hero = Stage.Hero;
    ASSERT_TRUE(Hero->bInWater);
    Hero->Breath = 0.5f;
    Hero->HurtTimer = Case.HurtTimer;

    TArray<int32> HitFrames;
    int32 Hearts = Hero->Hearts;
    for (int32 Frame = 1; Frame <= 160; ++Frame)
    {
        Stage.Tick(1, DrownFrame);
        if (Hero->Hearts != Hearts)
        {
            HitFrames.Add(Frame);
            Hearts = Hero->Hearts;
            EXPECT_EQ(Hero->Message, TEXT("DROWNING!")) << Case.Name;
        }
    }
    EXPECT_EQ(HitFrames, Case.HitFrames) << Case.Name;
    // The breath keeps falling below 0 under water.
    EXPECT_NEAR(Hero->Breath, 0.5f - 160 * DrownFrame, 1e-3) << Case.Name;
}

// 0.5 s of breath lasts 17 frames; then a hit every 1.4 s (47 frames). A hero still hurt skips a hit and
// waits another interval.
INSTANTIATE_TEST_SUITE_P(Cases, HeroDrowning,
                         ::testing::Values(FDrownCase{"unhurt", 0.f, {17, 64, 111, 158}},
                                           FDrownCase{"hurt when the breath runs out", 1.f, {64, 111, 158}}),
                         FCaseName());
} // namespace

TEST(HeroDrowning, TheLastHeartSaysSquishedAndNoHitsFollow)
{
    FSubmergedStage Stage;
    AHamsterPawn* Hero = Stage.Hero;
    Hero->Breath = 0.1f;
    Hero->Hearts = 2;
    // A hit after 4 frames shows "DROWNING!", the next one 47 frames later takes the last heart.
    Stage.Tick(60, DrownFrame);
    EXPECT_EQ(Hero->Hearts, 0);
    EXPECT_TRUE(Hero->bDead);
    EXPECT_EQ(Hero->Message, TEXT("SQUISHED..."));
    const int32 Sounds = Stage.Game.Engine()->GetSoundLog().Num();
    Stage.Tick(100, DrownFrame);
    EXPECT_EQ(Stage.Game.Engine()->GetSoundLog().Num(), Sounds);
}

namespace
{
// Frames of 0.032 s keep the hurt time (37.5 frames), the drowning interval (43.75 frames) and the refill
// of a breath debt of 2 (41.7 frames) away from frame boundaries.
constexpr float SurfaceFrame = 0.032f;
constexpr int32 SurfaceFrames = 80;

struct FBreathDebtCase
{
    const char* Name;
    float WaterLevel;
    float Breath;
    float HurtTimer;
    TArray<int32> HitFrames;
    float BreathAfter;
};

void PrintTo(const FBreathDebtCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroOutOfBreath : public ::testing::TestWithParam<FBreathDebtCase>
{
};

// A hero out of breath by the water surface for 80 frames: the surface of a 400-high pool lies above the
// hero, one of 20 cuts through its lower half, and without water it breathes again. While the breath is
// at or below 0 it drowns: under water every 1.4 s, and above it, where the refill resets the drowning
// countdown every frame, whenever the hurt from the last hit (1.2 s) has run out.
TEST_P(HeroOutOfBreath, DrownsWhileTheBreathIsAtOrBelowZero)
{
    const FBreathDebtCase& Case = GetParam();
    FSubmergedStage Stage;
    AHamsterPawn* Hero = Stage.Hero;
    Stage.Arena->WaterLevel = Case.WaterLevel;
    Hero->Breath = Case.Breath;
    Hero->HurtTimer = Case.HurtTimer;
    // Half-way to the next hit: under water the countdown goes on, above it the refill resets it.
    Hero->DrownTimer = 0.7f;

    TArray<int32> HitFrames;
    int32 Hearts = Hero->Hearts;
    for (int32 Frame = 1; Frame <= SurfaceFrames; ++Frame)
    {
        Stage.Tick(1, SurfaceFrame);
        if (Hero->Hearts != Hearts)
        {
            HitFrames.Add(Frame);
            Hearts = Hero->Hearts;
            EXPECT_EQ(Hero->Message, TEXT("DROWNING!")) << Case.Name << ", frame " << Frame;
        }
    }
    EXPECT_EQ(HitFrames, Case.HitFrames) << Case.Name;
    EXPECT_NEAR(Hero->Breath, Case.BreathAfter, 1e-3) << Case.Name;
}

// Under water and half out the countdown runs on: 0.7 s (22 frames) to the first hit, then 1.4 s (44
// frames). In the air the first hit comes at once and the next one when the hurt has run out (frame 39,
// breath -0.128), unless the refill of 1.5 per second has brought the breath above 0 by then (frame 42
// for a debt of 2, frame 11 for a debt of 0.5). A hero still hurt on surfacing waits for the hurt: 0.5 s
// is 16 frames.
constexpr float Refilled = 1.5f * SurfaceFrames * SurfaceFrame;
INSTANTIATE_TEST_SUITE_P(
    Surfaces, HeroOutOfBreath,
    ::testing::Values(
        FBreathDebtCase{"under water", 400.f, -2.f, 0.f, {22, 66}, -2.f - SurfaceFrames* SurfaceFrame},
        FBreathDebtCase{"half out of the water", 20.f, -2.f, 0.f, {22, 66}, -2.f},
        FBreathDebtCase{"in the air", 0.f, -2.f, 0.f, {1, 39}, -2.f + Refilled},
        FBreathDebtCase{"in the air while still hurt", 0.f, -2.f, 0.5f, {16}, -2.f + Refilled},
        // Refilled up to the full 3 s.
        FBreathDebtCase{"in the air with a small debt", 0.f, -0.5f, 0.f, {1}, 3.f}),
    FCaseName());
} // namespace
