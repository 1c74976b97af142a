// The theatre's scripted visit under "WatchDemo": its screenshots and moves as the run's console commands
// record them, and what it says when it cannot go on. At 1/64 s a frame an event due at t comes in frame
// n = 64 t (the clock reaches t exactly); the door shot waits for the loop's clock, before the frame's
// update, to reach 10 s: the update of frame 641.
#include "CaseNames.h"
#include "Logging/LogCapture.h"
#include "TheatreStage.h"

#include <vector>

namespace
{
struct FCommand
{
    int32 Frame;
    FString Command;
};

std::vector<FCommand> RunAndWatch(FTheatreStage& Stage, int32 Frames)
{
    std::vector<FCommand> Commands;
    for (int32 Frame = 1; Frame <= Frames; ++Frame)
    {
        const int32 Before = Stage.ConsoleLog().Num();
        Stage.Run();
        for (int32 Index = Before; Index < Stage.ConsoleLog().Num(); ++Index)
        {
            Commands.push_back({Frame, Stage.ConsoleLog()[Index]});
        }
        if (Frame == 128)
        {
            // Seated among the spectators, 2500 into the room.
            EXPECT_EQ(Stage.Pawn->CastlePos, FVector2D(42500.0, 3045.0));
            EXPECT_TRUE(Stage.Pawn->bSeated);
            EXPECT_EQ(Stage.Pawn->SeatBlend, 1.f);
            EXPECT_FALSE(Stage.Pawn->bGrounded);
        }
        if (Frame == 896)
        {
            EXPECT_EQ(Stage.Pawn->CastlePos, FVector2D(41900.0, 3045.0));
            EXPECT_FALSE(Stage.Pawn->bSeated);
            EXPECT_EQ(Stage.Pawn->SeatBlend, 0.f);
            EXPECT_EQ(Stage.Pawn->CameraExtraDistance, 0.f);
        }
        if (Frame == 1216)
        {
            EXPECT_EQ(Stage.Pawn->CameraExtraDistance, 5200.f);
            EXPECT_EQ(Stage.Pawn->CameraExtraHeight, 900.f);
        }
    }
    return Commands;
}

TEST(TheatreDemo, TakesItsFiveShotsOnScheduleAndQuits)
{
    FTheatreStage Stage(TEXT("-WatchDemo"));
    ASSERT_TRUE(Stage.IsReady());
    EXPECT_TRUE(Stage.Watchers->bWatchDemo);
    const std::vector<FCommand> Commands = RunAndWatch(Stage, 1600);
    const FCommand Expected[] = {
        {64, TEXT("HighResShot 1280x720 filename=Watch_0")},
        {256, TEXT("HighResShot 1280x720 filename=Watch_1")},
        {641, TEXT("HighResShot 1280x720 filename=Watch_2")},
        {1088, TEXT("HighResShot 1280x720 filename=Watch_3")},
        {1408, TEXT("HighResShot 1280x720 filename=Watch_4")},
        {1472, TEXT("quit")},
    };
    ASSERT_EQ(Commands.size(), std::size(Expected));
    for (size_t Index = 0; Index < Commands.size(); ++Index)
    {
        EXPECT_EQ(Commands[Index].Frame, Expected[Index].Frame) << *Expected[Index].Command;
        EXPECT_EQ(Commands[Index].Command, Expected[Index].Command);
    }
    EXPECT_EQ(Stage.Watchers->DemoStep, 9);
    EXPECT_EQ(Stage.Watchers->ShotIndex, 5);
}

TEST(TheatreDemo, WithoutTheSwitchTakesNoShots)
{
    FTheatreStage Stage;
    ASSERT_TRUE(Stage.IsReady());
    EXPECT_FALSE(Stage.Watchers->bWatchDemo);
    Stage.Run(1500);
    EXPECT_EQ(Stage.ConsoleLog().Num(), 0);
    EXPECT_EQ(Stage.Pawn->CastlePos, FVector2D(40300.0, 3060.0));
}

// The visit waits for the hero to come into the room, and says so once, so a bounded run tells why no
// screenshots came; the script starts its clock when the hero arrives.
TEST(TheatreDemo, WaitsForTheHeroToEnterAndSaysSoOnce)
{
    FLogCapture Log;
    FTheatreStage Stage(TEXT("-WatchDemo"));
    ASSERT_TRUE(Stage.IsReady());
    Stage.Pawn->CastlePos = FVector2D(20000.0, 3060.0);
    Stage.Run(300);
    EXPECT_EQ(Stage.ConsoleLog().Num(), 0);
    EXPECT_EQ(Stage.Watchers->DemoTime, 0.f);
    EXPECT_EQ(Log.CountContaining(TEXT("WatchDemo: waiting for the hero to enter the theatre")), 1);

    Stage.Pawn->CastlePos = FVector2D(40300.0, 3060.0);
    Stage.Run(64);
    ASSERT_EQ(Stage.ConsoleLog().Num(), 1);
    EXPECT_EQ(Stage.ConsoleLog()[0], TEXT("HighResShot 1280x720 filename=Watch_0"));
    EXPECT_EQ(Log.CountContaining(TEXT("WatchDemo: waiting")), 1);
}

// Without a player controller the shots are skipped but counted, and the quit waits; one line says why.
TEST(TheatreDemo, WithoutAPlayerSkipsItsShotsWaitsToQuitAndSaysSoOnce)
{
    FLogCapture Log;
    FTheatreStage Stage(TEXT("-WatchDemo"), false);
    ASSERT_TRUE(Stage.IsReady());
    Stage.Run(1600);
    EXPECT_EQ(Stage.ConsoleLog().Num(), 0);
    EXPECT_EQ(Stage.Watchers->ShotIndex, 5);
    EXPECT_EQ(Stage.Watchers->DemoStep, 8);
    EXPECT_EQ(Log.CountContaining(TEXT("WatchDemo: no player controller")), 1);
    // The moves still happened: the hero stands in front of the stage under the wide view.
    EXPECT_EQ(Stage.Pawn->CastlePos, FVector2D(41900.0, 3045.0));
    EXPECT_EQ(Stage.Pawn->CameraExtraDistance, 5200.f);
}
} // namespace
