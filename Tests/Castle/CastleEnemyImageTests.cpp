// The castle's enemies, a plate and a door as the renderer draws them, each close up. With ULVO_SHOT_DIR
// set to a folder, the pictures checked here are also written there.
#include "Castle/CastleEnemy.h"
#include "Castle/CastlePawn.h"
#include "Castle/CastlePlate.h"
#include "Castle/CastleRoomDoor.h"
#include "CastleTestLevel.h"
#include "WorldImageTest.h"

#include <vector>

namespace
{
const FVector2D BatHome(-900.0, 300.0);
const FVector2D ArmorHome(-450.0, 120.0);
const FVector2D GargoyleHome(0.0, 350.0);
constexpr double PlateX = 450.0;
constexpr double DoorX = 1000.0;
// The hero waits right of everything, in the gargoyle's range.
const FVector2D HeroWait(1500.0, 45.0);

// Ground from x -2000 to 2000 with its top at 0, lit by the castle's sun and a torch; a bat, an armour,
// a gargoyle on its perch, a plate of barrier 0 and a violet door to the theatre stand on it. The hero
// is held still, so that only the scenery moves.
class CastleEnemyImage : public TWorldImageTest<640, 360>
{
protected:
    CastleEnemyImage()
    {
        Level = Game.Spawn<ACastleLevel>();
        if (!Level)
        {
            return;
        }
        Level->LoadShapeAssets();
        Level->AddSun(FRotator(-35, -70, 0), 3.2f, FLinearColor(0.55f, 0.65f, 1, 1), true, 1);
        Level->AddLight(FVector(0, 400, 600), FLinearColor(1, 0.55f, 0.2f, 1), 1800, 1600, true);
        Level->AddFloor(-2000, 2000, -300, 0, StoneColor);
        Level->AddFloor(-50, 50, 0, 300, StoneColor);
        Level->AddFloor(1600, 1700, 0, 1600, FLinearColor(0.28f, 0.24f, 0.2f, 1), false, 0);
        Level->PlatesInBarrier.Add(0, 1);

        Pawn = Game.Spawn<ACastlePawn>();
        Bat = AddEnemy(ECastleEnemyType::Bat, BatHome);
        Armor = AddEnemy(ECastleEnemyType::Armor, ArmorHome);
        Gargoyle = AddEnemy(ECastleEnemyType::Gargoyle, GargoyleHome);
        Plate = Spawn<ACastlePlate>(PlateX, 0.0);
        Door = Spawn<ACastleRoomDoor>(DoorX, 0.0);
        if (!Pawn || !Bat || !Armor || !Gargoyle || !Plate || !Door)
        {
            return;
        }
        Plate->InitPlate(Level, 0, 0.f);
        Door->InitDoor(0.f, FVector2D(40300.0, 3060.0), FLinearColor(0.7f, 0.5f, 1.f, 1.f));
        Pawn->SetActorTickEnabled(false);
        Pawn->bStarted = true;
        Pawn->bHasCross = true;
        PlaceHero(HeroWait);
        Gargoyle->SpitTimer = 0.f;
        // A quarter second in: the spit is 240 on its way and the bat's wings are beating.
        Game.Tick(16, 1.f / 64.f);
    }

    void SetUp() override
    {
        FRenderTest::SetUp();
        ASSERT_TRUE(Level && Pawn && Bat && Armor && Gargoyle && Plate && Door);
    }

    template <class T>
    T* Spawn(double X, double Z)
    {
        return Game.World()->template SpawnActor<T>(T::StaticClass(), FVector(X, 0.0, Z),
                                                    FRotator::ZeroRotator);
    }

    ACastleEnemy* AddEnemy(ECastleEnemyType Type, FVector2D Home)
    {
        ACastleEnemy* Enemy = Spawn<ACastleEnemy>(Home.X, Home.Y);
        if (Enemy)
        {
            Enemy->InitEnemy(Type, Home);
        }
        return Enemy;
    }

    void PlaceHero(FVector2D At)
    {
        Pawn->CastlePos = At;
        Pawn->SetActorLocation(FVector(At.X, 0.0, At.Y));
    }

    // The picture of the camera Distance in front of (X, Z).
    std::vector<uint8_t> Draw(const char* Name, double X, double Z, float Distance)
    {
        const FView View = SideViewAt(X, Z, Distance);
        return DrawWorld(Game, Name, &View);
    }

    FPixel Seen(const std::vector<uint8_t>& Pixels, double X, double Y, double Z) const
    {
        return PixelAt(Pixels, FVector(X, Y, Z));
    }

    static bool IsReddish(const FPixel& P) { return P.R > P.G + 40 && P.R > P.B + 30; }
    static bool IsGreenish(const FPixel& P) { return P.G > P.R + 40 && P.G > P.B + 20; }
    static bool IsViolet(const FPixel& P) { return P.B > P.G + 20 && P.R > P.G + 5; }
    static bool IsBrass(const FPixel& P) { return P.R > P.B + 20 && P.G > P.B; }

    FGameTestWorld Game;
    ACastleLevel* Level = nullptr;
    ACastlePawn* Pawn = nullptr;
    ACastleEnemy* Bat = nullptr;
    ACastleEnemy* Armor = nullptr;
    ACastleEnemy* Gargoyle = nullptr;
    ACastlePlate* Plate = nullptr;
    ACastleRoomDoor* Door = nullptr;
};

#define EXPECT_PIXEL(Test, Pixel)                                                                            \
    EXPECT_TRUE(Test(Pixel)) << (Pixel).R << " " << (Pixel).G << " " << (Pixel).B

TEST_F(CastleEnemyImage, ABatWithARedEyeAndSpreadWings)
{
    const FVector At = Bat->GetActorLocation();
    const std::vector<uint8_t> Pixels = Draw("CastleBat", At.X, At.Z, 500);
    EXPECT_TRUE(IsDrawn(Pixels, Seen(Pixels, At.X, 27.5, At.Z - 12)));
    EXPECT_PIXEL(IsReddish, Seen(Pixels, At.X, 29, At.Z + 8));
    for (const double Side : {-80.0, 80.0})
    {
        SCOPED_TRACE(Side);
        EXPECT_TRUE(IsDrawn(Pixels, Seen(Pixels, At.X + Side, 2.5, At.Z + 10)));
        // Above the wing and beside the body the sky shows.
        EXPECT_FALSE(IsDrawn(Pixels, Seen(Pixels, At.X + Side, 0, At.Z + 60)));
    }
}

TEST_F(CastleEnemyImage, AnArmourWithARedVisorAndASpear)
{
    const std::vector<uint8_t> Pixels = Draw("CastleArmor", ArmorHome.X, ArmorHome.Y, 500);
    EXPECT_TRUE(IsDrawn(Pixels, Seen(Pixels, ArmorHome.X, 35, ArmorHome.Y - 10)));
    EXPECT_PIXEL(IsReddish, Seen(Pixels, ArmorHome.X, 34.5, ArmorHome.Y + 108));
    EXPECT_TRUE(IsDrawn(Pixels, Seen(Pixels, ArmorHome.X + 70, 7.5, ArmorHome.Y + 80)));
    // Between the spear and the body the sky shows.
    EXPECT_FALSE(IsDrawn(Pixels, Seen(Pixels, ArmorHome.X + 57, 0, ArmorHome.Y + 80)));
}

TEST_F(CastleEnemyImage, AGargoyleWithGreenEyesAndItsSpitOnItsWay)
{
    ASSERT_EQ(Gargoyle->Spits.Num(), 1);
    const FCastleEnemySpit& Spit = Gargoyle->Spits[0];
    const std::vector<uint8_t> Pixels = Draw("CastleGargoyleSpit", 150, GargoyleHome.Y, 700);
    EXPECT_TRUE(IsDrawn(Pixels, Seen(Pixels, 0, 40, GargoyleHome.Y - 20)));
    EXPECT_PIXEL(IsGreenish, Seen(Pixels, -18, 50, GargoyleHome.Y + 10));
    EXPECT_PIXEL(IsGreenish, Seen(Pixels, 18, 50, GargoyleHome.Y + 10));
    EXPECT_PIXEL(IsGreenish, Seen(Pixels, Spit.X, 15, Spit.Z));
    // The horns stand apart over the head.
    EXPECT_TRUE(IsDrawn(Pixels, Seen(Pixels, -30, 0, GargoyleHome.Y + 50)));
    EXPECT_FALSE(IsDrawn(Pixels, Seen(Pixels, 0, 0, GargoyleHome.Y + 95)));
}

TEST_F(CastleEnemyImage, APlateRedUntilTheHeroStepsOnItThenGreen)
{
    const std::vector<uint8_t> Before = Draw("CastlePlate", PlateX, 100, 500);
    EXPECT_PIXEL(IsReddish, Seen(Before, PlateX, 150, 8));
    // Beside it lies the grey floor.
    EXPECT_FALSE(IsReddish(Seen(Before, PlateX + 130, 150, 8)));

    PlaceHero(FVector2D(PlateX + 60, 45.0));
    Game.Tick(1, 1.f / 64.f);
    ASSERT_TRUE(Plate->bPressed);
    const std::vector<uint8_t> After = Draw("CastlePlatePressed", PlateX, 100, 500);
    EXPECT_PIXEL(IsGreenish, Seen(After, PlateX - 60, 150, 2));
}

TEST_F(CastleEnemyImage, ADoorInABrassFrameWithItsVioletPanel)
{
    const std::vector<uint8_t> Pixels = Draw("CastleDoor", DoorX, 300, 800);
    EXPECT_PIXEL(IsViolet, Seen(Pixels, DoorX, 0, 260));
    EXPECT_PIXEL(IsBrass, Seen(Pixels, DoorX - 130, 10, 260));
    EXPECT_PIXEL(IsBrass, Seen(Pixels, DoorX + 130, 10, 400));
    EXPECT_PIXEL(IsBrass, Seen(Pixels, DoorX, 10, 550));
    // Beside the posts the sky shows.
    EXPECT_FALSE(IsDrawn(Pixels, Seen(Pixels, DoorX + 200, 0, 300)));
}
} // namespace
