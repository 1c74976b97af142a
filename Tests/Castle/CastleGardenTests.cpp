// The garden backdrop: the black foreground that gives way to the cross ceremony, and the layers that sway.
#include "Castle/CastleGardenScenery.h"
#include "CastlePawnTestLevel.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"

#include <cmath>

namespace
{
constexpr float Frame = 1.f / 60.f;

class CastleGardenTest : public CastlePawnTestLevel
{
protected:
    CastleGardenTest() { Garden = Game.Spawn<ACastleGardenScenery>(); }

    void SetUp() override
    {
        CastlePawnTestLevel::SetUp();
        ASSERT_NE(Garden, nullptr);
    }

    int32 VisibleForeground() const
    {
        int32 Visible = 0;
        for (const TWeakObjectPtr<USceneComponent>& Shape : Garden->Foreground)
        {
            Visible += Shape.IsValid() && Shape->IsVisible() ? 1 : 0;
        }
        return Visible;
    }

    int32 VisibleShapes() const
    {
        TArray<UStaticMeshComponent*> Shapes;
        Garden->GetComponents(Shapes);
        int32 Visible = 0;
        for (const UStaticMeshComponent* Shape : Shapes)
        {
            Visible += Shape->IsVisible() ? 1 : 0;
        }
        return Visible;
    }

    ACastleGardenScenery* Garden = nullptr;
};

// The fence: 2 rails, 41 bars with their finials, a post with its ball on every fourth bar (11); the
// rose bushes: 10 bodies with their lobes and 4 roses each. 166 shapes in all.
TEST_F(CastleGardenTest, TheForegroundIsTheFenceAndTheRoseBushes)
{
    ASSERT_EQ(Garden->Foreground.Num(), 166);
    int32 Cubes = 0;
    int32 Cones = 0;
    int32 Spheres = 0;
    TArray<double> RoseHeights;
    for (const TWeakObjectPtr<USceneComponent>& Shape : Garden->Foreground)
    {
        const UStaticMeshComponent* Mesh = Cast<UStaticMeshComponent>(Shape.Get());
        ASSERT_NE(Mesh, nullptr);
        const FString Path = Mesh->GetStaticMesh() ? Mesh->GetStaticMesh()->GetPathName() : FString();
        Cubes += Path.Contains(TEXT("Cube")) ? 1 : 0;
        Cones += Path.Contains(TEXT("Cone")) ? 1 : 0;
        Spheres += Path.Contains(TEXT("Sphere")) ? 1 : 0;
        if (Mesh->GetRelativeScale3D().Equals(FVector(0.14), 1e-6))
        {
            RoseHeights.Add(Mesh->GetComponentLocation().Z);
        }
    }
    EXPECT_EQ(Cubes, 2 + 41 + 11);
    EXPECT_EQ(Cones, 41);
    EXPECT_EQ(Spheres, 11 + 10 + 10 + 40);
    ASSERT_EQ(RoseHeights.Num(), 40);
    // 70 + 14 ((7 j) mod 3) for j = 0..3.
    const double Heights[] = {70.0, 84.0, 98.0, 70.0};
    for (int32 Rose = 0; Rose < RoseHeights.Num(); ++Rose)
    {
        EXPECT_DOUBLE_EQ(RoseHeights[Rose], Heights[Rose % 4]) << "rose " << Rose;
    }
}

struct FCeremonyStep
{
    float CeremonyTime;
    bool bForegroundVisible;
};

// Hidden from the moment the ceremony's clock starts until it reaches 9.9 s, and set only on a change.
TEST_F(CastleGardenTest, TheForegroundHidesWhileTheCeremonyPlays)
{
    const int32 AllShapes = VisibleShapes();
    const FCeremonyStep Steps[] = {
        {-1.f, true}, {0.f, false}, {5.f, false}, {9.89f, false}, {9.9f, true}, {30.f, true},
    };
    for (const FCeremonyStep& Step : Steps)
    {
        SCOPED_TRACE(Step.CeremonyTime);
        Pawn->CeremonyTime = Step.CeremonyTime;
        Game.Tick(1, Frame);
        EXPECT_EQ(Garden->bForegroundVisible, Step.bForegroundVisible);
        EXPECT_EQ(VisibleForeground(), Step.bForegroundVisible ? 166 : 0);
        // The sky, the skyline and the greenery stay.
        EXPECT_EQ(VisibleShapes(), AllShapes - (Step.bForegroundVisible ? 0 : 166));
    }
}

// Only a change is applied: a shape hidden by someone else stays hidden while the ceremony is not
// running, and a destroyed one is skipped.
TEST_F(CastleGardenTest, TheForegroundIsTouchedOnlyWhenTheCeremonyStartsOrEnds)
{
    USceneComponent* Rail = Garden->Foreground[0].Get();
    ASSERT_NE(Rail, nullptr);
    Rail->SetVisibility(false);
    Garden->Foreground[1]->DestroyComponent();
    Game.Tick(3, Frame);
    EXPECT_FALSE(Rail->IsVisible());
    Pawn->CeremonyTime = 0.f;
    Game.Tick(1, Frame);
    Pawn->CeremonyTime = 10.f;
    Game.Tick(1, Frame);
    EXPECT_TRUE(Rail->IsVisible());
    EXPECT_EQ(VisibleForeground(), 165);
}

struct FSwayCase
{
    int32 Item;
    // BaseX + Amplitude sin(Rate t + Phase).
    double BaseX;
    double Amplitude;
    double Rate;
    double Phase;
};

// The haze layers and the mist drift about their resting x on the frame time, whatever the pawn does.
TEST_F(CastleGardenTest, HazeAndMistSwayAboutTheirRestingX)
{
    ASSERT_EQ(Garden->SwayItems.Num(), 10);
    const FSwayCase Cases[] = {
        {0, -4500.0, 500.0, 0.025, 0.0},  // haze 0
        {3, -600.0, 1220.0, 0.061, 5.1},  // haze 3
        {6, 3300.0, 1940.0, 0.097, 10.2}, // haze 6
        {7, -1500.0, 400.0, 0.04, 0.0},   // mist 0
        {9, -1500.0, 800.0, 0.08, 4.2},   // mist 2
    };
    constexpr double Seconds = 2.5;
    Game.Tick(150, Frame);
    EXPECT_NEAR(Garden->GardenTime, Seconds, 1e-4);
    for (const FSwayCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Item);
        const USceneComponent* Layer = Garden->SwayItems[Case.Item].Component.Get();
        ASSERT_NE(Layer, nullptr);
        EXPECT_NEAR(Layer->GetComponentLocation().X,
                    Case.BaseX + Case.Amplitude * std::sin(Case.Rate * Seconds + Case.Phase), 0.05);
    }
    // Depth and height stay: haze 3 at (-7850, 2090), mist 2 at (-1700, 650).
    EXPECT_DOUBLE_EQ(Garden->SwayItems[3].Component->GetComponentLocation().Y, -7850.0);
    EXPECT_DOUBLE_EQ(Garden->SwayItems[3].Component->GetComponentLocation().Z, 2090.0);
    EXPECT_DOUBLE_EQ(Garden->SwayItems[9].Component->GetComponentLocation().Y, -1700.0);
    EXPECT_DOUBLE_EQ(Garden->SwayItems[9].Component->GetComponentLocation().Z, 650.0);
}
} // namespace
