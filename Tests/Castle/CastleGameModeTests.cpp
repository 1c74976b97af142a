// The castle's rules: the player's classes, the new player, and what start of play builds by map name.
#include "CaseNames.h"
#include "Castle/Abraxas.h"
#include "Castle/CastleGameMode.h"
#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "GameTestWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// The iterator also visits actors of classes derived from T. The pointers are borrowed from the
// world, so use them only while that world lives; no match gives an empty vector.
template <class T>
std::vector<T*> ActorsIn(UWorld* World)
{
    std::vector<T*> Found;
    for (TActorIterator<T> It(World); It; ++It)
    {
        Found.push_back(*It);
    }
    return Found;
}

// Sets the game mode by hand whatever the name is, so a case can try any map name under the
// castle's rules.
FMapEntry CastleMap(const TCHAR* LongName)
{
    FMapEntry Map;
    Map.LongName = LongName;
    Map.GameMode = TEXT("CastleGameMode");
    return Map;
}
} // namespace

TEST(CastleGameMode, NamesTheCastlePawnAndHUDAndHandlesTheNewPlayer)
{
    // Called by hand because the class defaults and map entries below are read before this test
    // constructs a world.
    FGameTestWorld::InitProcess();
    const ACastleGameMode* Defaults = GetDefault<ACastleGameMode>();
    EXPECT_EQ(Defaults->DefaultPawnClass.Get(), ACastlePawn::StaticClass());
    EXPECT_EQ(Defaults->HUDClass.Get(), ACastleHUD::StaticClass());
    for (const TCHAR* Name : {TEXT("/Game/Maps/Castle"), TEXT("/Game/Maps/CandleHall")})
    {
        // Error has to be empty before Map is looked at, so a failed lookup ends the test here
        // with its message.
        FString Error;
        const FMapEntry Map = FGameTestWorld::GameMap(Name, Error);
        ASSERT_TRUE(Error.IsEmpty()) << *Error;
        EXPECT_EQ(Map.GameMode, TEXT("CastleGameMode")) << *Name;
    }

    FGameTestWorld Game(CastleMap(TEXT("/Game/Maps/Castle")), FString());
    APlayerController* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    // Cast gives null both for a missing pawn and for one of another class, so one check covers
    // both.
    EXPECT_NE(Cast<ACastlePawn>(Player->GetPawn()), nullptr);
    EXPECT_NE(Player->GetHUD<ACastleHUD>(), nullptr);
    EXPECT_FALSE(Player->bShowMouseCursor);
    EXPECT_EQ(Player->GetInputMode(), EInputMode::GameOnly);
}

struct FMapNameCase
{
    const char* Name;
    const TCHAR* LongName;
    bool bCandleHall;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FMapNameCase.
void PrintTo(const FMapNameCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CastleMapName : public ::testing::TestWithParam<FMapNameCase>
{
};

// One level at the origin either way, built as the small hall or the whole castle; the figure only
// outside the candle hall.
TEST_P(CastleMapName, DecidesBetweenTheCastleWithItsFigureAndTheBareCandleHall)
{
    const FMapNameCase& Case = GetParam();
    // No frame is run by the test after this, so the checks below see what starting the world
    // built.
    FGameTestWorld Game(CastleMap(Case.LongName), FString());
    EXPECT_EQ(ACastleGameMode::IsCandleHallMap(Game.World()->GetMapName()), Case.bCandleHall);

    const std::vector<ACastleLevel*> Levels = ActorsIn<ACastleLevel>(Game.World());
    // Stops the test on any other count, because Levels[0] is read below and an empty vector has
    // no such element.
    ASSERT_EQ(Levels.size(), 1u);
    EXPECT_EQ(Levels[0]->GetActorLocation(), FVector::ZeroVector);
    // Built before play: the hall is three hidden solids starting at (-1200, 40), the castle's strip 36
    // solids starting at (-3300, 60).
    EXPECT_TRUE(Levels[0]->bBuilt);
    EXPECT_EQ(Levels[0]->Solids.Num(), Case.bCandleHall ? 3 : 36);
    EXPECT_EQ(Levels[0]->StartPos, Case.bCandleHall ? FVector2D(-1200.0, 40.0) : FVector2D(-3300.0, 60.0));
    const std::vector<AAbraxas*> Figures = ActorsIn<AAbraxas>(Game.World());
    ASSERT_EQ(Figures.size(), Case.bCandleHall ? 0u : 1u);
    if (!Case.bCandleHall)
    {
        EXPECT_EQ(Figures[0]->GetActorLocation(), FVector::ZeroVector);
    }
}

// Case and surrounding text don't matter, but the word must be unbroken: OldCANDLEHALL_2 contains
// it and expects 3 solids and no figure, while the underscore in Candle_Hall splits it, so that
// name expects 36 solids and one figure.
INSTANTIATE_TEST_SUITE_P(
    Maps, CastleMapName,
    ::testing::Values(FMapNameCase{"the candle hall", TEXT("/Game/Maps/CandleHall"), true},
                      FMapNameCase{"lower case", TEXT("/Game/Maps/candlehall"), true},
                      FMapNameCase{"upper case with text around", TEXT("/Game/Test/OldCANDLEHALL_2"), true},
                      FMapNameCase{"the castle", TEXT("/Game/Maps/Castle"), false},
                      FMapNameCase{"the words apart", TEXT("/Game/Maps/Candle_Hall"), false}),
    FCaseName());
