// The watching eyes: their particles, their place in the far sky from the camera, their pulse and the
// ceremony's glow, and how they close and fade once the hero takes the cross. The hero's camera is put
// where each test wants it; frames are 1/64 s, so after n frames the eyes' clock reads n / 64.
#include "CaseNames.h"
#include "Castle/NyaculaEyes.h"
#include "CastleSceneryStage.h"

#include "Camera/CameraComponent.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Materials/MaterialInstanceDynamic.h"

#include <cmath>

namespace
{
const FName ColorParameter(TEXT("Color"));

// With the camera at (500, 1500, 200): D = 1500 + 8800 = 10300 and s = 10300 / 4500 = 2.288889, so the
// eyes' centres lie 1150 s = 2632.222 either side of x 500 and 900 s = 2060 above z 200.
const FVector CameraAt(500.0, 1500.0, 200.0);
constexpr double EyeScale = 10300.0 / 4500.0;
const FVector LeftCenter(500.0 - 2632.2222, -8800.0, 2260.0);
const FVector RightCenter(500.0 + 2632.2222, -8800.0, 2260.0);

class NyaculaEyesStage : public ::testing::Test
{
protected:
    NyaculaEyesStage()
    {
        Eyes = Stage.Spawn<ANyaculaEyes>();
        Stage.Pawn->Camera->SetWorldLocation(CameraAt);
        if (Eyes)
        {
            Eyes->GetComponents(Components);
        }
    }

    void SetUp() override
    {
        ASSERT_NE(Eyes, nullptr);
        ASSERT_EQ(Components.Num(), 1);
    }

    UInstancedStaticMeshComponent* Particles() const { return Components[0]; }

    FTransform Instance(int32 Index) const
    {
        FTransform Transform;
        EXPECT_TRUE(Particles()->GetInstanceTransform(Index, Transform, true));
        return Transform;
    }

    // The mean of the 40 pupil-rim points of an eye (0 left, 1 right): the eye's centre.
    FVector RimCenter(int32 Eye) const
    {
        FVector Sum = FVector::ZeroVector;
        for (int32 Point = 280; Point < 320; ++Point)
        {
            Sum += Instance(Eye * 320 + Point).GetLocation();
        }
        return Sum / 40.0;
    }

    FLinearColor Color() const
    {
        const auto* Instance = Cast<UMaterialInstanceDynamic>(Particles()->GetMaterial(0));
        return Instance ? Instance->K2_GetVectorParameterValue(ColorParameter) : FLinearColor();
    }

    FCastleSceneryStage Stage;
    ANyaculaEyes* Eyes = nullptr;
    TArray<UInstancedStaticMeshComponent*> Components;
};

// 70 pairs of lid points, the 140 of 150 iris candidates that fall outside the slit pupil, and 40 round
// the pupil: 320 an eye, 640 instances, the pupil's rim dimmer in green and blue.
TEST_F(NyaculaEyesStage, MakesBothEyesOfLidsIrisAndPupilRim)
{
    ASSERT_EQ(Eyes->Points.Num(), 320);
    ASSERT_EQ(Particles()->GetInstanceCount(), 640);
    ASSERT_EQ(Particles()->NumCustomDataFloats, 3);
    for (int32 Index = 0; Index < 640; ++Index)
    {
        const bool bRim = Index % 320 >= 280;
        ASSERT_FLOAT_EQ(Particles()->GetCustomDataValue(Index, 0), 1.f) << Index;
        ASSERT_FLOAT_EQ(Particles()->GetCustomDataValue(Index, 1), bRim ? 0.35f : 1.f) << Index;
        ASSERT_FLOAT_EQ(Particles()->GetCustomDataValue(Index, 2), bRim ? 0.25f : 1.f) << Index;
    }
    for (int32 Point = 0; Point < 140; ++Point)
    {
        EXPECT_FLOAT_EQ(Eyes->Points[Point].Size, 0.4f) << Point;
    }
    for (int32 Point = 140; Point < 280; ++Point)
    {
        const FEyePoint& Iris = Eyes->Points[Point];
        EXPECT_GE(Iris.Size, 0.16f) << Point;
        EXPECT_LT(Iris.Size, 0.30f) << Point;
        EXPECT_GE(Iris.Z * Iris.Z / (0.45 * 0.45) + Iris.X * Iris.X / (0.075 * 0.075), 1.0) << Point;
    }
    // The first pair is the lids' left corner, the pupil rim starts at its right.
    EXPECT_DOUBLE_EQ(Eyes->Points[0].X, -1.0);
    EXPECT_DOUBLE_EQ(Eyes->Points[0].Z, 0.0);
    EXPECT_NEAR(Eyes->Points[280].X, 0.11, 1e-9);
    EXPECT_NEAR(Eyes->Points[280].Z, 0.0, 1e-9);
}

TEST_F(NyaculaEyesStage, HangsInTheFarSkySizedForTheCamera)
{
    Stage.Run();
    for (int32 Eye = 0; Eye < 2; ++Eye)
    {
        SCOPED_TRACE(Eye);
        const FVector Center = RimCenter(Eye);
        const FVector& Expected = Eye == 0 ? LeftCenter : RightCenter;
        EXPECT_NEAR(Center.X, Expected.X, 1e-2);
        EXPECT_NEAR(Center.Z, Expected.Z, 1e-2);
        for (int32 Point = 0; Point < 320; ++Point)
        {
            ASSERT_NEAR(Instance(Eye * 320 + Point).GetLocation().Y, -8800.0, 1e-9) << Point;
        }
    }
    // The left eye's corner (-1, 0) lies 900 s out from its centre, turned by -14 degrees: 1998.81 left and
    // 498.36 up; the right eye's corner of the same point turns the other way (1998.81 left, 498.36 down).
    EXPECT_NEAR(Instance(0).GetLocation().X, LeftCenter.X - 1998.8092, 1e-2);
    EXPECT_NEAR(Instance(0).GetLocation().Z, LeftCenter.Z + 498.3591, 1e-2);
    EXPECT_NEAR(Instance(320).GetLocation().X, RightCenter.X - 1998.8092, 1e-2);
    EXPECT_NEAR(Instance(320).GetLocation().Z, RightCenter.Z - 498.3591, 1e-2);
    EXPECT_NEAR(Instance(0).GetScale3D().X, 0.4 * EyeScale, 1e-5);

    // A camera 300 or less from the eyes' plane (or behind it) holds D at 300: s = 1/15.
    Stage.Pawn->Camera->SetWorldLocation(FVector(0.0, -8600.0, 0.0));
    Stage.Run();
    EXPECT_NEAR(RimCenter(1).X, 1150.0 / 15.0, 1e-3);
    EXPECT_NEAR(RimCenter(1).Z, 900.0 / 15.0, 1e-3);
    EXPECT_NEAR(Instance(0).GetScale3D().X, 0.4 / 15.0, 1e-6);
}

// The colour (1.1 k, 0.03 k, 0.02 k, k) with k = (sin((1.7 + 5 G) t) (0.2 + 0.25 G) + 1 + 0.9 G) Fade:
// a second in, k = 1.1983330 without a ceremony, 1.1667379 at G = 0.5 (ceremony time 2.25 s) and
// 2.0821825 at G = 1 (3.2 s and after).
struct FPulseCase
{
    const char* Name;
    float CeremonyTime;
    double K;
};

void PrintTo(const FPulseCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class NyaculaEyesPulse : public NyaculaEyesStage, public ::testing::WithParamInterface<FPulseCase>
{
};

const FPulseCase PulseCases[] = {
    {"before any ceremony", -1.f, 1.1983330},
    {"as the ceremony begins", 1.f, 1.1983330},
    {"halfway into the ceremony's glow", 2.25f, 1.1667379},
    {"at the ceremony's full glow", 3.2f, 2.0821825},
    {"late in the ceremony", 10.f, 2.0821825},
};

TEST_P(NyaculaEyesPulse, PulsesRedAndGlowsWithTheCeremony)
{
    const FPulseCase& Case = GetParam();
    Stage.Pawn->CeremonyTime = Case.CeremonyTime;
    Stage.Run(64);
    EXPECT_FLOAT_EQ(Eyes->EyeTime, 1.f);
    const FLinearColor Color = this->Color();
    EXPECT_NEAR(Color.R, 1.1 * Case.K, 1e-5);
    EXPECT_NEAR(Color.G, 0.03 * Case.K, 1e-6);
    EXPECT_NEAR(Color.B, 0.02 * Case.K, 1e-6);
    EXPECT_NEAR(Color.A, Case.K, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Eyes, NyaculaEyesPulse, ::testing::ValuesIn(PulseCases), FCaseName());

// Once the cross is taken (cross time c), the lids close as Lid = 1 - c / 0.7 and the eyes fade as
// Fade = 1 - (c - 0.9) / 2, each clamped to 0..1. The middle lid pair (X = -1/69) stands
// 700 s x 1.85 x 0.499916 x Lid apart, and a lid point's scale is max(0.4 s Fade, 0.003).
struct FClosingCase
{
    const char* Name;
    bool bHasCross;
    float CrossTime;
    double Lid;
    double Fade;
};

void PrintTo(const FClosingCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class NyaculaEyesClosing : public NyaculaEyesStage, public ::testing::WithParamInterface<FClosingCase>
{
};

const FClosingCase ClosingCases[] = {
    {"without the cross", false, 5.f, 1.0, 1.0},     {"the moment the cross is taken", true, 0.f, 1.0, 1.0},
    {"half closed", true, 0.35f, 0.5, 1.0},          {"closed, before the fade", true, 0.8f, 0.0, 1.0},
    {"closed and half faded", true, 1.9f, 0.0, 0.5}, {"a cross of negative time", true, -2.f, 1.0, 1.0},
};

TEST_P(NyaculaEyesClosing, CloseAndFadeWhenTheHeroTakesTheCross)
{
    const FClosingCase& Case = GetParam();
    Stage.Pawn->bHasCross = Case.bHasCross;
    Stage.Pawn->CrossTime = Case.CrossTime;
    Stage.Run();
    for (int32 Eye = 0; Eye < 2; ++Eye)
    {
        SCOPED_TRACE(Eye);
        const double Apart =
            (Instance(Eye * 320 + 68).GetLocation() - Instance(Eye * 320 + 69).GetLocation()).Size();
        EXPECT_NEAR(Apart, 700.0 * EyeScale * 1.85 * 0.49991598 * Case.Lid, 1e-2);
        EXPECT_NEAR(Instance(Eye * 320 + 68).GetScale3D().X, FMath::Max(0.4 * EyeScale * Case.Fade, 0.003),
                    1e-5);
    }
    // Fade darkens the colour too, a sixty-fourth of a second in: k = (0.2 sin(1.7 / 64) + 1) Fade.
    EXPECT_NEAR(Color().A, (0.2 * std::sin(1.7 / 64.0) + 1.0) * Case.Fade, 1e-5);
    EXPECT_FALSE(Eyes->IsHidden());
    EXPECT_TRUE(Eyes->IsActorTickEnabled());
}

INSTANTIATE_TEST_SUITE_P(Eyes, NyaculaEyesClosing, ::testing::ValuesIn(ClosingCases), FCaseName());

// At 2.9 s the fade is complete: the eyes hide and stop for good, even if the cross time went back.
TEST_F(NyaculaEyesStage, AreGoneForGoodOnceFaded)
{
    Stage.GiveCross(2.8f);
    Stage.Run();
    EXPECT_FALSE(Eyes->IsHidden());
    Stage.Pawn->CrossTime = 2.9f;
    Stage.Run();
    EXPECT_TRUE(Eyes->IsHidden());
    EXPECT_FALSE(Eyes->IsActorTickEnabled());
    const float Time = Eyes->EyeTime;
    Stage.Pawn->CrossTime = 0.f;
    Stage.Run(10);
    EXPECT_TRUE(Eyes->IsHidden());
    EXPECT_FLOAT_EQ(Eyes->EyeTime, Time);
}

// Without a pawn the eyes wait: nothing moves and no clock runs.
TEST(NyaculaEyesAlone, WaitForTheHero)
{
    FGameTestWorld Game;
    ANyaculaEyes* Eyes = Game.Spawn<ANyaculaEyes>();
    ASSERT_NE(Eyes, nullptr);
    Game.Tick(5);
    EXPECT_EQ(Eyes->EyeTime, 0.f);
    EXPECT_EQ(Eyes->InstanceTransforms.Num(), 640);
    EXPECT_TRUE(Eyes->InstanceTransforms[0].Equals(FTransform::Identity, 0.0));
}
} // namespace
