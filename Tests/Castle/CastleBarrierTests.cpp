// Barriers: opened by pressing all of their plates, or rammed open by the pawn, and gone for good.
#include "CastleTestLevel.h"
#include "Components/StaticMeshComponent.h"

namespace
{
constexpr float Radius = 30.f;
constexpr int32 PlateBarrier = 1;
constexpr int32 Gate = 2;

// Ground from x -1000 to 1000 with its top at 0; barrier 1 in two boxes stacked at x 100 to 200 up to 2000,
// with two plates; the gate, barrier 2, at x 500 to 600 up to 1000, with none.
class CastleBarriers : public CastleTestLevel
{
protected:
    void SetUp() override
    {
        CastleTestLevel::SetUp();
        Level->AddFloor(-1000, 1000, -100, 0, StoneColor);
        Level->AddFloor(100, 200, 0, 1000, BarrierColor, false, PlateBarrier);
        Level->AddFloor(100, 200, 1000, 2000, BarrierColor, false, PlateBarrier);
        Level->AddFloor(500, 600, 0, 1000, BarrierColor, false, Gate);
        Level->PlatesInBarrier.Add(PlateBarrier, 2);
    }

    // Where a circle starting at (X, Z) ends, and what it touched.
    TArray<FCastleContact> Collide(double X, double Z, FVector2D& End) const
    {
        TArray<FCastleContact> Contacts;
        End = FVector2D(X, Z);
        Level->CollideCircle(End, Radius, Contacts);
        return Contacts;
    }

    // A circle 40 into the lower box of barrier 1 from its left face leaves to the left, to x 70.
    void ExpectPlateBarrierStands() const
    {
        FVector2D End;
        const TArray<FCastleContact> Contacts = Collide(110, 40, End);
        ASSERT_EQ(Contacts.Num(), 1);
        EXPECT_EQ(Contacts[0].BarrierId, PlateBarrier);
        EXPECT_EQ(Contacts[0].NormalX, -1.0);
        EXPECT_NEAR(End.X, 70.0, 1e-6);
        EXPECT_NEAR(Level->SurfaceHeightAt(150.f), 2000.f, 1e-3);
    }

    // A circle 10 into the gate's left face stops at x 470.
    void ExpectGateStands() const
    {
        FVector2D End;
        const TArray<FCastleContact> Contacts = Collide(480, 40, End);
        ASSERT_EQ(Contacts.Num(), 1);
        EXPECT_EQ(Contacts[0].BarrierId, Gate);
        EXPECT_NEAR(End.X, 470.0, 1e-6);
    }

    TArray<UStaticMeshComponent*> ShapesOf(int32 BarrierId) const
    {
        TArray<UStaticMeshComponent*> Shapes;
        for (const FCastleSolid& Solid : Level->Solids)
        {
            if (Solid.BarrierId == BarrierId)
            {
                Shapes.Add(Solid.Shape.Get());
            }
        }
        return Shapes;
    }

    static inline const FLinearColor BarrierColor{0.28f, 0.24f, 0.2f, 1.f};
};

TEST_F(CastleBarriers, OpenOnlyOnceEveryPlateIsPressedAndStayOpen)
{
    Level->PressPlate(PlateBarrier);
    EXPECT_EQ(Level->PressedInBarrier.FindRef(PlateBarrier), 1);
    EXPECT_FALSE(Level->OpenBarriers.Contains(PlateBarrier));
    ExpectPlateBarrierStands();
    for (UStaticMeshComponent* Shape : ShapesOf(PlateBarrier))
    {
        EXPECT_TRUE(Shape->IsVisible());
    }

    Level->PressPlate(PlateBarrier);
    EXPECT_TRUE(Level->OpenBarriers.Contains(PlateBarrier));
    FVector2D End;
    EXPECT_TRUE(Collide(110, 40, End).IsEmpty());
    EXPECT_EQ(End, FVector2D(110, 40));
    // Both of its boxes are gone, so the ground is what lies under x 150.
    EXPECT_NEAR(Level->SurfaceHeightAt(150.f), 0.f, 1e-3);
    ASSERT_EQ(ShapesOf(PlateBarrier).Num(), 2);
    for (UStaticMeshComponent* Shape : ShapesOf(PlateBarrier))
    {
        EXPECT_FALSE(Shape->IsVisible());
    }
    // The other barrier is untouched.
    ExpectGateStands();
    EXPECT_TRUE(ShapesOf(Gate)[0]->IsVisible());

    // A later press only counts.
    Level->PressPlate(PlateBarrier);
    EXPECT_EQ(Level->PressedInBarrier.FindRef(PlateBarrier), 3);
    EXPECT_TRUE(Collide(110, 40, End).IsEmpty());
}

TEST_F(CastleBarriers, ABarrierWithoutPlatesOpensAtTheFirstPress)
{
    ExpectGateStands();
    Level->PressPlate(Gate);
    EXPECT_TRUE(Level->OpenBarriers.Contains(Gate));
    FVector2D End;
    EXPECT_TRUE(Collide(480, 40, End).IsEmpty());
    ExpectPlateBarrierStands();
}

// The pawn opens the gate when it rams it; the level lets it roll through from then on.
TEST_F(CastleBarriers, TheRammedGateOpensOnceAndForGood)
{
    ExpectGateStands();
    Level->OpenBarrier(Gate);
    FVector2D End;
    EXPECT_TRUE(Collide(480, 40, End).IsEmpty());
    EXPECT_FALSE(ShapesOf(Gate)[0]->IsVisible());
    EXPECT_FALSE(Level->Solids[3].bActive);

    // Opening again, by ram or by plate, does nothing more: the shape shown again by hand stays shown.
    ShapesOf(Gate)[0]->SetVisibility(true, true);
    Level->OpenBarrier(Gate);
    Level->PressPlate(Gate);
    EXPECT_TRUE(ShapesOf(Gate)[0]->IsVisible());
    EXPECT_EQ(Level->OpenBarriers.Num(), 1);
    EXPECT_EQ(Level->PressedInBarrier.FindRef(Gate), 1);
    EXPECT_TRUE(Collide(480, 40, End).IsEmpty());
}

TEST_F(CastleBarriers, ABarrierWhoseShapeIsGoneStillCollidesAndStillOpens)
{
    ShapesOf(Gate)[0]->DestroyComponent();
    Game.Tick();
    ASSERT_EQ(ShapesOf(Gate)[0], nullptr);
    ExpectGateStands();

    Level->OpenBarrier(Gate);
    FVector2D End;
    EXPECT_TRUE(Collide(480, 40, End).IsEmpty());
    EXPECT_TRUE(Level->OpenBarriers.Contains(Gate));
}
} // namespace
