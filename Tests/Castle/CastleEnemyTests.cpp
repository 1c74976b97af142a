// Castle enemies: bats, armour and gargoyles hurt the hero, the fast wheel smashes bats and armour, and
// what is smashed is gone for every reference the level holds.
#include "CaseNames.h"
#include "Castle/CastleEnemy.h"
#include "CastleHeroStage.h"
#include "CastlePawnStage.h"
#include "CastleTestActors.h"
#include "Components/StaticMeshComponent.h"
#include "EngineUtils.h"

#include <ostream>

namespace
{
const TCHAR* const FirstHitText = TEXT("Dim is the Pleroma, clearing its throat.");

class CastleEnemies : public CastleHeroStage
{
protected:
    ACastleEnemy* AddEnemy(ECastleEnemyType Type, FVector2D Home)
    {
        ACastleEnemy* Enemy = SpawnAt<ACastleEnemy>(Home.X, Home.Y);
        EXPECT_NE(Enemy, nullptr);
        if (Enemy)
        {
            Enemy->InitEnemy(Type, Home);
        }
        return Enemy;
    }

    TArray<ACastleEnemy*> LiveEnemies() const
    {
        TArray<ACastleEnemy*> Found;
        for (TActorIterator<ACastleEnemy> It(Game.World()); It; ++It)
        {
            Found.Add(*It);
        }
        return Found;
    }

    static TArray<UStaticMeshComponent*> ShapesOf(const ACastleEnemy* Enemy)
    {
        TArray<UStaticMeshComponent*> Shapes;
        Enemy->GetComponents(Shapes);
        return Shapes;
    }

    void ExpectHurtOnce() const
    {
        EXPECT_EQ(Pawn->Hits, 1);
        EXPECT_EQ(Pawn->InvulnTimer, 1.f);
        EXPECT_EQ(Pawn->HurtPulse, 1.f);
        EXPECT_EQ(Pawn->StoryText, FirstHitText);
    }
};

// A bat's home at x 0 starts its loop at phase 0: a frame of 1/64 s in, it is at
// (240 sin(1.3 / 64), 300 + 110 cos(2.1 / 64)) = (4.87, 409.94).
const FVector2D BatHome(0.0, 300.0);
const FVector2D ArmorHome(0.0, 120.0);
const FVector2D GargoyleHome(0.0, 300.0);

// One meeting of the hero with an enemy and how it ends after the given frames.
struct FEnemyMeetingCase
{
    const char* Name;
    ECastleEnemyType Type;
    FVector2D Home;
    FVector2D HeroPos;
    bool bRiding;
    FVector2D HeroVel;
    int32 Frames;
    bool bHurt;
    bool bSmashed;
    // The hero's velocity afterwards: knocked 650 away from the source and 600 up, keeping 0.3 of its
    // horizontal speed, when hurt; three quarters of it after smashing an armour.
    FVector2D VelAfter;
};

void PrintTo(const FEnemyMeetingCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FEnemyMeetingCase EnemyMeetingCases[] = {
    // Bats reach 70 beyond the hero's radius; the bat lies right of the hero, so it knocks it left.
    {"bat touching a fast walking hero",
     ECastleEnemyType::Bat,
     BatHome,
     {0, 400},
     false,
     {1200, 0},
     1,
     true,
     false,
     {-290, 600}},
    {"bat meeting a rider at exactly 900",
     ECastleEnemyType::Bat,
     BatHome,
     {0, 400},
     true,
     {900, 0},
     1,
     true,
     false,
     {-380, 600}},
    {"bat smashed by a rider at 901",
     ECastleEnemyType::Bat,
     BatHome,
     {0, 400},
     true,
     {901, 0},
     1,
     false,
     true,
     {901, 0}},
    {"bat smashed by a rider falling at 1000",
     ECastleEnemyType::Bat,
     BatHome,
     {0, 400},
     true,
     {0, -1000},
     1,
     false,
     true,
     {0, -1000}},
    // Armour reaches a box 70 wider and 120 taller than the hero's radius; it stands left of the hero.
    {"armour touching a walking hero",
     ECastleEnemyType::Armor,
     ArmorHome,
     {100, 45},
     false,
     {0, 0},
     1,
     true,
     false,
     {650, 600}},
    {"armour meeting a rider at exactly 1500",
     ECastleEnemyType::Armor,
     ArmorHome,
     {100, 84},
     true,
     {1500, 0},
     1,
     true,
     false,
     {1100, 600}},
    {"armour smashed by a rider at 1501",
     ECastleEnemyType::Armor,
     ArmorHome,
     {100, 84},
     true,
     {1501, 0},
     1,
     false,
     true,
     {1125.75, 0}},
    {"armour 130 beside a walking hero",
     ECastleEnemyType::Armor,
     ArmorHome,
     {130, 45},
     false,
     {0, 0},
     1,
     false,
     false,
     {0, 0}},
    {"armour 130 beside a slow rider",
     ECastleEnemyType::Armor,
     ArmorHome,
     {130, 84},
     true,
     {200, 0},
     1,
     true,
     false,
     {710, 600}},
    // A gargoyle's body touches nobody. Its first spit leaves after 1 s straight down at 950 and is
    // within 45 + 28 of the hero at z 45 on its 13th step, at z 107.03 (frame 76), straight above.
    {"gargoyle under a rider at 3000",
     ECastleEnemyType::Gargoyle,
     GargoyleHome,
     {0, 300},
     true,
     {3000, 0},
     1,
     false,
     false,
     {3000, 0}},
    {"gargoyle spit reaching a hero below it",
     ECastleEnemyType::Gargoyle,
     GargoyleHome,
     {0, 45},
     false,
     {0, 0},
     76,
     true,
     false,
     {650, 600}},
};

class CastleEnemyMeeting : public CastleEnemies, public ::testing::WithParamInterface<FEnemyMeetingCase>
{
};

TEST_P(CastleEnemyMeeting, HurtsTheHeroOrIsSmashedByTheWheel)
{
    const FEnemyMeetingCase& Case = GetParam();
    ACastleEnemy* Enemy = AddEnemy(Case.Type, Case.Home);
    ASSERT_NE(Enemy, nullptr);
    Place(Case.HeroPos.X, Case.HeroPos.Y, Case.bRiding, Case.HeroVel);
    Run(Case.Frames);

    if (Case.bHurt)
    {
        ExpectHurtOnce();
    }
    else
    {
        EXPECT_EQ(Pawn->Hits, 0);
        EXPECT_EQ(Pawn->InvulnTimer, 0.f);
    }
    EXPECT_TRUE(Pawn->CastleVel.Equals(Case.VelAfter, 1e-4)) << *Pawn->CastleVel.ToString();
    EXPECT_EQ(LiveEnemies().Num(), Case.bSmashed ? 0 : 1);
    EXPECT_EQ(IsValid(Enemy), !Case.bSmashed);
}

INSTANTIATE_TEST_SUITE_P(Cases, CastleEnemyMeeting, ::testing::ValuesIn(EnemyMeetingCases), FCaseName());

// While the hero stays in contact the enemy hits every frame; the hero's invulnerability lets only the
// first count.
TEST_F(CastleEnemies, HitsRepeatWhileInContactAndTheHeroDecidesWhichCount)
{
    AddEnemy(ECastleEnemyType::Armor, ArmorHome);
    Place(100.0, 45.0);
    Run();
    ExpectHurtOnce();
    Place(100.0, 45.0);
    Run(3);
    EXPECT_EQ(Pawn->Hits, 1);
    EXPECT_EQ(Pawn->CastleVel, FVector2D(0.0, 0.0));

    Pawn->InvulnTimer = 0.f;
    Run();
    EXPECT_EQ(Pawn->Hits, 2);
    EXPECT_EQ(Pawn->CastleVel, FVector2D(650.0, 600.0));
}

struct FEnemyBodyCase
{
    const char* Name;
    ECastleEnemyType Type;
    int32 Shapes;
    // One shape: its index, place, scale and colour.
    int32 Index;
    FVector Location;
    FVector Scale;
    FLinearColor Color;
};

void PrintTo(const FEnemyBodyCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FEnemyBodyCase EnemyBodyCases[] = {
    {"bat eye", ECastleEnemyType::Bat, 4, 1, {0, 25, 8}, FVector(0.08), {1, 0.1f, 0.1f, 1}},
    {"armour spear", ECastleEnemyType::Armor, 4, 3, {70, 0, 20}, {0.15, 0.15, 1.6}, {0.55f, 0.5f, 0.3f, 1}},
    {"gargoyle horn", ECastleEnemyType::Gargoyle, 5, 2, {30, 0, 60}, {0.2, 0.2, 0.4}, {0.2f, 0.2f, 0.24f, 1}},
};

class CastleEnemyBody : public CastleEnemies, public ::testing::WithParamInterface<FEnemyBodyCase>
{
};

TEST_P(CastleEnemyBody, IsBuiltFromShapesAtItsHome)
{
    const FEnemyBodyCase& Case = GetParam();
    ACastleEnemy* Enemy = AddEnemy(Case.Type, FVector2D(-2000.0, 1500.0));
    ASSERT_NE(Enemy, nullptr);
    EXPECT_TRUE(Enemy->bInitialized);
    EXPECT_EQ(Enemy->GetActorLocation(), FVector(-2000, 0, 1500));
    const TArray<UStaticMeshComponent*> Shapes = ShapesOf(Enemy);
    ASSERT_EQ(Shapes.Num(), Case.Shapes);
    const UStaticMeshComponent* Shape = Shapes[Case.Index];
    EXPECT_EQ(Shape->GetAttachParent(), Enemy->GetRootComponent());
    EXPECT_TRUE(Shape->GetRelativeLocation().Equals(Case.Location, 1e-6));
    EXPECT_TRUE(Shape->GetRelativeScale3D().Equals(Case.Scale, 1e-6));
    EXPECT_EQ(ShapeColor(Shape), Case.Color);
}

INSTANTIATE_TEST_SUITE_P(Cases, CastleEnemyBody, ::testing::ValuesIn(EnemyBodyCases), FCaseName());

// The bat of the hall at x 4400 loops at phase 2 pi frac(4400 x 0.0137) = 1.7593. One second in it is at
// (4400 + 240 sin(1.3 + 1.7593), 1700 + 110 cos(2.1 + 1.7593)) = (4419.73, 1617.13), its wings turned by
// -/+ 0.5 sin 14 = 0.4953 about their own centres.
TEST_F(CastleEnemies, ABatLoopsAboutItsHomeBeatingItsWings)
{
    ACastleEnemy* Bat = AddEnemy(ECastleEnemyType::Bat, FVector2D(4400.0, 1700.0));
    ASSERT_NE(Bat, nullptr);
    EXPECT_NEAR(Bat->Phase, 1.7593, 1e-4);
    Run(64);
    EXPECT_EQ(Bat->Time, 1.f);
    EXPECT_NEAR(Bat->GetActorLocation().X, 4419.73, 0.01);
    EXPECT_NEAR(Bat->GetActorLocation().Z, 1617.13, 0.01);
    EXPECT_EQ(Bat->GetActorLocation().Y, 0.0);
    const TArray<UStaticMeshComponent*> Shapes = ShapesOf(Bat);
    ASSERT_EQ(Shapes.Num(), 4);
    const FQuat Left = Shapes[2]->GetRelativeTransform().GetRotation();
    const FQuat Right = Shapes[3]->GetRelativeTransform().GetRotation();
    EXPECT_TRUE(Left.Equals(FQuat(FVector(0, 1, 0), -0.49530), 1e-4)) << *Left.ToString();
    EXPECT_TRUE(Right.Equals(FQuat(FVector(0, 1, 0), 0.49530), 1e-4)) << *Right.ToString();
    EXPECT_TRUE(Shapes[2]->GetRelativeLocation().Equals(FVector(-55, 0, 10), 1e-9));
    EXPECT_TRUE(Shapes[3]->GetRelativeLocation().Equals(FVector(55, 0, 10), 1e-9));
    EXPECT_EQ(Pawn->Hits, 0);
}

TEST_F(CastleEnemies, DoNothingBeforeTheyAreGivenTheirKindAndWithoutAHeroOnlyKeepTime)
{
    ACastleEnemy* Idle = SpawnAt<ACastleEnemy>(100.0, 400.0);
    ASSERT_NE(Idle, nullptr);
    Place(100.0, 400.0);
    Run(3);
    EXPECT_FALSE(Idle->bInitialized);
    EXPECT_EQ(Idle->Time, 0.f);
    EXPECT_TRUE(ShapesOf(Idle).IsEmpty());
    EXPECT_EQ(Pawn->Hits, 0);

    ACastleEnemy* Bat = AddEnemy(ECastleEnemyType::Bat, FVector2D(-1000.0, 300.0));
    Pawn->Destroy();
    Run(8);
    EXPECT_EQ(Bat->Time, 0.125f);
    EXPECT_EQ(Bat->GetActorLocation(), FVector(-1000, 0, 300));
}

// A hero 2016 from the gargoyle is out of range: the run-out timer waits, and the gargoyle spits the
// moment the hero comes within 1600, aiming 0.25 s ahead of it. At (800, 45) moving right at 400 it
// aims at (900, 45): along (900, -255) / 935.43 at 950.
TEST_F(CastleEnemies, AGargoyleSpitsAtAHeroInRangeAimingAheadOfIt)
{
    ACastleEnemy* Gargoyle = AddEnemy(ECastleEnemyType::Gargoyle, GargoyleHome);
    ASSERT_NE(Gargoyle, nullptr);
    Place(2000.0, 45.0);
    Run(100);
    EXPECT_TRUE(Gargoyle->Spits.IsEmpty());
    EXPECT_EQ(Gargoyle->SpitTimer, 1.f - 100.f / 64.f);

    Place(800.0, 45.0, false, FVector2D(400.0, 0.0));
    Run();
    ASSERT_EQ(Gargoyle->Spits.Num(), 1);
    EXPECT_EQ(Gargoyle->SpitTimer, 2.4f);
    const FCastleEnemySpit& Spit = Gargoyle->Spits[0];
    EXPECT_NEAR(Spit.VX, 914.02, 0.01);
    EXPECT_NEAR(Spit.VZ, -258.97, 0.01);
    // It has flown its first frame already.
    EXPECT_NEAR(Spit.X, 914.02 / 64, 1e-3);
    EXPECT_NEAR(Spit.Z, 300 - 258.97 / 64, 1e-3);
    EXPECT_EQ(Spit.Life, 3.f - 1.f / 64.f);
    ASSERT_NE(Spit.Shape, nullptr);
    EXPECT_TRUE(Spit.Shape->GetComponentLocation().Equals(FVector(Spit.X, 0, Spit.Z), 1e-9));
    EXPECT_TRUE(Spit.Shape->GetRelativeScale3D().Equals(FVector(0.3), 1e-9));
    EXPECT_EQ(ShapeColor(Spit.Shape), FLinearColor(0.2f, 1, 0.5f, 1));
    EXPECT_EQ(Gargoyle->GetActorLocation(), FVector(0, 0, 300));
}

// The spit of the meeting table: one frame short of the hit it flies at z 300 - 12 x 950 / 64 = 121.875;
// the hit takes it away with its shape.
TEST_F(CastleEnemies, ASpitThatHitsIsGoneAtOnce)
{
    ACastleEnemy* Gargoyle = AddEnemy(ECastleEnemyType::Gargoyle, GargoyleHome);
    ASSERT_NE(Gargoyle, nullptr);
    Place(0.0, 45.0);
    Run(75);
    ASSERT_EQ(Gargoyle->Spits.Num(), 1);
    EXPECT_EQ(Gargoyle->Spits[0].Z, 121.875);
    EXPECT_EQ(Pawn->Hits, 0);
    const TWeakObjectPtr<UStaticMeshComponent> Shape(Gargoyle->Spits[0].Shape);

    Run();
    ExpectHurtOnce();
    EXPECT_TRUE(Gargoyle->Spits.IsEmpty());
    EXPECT_FALSE(Shape.IsValid());
    EXPECT_EQ(ShapesOf(Gargoyle).Num(), 5);
}

// A hero at (-100, 300) running right at 400 is aimed at where it will be in 0.25 s: the gargoyle's own
// home. The spit gets no speed, hangs there out of the hero's reach and is gone after its 3 s.
TEST_F(CastleEnemies, ASpitWithNowhereToGoHangsForItsLife)
{
    ACastleEnemy* Gargoyle = AddEnemy(ECastleEnemyType::Gargoyle, GargoyleHome);
    ASSERT_NE(Gargoyle, nullptr);
    Gargoyle->SpitInterval = 10.f;
    Place(-100.0, 300.0, false, FVector2D(400.0, 0.0));
    Run(64);
    ASSERT_EQ(Gargoyle->Spits.Num(), 1);
    EXPECT_EQ(Gargoyle->Spits[0].VX, 0.0);
    EXPECT_EQ(Gargoyle->Spits[0].VZ, 0.0);
    // It has flown 1/64 s of its 3 s in its first frame: 190 frames more leave it a last 1/64 s.
    Run(190);
    ASSERT_EQ(Gargoyle->Spits.Num(), 1);
    EXPECT_EQ(Gargoyle->Spits[0].X, 0.0);
    EXPECT_EQ(Gargoyle->Spits[0].Z, 300.0);
    EXPECT_EQ(Gargoyle->Spits[0].Life, 1.f / 64.f);
    Run();
    EXPECT_TRUE(Gargoyle->Spits.IsEmpty());
    EXPECT_EQ(ShapesOf(Gargoyle).Num(), 5);
    EXPECT_EQ(Pawn->Hits, 0);
}

// Other actors may keep references to enemies and their shapes. A smashed enemy leaves the world's
// iteration at once and, after the frame's clean-up, every such reference reads null, while those to
// the enemies still standing keep working.
TEST_F(CastleEnemies, ASmashedEnemyIsGoneForEveryReferenceHeldToIt)
{
    ACastleEnemy* Bat = AddEnemy(ECastleEnemyType::Bat, BatHome);
    ACastleEnemy* Armor = AddEnemy(ECastleEnemyType::Armor, FVector2D(1000.0, 120.0));
    ACastleEnemy* Gargoyle = AddEnemy(ECastleEnemyType::Gargoyle, FVector2D(-1000.0, 300.0));
    ASSERT_TRUE(Bat && Armor && Gargoyle);
    ACastleEnemyWatcher* Watcher = Game.Spawn<ACastleEnemyWatcher>();
    ASSERT_NE(Watcher, nullptr);
    Watcher->Target = Bat;
    Watcher->WeakTarget = Bat;
    Watcher->Enemies = {Bat, Armor, Gargoyle};
    for (UStaticMeshComponent* Shape : ShapesOf(Bat))
    {
        Watcher->Parts.Add(Shape);
    }
    // A rider at 2000 through the bat, while the gargoyle spits at it from afar.
    Gargoyle->SpitTimer = 0.f;
    Place(0.0, 400.0, true, FVector2D(2000.0, 0.0));
    Run();
    EXPECT_FALSE(IsValid(Bat));
    EXPECT_EQ(Watcher->Target, nullptr);
    EXPECT_FALSE(Watcher->WeakTarget.IsValid());
    ASSERT_EQ(Watcher->Enemies.Num(), 3);
    EXPECT_EQ(Watcher->Enemies[0], nullptr);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        EXPECT_EQ(Watcher->Parts[Index], nullptr) << Index;
    }
    EXPECT_EQ(LiveEnemies(), (TArray<ACastleEnemy*>{Armor, Gargoyle}));
    EXPECT_EQ(Pawn->Hits, 0);

    // The others still act: the gargoyle's spit flies on, the armour hurts.
    ASSERT_EQ(Gargoyle->Spits.Num(), 1);
    Watcher->Parts.Add(Gargoyle->Spits[0].Shape);
    Place(1100.0, 45.0);
    Run();
    ExpectHurtOnce();
    EXPECT_EQ(Watcher->Enemies[1], Armor);

    // A gargoyle cannot be smashed in play, but smashing it takes its spits too.
    Gargoyle->Smash();
    EXPECT_TRUE(Gargoyle->Spits.IsEmpty());
    Run();
    EXPECT_EQ(Watcher->Enemies[2], nullptr);
    EXPECT_EQ(Watcher->Parts[4], nullptr);
    EXPECT_EQ(LiveEnemies(), (TArray<ACastleEnemy*>{Armor}));
}
} // namespace

namespace
{
// The hero moving for real along a long floor, with two armours in its way.
class CastleEnemyPlay : public CastlePawnStage
{
protected:
    void SetUp() override
    {
        CastlePawnStage::SetUp();
        AddGround(-1000.0, 8000.0);
        Level->StartPos = FVector2D(0.0, FootRest);
        for (const double X : {600.0, 4000.0})
        {
            ACastleEnemy* Armor = Game.World()->SpawnActor<ACastleEnemy>(
                ACastleEnemy::StaticClass(), FVector(X, 0.0, 120.0), FRotator::ZeroRotator);
            ASSERT_NE(Armor, nullptr);
            Armor->InitEnemy(ECastleEnemyType::Armor, FVector2D(X, 120.0));
            Armors.Add(Armor);
        }
        AddPawn();
    }

    // Frames until the hero is hit or the enemy is gone, at most Limit.
    int32 RunUntil(const ACastleEnemy* Enemy, int32 Limit)
    {
        int32 Frames = 0;
        const int32 HitsBefore = Pawn->Hits;
        while (Frames < Limit && Pawn->Hits == HitsBefore && IsValid(Enemy))
        {
            Previous = Pawn->CastleVel;
            Run();
            ++Frames;
        }
        return Frames;
    }

    TArray<ACastleEnemy*> Armors;
    FVector2D Previous;
};

// Walking into the first armour hurts: the hero is thrown back up and to the left and cannot be hurt
// again for a second, however it keeps walking into it. Riding into the second one at well over 1500,
// the wheel smashes it and loses a quarter of its speed.
TEST_F(CastleEnemyPlay, WalkingIntoArmourHurtsAndRidingIntoItFastSmashesIt)
{
    Game.Press(EKeys::D);
    ASSERT_LT(RunUntil(Armors[0], 64), 64);
    EXPECT_EQ(Pawn->Hits, 1);
    EXPECT_LT(Pawn->CastleVel.X, 0.0);
    EXPECT_GT(Pawn->CastleVel.Y, 0.0);
    EXPECT_EQ(Pawn->StoryText, FirstHitText);
    Run(56);
    EXPECT_EQ(Pawn->Hits, 1);
    EXPECT_TRUE(IsValid(Armors[0]));

    Pawn->Hits = 0;
    PlaceOnGround(2000.0, WheelRest, true);
    Pawn->CastleVel = FVector2D(2000.0, 0.0);
    ASSERT_LT(RunUntil(Armors[1], 64), 64);
    EXPECT_FALSE(IsValid(Armors[1]));
    EXPECT_EQ(Pawn->Hits, 0);
    EXPECT_GT(Previous.X, 1500.0);
    // A quarter of the speed is lost before the wheel's own frame adds at most 2000 / 64.
    EXPECT_LT(Pawn->CastleVel.X, 0.75 * Previous.X + 2000.0 / 64.0 + 1e-6);
    EXPECT_GT(Pawn->CastleVel.X, 0.75 * Previous.X - 450.0 / 64.0 - 1e-6);
}
} // namespace
