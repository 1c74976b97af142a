// The per-frame input snapshot and travel at the end of the frame.
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameTestWorld.h"
#include "Input/InputScript.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

TEST(Input, JustPressedLastsExactlyOneFrameEvenWhenReleasedWithinIt)
{
    FGameTestWorld Game;
    APlayerController* Player = Game.Player();
    ASSERT_NE(Player, nullptr);

    // Input is handed over before the tick and read after it, because the player sees the snapshot
    // taken for that frame.
    Game.Press(EKeys::SpaceBar);
    Game.Tick();
    EXPECT_TRUE(Player->WasInputKeyJustPressed(EKeys::SpaceBar));
    EXPECT_TRUE(Player->IsInputKeyDown(EKeys::SpaceBar));
    // A second frame without new input ends the press but not the hold: the key is still down
    // although it no longer counts as just pressed.
    Game.Tick();
    EXPECT_FALSE(Player->WasInputKeyJustPressed(EKeys::SpaceBar));
    EXPECT_TRUE(Player->IsInputKeyDown(EKeys::SpaceBar));

    // A tap between two frames still counts once.
    Game.Press(EKeys::J);
    Game.Release(EKeys::J);
    // Both events fall into one snapshot, so the key counts as just pressed and yet reads as up,
    // its final state.
    Game.Tick();
    EXPECT_TRUE(Player->WasInputKeyJustPressed(EKeys::J));
    EXPECT_FALSE(Player->IsInputKeyDown(EKeys::J));
    Game.Tick();
    EXPECT_FALSE(Player->WasInputKeyJustPressed(EKeys::J));

    Game.SetAxis(EKeys::Gamepad_LeftX, -0.5f);
    Game.Tick();
    EXPECT_FLOAT_EQ(Player->GetInputAnalogKeyState(EKeys::Gamepad_LeftX), -0.5f);
}

TEST(Input, ScriptsParseEventsAndNameTheBadLine)
{
    FInputScript Script;
    FString Error;
    // A line holds a frame number, a key, and then down, up or an axis value; a # starts a
    // comment. The comment line yields no event, so four lines give three.
    ASSERT_TRUE(Script.Parse(TEXT("# warm up\n0 D down\n3 D up   # stop\n5 Gamepad_LeftX -0.75\n"), Error));
    ASSERT_EQ(Script.GetEvents().Num(), 3);
    EXPECT_EQ(Script.GetLastFrame(), 5);
    EXPECT_FLOAT_EQ(Script.GetEvents()[2].Value, -0.75f);

    struct FCase
    {
        const TCHAR* Text;
        // A part of the expected message, searched for with Contains, so the rest of the wording
        // is free to change.
        const TCHAR* Expected;
    };
    // The refused frame numbers are 2147483648, one more than an int32 can hold, a negative one
    // and a fraction. An axis value must be finite, and an escape byte in a key name is spelled
    // out in the message as \x1B rather than passed on to the terminal.
    const FCase Cases[] = {{TEXT("0 D down\nx D down\n"), TEXT("line 2")},
                           {TEXT("0 NoSuchKey down\n"), TEXT("unknown key")},
                           {TEXT("0 D sideways\n"), TEXT("line 1")},
                           {TEXT("0 D\n"), TEXT("line 1")},
                           {TEXT("2147483648 D down\n"), TEXT("line 1: '2147483648' is not a frame number")},
                           {TEXT("-1 D down\n"), TEXT("'-1' is not a frame number")},
                           {TEXT("1.5 D down\n"), TEXT("'1.5' is not a frame number")},
                           {TEXT("0 Gamepad_LeftX inf\n"), TEXT("'inf' is neither down, up nor a value")},
                           {TEXT("0 \x1b[2J down\n"), TEXT("unknown key '\\x1B[2J'")}};
    for (const FCase& Case : Cases)
    {
        // A new script for each case, so nothing parsed earlier can affect the result.
        FInputScript Bad;
        FString BadError;
        EXPECT_FALSE(Bad.Parse(Case.Text, BadError)) << Case.Text;
        EXPECT_TRUE(BadError.Contains(Case.Expected)) << *BadError;
    }

    // Text after a NUL byte is not silently dropped: the script is refused.
    FInputScript Binary;
    // The length is given because a string built from the bare literal would end at the NUL, after
    // 15 of its 26 characters, and the parser would never see the rest.
    EXPECT_FALSE(Binary.Parse(FString(std::string("0 D down\n4 D up\0\n9 A down\n", 26)), Error));
    EXPECT_TRUE(Error.Contains(TEXT("line 2: a NUL byte"))) << *Error;

    // A UTF-8 byte-order mark is not part of the first line.
    FInputScript Marked;
    // The literal is split because a hex escape takes in all hex digits that follow: joined, \xBF
    // would run on into the digits of the frame number.
    ASSERT_TRUE(Marked.Parse(TEXT("\xEF\xBB\xBF"
                                  "2147483647 D down\n"),
                             Error))
        << *Error;
    ASSERT_EQ(Marked.GetEvents().Num(), 1);
    // The largest int32 is still a valid frame; the refused case above is one higher.
    EXPECT_EQ(Marked.GetEvents()[0].Frame, 2147483647);
}

TEST(Input, AMissingScriptFileIsAClearError)
{
    FInputScript Script;
    FString Error;
    EXPECT_FALSE(Script.LoadFile(TEXT("/nonexistent/input.txt"), Error));
    EXPECT_TRUE(Error.Contains(TEXT("/nonexistent/input.txt")));
}

TEST(Travel, HappensAtTheEndOfTheFrameWithItsOptions)
{
    FGameTestWorld Game;
    UWorld* Before = Game.World();
    UGameplayStatics::OpenLevel(Before, FName(TEXT("/Game/Test/TestMap")), true, TEXT("Checkpoint=2"));
    // OpenLevel only records the request. The world stays in use until the tick ends, and
    // afterwards it is fetched again through Game.
    EXPECT_EQ(Game.World(), Before);
    Game.Tick();
    ASSERT_NE(Game.World(), nullptr);
    // The default passed is 1, so a 2 can only have come from the travel options.
    EXPECT_EQ(UGameplayStatics::GetIntOption(Game.World()->URLOptions, TEXT("Checkpoint"), 1), 2);
    ASSERT_EQ(Game.Engine()->GetTravelLog().Num(), 1);
    // The options were passed without a leading question mark; it is added when they are joined to
    // the map name.
    EXPECT_EQ(Game.Engine()->GetTravelLog()[0], TEXT("/Game/Test/TestMap?Checkpoint=2"));
}

TEST(Travel, AnUnknownMapIsRefusedAndTheWorldStays)
{
    FGameTestWorld Game;
    UWorld* Before = Game.World();
    FString Error;
    EXPECT_FALSE(Game.Engine()->LoadMap(TEXT("/Game/NoSuchMap"), Error));
    EXPECT_TRUE(Error.Contains(TEXT("NoSuchMap")));
    EXPECT_EQ(Game.World(), Before);
}

TEST(Options, ParseLikeTheEngine)
{
    struct FCase
    {
        const TCHAR* Options;
        int32 Expected;
    };
    // The default 1 comes back when the option is absent, as in "?Other=5". An option that is
    // present with no value or with text that is not a number gives 0. Names ignore case, and a
    // value ends at the next question mark.
    const FCase Cases[] = {{TEXT("?Checkpoint=2"), 2},   {TEXT("?checkpoint=2?Other"), 2},
                           {TEXT("?Other=5"), 1},        {TEXT("?Checkpoint="), 0},
                           {TEXT("?Checkpoint=abc"), 0}, {TEXT(""), 1}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(UGameplayStatics::GetIntOption(Case.Options, TEXT("Checkpoint"), 1), Case.Expected)
            << Case.Options;
    }
    EXPECT_TRUE(UGameplayStatics::HasOption(TEXT("?Listen?Checkpoint=1"), TEXT("listen")));
    EXPECT_EQ(UGameplayStatics::ParseOption(TEXT("?A=1?B=two"), TEXT("B")), TEXT("two"));
}
