// The twin: its body, its changes of form, its eyes, its grab of the wheel and its fight to the end.
#include "CaseNames.h"
#include "TwinTestStage.h"

#include <cmath>

namespace
{
using namespace TwinLimb;

const FLinearColor LeftEyes(1.f, 0.85f, 0.1f, 1.f);
const FLinearColor RightEyes(1.5f, 0.08f, 0.05f, 1.f);
const FLinearColor HotEyes(4.f, 0.15f, 0.05f, 1.f);
const FLinearColor FeralEyes(6.f, 2.f, 0.6f, 1.f);

// Frames of 1/64 s in one of the twin's phase transitions of 3.5 s.
constexpr int32 TransitionFrames = 224;

bool IsFinite(const FBossLimb& Limb)
{
    return ::IsFinite(Limb.Pos) && ::IsFinite(Limb.Root->GetComponentTransform()) &&
           std::isfinite(Limb.Scale);
}
} // namespace

TEST(TwinBody, IsBuiltOfItsShapesWithBothCatHeadsShownAndTheLionAsleep)
{
    FTwinStage Stage;
    ATestTwin* Twin = Stage.StartWithStillHero();
    // The body, two wings, two cat heads of 24 shapes, two paws of 8, the lion head of 42 with 8 horns and
    // spikes, the necks and arms of four limbs, and a ring and a bar for each of the five.
    EXPECT_EQ(ShapesOf(Twin).Num(), 1 + 2 + 2 * 24 + 2 * 8 + 42 + 8 + 4 + 2 * 5);
    // The heads by the order they are built, the paws by their sides.
    EXPECT_EQ(Twin->HeadLIndex, HeadL);
    EXPECT_EQ(Twin->HeadRIndex, HeadR);
    EXPECT_EQ(Twin->PawLIndex, PawL);
    EXPECT_EQ(Twin->PawRIndex, PawR);
    EXPECT_EQ(Twin->LionHeadIndex, Lion);
    const TArray<FBossLimb>& Limbs = Twin->Limbs;
    EXPECT_EQ(Limbs[HeadL].Root->GetFName(), FName(TEXT("HeadL")));
    EXPECT_EQ(Limbs[HeadR].Root->GetFName(), FName(TEXT("HeadR")));
    EXPECT_EQ(Limbs[PawL].Root->GetFName(), FName(TEXT("PawL")));
    EXPECT_EQ(Limbs[PawR].Root->GetFName(), FName(TEXT("PawR")));
    EXPECT_EQ(Limbs[Lion].Root->GetFName(), FName(TEXT("LionHead")));
    EXPECT_EQ(ShapesUnder(Limbs[HeadL].Root), 24);
    EXPECT_EQ(ShapesUnder(Limbs[PawR].Root), 8);
    EXPECT_EQ(ShapesUnder(Limbs[Lion].Root), 42 + 8);

    // The left head's eyes first, then the right head's; the lion's own two.
    ASSERT_EQ(Twin->TwinEyes.Num(), 4);
    for (int32 Eye = 0; Eye < 4; ++Eye)
    {
        EXPECT_EQ(Twin->TwinEyes[Eye]->GetAttachParent(), Limbs[Eye < 2 ? HeadL : HeadR].Root.Get());
        EXPECT_EQ(ColorOf(Twin->TwinEyes[Eye]), Eye < 2 ? LeftEyes : RightEyes);
    }
    ASSERT_EQ(Twin->LionEyes.Num(), 2);
    EXPECT_EQ(Twin->LionEyes[0]->GetAttachParent(), Limbs[Lion].Root.Get());
    ASSERT_NE(Twin->FeralRoot, nullptr);
    EXPECT_EQ(Twin->FeralRoot->GetFName(), FName(TEXT("FeralRoot")));
    EXPECT_EQ(Twin->FeralRoot->GetAttachParent(), Limbs[Lion].Root.Get());
    EXPECT_EQ(ShapesUnder(Twin->FeralRoot), 8);

    // Shown: the cat heads with their necks, and the paws with their arms. Hidden: the lion with its mane,
    // eyes, jaw and horns, and the wings.
    for (const int32 Index : {HeadL, HeadR, PawL, PawR})
    {
        SCOPED_TRACE(Index);
        EXPECT_TRUE(Limbs[Index].bActive);
        EXPECT_TRUE(AllShown(Limbs[Index].Root, true));
        ASSERT_NE(Limbs[Index].Arm, nullptr);
        EXPECT_TRUE(Limbs[Index].Arm->IsVisible());
    }
    EXPECT_FALSE(Limbs[Lion].bActive);
    EXPECT_EQ(Limbs[Lion].Arm, nullptr);
    EXPECT_TRUE(AllShown(Limbs[Lion].Root, false));
    ASSERT_EQ(Twin->LionExtras.Num(), 2);
    for (const UStaticMeshComponent* Wing : Twin->LionExtras)
    {
        EXPECT_FALSE(Wing->IsVisible());
        EXPECT_EQ(Wing->GetRelativeScale3D(), FVector(10.0, 0.4, 16.0));
    }
    // The necks carry their heads' fur.
    EXPECT_EQ(ColorOf(Limbs[HeadL].Arm), FLinearColor(0.06f, 0.05f, 0.08f, 1.f));
    EXPECT_EQ(ColorOf(Limbs[HeadR].Arm), FLinearColor(0.8f, 0.77f, 0.72f, 1.f));
    EXPECT_EQ(Twin->GetBossName(), FString(TEXT("CERBERCAT, THE TWIN-HEADED")));
}

TEST(TwinBody, ShowsInAnEditorWorldInItsRestPose)
{
    FGameTestWorld Game;
    UWorld* Editor = Game.EditorWorld();
    ATwinCatBoss* Twin = Editor->SpawnActor<ATwinCatBoss>(ATwinCatBoss::StaticClass(),
                                                          FVector(0.0, 0.0, 1000.0), FRotator::ZeroRotator);
    ASSERT_NE(Twin, nullptr);
    // Without a wheel the twin's own place is the centre and 800 the radius.
    const TArray<FBossLimb>& Limbs = Twin->GetLimbs();
    EXPECT_EQ(Limbs[Twin->HeadLIndex].Root->GetComponentLocation(), FVector(-620.0, -1500.0, 2000.0));
    EXPECT_EQ(Limbs[Twin->HeadRIndex].Root->GetComponentLocation(), FVector(620.0, -1500.0, 2000.0));
    EXPECT_EQ(Limbs[Twin->PawLIndex].Root->GetComponentLocation(), FVector(-1050.0, -900.0, 1600.0));
    EXPECT_EQ(Limbs[Twin->PawRIndex].Root->GetComponentLocation(), FVector(1050.0, -900.0, 1600.0));
    EXPECT_TRUE(AllShown(Limbs[Twin->LionHeadIndex].Root, false));
    EXPECT_EQ(ShapesOf(Twin).Num(), 131);
    for (const UStaticMeshComponent* Shape : ShapesOf(Twin))
    {
        EXPECT_TRUE(Shape->HasAnyFlags(RF_Transient));
    }
}

TEST(TwinForm, TheCatHeadsMergeIntoTheLionWhichLaterTurnsFeral)
{
    FTwinStage Stage([](AWheelArena& Wheel) { Wheel.bHasWater = true; });
    ATestTwin* Twin = Stage.StartWithStillHero();
    TArray<FBossLimb>& Limbs = Twin->Limbs;
    Twin->Mode = EBossMode::Fighting;
    // No attacks: only the changes of form.
    Twin->ThinkTimer = 1e6f;
    Twin->TakeBossDamage(140.f);
    ASSERT_EQ(Twin->Mode, EBossMode::PhaseTransition);
    const FVector LionPlace(0.0, -1700.0, 1050.0);

    // Until 35 % of the transition the heads roar and shake where they are.
    Stage.Run(78);
    for (const int32 Head : {HeadL, HeadR})
    {
        const FVector Shake = Limbs[Head].Root->GetComponentLocation() - Limbs[Head].Pos;
        EXPECT_LE(FMath::Abs(Shake.X), 50.0);
        EXPECT_EQ(Shake.Y, 0.0);
        EXPECT_LE(FMath::Abs(Shake.Z), 25.0);
        EXPECT_FLOAT_EQ(Limbs[Head].JawOpen, 1.f);
        EXPECT_FLOAT_EQ(Limbs[Head].Scale, 1.f);
    }
    // At 62.5 % they are 0.6875 of the way to the lion's place, at 1 - 0.6875 / 2 of their size.
    Stage.Run(140 - 78);
    for (const int32 Head : {HeadL, HeadR})
    {
        const FBossLimb& Limb = Limbs[Head];
        const FVector Merged = Limb.Pos + (LionPlace - Limb.Pos) * 0.6875;
        const FVector Shake = Limb.Root->GetComponentLocation() - Merged;
        EXPECT_LE(FMath::Abs(Shake.X), 50.0);
        EXPECT_NEAR(Shake.Y, 0.0, 1e-3);
        EXPECT_LE(FMath::Abs(Shake.Z), 25.0);
        EXPECT_FLOAT_EQ(Limb.Scale, 0.65625f);
        EXPECT_TRUE(Limb.Root->GetRelativeScale3D().Equals(FVector(0.65625), 1e-6));
    }
    Stage.Run(167 - 140);
    EXPECT_FALSE(Twin->bLionForm);
    EXPECT_TRUE(AllShown(Limbs[Lion].Root, false));

    // At 75 % the cat heads vanish with their necks, and the lion and its wings appear, small; the horns
    // wait.
    Stage.Run(1);
    EXPECT_TRUE(Twin->bLionForm);
    EXPECT_GE(Stage.Wheel->Shake, 45.f);
    for (const int32 Head : {HeadL, HeadR})
    {
        SCOPED_TRACE(Head);
        EXPECT_FALSE(Limbs[Head].bActive);
        EXPECT_EQ(Limbs[Head].State, ELimbState::Rest);
        EXPECT_TRUE(AllShown(Limbs[Head].Root, false));
        EXPECT_FALSE(Limbs[Head].Arm->IsVisible());
        EXPECT_FALSE(Limbs[Head].Ring->IsVisible());
        EXPECT_FALSE(Limbs[Head].Bar->IsVisible());
    }
    EXPECT_TRUE(Limbs[Lion].bActive);
    EXPECT_FLOAT_EQ(Limbs[Lion].Scale, 0.4f);
    EXPECT_TRUE(Limbs[Lion].Root->GetRelativeScale3D().Equals(FVector(0.4), 1e-6));
    TArray<USceneComponent*> UnderLion;
    Limbs[Lion].Root->GetChildrenComponents(false, UnderLion);
    for (const USceneComponent* Part : UnderLion)
    {
        EXPECT_TRUE(AllShown(Part, Part != Twin->FeralRoot.Get())) << *Part->GetName();
    }
    for (const UStaticMeshComponent* Wing : Twin->LionExtras)
    {
        EXPECT_TRUE(Wing->IsVisible());
    }
    // It grows to full size over the last quarter: halfway there at 87.5 %.
    Stage.Run(196 - 168);
    EXPECT_FLOAT_EQ(Limbs[Lion].Scale, 0.7f);

    // The lion fights in the second phase, and the water rises faster.
    Stage.Run(TransitionFrames - 196);
    EXPECT_EQ(Twin->Mode, EBossMode::Fighting);
    EXPECT_EQ(Twin->Phase, 1);
    EXPECT_EQ(Twin->GetBossName(), FString(TEXT("NOSFERATU, THE VAMPIRE LION-CAT")));
    EXPECT_FLOAT_EQ(Stage.Wheel->WaterRiseRate, 26.f);
    EXPECT_FLOAT_EQ(Twin->SummonTimer, 3.f);
    EXPECT_TRUE(AllShown(Twin->FeralRoot, false));

    // The second transition: the lion grows and darkens, the paws swell, and the horns come out halfway.
    Twin->TakeBossDamage(160.f);
    ASSERT_EQ(Twin->Mode, EBossMode::PhaseTransition);
    Stage.Run(TransitionFrames / 2);
    EXPECT_FALSE(Twin->bFeral);
    EXPECT_TRUE(AllShown(Twin->FeralRoot, false));
    EXPECT_FLOAT_EQ(Limbs[Lion].Scale, 1.15f);
    EXPECT_TRUE(Limbs[Lion].FlashColor.Equals(FLinearColor(0.26f, 0.03f, 0.05f, 1.f), 1e-6f));
    EXPECT_FLOAT_EQ(Limbs[PawL].Scale, 1.125f);
    EXPECT_FLOAT_EQ(Limbs[PawR].Scale, 1.125f);
    Stage.Run(1);
    EXPECT_TRUE(Twin->bFeral);
    EXPECT_TRUE(AllShown(Twin->FeralRoot, true));
    EXPECT_GE(Stage.Wheel->Shake, 45.f);

    Stage.Run(TransitionFrames / 2 - 1);
    EXPECT_EQ(Twin->Phase, 2);
    EXPECT_EQ(Twin->GetBossName(), FString(TEXT("NOSFERATU UNLEASHED")));
    EXPECT_FLOAT_EQ(Limbs[Lion].BaseScale, 1.3f);
    EXPECT_FLOAT_EQ(Limbs[Lion].HitRadius, 560.f);
    EXPECT_EQ(Limbs[Lion].FlashColor, FLinearColor(0.3f, 0.01f, 0.03f, 1.f));
    for (const int32 Paw : {PawL, PawR})
    {
        EXPECT_FLOAT_EQ(Limbs[Paw].BaseScale, 1.25f);
        EXPECT_FLOAT_EQ(Limbs[Paw].HitRadius, 185.f);
        EXPECT_FLOAT_EQ(Limbs[Paw].ArmThickness, 2.8f);
    }
    for (const UStaticMeshComponent* Wing : Twin->LionExtras)
    {
        EXPECT_EQ(Wing->GetRelativeScale3D(), FVector(13.0, 0.4, 20.0));
    }
    EXPECT_FLOAT_EQ(Twin->GrabTimer, 1.5f);
    // The water quickens once only.
    EXPECT_FLOAT_EQ(Stage.Wheel->WaterRiseRate, 26.f);
    Stage.Run(1);
    EXPECT_EQ(ColorOf(Limbs[Lion].FlashMesh), FLinearColor(0.3f, 0.01f, 0.03f, 1.f));
}

namespace
{
struct FWaterCase
{
    const char* Name;
    EBossMode Mode;
    int32 NewPhase;
    float Rate;
};

void PrintTo(const FWaterCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TwinWater : public ::testing::TestWithParam<FWaterCase>
{
};
} // namespace

TEST_P(TwinWater, RisesFasterWhenTheLionComesUnlessTheTwinIsBeaten)
{
    const FWaterCase& Case = GetParam();
    FTwinStage Stage;
    ATestTwin* Twin = Stage.StartWithStillHero();
    Twin->Mode = Case.Mode;
    Twin->OnPhaseChanged(Case.NewPhase);
    EXPECT_FLOAT_EQ(Stage.Wheel->WaterRiseRate, Case.Rate);
    // The lion comes whichever phase begins after the first.
    EXPECT_EQ(Twin->bLionForm, Case.NewPhase >= 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwinWater,
                         ::testing::Values(FWaterCase{"the second phase", EBossMode::Fighting, 1, 26.f},
                                           FWaterCase{"the second phase of a beaten twin",
                                                      EBossMode::Defeated, 1, 20.f},
                                           FWaterCase{"the third phase", EBossMode::Fighting, 2, 20.f},
                                           FWaterCase{"the first phase", EBossMode::Fighting, 0, 20.f}),
                         FCaseName());

namespace
{
enum class EMood : uint8
{
    Asleep,
    Calm,
    PawWindingUp,
    PawStunned,
    Beaten,
    BetweenPhases,
    FeralCalm,
    FeralWindingUp
};

struct FLookCase
{
    const char* Name;
    EMood Mood;
    FLinearColor Left;
    FLinearColor Right;
    FLinearColor LionEyes;
    float Opening;
};

void PrintTo(const FLookCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TwinLooks : public ::testing::TestWithParam<FLookCase>
{
};
} // namespace

TEST_P(TwinLooks, EyesShowTheTwinsMood)
{
    const FLookCase& Case = GetParam();
    FTwinStage Stage;
    ATestTwin* Twin = Stage.StartWithStillHero();
    Twin->ThinkTimer = 1e6f;
    switch (Case.Mood)
    {
    case EMood::Asleep:
        break;
    case EMood::Calm:
        Twin->Mode = EBossMode::Fighting;
        break;
    case EMood::PawWindingUp:
        Twin->Mode = EBossMode::Fighting;
        Twin->Busy(PawL, ELimbState::Telegraph);
        break;
    case EMood::PawStunned:
        Twin->Mode = EBossMode::Fighting;
        Twin->Busy(PawR, ELimbState::Stunned);
        break;
    case EMood::Beaten:
        Twin->Mode = EBossMode::Defeated;
        break;
    case EMood::BetweenPhases:
        Twin->Mode = EBossMode::Fighting;
        Twin->TakeBossDamage(140.f);
        break;
    case EMood::FeralCalm:
        Twin->Enter(2);
        Twin->GrabTimer = 1e6f;
        break;
    case EMood::FeralWindingUp:
        Twin->Enter(2);
        Twin->GrabTimer = 1e6f;
        Twin->Busy(Lion, ELimbState::Telegraph);
        break;
    }
    Stage.Run(1);

    for (int32 Eye = 0; Eye < 4; ++Eye)
    {
        SCOPED_TRACE(Eye);
        EXPECT_EQ(ColorOf(Twin->TwinEyes[Eye]), Eye < 2 ? Case.Left : Case.Right);
        EXPECT_TRUE(
            Twin->TwinEyes[Eye]->GetRelativeScale3D().Equals(FVector(1.69, 0.65, 1.95 * Case.Opening), 1e-6));
    }
    for (const UStaticMeshComponent* Eye : Twin->LionEyes)
    {
        EXPECT_EQ(ColorOf(Eye), Case.LionEyes);
        EXPECT_TRUE(Eye->GetRelativeScale3D().Equals(FVector(2.86, 1.1, 2.42 * Case.Opening), 1e-6));
    }
}

// The lion's eyes glow at 1.5 times their colour before an attack, and 1.5 times brighter again once feral.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwinLooks,
    ::testing::Values(
        FLookCase{"asleep", EMood::Asleep, LeftEyes, RightEyes, HotEyes, 0.08f},
        FLookCase{"calm", EMood::Calm, LeftEyes, RightEyes, HotEyes, 1.f},
        FLookCase{"a paw winding up", EMood::PawWindingUp, HotEyes, HotEyes, HotEyes * 1.5f, 1.f},
        FLookCase{"a paw stunned", EMood::PawStunned, LeftEyes, RightEyes, HotEyes, 0.4f},
        FLookCase{"beaten", EMood::Beaten, LeftEyes, RightEyes, HotEyes, 0.08f},
        FLookCase{"between phases", EMood::BetweenPhases, HotEyes, HotEyes, HotEyes * 1.5f, 1.f},
        FLookCase{"feral and calm", EMood::FeralCalm, LeftEyes, RightEyes, FeralEyes, 1.f},
        FLookCase{"feral and winding up", EMood::FeralWindingUp, HotEyes, HotEyes, FeralEyes * 1.5f, 1.f}),
    FCaseName());

namespace
{
struct FGrabCase
{
    const char* Name;
    // The first change of spin holds the wheel still instead of turning it.
    bool bHolds;
};

void PrintTo(const FGrabCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TwinGrab : public ::testing::TestWithParam<FGrabCase>
{
};

// The feral lion in the wheel with water rising, its attack choice kept away: only the grab acts.
ATestTwin* StartFeralLion(FTwinStage& Stage)
{
    ATestTwin* Twin = Stage.StartWithStillHero();
    Stage.Wheel->bWaterRising = true;
    Stage.Wheel->WaterLevel = 100.f;
    Twin->Enter(2);
    Twin->ThinkTimer = 1e6f;
    return Twin;
}
} // namespace

TEST_P(TwinGrab, HoldsTheWheelThenDrivesItTowardEachNewSpeedAndTheWaterRisesWhileItStandsStill)
{
    const FGrabCase& Case = GetParam();
    FTwinStage Stage([](AWheelArena& Wheel) { Wheel.bHasWater = true; });
    ATestTwin* Twin = StartFeralLion(Stage);
    AWheelArena* Wheel = Stage.Wheel;
    const TArray<FBossLimb>& Limbs = Twin->Limbs;

    // The first grab comes 1.5 s (96 frames) into the third phase: both paws clamp the rim at the height of
    // the centre, 90 beyond it and 120 behind the play plane.
    Stage.Run(95);
    EXPECT_FALSE(Twin->IsGrabbing());
    Stage.Run(1);
    ASSERT_TRUE(Twin->IsGrabbing());
    EXPECT_EQ(Limbs[PawL].StrikeTo, FVector(-890.0, -120.0, 0.0));
    EXPECT_EQ(Limbs[PawR].StrikeTo, FVector(890.0, -120.0, 0.0));
    EXPECT_FLOAT_EQ(Limbs[PawL].StateDuration, 7.f);
    EXPECT_TRUE(Wheel->bDriven);
    EXPECT_FLOAT_EQ(Wheel->DrivenTargetSpeed, 0.f);
    EXPECT_GE(Wheel->Shake, 15.f);
    EXPECT_FLOAT_EQ(Twin->GrabTimer, 12.f);

    // Held still for 0.6 s, 38 frames: the water rises by 26 a second.
    const float HeldFrom = Wheel->WaterLevel;
    Stage.Run(38);
    EXPECT_EQ(Wheel->AngularVelocity, 0.f);
    EXPECT_NEAR(Wheel->WaterLevel, HeldFrom + 26.f * 38.f / 64.f, 1e-3);

    // The 39th frame changes the spin: the time to the next change, the direction, the speed, then the roll
    // that may hold the wheel still instead. The wheel has already turned this frame, the water risen.
    uint32 Seed = 1;
    for (;; ++Seed)
    {
        FReferenceRand Rand = Stage.SeedFrame(Seed);
        Rand.Next();
        Rand.Next();
        Rand.Next();
        if ((Rand.FRand() < 0.15f) == Case.bHolds)
        {
            break;
        }
    }
    FReferenceRand Rand = Stage.SeedFrame(Seed);
    const float NextChange = Rand.Range(1.f, 2.2f);
    const float Sign = FMath::Min(static_cast<int32>(2.f * Rand.FRand()), 1) == 1 ? 1.f : -1.f;
    const float Speed = Rand.Range(1.2f, 2.8f);
    const float Target = Case.bHolds ? 0.f : Sign * Speed;
    Rand.FRand();
    Stage.Run(1);
    EXPECT_FLOAT_EQ(Twin->SpinChangeTimer, NextChange);
    EXPECT_FLOAT_EQ(Twin->GrabSpinSpeed, Target);
    EXPECT_FLOAT_EQ(Wheel->DrivenTargetSpeed, Target);
    EXPECT_GE(Wheel->Shake, 8.f);
    EXPECT_EQ(rand(), Rand.Next());

    // From the next frame on the wheel eases toward the target by 2.5 / 64 of the gap each frame, and pumps
    // 50 of water a second for each rad/s of its spin against the 26 that rise.
    const float ChangedAt = Wheel->WaterLevel;
    const double Keep = 1.0 - 2.5 / 64.0;
    constexpr int32 Frames = 63;
    Stage.Run(Frames);
    EXPECT_NEAR(Wheel->AngularVelocity, Target * (1.0 - std::pow(Keep, Frames)), 1e-4);
    const double SpinSum = std::abs(Target) * (Frames - Keep * (1.0 - std::pow(Keep, Frames)) / (1.0 - Keep));
    EXPECT_NEAR(Wheel->WaterLevel, ChangedAt + (26.0 * Frames - 50.0 * SpinSum) / 64.0, 1e-2);
    if (Case.bHolds)
    {
        EXPECT_GT(Wheel->WaterLevel, ChangedAt);
    }
    else
    {
        EXPECT_LT(Wheel->WaterLevel, ChangedAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TwinGrab,
                         ::testing::Values(FGrabCase{"a new speed turns the wheel and pumps the water out",
                                                     false},
                                           FGrabCase{"a change that holds the wheel still", true}),
                         FCaseName());

TEST(TwinGrab, WaitsForBothPawsLetsTheWheelGoWhenItEndsAndComesBackAfterItsCooldown)
{
    FTwinStage Stage;
    ATestTwin* Twin = StartFeralLion(Stage);
    // The left paw lingers 2 s (128 frames), then retracts for 0.45 s (29 frames): the grab, due after
    // 96 frames, waits until the frame after it is home.
    FBossLimb& Busy = Twin->Limbs[PawL];
    Busy.State = ELimbState::Linger;
    Busy.StateTime = 0.f;
    Busy.StateDuration = 2.f;
    Stage.Run(157);
    EXPECT_EQ(Busy.State, ELimbState::Rest);
    EXPECT_FALSE(Twin->IsGrabbing());
    Stage.Run(1);
    ASSERT_TRUE(Twin->IsGrabbing());

    // The grab lasts 7 s, 448 frames counting the one it began on; the wheel goes free when it ends.
    Stage.Run(446);
    EXPECT_TRUE(Twin->IsGrabbing());
    EXPECT_TRUE(Stage.Wheel->bDriven);
    Stage.Run(1);
    EXPECT_FALSE(Twin->IsGrabbing());
    EXPECT_FALSE(Stage.Wheel->bDriven);
    EXPECT_EQ(Twin->Limbs[PawL].State, ELimbState::Retract);
    EXPECT_EQ(Twin->Limbs[PawR].State, ELimbState::Retract);

    // The next may start 5 + 7 s after this one began.
    Stage.Run(768 - 448);
    EXPECT_FALSE(Twin->IsGrabbing());
    Stage.Run(1);
    EXPECT_TRUE(Twin->IsGrabbing());
}

TEST(TwinGrab, OfNoLengthEndsOnItsFirstFrameWithoutDrivingTheWheel)
{
    FTwinStage Stage;
    ATestTwin* Twin = StartFeralLion(Stage);
    Twin->GrabDuration = 0.f;
    Stage.Run(96);
    // The paws took hold and let go within the frame: a grab lasts at least a hundredth of a second.
    for (const int32 Paw : {PawL, PawR})
    {
        const FBossLimb& Limb = Twin->Limbs[Paw];
        EXPECT_EQ(Limb.State, ELimbState::Retract);
        EXPECT_EQ(Limb.StrikeTo.Y, -120.0);
        EXPECT_TRUE(IsFinite(Limb));
    }
    EXPECT_FALSE(Twin->IsGrabbing());
    EXPECT_FALSE(Stage.Wheel->bDriven);
    EXPECT_FLOAT_EQ(Twin->GrabTimer, 5.f);
    // Then every 5 s, as soon as the paws are home.
    Stage.Run(319);
    EXPECT_FLOAT_EQ(Twin->GrabTimer, 5.f - 319.f / 64.f);
    Stage.Run(1);
    EXPECT_FLOAT_EQ(Twin->GrabTimer, 5.f);
    EXPECT_EQ(Twin->Limbs[PawL].State, ELimbState::Retract);
}

TEST(TwinFight, BitesAndSlamsThenFiresBeamsAndSummonsBatsThenGrabsTheWheelUntilItFalls)
{
    FTwinStage Stage;
    ATestTwin* Twin = Stage.AddBoss<ATestTwin>();
    Stage.StartWithHero();
    // The hero takes the blows without falling, so the fight goes on through every phase.
    Stage.Hero->bGodMode = true;
    FPlatformRand::Seed(2024);
    Twin->WakeDelay = 1.5f;
    const TArray<FBossLimb>& Limbs = Twin->Limbs;
    const auto AnyBeam = [&]
    { return Twin->Lasers.ContainsByPredicate([](const FBossLaser& L) { return L.bActive; }); };
    const auto AnyBat = [&]
    { return Twin->Minions.ContainsByPredicate([](const FBossMinion& Minion) { return Minion.bAlive; }); };

    // The two-headed cat: both heads and both paws attack; no beams, no bats.
    Stage.Run(96);
    ASSERT_EQ(Twin->Mode, EBossMode::Fighting);
    TSet<int32> Attacked;
    for (int32 Frame = 0; Frame < 30 * 64; ++Frame)
    {
        Stage.Run(1);
        for (int32 Index = 0; Index < Limbs.Num(); ++Index)
        {
            if (Limbs[Index].State == ELimbState::Telegraph)
            {
                Attacked.Add(Index);
            }
        }
        ASSERT_FALSE(AnyBeam());
        ASSERT_FALSE(AnyBat());
    }
    EXPECT_EQ(Attacked.Num(), 4);
    EXPECT_FALSE(Attacked.Contains(Lion));

    // The lion: beams and bats, and the cat heads stay away.
    Twin->TakeBossDamage(Twin->Health);
    ASSERT_TRUE(Stage.RunUntil([&] { return Twin->Phase == 1 && Twin->Mode == EBossMode::Fighting; }, 300));
    bool bSawBeam = false;
    bool bSawBat = false;
    bool bLionBit = false;
    for (int32 Frame = 0; Frame < 30 * 64; ++Frame)
    {
        Stage.Run(1);
        bSawBeam |= AnyBeam();
        bSawBat |= AnyBat();
        bLionBit |= Limbs[Lion].State == ELimbState::Telegraph && Limbs[Lion].Attack == ELimbAttack::Bite;
        ASSERT_FALSE(Limbs[HeadL].bActive || Limbs[HeadR].bActive);
    }
    EXPECT_TRUE(bSawBeam);
    EXPECT_TRUE(bSawBat);
    EXPECT_TRUE(bLionBit);

    // The feral lion grabs the rim and turns the wheel.
    Twin->TakeBossDamage(Twin->Health);
    ASSERT_TRUE(Stage.RunUntil([&] { return Twin->Phase == 2 && Twin->Mode == EBossMode::Fighting; }, 300));
    ASSERT_TRUE(Stage.RunUntil([&] { return Twin->IsGrabbing(); }, 20 * 64));
    float Fastest = 0.f;
    while (Twin->IsGrabbing())
    {
        Stage.Run(1);
        EXPECT_TRUE(Stage.Wheel->bDriven || !Twin->IsGrabbing());
        Fastest = FMath::Max(Fastest, FMath::Abs(Stage.Wheel->AngularVelocity));
    }
    EXPECT_GT(Fastest, 0.5f);

    // Beaten: beams out, bats gone, the wheel let go, the eyes shut, the limbs sink out of sight.
    ASSERT_TRUE(Stage.RunUntil([&] { return Twin->IsGrabbing(); }, 20 * 64));
    Twin->TakeBossDamage(Twin->Health);
    EXPECT_EQ(Twin->Mode, EBossMode::Defeated);
    EXPECT_FALSE(AnyBeam());
    Stage.Run(1);
    EXPECT_FALSE(Twin->IsGrabbing());
    EXPECT_FALSE(Stage.Wheel->bDriven);
    Stage.Run(5 * 64);
    EXPECT_FALSE(AnyBat());
    EXPECT_EQ(Twin->LionEyes[0]->GetRelativeScale3D().Z, 2.42 * 0.08f);
    EXPECT_LT(Limbs[Lion].Pos.Z, 1050.0 - 600.0);
    EXPECT_EQ(Twin->GetBossName(), FString(TEXT("NOSFERATU UNLEASHED")));
}
