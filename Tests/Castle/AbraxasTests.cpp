// The floating figure: its point table, the particles it seeds from it, and how it gathers, follows,
// bursts, calms, forms its cross and takes its showcase shots as the hero's state changes. Frames are
// 1/64 s, so after n frames every clock reads exactly n / 64.
#include "CaseNames.h"
#include "Castle/Abraxas.h"
#include "Castle/NyaculaEyes.h"
#include "CastleSceneryStage.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/PointLightComponent.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialInstanceDynamic.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
using namespace AbraxasLayout;

const FName ColorParameter(TEXT("Color"));
const TCHAR* const ClassNames[ClassCount] = {TEXT("Particles"), TEXT("Class1"), TEXT("Body"), TEXT("Class3"),
                                             TEXT("Class4")};

// The hero waits at (1000, 0) facing right, so in the light the figure hovers at (670, 300).
constexpr double HeroX = 1000.0;
constexpr double FigureX = 670.0;
constexpr double FigureZ = 300.0;
constexpr double FigureY = -140.0;

// ------------------------------------------------------------------------------------------------------
// The table.

TEST(AbraxasTable, HoldsEachClassInItsBlockWithItsCountAndSizeRange)
{
    const TArray<FAbraxasPoint>& Points = AbraxasPoints();
    ASSERT_EQ(Points.Num(), 4220);
    int32 Count[ClassCount] = {};
    float Smallest[ClassCount] = {1, 1, 1, 1, 1};
    float Largest[ClassCount] = {};
    float Left = 0.f, Right = 0.f, Bottom = 0.f, Top = 0.f;
    for (int32 Row = 0; Row < Points.Num(); ++Row)
    {
        const FAbraxasPoint& Point = Points[Row];
        ASSERT_GE(Point.Class, 0);
        ASSERT_LT(Point.Class, ClassCount);
        EXPECT_EQ(Point.Class == 2, Row >= 2176) << "row " << Row;
        ++Count[Point.Class];
        Smallest[Point.Class] = FMath::Min(Smallest[Point.Class], Point.Size);
        Largest[Point.Class] = FMath::Max(Largest[Point.Class], Point.Size);
        Left = FMath::Min(Left, Point.X);
        Right = FMath::Max(Right, Point.X);
        Bottom = FMath::Min(Bottom, Point.Y);
        Top = FMath::Max(Top, Point.Y);
        if (Point.Class == 3)
        {
            EXPECT_GE(Point.X, 19.3f);
            EXPECT_LE(Point.X, 21.5f);
            EXPECT_GE(Point.Y, 48.2f);
            EXPECT_LE(Point.Y, 54.0f);
            EXPECT_FLOAT_EQ(Point.Sway, 0.1f);
        }
    }
    const int32 Rows[ClassCount] = {1426, 565, 2044, 13, 172};
    const float Least[ClassCount] = {0.013f, 0.016f, 0.038f, 0.034f, 0.023f};
    const float Most[ClassCount] = {0.023f, 0.028f, 0.067f, 0.060f, 0.040f};
    for (int32 Class = 0; Class < ClassCount; ++Class)
    {
        SCOPED_TRACE(Class);
        EXPECT_EQ(Count[Class], Rows[Class]);
        EXPECT_FLOAT_EQ(Smallest[Class], Least[Class]);
        EXPECT_FLOAT_EQ(Largest[Class], Most[Class]);
    }
    EXPECT_FLOAT_EQ(Left, -81.1f);
    EXPECT_FLOAT_EQ(Right, 81.2f);
    EXPECT_FLOAT_EQ(Bottom, -85.4f);
    EXPECT_FLOAT_EQ(Top, 84.6f);
}

struct FGivenRow
{
    const char* Name;
    int32 Row;
    FAbraxasPoint Point;
};

void PrintTo(const FGivenRow& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class AbraxasGivenRow : public ::testing::TestWithParam<FGivenRow>
{
};

const FGivenRow GivenRows[] = {
    {"row 0 at the hood's peak", 0, {16.0f, 84.4f, 4, 0.040f, 0.10f}},
    {"row 1 at the very top", 1, {14.7f, 84.6f, 1, 0.025f, 0.10f}},
    {"row 2", 2, {19.6f, 84.0f, 4, 0.023f, 0.10f}},
    {"row 1000 at the chest", 1000, {13.0f, 24.0f, 0, 0.018f, 0.15f}},
    {"the last row at the hem", 4219, {3.8f, -85.4f, 2, 0.040f, 1.15f}},
};

TEST_P(AbraxasGivenRow, IsInTheTableAsGiven)
{
    const FGivenRow& Case = GetParam();
    const FAbraxasPoint& Point = AbraxasPoints()[Case.Row];
    EXPECT_FLOAT_EQ(Point.X, Case.Point.X);
    EXPECT_FLOAT_EQ(Point.Y, Case.Point.Y);
    EXPECT_EQ(Point.Class, Case.Point.Class);
    EXPECT_FLOAT_EQ(Point.Size, Case.Point.Size);
    EXPECT_FLOAT_EQ(Point.Sway, Case.Point.Sway);
}

INSTANTIATE_TEST_SUITE_P(Rows, AbraxasGivenRow, ::testing::ValuesIn(GivenRows), FCaseName());

// Each block runs from the top down (the peak's first two rows apart), and the lower a point the more it
// sways: 0.1 at the top, 1.15 at the hem.
TEST(AbraxasTable, RunsFromTopToBottomSwayingMoreBelow)
{
    const TArray<FAbraxasPoint>& Points = AbraxasPoints();
    for (const auto& [First, End] : {std::pair(1, 2176), std::pair(2176, 4220)})
    {
        SCOPED_TRACE(First);
        EXPECT_FLOAT_EQ(Points[First].Sway, 0.1f);
        EXPECT_FLOAT_EQ(Points[End - 1].Sway, 1.15f);
        for (int32 Row = First + 1; Row < End; ++Row)
        {
            ASSERT_LE(Points[Row].Y, Points[Row - 1].Y) << "row " << Row;
            ASSERT_GE(Points[Row].Sway, Points[Row - 1].Sway) << "row " << Row;
        }
    }
}

// ------------------------------------------------------------------------------------------------------
// The figure in a world.

class AbraxasStage : public ::testing::Test
{
protected:
    explicit AbraxasStage(const TCHAR* Switches = TEXT("")) : Stage(Switches)
    {
        Figure = Stage.Spawn<AAbraxas>();
        Stage.Pawn->CastlePos = FVector2D(HeroX, 0.0);
    }

    void SetUp() override { ASSERT_NE(Figure, nullptr); }

    UInstancedStaticMeshComponent* ClassComponent(int32 Class) const
    {
        TArray<UInstancedStaticMeshComponent*> Components;
        Figure->GetComponents(Components);
        for (UInstancedStaticMeshComponent* Component : Components)
        {
            if (Component->GetName() == ClassNames[Class])
            {
                return Component;
            }
        }
        return nullptr;
    }

    // The world transform of a table row's instance.
    FTransform RowTransform(int32 Row) const
    {
        const FAbraxasParticle& Particle = Figure->ParticleList[Row];
        FTransform Transform;
        EXPECT_TRUE(ClassComponent(Particle.Class)->GetInstanceTransform(Particle.Instance, Transform, true));
        return Transform;
    }

    // Where a row's point sits in the figure's own units: right and up from the frame's origin.
    FVector2D FigurePlace(int32 Row, const FVector& Origin, double Scale) const
    {
        const FVector Offset = (RowTransform(Row).GetLocation() - Origin) / Scale;
        return FVector2D(Offset.X, Offset.Z);
    }

    FLinearColor ClassColor(int32 Class) const
    {
        const auto* Instance = Cast<UMaterialInstanceDynamic>(ClassComponent(Class)->GetMaterial(0));
        return Instance ? Instance->K2_GetVectorParameterValue(ColorParameter) : FLinearColor();
    }

    FCastleSceneryStage Stage;
    AAbraxas* Figure = nullptr;
};

TEST_F(AbraxasStage, StaysHiddenUntilTheHeroCarriesTheCross)
{
    Stage.Run(3);
    for (int32 Class = 0; Class < ClassCount; ++Class)
    {
        ASSERT_NE(ClassComponent(Class), nullptr) << Class;
        EXPECT_FALSE(ClassComponent(Class)->IsVisible()) << Class;
    }
    EXPECT_FALSE(Figure->Glow->IsVisible());
    EXPECT_FALSE(Figure->bShown);
    // The figure's clock runs while it hides; the cross's clock does not.
    EXPECT_FLOAT_EQ(Figure->FigureTime, 3.f / 64.f);
    EXPECT_FLOAT_EQ(Figure->MorphTimer, 18.f);

    Stage.GiveCross();
    Stage.Run();
    const int32 Instances[ClassCount] = {1426, 565, 2044, 13, 172 + 26};
    for (int32 Class = 0; Class < ClassCount; ++Class)
    {
        EXPECT_TRUE(ClassComponent(Class)->IsVisible()) << Class;
        EXPECT_EQ(ClassComponent(Class)->GetInstanceCount(), Instances[Class]) << Class;
    }
    EXPECT_TRUE(Figure->Glow->IsVisible());
    EXPECT_TRUE(Figure->bShown);
    EXPECT_FLOAT_EQ(Figure->MorphTimer, 18.f - 1.f / 64.f);
}

// The first draws of the stream seeded 1337 are 0.32285857, 0.74746478, 0.42471731, 0.87221146 for row 0
// and 0.67155743, 0.80996370, 0.05921829, 0.32876492 for row 1; of the motes' stream seeded 4242,
// 0.10446310 (row 440), 0.78925741, 0.83836079, 0.65526116 (life 4.4657835), 0.61105251,
// 0.67139363.
TEST_F(AbraxasStage, SeedsItsParticlesAndMotesTheSameOnEveryRun)
{
    ASSERT_EQ(Figure->ParticleList.Num(), 4220);
    const FAbraxasParticle& First = Figure->ParticleList[0];
    EXPECT_NEAR(First.Phase, 2.0285803f, 1e-5f);
    EXPECT_NEAR(First.Rate, 1.6464507f, 1e-5f);
    EXPECT_NEAR(First.Wobble, 0.7822456f, 1e-5f);
    EXPECT_NEAR(First.Depth, 11.166344f, 1e-4f);
    const FAbraxasParticle& Second = Figure->ParticleList[1];
    EXPECT_NEAR(Second.Phase, 4.2195199f, 1e-5f);
    EXPECT_NEAR(Second.Rate, 1.7339492f, 1e-5f);
    EXPECT_NEAR(Second.Wobble, 0.4532965f, 1e-5f);
    EXPECT_NEAR(Second.Depth, -5.1370525f, 1e-4f);

    ASSERT_EQ(Figure->MoteList.Num(), 26);
    const FAbraxasMote& Mote = Figure->MoteList[0];
    const FAbraxasPoint& Row = AbraxasPoints()[440];
    EXPECT_NEAR(Mote.Y, Row.Y + 12.0 * 0.78925741 - 6.0, 1e-4);
    EXPECT_NEAR(Mote.X, Row.X + 12.0 * 0.83836079 - 6.0, 1e-4);
    EXPECT_NEAR(Mote.Lifetime, 4.4657835f, 1e-5f);
    EXPECT_NEAR(Mote.Age, 0.61105251f * 4.4657835f, 1e-5f);
    EXPECT_NEAR(Mote.Phase, 6.28318548f * 0.67139363f, 1e-5f);

    // A mote at the end of its life starts again with no age.
    Stage.GiveCross(10.f);
    Figure->MoteList[3].Age = Figure->MoteList[3].Lifetime - 0.001f;
    Stage.Run();
    EXPECT_FLOAT_EQ(Figure->MoteList[3].Age, 0.f);
    EXPECT_GE(Figure->MoteList[3].Lifetime, 2.5f);
    EXPECT_LT(Figure->MoteList[3].Lifetime, 5.5f);
}

// 44 points of classes 0 and 1, taken evenly through the list (1991 of them: every 45th or 46th), get the
// cross's targets in turn: the upright's from (0, -85) up in steps of 190 / 22, the crossbar's at height
// 62 from -42 in steps of 84 / 22.
TEST_F(AbraxasStage, PicksItsCrossPointsEvenlyAmongTheOuterGlow)
{
    std::vector<int32> Ordinals;
    std::vector<FVector2D> Targets;
    int32 Ordinal = 0;
    for (const FAbraxasParticle& Particle : Figure->ParticleList)
    {
        const bool bCandidate = Particle.Class == 0 || Particle.Class == 1;
        if (Particle.bCross)
        {
            EXPECT_TRUE(bCandidate);
            Ordinals.push_back(Ordinal);
            Targets.emplace_back(Particle.CrossX, Particle.CrossY);
        }
        else
        {
            EXPECT_EQ(Particle.CrossX, Particle.HomeX);
            EXPECT_EQ(Particle.CrossY, Particle.HomeY);
        }
        Ordinal += bCandidate ? 1 : 0;
    }
    ASSERT_EQ(Ordinals.size(), 44u);
    EXPECT_EQ(Ordinal, 1991);
    for (size_t Index = 1; Index < Ordinals.size(); ++Index)
    {
        const int32 Gap = Ordinals[Index] - Ordinals[Index - 1];
        EXPECT_TRUE(Gap == 45 || Gap == 46) << Index << ": " << Gap;
    }
    EXPECT_NEAR(Targets[0].X, 0.0, 1e-9);
    EXPECT_NEAR(Targets[0].Y, -85.0, 1e-9);
    EXPECT_NEAR(Targets[1].X, -42.0, 1e-9);
    EXPECT_NEAR(Targets[1].Y, 62.0, 1e-9);
    EXPECT_NEAR(Targets[42].Y, 96.3636, 1e-4);
    EXPECT_NEAR(Targets[43].X, 38.1818, 1e-4);
    EXPECT_NEAR(Targets[43].Y, 62.0, 1e-9);
}

// ------------------------------------------------------------------------------------------------------
// Gathering: Asm = 1 - (1 - 0.2 c)^3 for c seconds of cross time (none at 0, all at 5 s). The points start
// on an ellipse 500 by 450 figure units centred 300 to the left, each at its own phase, and grow with Asm
// from the least scale 0.003.

struct FAssemblyCase
{
    const char* Name;
    float CrossTime;
    double Assembly;
};

void PrintTo(const FAssemblyCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class AbraxasAssembly : public AbraxasStage, public ::testing::WithParamInterface<FAssemblyCase>
{
};

const FAssemblyCase AssemblyCases[] = {
    {"the moment the cross is taken", 0.f, 0.0},
    {"one second later", 1.f, 0.488},
    {"halfway", 2.5f, 0.875},
    {"after five seconds", 5.f, 1.0},
    {"long after", 30.f, 1.0},
};

TEST_P(AbraxasAssembly, GathersOutOfAWideRing)
{
    const FAssemblyCase& Case = GetParam();
    Stage.GiveCross(Case.CrossTime);
    Stage.Run();
    const FVector Origin(FigureX, FigureY, FigureZ);
    const double Scale = 0.5;
    const double Scatter = 1.0 - Case.Assembly;
    // On the first frame Excite is 0.5 - 0.2 x 3/64, so no point bursts, and the wobble (at most 1.42) and
    // the sway (at most 3.14 across, 1.88 up) keep every point within 6 figure units of its place (in depth
    // within 0.4 x 15 x 0.5 = 3 world units).
    for (int32 Row = 0; Row < Figure->ParticleList.Num(); ++Row)
    {
        const FAbraxasParticle& Particle = Figure->ParticleList[Row];
        const FVector2D Place = FigurePlace(Row, Origin, Scale);
        const FVector2D Expected(Particle.HomeX + (500.0 * std::cos(Particle.Phase) - 300.0) * Scatter,
                                 Particle.HomeY + 450.0 * std::sin(Particle.Phase) * Scatter);
        ASSERT_LT((Place - Expected).Size(), 6.0) << "row " << Row;
        ASSERT_NEAR(RowTransform(Row).GetLocation().Y, FigureY, 3.0) << "row " << Row;
    }
    // Row 1000 (class 0, size 0.018) and the last row (body, size 0.040) at the scale 0.5.
    EXPECT_NEAR(RowTransform(1000).GetScale3D().X, FMath::Max(Case.Assembly * 0.018 * 0.5, 0.003), 1e-6);
    EXPECT_NEAR(RowTransform(4219).GetScale3D().X, FMath::Max(Case.Assembly * 0.040 * 0.5, 0.003), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Abraxas, AbraxasAssembly, ::testing::ValuesIn(AssemblyCases), FCaseName());

// ------------------------------------------------------------------------------------------------------
// Following: the figure's centre hovers 330 behind the hero and 300 above it in the light, 115.5 behind
// and 105 above in full darkness, at the scale S = 0.5 + 0.15 D; the speech point stands 40 + 120 S above
// that centre, 140 behind the play plane.

struct FHoverCase
{
    const char* Name;
    float Facing;
    float Darkness;
    double OffsetX;
    double OffsetZ;
    double SpeechAbove;
};

void PrintTo(const FHoverCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class AbraxasHover : public AbraxasStage, public ::testing::WithParamInterface<FHoverCase>
{
};

const FHoverCase HoverCases[] = {
    {"facing right in the light", 1.f, 0.f, -330.0, 300.0, 100.0},
    {"facing left in the light", -1.f, 0.f, 330.0, 300.0, 100.0},
    {"facing right in full darkness", 1.f, 1.f, -115.5, 105.0, 118.0},
    {"facing left half in the dark", -1.f, 0.5f, 222.75, 202.5, 109.0},
};

TEST_P(AbraxasHover, HoversBehindAndAboveTheHero)
{
    const FHoverCase& Case = GetParam();
    Stage.Pawn->CastlePos = FVector2D(HeroX, 500.0);
    Stage.Pawn->Facing = Case.Facing;
    Stage.Pawn->Darkness = Case.Darkness;
    Stage.GiveCross(10.f);
    Stage.Run();
    EXPECT_NEAR(Figure->Anchor.X, HeroX + Case.OffsetX, 1e-3);
    EXPECT_NEAR(Figure->Anchor.Y, 500.0 + Case.OffsetZ, 1e-3);
    EXPECT_NEAR(Figure->SpeechPoint.X, HeroX + Case.OffsetX, 1e-3);
    EXPECT_NEAR(Figure->SpeechPoint.Y, FigureY, 1e-9);
    EXPECT_NEAR(Figure->SpeechPoint.Z, 500.0 + Case.OffsetZ + Case.SpeechAbove, 1e-3);
    // The light rides 150 nearer the camera's far side and 40 above the centre.
    EXPECT_NEAR(Figure->Glow->GetComponentLocation().X, HeroX + Case.OffsetX, 1e-3);
    EXPECT_NEAR(Figure->Glow->GetComponentLocation().Y, FigureY - 150.0, 1e-9);
    EXPECT_NEAR(Figure->Glow->GetComponentLocation().Z, 500.0 + Case.OffsetZ + 40.0, 1e-3);
    EXPECT_NEAR(RowTransform(1000).GetScale3D().X, 0.018 * (0.5 + 0.15 * Case.Darkness), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Abraxas, AbraxasHover, ::testing::ValuesIn(HoverCases), FCaseName());

// The centre is placed at once when the figure first shows, then eases after the hero by 4 h of the
// distance a frame: 1/16 of it at 1/64 s, so 1000 units away it is 62.5 closer after one frame and
// 1000 x (15/16)^10 = 524.46 away after ten.
TEST_F(AbraxasStage, FollowsTheHeroWithALag)
{
    Stage.GiveCross(10.f);
    Stage.Run();
    EXPECT_NEAR(Figure->Anchor.X, FigureX, 1e-9);
    EXPECT_NEAR(Figure->Anchor.Y, FigureZ, 1e-9);

    Stage.Pawn->CastlePos = FVector2D(HeroX + 1000.0, 0.0);
    Stage.Run();
    EXPECT_NEAR(Figure->Anchor.X, FigureX + 62.5, 1e-6);
    Stage.Run(9);
    EXPECT_NEAR(Figure->Anchor.X, FigureX + 1000.0 - 524.46048, 1e-3);
    EXPECT_NEAR(Figure->Anchor.Y, FigureZ, 1e-9);
}

// In the dark the point colours are 1 + 1.2 D times their own, all four channels, and the light grows
// by 5000 D; the body keeps its colour.
TEST_F(AbraxasStage, GrowsBrighterInTheDark)
{
    Stage.GiveCross(10.f);
    Stage.Run();
    EXPECT_EQ(ClassColor(0), FLinearColor(0.04f, 0.017f, 0.001f, 1.f));
    EXPECT_FLOAT_EQ(Figure->Glow->Intensity, 1200.f);

    Stage.Pawn->Darkness = 1.f;
    Stage.Run();
    const FLinearColor Colors[ClassCount] = {
        FLinearColor(0.04f, 0.017f, 0.001f, 1.f), FLinearColor(0.02f, 0.005f, 0.07f, 1.f),
        FLinearColor(0.0004f, 0.0005f, 0.003f, 1.f), FLinearColor(0.05f, 0.35f, 0.09f, 1.f),
        FLinearColor(0.1f, 0.07f, 0.03f, 1.f)};
    for (int32 Class = 0; Class < ClassCount; ++Class)
    {
        SCOPED_TRACE(Class);
        const float Gain = Class == 2 ? 1.f : 2.2f;
        const FLinearColor Color = ClassColor(Class);
        EXPECT_NEAR(Color.R, Colors[Class].R * Gain, 1e-6f);
        EXPECT_NEAR(Color.G, Colors[Class].G * Gain, 1e-6f);
        EXPECT_NEAR(Color.B, Colors[Class].B * Gain, 1e-6f);
        EXPECT_NEAR(Color.A, Gain, 1e-6f);
    }
    EXPECT_FLOAT_EQ(Figure->Glow->Intensity, 6200.f);
}

// ------------------------------------------------------------------------------------------------------
// Excitement eases toward 1.6 x HurtPulse + 0.3 (0.1 while a story line shows) by 3 h a frame, from 0.5.
// Held hurt, it reaches 1.9 - 1.4 x (61/64)^n after n frames: 1.59875 at 0.5 s, 1.83518 at 1 s and
// 1.89700 at 2 s, and the points fly outward by Burst = 40 (Excite - 0.7) times (Wobble + 0.5) each.

struct FBurstCase
{
    const char* Name;
    int32 Frames;
    double Excite;
};

void PrintTo(const FBurstCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class AbraxasBurst : public AbraxasStage, public ::testing::WithParamInterface<FBurstCase>
{
};

const FBurstCase BurstCases[] = {
    {"half a second into a hurt", 32, 1.598752},
    {"a second into a hurt", 64, 1.835178},
    {"two seconds into a hurt", 128, 1.896999},
};

TEST_P(AbraxasBurst, BurstsOutwardWhileTheHeroIsHurt)
{
    const FBurstCase& Case = GetParam();
    Stage.GiveCross(10.f);
    Stage.Pawn->HurtPulse = 1.f;
    Stage.Run(Case.Frames);
    EXPECT_NEAR(Figure->Excite, Case.Excite, 1e-4);

    // Each body point lies Burst x (Wobble + 0.5) further out along its home direction, give or take its
    // wobble and sway, which average out over the body's 2044 points.
    const double Burst = 40.0 * (Case.Excite - 0.7);
    const FVector Origin(FigureX, FigureY, FigureZ);
    double Pushed = 0.0;
    double Expected = 0.0;
    for (int32 Row = 2176; Row < 4220; ++Row)
    {
        const FAbraxasParticle& Particle = Figure->ParticleList[Row];
        const FVector2D Home(Particle.HomeX, Particle.HomeY);
        Pushed += FigurePlace(Row, Origin, 0.5).Size() - Home.Size();
        Expected += Burst * (Particle.Wobble + 0.5);
    }
    EXPECT_NEAR(Pushed / 2044.0, Expected / 2044.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Abraxas, AbraxasBurst, ::testing::ValuesIn(BurstCases), FCaseName());

// After the hurt it settles back to 0.3 within 5 s (0.3 + 1.535 x (61/64)^320 = 0.3000003), and to 0.1
// while a story line shows; then nothing bursts.
TEST_F(AbraxasStage, SettlesAfterTheHurtAndCalmsWhileTheHeroTalks)
{
    Stage.GiveCross(10.f);
    Stage.Pawn->HurtPulse = 1.f;
    Stage.Run(64);
    Stage.Pawn->HurtPulse = 0.f;
    Stage.Run(320);
    EXPECT_NEAR(Figure->Excite, 0.3, 1e-5);
    const FVector Origin(FigureX, FigureY, FigureZ);
    EXPECT_LT((FigurePlace(4219, Origin, 0.5) - FVector2D(3.8, -85.4)).Size(), 5.0);

    // A story line 10 s long with 5 s left is fully faded in.
    Stage.Pawn->StoryTextDuration = 10.f;
    Stage.Pawn->StoryTextTime = 5.f;
    Stage.Run(320);
    EXPECT_NEAR(Figure->Excite, 0.1, 1e-5);
}

// ------------------------------------------------------------------------------------------------------
// The cross: 18 s after the figure shows, its cross points leave home for 1.4 s (Morph = sin(pi m) over
// m = 0..1), forming the cross 120 to the right at the bump's top; the next comes 24 + 16 x
// frac(0.37 x FigureTime) seconds later.
TEST_F(AbraxasStage, FormsItsCrossEighteenSecondsAfterShowingAndAgainLater)
{
    Stage.GiveCross(10.f);
    // Shown from the first frame: after frame k the timer reads 18 - k/64.
    Stage.Run(1152);
    EXPECT_FLOAT_EQ(Figure->MorphTimer, 0.f);
    EXPECT_EQ(Figure->Morph, 0.f);
    Stage.Run();
    EXPECT_NEAR(Figure->Morph, std::sin(3.14159265 * 0.714285731 / 64.0), 1e-5);
    // Frame 1241 is 1.390625 s in (m = 0.99330); frame 1242 is 1.40625 s in, past the bump's end.
    Stage.Run(88);
    EXPECT_GT(Figure->Morph, 0.f);
    Stage.Run();
    EXPECT_EQ(Figure->Morph, 0.f);
    // FigureTime 1242/64 = 19.40625: 0.37 x 19.40625 = 7.1803125.
    EXPECT_NEAR(Figure->MorphTimer, 24.0 + 16.0 * 0.1803125, 1e-3);
}

TEST_F(AbraxasStage, StandsItsCrossPointsOnTheirTargetsAtTheBumpsTop)
{
    Stage.GiveCross(10.f);
    Stage.Run(320);
    // One frame before the bump's top: 0.7 s into it.
    Figure->MorphTimer = -0.7f + FCastleSceneryStage::Step;
    Stage.Run();
    ASSERT_NEAR(Figure->Morph, 1.f, 1e-6f);
    const FVector Origin(FigureX, FigureY, FigureZ);
    int32 Crossed = 0;
    for (int32 Row = 0; Row < Figure->ParticleList.Num(); ++Row)
    {
        const FAbraxasParticle& Particle = Figure->ParticleList[Row];
        const FVector2D Target = Particle.bCross ? FVector2D(Particle.CrossX + 120.0, Particle.CrossY)
                                                 : FVector2D(Particle.HomeX, Particle.HomeY);
        // Within its wobble and sway at Excite 0.3: at most 1.12 + 2.59 across and 1.12 + 1.55 up.
        ASSERT_LT((FigurePlace(Row, Origin, 0.5) - Target).Size(), 4.6) << "row " << Row;
        Crossed += Particle.bCross ? 1 : 0;
    }
    EXPECT_EQ(Crossed, 44);
}

// ------------------------------------------------------------------------------------------------------
// The showcase: the figure at scale 0.28 650 in front of the camera, and a screenshot each after 7 s and
// 11 s of showcase time: frames 449 (449/64 > 7) and 705.

class AbraxasShowcase : public AbraxasStage
{
protected:
    AbraxasShowcase() : AbraxasStage(TEXT("-AbraxasShowcase")) {}
};

TEST_F(AbraxasShowcase, TakesItsTwoShotsInFrontOfTheCamera)
{
    EXPECT_TRUE(Figure->bShowcase);
    Stage.GiveCross(10.f);
    std::vector<std::pair<int32, FString>> Shots;
    for (int32 Frame = 1; Frame <= 800; ++Frame)
    {
        const int32 Before = Stage.ConsoleLog().Num();
        Stage.Run();
        for (int32 Index = Before; Index < Stage.ConsoleLog().Num(); ++Index)
        {
            Shots.emplace_back(Frame, Stage.ConsoleLog()[Index]);
        }
    }
    ASSERT_EQ(Shots.size(), 2u);
    EXPECT_EQ(Shots[0].first, 449);
    EXPECT_EQ(Shots[0].second, TEXT("HighResShot 1280x720 filename=AbraxasShowcase_0"));
    EXPECT_EQ(Shots[1].first, 705);
    EXPECT_EQ(Shots[1].second, TEXT("HighResShot 1280x720 filename=AbraxasShowcase_1"));

    const APlayerCameraManager* Camera = Stage.Game.Player()->PlayerCameraManager;
    ASSERT_NE(Camera, nullptr);
    const FVector Front =
        Camera->GetCameraLocation() + 650.0 * Camera->GetCameraRotation().Quaternion().GetForwardVector();
    const FVector Glow = Figure->Glow->GetComponentLocation();
    EXPECT_NEAR(Glow.X, Front.X, 1e-3);
    EXPECT_NEAR(Glow.Y, Front.Y - 150.0, 1e-3);
    EXPECT_NEAR(Glow.Z, Front.Z + 40.0, 1e-3);
    EXPECT_NEAR(RowTransform(1000).GetScale3D().X, 0.018 * 0.28, 1e-6);
}

// ------------------------------------------------------------------------------------------------------
// With the hero's own frame running: its cross clock gathers the figure over 5 s and closes the eyes
// for good by 2.9 s, while the figure keeps to its place behind the standing hero.
TEST(AbraxasWithTheHero, GathersAndClosesTheEyesOnTheHerosOwnCrossClock)
{
    FCastleSceneryStage Stage;
    Stage.Level->StartPos = FVector2D(1000.0, 45.0);
    Stage.Level->LoadShapeAssets();
    Stage.Level->AddFloor(-1000, 3000, -200, 0, FLinearColor(0.16f, 0.15f, 0.19f, 1.f));
    Stage.Pawn->SetActorTickEnabled(true);
    AAbraxas* Figure = Stage.Spawn<AAbraxas>();
    ANyaculaEyes* Eyes = Stage.Spawn<ANyaculaEyes>();
    ASSERT_NE(Figure, nullptr);
    ASSERT_NE(Eyes, nullptr);
    Stage.Run();
    ASSERT_TRUE(Stage.Pawn->bStarted);
    Stage.GiveCross();

    Stage.Run(180);
    EXPECT_FALSE(Eyes->IsHidden()) << Stage.Pawn->CrossTime;
    Stage.Run(10);
    EXPECT_TRUE(Eyes->IsHidden()) << Stage.Pawn->CrossTime;

    Stage.Run(140);
    ASSERT_GE(Stage.Pawn->CrossTime, 5.f);
    EXPECT_TRUE(Figure->bShown);
    const FAbraxasParticle& Chest = Figure->ParticleList[1000];
    const double Scale = 0.5 + 0.15 * Stage.Pawn->Darkness;
    FTransform Transform;
    ASSERT_TRUE(Figure->Particles->GetInstanceTransform(Chest.Instance, Transform, true));
    EXPECT_NEAR(Transform.GetScale3D().X, 0.018 * Scale, 1e-4);
    const double D = Stage.Pawn->Darkness;
    const double F = Stage.Pawn->Facing;
    EXPECT_NEAR(Figure->Anchor.X, Stage.Pawn->CastlePos.X - (330.0 * F - 214.5 * F * D), 10.0);
    EXPECT_NEAR(Figure->Anchor.Y, Stage.Pawn->CastlePos.Y + 300.0 - 195.0 * D, 10.0);
}
} // namespace
