/*
 * Feeds map table text to the parser and checks the entries that come out, the error a bad line
 * gives and how map URLs are taken apart. Each parsing test fills a table of its own, so no
 * entries carry over.
 */
#include "Engine/MapTable.h"

#include <gtest/gtest.h>

TEST(MapTable, FindsMapsByLongOrShortNameAndReadsPlacedActors)
{
    FMapTable Table;
    FString Error;
    ASSERT_TRUE(
        Table.Parse(TEXT("[/Game/NewMap/WheelArena]\nGameMode=GameModeBase\n"
                         "GameMode.DefaultPawnClass=HamsterPawn\n"
                         "Actor=WheelArena Location=(X=2600,Y=0,Z=-10) bHasWater=True Name=\"a b\"\n"),
                    Error))
        << *Error;
    // Differs from the header in case as well as length, yet must give the very entry the long
    // name gives.
    const FMapEntry* ByShort = Table.Find(TEXT("wheelarena"));
    ASSERT_NE(ByShort, nullptr);
    EXPECT_EQ(ByShort, Table.Find(TEXT("/Game/NewMap/WheelArena")));
    EXPECT_EQ(ByShort->GameMode, TEXT("GameModeBase"));
    ASSERT_EQ(ByShort->Actors.Num(), 1);
    const FPlacedActor& Wheel = ByShort->Actors[0];
    EXPECT_EQ(Wheel.Location, FVector(2600, 0, -10));
    // Location has its own field, so only bHasWater and Name are left here.
    ASSERT_EQ(Wheel.Properties.Num(), 2);
    EXPECT_EQ(Wheel.Properties[1].Value, TEXT("a b"));
    EXPECT_EQ(Table.Find(TEXT("Castle")), nullptr);
}

TEST(MapTable, ReportsTheLineOfAMistake)
{
    FMapTable Table;
    FString Error;
    EXPECT_FALSE(Table.Parse(TEXT("[/Game/A]\nGameMode=X\nWhatever\n"), Error));
    EXPECT_TRUE(Error.Contains(TEXT("line 3"))) << *Error;
}

TEST(MapTable, SplitsURLs)
{
    FString Map, Options;
    FMapTable::SplitURL(TEXT("/Game/NewMap/WheelArena?Checkpoint=2?X"), Map, Options);
    EXPECT_EQ(Map, TEXT("/Game/NewMap/WheelArena"));
    // The split falls at the first question mark, which stays with the options.
    EXPECT_EQ(Options, TEXT("?Checkpoint=2?X"));
    EXPECT_EQ(FMapTable::ShortName(TEXT("/Game/NewMap/WheelArena.WheelArena")), TEXT("WheelArena"));
}
