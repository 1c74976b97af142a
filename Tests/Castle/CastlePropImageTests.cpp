// The castle's props as the renderer draws them on a stretch of floor: the wheel pickup, a dropped
// wheel tumbling away and the cross in its ring of motes. With ULVO_SHOT_DIR set to a folder, the
// pictures checked here are also written there.
#include "Castle/CastleLevel.h"
#include "CastlePropStage.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "WorldImageTest.h"

#include <cmath>
#include <vector>

namespace
{
using ulvo::render::test::FPixel;

class CastlePropImage : public TWorldImageTest<640, 360>
{
protected:
    // Stone ground with its top at 0 under a cool sun and a warm torch. The hero starts far off and out
    // of the picture on a floor of its own, so that the props have someone to watch.
    CastlePropImage()
    {
        Level = Stage.Game.Spawn<ACastleLevel>();
        if (!Level)
        {
            return;
        }
        Level->LoadShapeAssets();
        Level->AddSun(FRotator(-35, -70, 0), 3.2f, FLinearColor(0.55f, 0.65f, 1, 1), true, 1);
        Level->AddLight(FVector(200, 400, 300), FLinearColor(1, 0.55f, 0.2f, 1), 1800, 900, true);
        Level->AddFloor(-2000, 2000, -300, 0, FLinearColor(0.16f, 0.15f, 0.19f, 1));
        Level->AddFloor(-6000, -4000, -300, 0, FLinearColor(0.16f, 0.15f, 0.19f, 1));
        Level->StartPos = FVector2D(-5000, 45);
        Stage.Pawn->SetActorHiddenInGame(true);
    }

    // Past the garden the hero carries the cross and the castle is no longer dark.
    void GiveTheHeroTheCross()
    {
        Stage.Pawn->bHasCross = true;
        Stage.Pawn->CrossTime = 20.f;
    }

    void SetUp() override
    {
        FRenderTest::SetUp();
        ASSERT_NE(Level, nullptr);
    }

    // The picture of a side view 700 away centred on (X, Z).
    std::vector<uint8_t> Draw(const char* Name, float X, float Z)
    {
        const FView View = SideViewAt(X, Z, 700.f);
        return DrawWorld(Stage.Game, Name, &View);
    }

    FCastlePropStage Stage;
    ACastleLevel* Level = nullptr;
};

// The hub's orange and the cross's gold.
bool IsWarm(const FPixel& Pixel)
{
    return Pixel.R > 100 && Pixel.R > Pixel.B + 40 && Pixel.G > Pixel.B + 20;
}

bool IsGrey(const FPixel& Pixel)
{
    return std::abs(Pixel.R - Pixel.B) < 40 && std::abs(Pixel.R - Pixel.G) < 40;
}

TEST_F(CastlePropImage, TheWheelPickupIsARimAndSpokesAroundAnOrangeHub)
{
    GiveTheHeroTheCross();
    ACastleWheelPickup* Pickup = Stage.AddProp<ACastleWheelPickup>(0, 110);
    ASSERT_NE(Pickup, nullptr);
    Stage.Run(2);
    const std::vector<uint8_t> Pixels = Draw("CastleWheelPickup", 0, 110);
    const FVector Hub = Pickup->GetActorLocation();
    // The hub ball faces the camera 48 in front of the wheel's plane; the rim's front face 22.5.
    const FPixel Middle = PixelAt(Pixels, Hub + FVector(0, 48, 0));
    EXPECT_TRUE(IsWarm(Middle)) << Middle.R << " " << Middle.G << " " << Middle.B;
    for (const double Angle : {0.0, 1.6, 3.3, 4.8})
    {
        SCOPED_TRACE(Angle);
        const FPixel Rim = PixelAt(Pixels, Hub + FVector(84 * std::cos(Angle), 22.5, 84 * std::sin(Angle)));
        EXPECT_TRUE(IsDrawn(Pixels, Rim) && IsGrey(Rim)) << Rim.R << " " << Rim.G << " " << Rim.B;
    }
    // Between the spokes, half way out, the sky behind shows through.
    const FPixel Gap = PixelAt(Pixels, Hub + FVector(60 * std::cos(0.5), 0, 60 * std::sin(0.5)));
    EXPECT_FALSE(IsDrawn(Pixels, Gap)) << Gap.R << " " << Gap.G << " " << Gap.B;
}

TEST_F(CastlePropImage, ADroppedWheelTumblesAwayAboveTheFloorAndThenThroughIt)
{
    GiveTheHeroTheCross();
    Stage.Run();
    // The hero drops its wheel here, as if it had ridden there, and is put back where it stood.
    const FVector2D Stood = Stage.Pawn->CastlePos;
    Stage.PlacePawn(-200, 84, true);
    Stage.Pawn->CastleVel = FVector2D(500, 0);
    Stage.Pawn->DropWheel();
    Stage.PlacePawn(Stood.X, Stood.Y);
    ACastleWheelDebris* Debris = Stage.First<ACastleWheelDebris>();
    ASSERT_NE(Debris, nullptr);
    // A fifth of a second on it is still rising, tilted by 1.8 rad.
    Stage.Run(13);
    const FVector Hub = Debris->GetActorLocation();
    EXPECT_GT(Hub.Z, 84.0);
    const std::vector<uint8_t> Pixels = Draw("CastleWheelDebris", 0, 150);
    const FPixel Middle = PixelAt(Pixels, Hub + FVector(0, 48, 0));
    EXPECT_TRUE(IsWarm(Middle)) << Middle.R << " " << Middle.G << " " << Middle.B;

    // Later it has fallen into the floor, where nothing of it shows.
    Stage.Run(80);
    const FVector Sunk = Debris->GetActorLocation();
    ASSERT_LT(Sunk.Z, -150.0);
    const std::vector<uint8_t> Gone = Draw("CastleWheelDebrisSunk", Sunk.X, 0);
    const FPixel Floor = PixelAt(Gone, FVector(Sunk.X, 250, -150));
    EXPECT_FALSE(IsWarm(Floor)) << Floor.R << " " << Floor.G << " " << Floor.B;
}

TEST_F(CastlePropImage, TheCrossGlowsGoldInARingOfWarmMotes)
{
    ACastleCrossPickup* Pickup = Stage.AddProp<ACastleCrossPickup>(0, 95);
    ASSERT_NE(Pickup, nullptr);
    Stage.Run(30);
    const std::vector<uint8_t> Pixels = Draw("CastleCrossPickup", 0, 120);
    const FVector Cross = Pickup->GetActorLocation();
    // The cross is 144 tall about its centre, its arm 86 across 36 above it.
    for (const FVector& Offset :
         {FVector(0, 8, -60), FVector(0, 8, 0), FVector(-35, 8, 36), FVector(35, 8, 36)})
    {
        const FPixel Gold = PixelAt(Pixels, Cross + Offset);
        EXPECT_TRUE(IsWarm(Gold)) << *Offset.ToString() << ": " << Gold.R << " " << Gold.G << " " << Gold.B;
    }
    // Every mote is a warm spot brighter than the stone around the ring.
    const FPixel Stone = PixelAt(Pixels, Cross + FVector(250, 250, -150));
    for (int32 Index = 0; Index < 44; Index += 7)
    {
        SCOPED_TRACE(Index);
        FTransform Mote;
        ASSERT_TRUE(Pickup->Motes->GetInstanceTransform(Index, Mote, true));
        const FPixel Spot = PixelAt(Pixels, Mote.GetLocation());
        EXPECT_GT(Spot.Brightness(), Stone.Brightness() + 60) << Spot.R << " " << Spot.G << " " << Spot.B;
        EXPECT_GE(Spot.R, Spot.B);
    }

    // Halfway through the ceremony the motes have closed in and the light has swelled.
    Stage.PlacePawn(-150, 45);
    Stage.Run();
    ASSERT_TRUE(Pickup->bCollected);
    Stage.Pawn->CeremonyTime = 2.2f;
    Stage.Run();
    ASSERT_FALSE(Stage.Pawn->bHasCross);
    const std::vector<uint8_t> Ceremony = Draw("CastleCrossPickupCeremony", 0, 120);
    // The floor's top beside the cross, lit by its light.
    const FVector Floor(150, 100, 0);
    EXPECT_GT(PixelAt(Ceremony, Floor).Brightness(), PixelAt(Pixels, Floor).Brightness() + 30);
}
} // namespace
