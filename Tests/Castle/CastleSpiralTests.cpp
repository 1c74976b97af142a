// The launch spiral: its beads along the launch path from (17050, 3084), and its 79 rings of 14 running
// from gold through amber to crimson. Ring i sits at t = i / 78 of the path: x = 17050 + 5750 t,
// depth 720 s^0.7 sin(5 pi t), height 3084 + 6000 t (1 - t) + 720 s^0.7 cos(5 pi t) with s = sin(pi t),
// its beads 190 L from its centre with L = clamp(14 min(t, 1 - t), 0.25, 1), of scale 0.12 + 0.08 L.
#include "CaseNames.h"
#include "Castle/CastleSpiral.h"
#include "CastleSceneryStage.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
const FName ColorParameter(TEXT("Color"));

class CastleSpiralStage : public ::testing::Test
{
protected:
    CastleSpiralStage() { Spiral = Stage.Spawn<ACastleSpiral>(); }

    void SetUp() override { ASSERT_NE(Spiral, nullptr); }

    FVector BeadAt(const UInstancedStaticMeshComponent* Beads, int32 Index) const
    {
        FTransform Transform;
        EXPECT_TRUE(Beads->GetInstanceTransform(Index, Transform, true));
        return Transform.GetLocation();
    }

    FCastleSceneryStage Stage;
    ACastleSpiral* Spiral = nullptr;
};

// 27 gold rings and the 521 beads of the path, 26 amber and 26 crimson rings, each tinted.
TEST_F(CastleSpiralStage, HoldsItsRingsAndPathBeadsInThreeColours)
{
    EXPECT_EQ(Spiral->Gold->GetInstanceCount(), 27 * 14 + 521);
    EXPECT_EQ(Spiral->Amber->GetInstanceCount(), 26 * 14);
    EXPECT_EQ(Spiral->Crimson->GetInstanceCount(), 26 * 14);
    const struct
    {
        UInstancedStaticMeshComponent* Beads;
        FLinearColor Color;
    } Tints[] = {{Spiral->Gold, FLinearColor(0.7f, 0.5f, 0.12f, 1.f)},
                 {Spiral->Amber, FLinearColor(0.7f, 0.22f, 0.06f, 1.f)},
                 {Spiral->Crimson, FLinearColor(0.7f, 0.04f, 0.1f, 1.f)}};
    for (const auto& Tint : Tints)
    {
        const auto* Instance = Cast<UMaterialInstanceDynamic>(Tint.Beads->GetMaterial(0));
        ASSERT_NE(Instance, nullptr) << *Tint.Beads->GetName();
        EXPECT_EQ(Instance->K2_GetVectorParameterValue(ColorParameter), Tint.Color) << *Tint.Beads->GetName();
    }
}

struct FRingCase
{
    const char* Name;
    int32 Ring;
    // 0 gold, 1 amber, 2 crimson.
    int32 Colour;
    FVector Center;
    double Radius;
    double Scale;
};

void PrintTo(const FRingCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CastleSpiralRing : public CastleSpiralStage, public ::testing::WithParamInterface<FRingCase>
{
};

const FRingCase RingCases[] = {
    {"the first ring at the path's start", 0, 0, FVector(17050.0, 0.0, 3084.0), 47.5, 0.14},
    {"the second ring, still a quarter size", 1, 0, FVector(17123.718, 15.201, 3234.397), 47.5, 0.14},
    {"the fourth ring, growing", 3, 0, FVector(17271.154, 93.007, 3440.637), 102.308, 0.163077},
    {"the last gold ring", 26, 0, FVector(18966.667, -563.812, 4742.851), 190.0, 0.2},
    {"the first amber ring", 27, 1, FVector(19040.385, -494.934, 4880.462), 190.0, 0.2},
    {"the middle ring", 39, 1, FVector(19925.0, 720.0, 4584.0), 190.0, 0.2},
    {"the last amber ring", 52, 1, FVector(20883.333, -563.812, 4091.816), 190.0, 0.2},
    {"the first crimson ring", 53, 2, FVector(20957.051, -607.092, 4188.029), 190.0, 0.2},
    {"the last ring at the path's end", 78, 2, FVector(22800.0, 0.0, 3084.0), 47.5, 0.14},
};

TEST_P(CastleSpiralRing, StandsAcrossThePathAtItsPlace)
{
    const FRingCase& Case = GetParam();
    const int32 FirstRing[] = {0, 27, 53};
    UInstancedStaticMeshComponent* const Components[] = {Spiral->Gold, Spiral->Amber, Spiral->Crimson};
    const UInstancedStaticMeshComponent* Beads = Components[Case.Colour];
    const int32 First = (Case.Ring - FirstRing[Case.Colour]) * 14;

    // Fourteen beads evenly round the ring: their mean is its centre.
    FVector Sum = FVector::ZeroVector;
    for (int32 Bead = 0; Bead < 14; ++Bead)
    {
        Sum += BeadAt(Beads, First + Bead);
    }
    const FVector Center = Sum / 14.0;
    EXPECT_NEAR(Center.X, Case.Center.X, 0.5);
    EXPECT_NEAR(Center.Y, Case.Center.Y, 0.5);
    EXPECT_NEAR(Center.Z, Case.Center.Z, 0.5);

    // The ring's plane is across the path: its first bead lies level with the centre, and each bead is
    // at the ring's radius and square to the path's direction there.
    const FVector Along = ArcTangent(Case.Ring * 0.012820513f, FVector2D(17050.0, 3084.0));
    EXPECT_NEAR(BeadAt(Beads, First).Z, Center.Z, 0.01);
    for (int32 Bead = 0; Bead < 14; ++Bead)
    {
        FTransform Transform;
        ASSERT_TRUE(Beads->GetInstanceTransform(First + Bead, Transform, true));
        const FVector Offset = Transform.GetLocation() - Center;
        EXPECT_NEAR(Offset.Size(), Case.Radius, 0.05) << Bead;
        EXPECT_NEAR(FVector::DotProduct(Offset / Offset.Size(), Along), 0.0, 1e-4) << Bead;
        EXPECT_NEAR(Transform.GetScale3D().X, Case.Scale, 1e-6) << Bead;
        EXPECT_TRUE(Transform.GetRotation().Equals(FQuat::Identity, 1e-9)) << Bead;
    }
}

INSTANTIATE_TEST_SUITE_P(Spiral, CastleSpiralRing, ::testing::ValuesIn(RingCases), FCaseName());

// After the rings, the gold holds the path: bead i at t = i / 520, from the start through the middle
// of the arch (bead 260, where the helix swings out to 720 toward the camera) to the end.
TEST_F(CastleSpiralStage, TracesThePathWithGoldBeads)
{
    const int32 First = 27 * 14;
    const struct
    {
        int32 Bead;
        FVector Location;
    } Path[] = {{0, FVector(17050.0, 0.0, 3084.0)},
                {260, FVector(19925.0, 720.0, 4584.0)},
                {520, FVector(22800.0, 0.0, 3084.0)}};
    for (const auto& Point : Path)
    {
        SCOPED_TRACE(Point.Bead);
        FTransform Transform;
        ASSERT_TRUE(Spiral->Gold->GetInstanceTransform(First + Point.Bead, Transform, true));
        EXPECT_NEAR(Transform.GetLocation().X, Point.Location.X, 0.5);
        EXPECT_NEAR(Transform.GetLocation().Y, Point.Location.Y, 0.5);
        EXPECT_NEAR(Transform.GetLocation().Z, Point.Location.Z, 0.5);
        EXPECT_NEAR(Transform.GetScale3D().X, 0.12, 1e-6);
    }
    // Neighbouring beads are never far apart: the path is 5750 long in x and its helix and arch add a
    // few times that, over 520 steps: at most about 25 apart.
    for (int32 Bead = 1; Bead <= 520; ++Bead)
    {
        ASSERT_LT((BeadAt(Spiral->Gold, First + Bead) - BeadAt(Spiral->Gold, First + Bead - 1)).Size(), 40.0)
            << Bead;
    }
}

// Built once: nothing moves afterwards.
TEST_F(CastleSpiralStage, StaysAsBuilt)
{
    FTransform Before;
    ASSERT_TRUE(Spiral->Crimson->GetInstanceTransform(100, Before, true));
    Stage.Run(30);
    FTransform After;
    ASSERT_TRUE(Spiral->Crimson->GetInstanceTransform(100, After, true));
    EXPECT_TRUE(After.Equals(Before, 0.0));
    EXPECT_EQ(Spiral->Gold->GetInstanceCount(), 899);
}
} // namespace
