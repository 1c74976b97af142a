// The cross in the castle garden: how the hero's approach starts its ceremony, where the cross, its
// light and its motes are in each part of the ceremony, and how it leaves the world.
#include "CaseNames.h"
#include "CastlePropStage.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/PointLightComponent.h"
#include "Hero/CrossComponent.h"
#include "Materials/MaterialInstanceDynamic.h"

#include <cmath>
#include <ostream>

namespace
{
// The cross rests where the castle puts it, in front of the fountain.
const FVector Base(-1900, 0, 95);

// The radius of mote Index on its ellipse (0.7 as tall as wide, 35 above the cross at Center).
double MoteRadius(const ACastleCrossPickup* Pickup, int32 Index, const FVector& Center)
{
    FTransform Mote;
    EXPECT_TRUE(Pickup->Motes->GetInstanceTransform(Index, Mote, true));
    const FVector Offset = Mote.GetLocation() - Center;
    EXPECT_EQ(Offset.Y, 0.0);
    return std::sqrt(Offset.X * Offset.X + std::pow((Offset.Z - 35.0) / 0.7, 2.0));
}

double MoteScale(const ACastleCrossPickup* Pickup, int32 Index)
{
    FTransform Mote;
    EXPECT_TRUE(Pickup->Motes->GetInstanceTransform(Index, Mote, true));
    return Mote.GetScale3D().X;
}

float CrossGlow(const ACastleCrossPickup* Pickup)
{
    UMaterialInstanceDynamic* Material = Pickup->GetCrossMID();
    return Material ? Material->K2_GetScalarParameterValue(FName(TEXT("Glow"))) : -1.f;
}

// The hero placed near the resting cross with or without a ceremony under way; one frame.
struct FApproachCase
{
    const char* Name;
    FVector2D PawnPos;
    bool bInCeremony;
    bool bStarts;
};

void PrintTo(const FApproachCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FApproachCase ApproachCases[] = {
    {"430 to the right", FVector2D(Base.X + 430, Base.Z), false, false},
    {"429 to the right", FVector2D(Base.X + 429, Base.Z), false, true},
    {"400 above", FVector2D(Base.X, Base.Z + 400), false, false},
    {"399 below and 429 to the left", FVector2D(Base.X - 429, Base.Z - 399), false, true},
    {"on it during another ceremony", FVector2D(Base.X, Base.Z), true, false},
};

class CastleCrossPickupApproach : public ::testing::TestWithParam<FApproachCase>
{
};

TEST_P(CastleCrossPickupApproach, StartsTheHerosCeremonyOnceItComesStrictlyWithinReach)
{
    const FApproachCase& Case = GetParam();
    FCastlePropStage Stage;
    ACastleCrossPickup* Pickup = Stage.AddProp<ACastleCrossPickup>(Base.X, Base.Z);
    ASSERT_NE(Pickup, nullptr);
    ACastlePawn* Pawn = Stage.Pawn;
    Stage.PlacePawn(Case.PawnPos.X, Case.PawnPos.Y);
    Pawn->bCeremony = Case.bInCeremony;
    Pawn->bCeremonyFlashDone = true;
    Stage.Run();

    EXPECT_EQ(Pickup->bCollected, Case.bStarts);
    EXPECT_EQ(Pawn->bCeremony, Case.bStarts || Case.bInCeremony);
    EXPECT_EQ(Pawn->bCeremonyFlashDone, !Case.bStarts);
    EXPECT_EQ(Pawn->CeremonyTime, Case.bStarts ? 0.f : -1.f);
    EXPECT_EQ(Pawn->CeremonyTarget, Case.bStarts ? FVector2D(Base.X, Base.Z) : FVector2D(0, 0));
    // It starts one ceremony only: once collected, a second visit changes nothing.
    if (Case.bStarts)
    {
        Pawn->bCeremony = false;
        Pawn->CeremonyTime = -1.f;
        Stage.Run();
        EXPECT_FALSE(Pawn->bCeremony);
    }
}

INSTANTIATE_TEST_SUITE_P(Hero, CastleCrossPickupApproach, ::testing::ValuesIn(ApproachCases), FCaseName());

// The hero at (-1600, 70) facing right, its paw at (-1542, 95), and the ceremony's clock at Time (idle,
// the hero stands out of reach); one
// frame of 1/64 s, so the pickup's own clock reads 0.015625.
struct FPhaseCase
{
    const char* Name;
    float CeremonyTime;
    bool bHasCross;
    FVector Location;
    float Light;
    float Glow;
    // Motes 0, 1 and 2, and the scale of mote 0.
    double MoteRadii[3];
    double MoteScale;
};

void PrintTo(const FPhaseCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The pickup's clock T = 1/64 s. Idle: bobbing 12 sin(1.6 T), light 1500 + 600 sin(2 T), the motes at
// 70 + (37 i mod 60). At 1.3 s the flight has not begun (the bob is now 12 sin(3 T)) and the motes,
// 1/2.9 of the way gathered, have jumped out by 260 (1 - 1/2.9) and come a third of the way back to 25.
// At 3.2 s the cross is in the paw and every mote at 25. Carried, h = time - 3.4: in the paw, light
// 50000 exp(-5 h), the motes at (48 (37 i mod 10) + 320) h + 30 and 0.1 (1 - h / 1.5) in scale.
const FPhaseCase PhaseCases[] = {
    {"idle", -1.f, false, FVector(Base.X, 0, 95.29997), 1518.747f, 0.0526037f, {70, 107, 84}, 0.1},
    {"ceremony before the flight",
     1.3f,
     false,
     FVector(Base.X, 0, 95.56229),
     1500.f,
     0.0515622f,
     {166.08799, 166.08799 + 37 * (1 - 1 / 2.9), 166.08799 + 14 * (1 - 1 / 2.9)},
     0.1344828},
    {"ceremony at the flight's end",
     3.2f,
     false,
     FVector(-1542, 0, 95),
     19500.f,
     1.0515622f,
     {25, 25, 25},
     0.2},
    {"carried as it is given", 3.4f, true, FVector(-1542, 0, 95), 50000.f, 1.0515622f, {30, 30, 30}, 0.1},
    {"carried a second later",
     4.4f,
     true,
     FVector(-1542, 0, 95),
     336.8973f,
     0.0515622f,
     {350, 686, 542},
     0.0333333},
};

class CastleCrossPickupPhase : public ::testing::TestWithParam<FPhaseCase>
{
};

TEST_P(CastleCrossPickupPhase, PlacesTheCrossItsLightAndItsMotesByTheCeremonysClock)
{
    const FPhaseCase& Case = GetParam();
    FCastlePropStage Stage;
    ACastleCrossPickup* Pickup = Stage.AddProp<ACastleCrossPickup>(Base.X, Base.Z);
    ASSERT_NE(Pickup, nullptr);
    ACastlePawn* Pawn = Stage.Pawn;
    // Idle, the hero stays out of reach.
    Stage.PlacePawn(Case.CeremonyTime < 0.f ? -1000 : -1600, 70);
    Pawn->Facing = 1.f;
    Pawn->CeremonyTime = Case.CeremonyTime;
    Pawn->bHasCross = Case.bHasCross;
    Pawn->bCeremony = Case.CeremonyTime >= 0.f;
    Pickup->bCollected = Case.CeremonyTime >= 0.f;
    Stage.Run();

    ASSERT_TRUE(IsValid(Pickup));
    const FVector Location = Pickup->GetActorLocation();
    ExpectNear(Location, Case.Location);
    EXPECT_NEAR(Pickup->Glow->Intensity, Case.Light, 1e-2 + 1e-6 * Case.Light);
    EXPECT_NEAR(CrossGlow(Pickup), Case.Glow, 1e-5);
    for (int32 Index = 0; Index < 3; ++Index)
    {
        SCOPED_TRACE(Index);
        EXPECT_NEAR(MoteRadius(Pickup, Index, Location), Case.MoteRadii[Index], 1e-3);
    }
    EXPECT_NEAR(MoteScale(Pickup, 0), Case.MoteScale, 1e-5);
    EXPECT_EQ(Pickup->Motes->GetInstanceCount(), 44);

    // The cross shows until it is carried; then its own glow gives one last flash and goes dark.
    EXPECT_EQ(Pickup->GetVisual()->IsVisible(), !Case.bHasCross);
    EXPECT_EQ(Pickup->Sparks->bSparks, !Case.bHasCross);
    EXPECT_EQ(Pickup->Sparks->IsVisible(), !Case.bHasCross);
    // The ceremony's pulse, refreshed every frame of it, swells with the flight.
    const FCrossPulse* Pulse = Pickup->Sparks->Pulses.Find(FName(TEXT("Ceremony")));
    const bool bInCeremony = Case.CeremonyTime >= 0.f && !Case.bHasCross;
    ASSERT_EQ(Pulse != nullptr, bInCeremony);
    if (Pulse)
    {
        const float Flight = Case.CeremonyTime > 3.f ? 1.f : 0.f;
        EXPECT_NEAR(Pulse->TargetAmplitude, 0.25f + 0.75f * Flight, 1e-5);
        EXPECT_NEAR(Pulse->Rate, 1.5f + 3.f * Flight, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(Clock, CastleCrossPickupPhase, ::testing::ValuesIn(PhaseCases), FCaseName());

TEST(CastleCrossPickup, FlashesOnlyOnTheFirstCarriedFrameAndIsGoneOnceOneAndAHalfSecondsPass)
{
    FCastlePropStage Stage;
    ACastleCrossPickup* Pickup = Stage.AddProp<ACastleCrossPickup>(Base.X, Base.Z);
    ASSERT_NE(Pickup, nullptr);
    ACastlePawn* Pawn = Stage.Pawn;
    Stage.PlacePawn(-1600, 70);
    Pickup->bCollected = true;
    Pawn->bCeremony = true;
    Pawn->bHasCross = true;
    Pawn->CeremonyTime = 3.4f;
    Stage.Run();
    EXPECT_EQ(Pickup->Sparks->BurstColor, FLinearColor(1.f, 0.95f, 0.6f, 1.f));
    EXPECT_GT(Pickup->Sparks->BurstStrength, 0.f);
    EXPECT_GT(Pickup->Sparks->Sparks.Num(), 0);
    // A later burst of the pickup's cross is not its doing.
    Pickup->Sparks->BurstColor = FLinearColor(0, 0, 1, 1);
    Stage.Run();
    EXPECT_EQ(Pickup->Sparks->BurstColor, FLinearColor(0, 0, 1, 1));

    // 1.6 s after the cross was given it still stands, and the first frame past it takes it away.
    Pawn->CeremonyTime = 5.f;
    Stage.Run();
    EXPECT_TRUE(IsValid(Pickup));
    Pawn->CeremonyTime = 5.01f;
    Stage.Run();
    EXPECT_FALSE(IsValid(Pickup));
}

TEST(CastleCrossPickup, WithoutAHeroItStandsStill)
{
    FCastlePropStage Stage(false);
    ACastleCrossPickup* Pickup = Stage.AddProp<ACastleCrossPickup>(Base.X, Base.Z);
    ASSERT_NE(Pickup, nullptr);
    Stage.Run(50);
    ExpectNear(Pickup->GetActorLocation(), Base);
    EXPECT_FLOAT_EQ(Pickup->Glow->Intensity, 1800.f);
    EXPECT_EQ(Pickup->BasePos, Base);
}

// Whatever gives the hero the cross while a pickup it never collected still lies about, that pickup has
// nothing left to hand over and goes: it neither flies to the paw nor stays lit there.
TEST(CastleCrossPickup, OneNobodyCollectedGoesOnceTheHeroCarriesTheCross)
{
    FCastlePropStage Stage;
    ACastleCrossPickup* Collected = Stage.AddProp<ACastleCrossPickup>(Base.X, Base.Z);
    ACastleCrossPickup* Spare = Stage.AddProp<ACastleCrossPickup>(Base.X + 3000, Base.Z);
    ASSERT_NE(Collected, nullptr);
    ASSERT_NE(Spare, nullptr);
    ACastlePawn* Pawn = Stage.Pawn;
    Stage.PlacePawn(Base.X + 100, Base.Z);
    Stage.Run();
    ASSERT_TRUE(Collected->bCollected);
    ASSERT_FALSE(Spare->bCollected);

    // The ceremony gives the cross: the collected one carries on in the paw, the other goes at once.
    Pawn->CeremonyTime = 3.4f;
    Pawn->bHasCross = true;
    Stage.Run();
    EXPECT_TRUE(IsValid(Collected));
    EXPECT_FALSE(IsValid(Spare));

    // The same for a pickup the hero finds with the cross already given and no ceremony at all.
    FCastlePropStage Given;
    ACastleCrossPickup* Late = Given.AddProp<ACastleCrossPickup>(Base.X, Base.Z);
    ASSERT_NE(Late, nullptr);
    Given.PlacePawn(Base.X + 2000, Base.Z);
    Given.Pawn->bHasCross = true;
    Given.Run();
    EXPECT_FALSE(IsValid(Late));
}
} // namespace
