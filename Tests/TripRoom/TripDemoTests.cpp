// The two demonstrations: their events at 2 s and their screenshots, as the console commands the run
// records (the world dump's list). At 1/64 s a frame, a shot due at t comes in the first frame n with
// n / 64 >= t: 2.45 s in frame 157, 4.6 s in 295, 8.3 s in 532, 8.6 s in 551, 1.12 s in 72, 1.36 s in 88.
#include "CaseNames.h"
#include "TripTestStage.h"

#include <vector>

namespace
{
struct FShot
{
    int32 Frame;
    FString Command;
};

// Steps Frames frames and notes in which frame each console command came.
std::vector<FShot> RunAndWatch(FTripStage& Stage, int32 Frames, float DeltaSeconds = FTripStage::Step)
{
    std::vector<FShot> Shots;
    for (int32 Frame = 1; Frame <= Frames; ++Frame)
    {
        const int32 Before = Stage.ConsoleLog().Num();
        Stage.Run(1, DeltaSeconds);
        for (int32 Index = Before; Index < Stage.ConsoleLog().Num(); ++Index)
        {
            Shots.push_back({Frame, Stage.ConsoleLog()[Index]});
        }
    }
    return Shots;
}

std::vector<FShot> Schedule(const TCHAR* Prefix, std::vector<int32> Frames)
{
    std::vector<FShot> Shots;
    for (size_t Index = 0; Index < Frames.size(); ++Index)
    {
        Shots.push_back({Frames[Index], FString::Printf(TEXT("HighResShot 1280x720 filename=%s_%d"), Prefix,
                                                        static_cast<int32>(Index))});
    }
    return Shots;
}

void ExpectShots(const std::vector<FShot>& Actual, const std::vector<FShot>& Expected)
{
    ASSERT_EQ(Actual.size(), Expected.size());
    for (size_t Index = 0; Index < Actual.size(); ++Index)
    {
        EXPECT_EQ(Actual[Index].Frame, Expected[Index].Frame) << *Expected[Index].Command;
        EXPECT_EQ(Actual[Index].Command, Expected[Index].Command);
    }
}
} // namespace

// The trip demonstration starts a teleport trip at 2 s (frame 128, the trip's first frame) and the
// teleport puts the pawn on the floor at x = -1000 at the trip's peak, in its 58th frame (58 / 64 >= 0.9):
// frame 185. The actor and the camera follow in the next frame.
TEST(TripDemo, TakesItsSevenShotsOnScheduleAroundATeleportTrip)
{
    FTripStage Stage(false, TEXT("-TripDemo"));
    ATripTestPawn* Pawn = Stage.AddPawn();
    EXPECT_TRUE(Pawn->bTripDemo);
    EXPECT_FALSE(Pawn->bCrossDemo);
    int32 TripFrame = 0;
    int32 PeakFrame = 0;
    int32 Frame = 0;
    Pawn->Trip->OnTripPeak.AddLambda([&](uint8, const FVector&) { PeakFrame = Frame; });
    std::vector<FShot> Shots;
    for (Frame = 1; Frame <= 560; ++Frame)
    {
        const int32 Before = Stage.ConsoleLog().Num();
        Stage.Run();
        TripFrame = TripFrame == 0 && Pawn->Trip->IsTripping() ? Frame : TripFrame;
        for (int32 Index = Before; Index < Stage.ConsoleLog().Num(); ++Index)
        {
            Shots.push_back({Frame, Stage.ConsoleLog()[Index]});
        }
        if (Frame == PeakFrame + 1 && PeakFrame > 0)
        {
            EXPECT_EQ(Pawn->GetActorLocation(), FVector(-1000, 0, 45));
            EXPECT_EQ(Pawn->Camera->GetComponentLocation(), FVector(-1000, 1150, 260));
        }
    }
    EXPECT_EQ(TripFrame, 128);
    EXPECT_EQ(PeakFrame, 185);
    EXPECT_EQ(Pawn->Trip->TripKind, 1);
    ExpectShots(Shots, Schedule(TEXT("TripDemo"), {64, 157, 192, 295, 512, 532, 551}));
    EXPECT_EQ(Pawn->TripShotIndex, 7);
}

// The cross demonstration starts at x = 150, beside the secret, and starts the threat test at 2 s.
TEST(TripDemo, TheCrossDemonstrationShootsTheSecretThenTheThreat)
{
    FTripStage Stage(false, TEXT("-CrossDemo"));
    ATripTestPawn* Pawn = Stage.AddPawn();
    EXPECT_EQ(Pawn->RoomPos.X, 150.0);
    const std::vector<FShot> Early = RunAndWatch(Stage, 127);
    EXPECT_EQ(Pawn->GetActorLocation(), FVector(150, 0, 45));
    EXPECT_EQ(Pawn->ThreatTestTime, -1.f);
    EXPECT_TRUE(RunAndWatch(Stage, 1).empty());
    EXPECT_EQ(Pawn->ThreatTestTime, FTripStage::Step) << "started in frame 128 and stepped in it";
    std::vector<FShot> Late = RunAndWatch(Stage, 40);
    for (FShot& Shot : Late)
    {
        Shot.Frame += 128;
    }
    std::vector<FShot> Shots = Early;
    Shots.insert(Shots.end(), Late.begin(), Late.end());
    ExpectShots(Shots, Schedule(TEXT("CrossDemo"), {64, 72, 80, 88, 148, 154, 160}));
    EXPECT_FALSE(Pawn->Trip->IsTripping());
}

// However long a frame is, a demonstration takes at most one shot in it; the rest follow frame by
// frame. Both switches run both demonstrations side by side.
TEST(TripDemo, OneShotAFrameAndBothDemonstrationsSideBySide)
{
    FTripStage Stage(false, TEXT("-CrossDemo -TripDemo"));
    ATripTestPawn* Pawn = Stage.AddPawn();
    const std::vector<FShot> Shots = RunAndWatch(Stage, 8, 5.f);
    ASSERT_EQ(Shots.size(), 14u);
    for (int32 Index = 0; Index < 7; ++Index)
    {
        EXPECT_EQ(Shots[2 * Index].Frame, Index + 1);
        EXPECT_EQ(Shots[2 * Index].Command,
                  FString::Printf(TEXT("HighResShot 1280x720 filename=TripDemo_%d"), Index));
        EXPECT_EQ(Shots[2 * Index + 1].Command,
                  FString::Printf(TEXT("HighResShot 1280x720 filename=CrossDemo_%d"), Index));
    }
    EXPECT_EQ(Pawn->Trip->TripKind, 1) << "the trip started in the first frame, past 2 s";
}

// Without a player there is nobody to take the shots; the schedule moves on all the same.
TEST(TripDemo, WithoutAPlayerNoShotIsTakenButTheScheduleMovesOn)
{
    FTripStage Stage(false, TEXT("-TripDemo"));
    ATripTestPawn* Pawn = Stage.AddPawn(false);
    Stage.Run(200);
    EXPECT_TRUE(Stage.ConsoleLog().IsEmpty());
    EXPECT_EQ(Pawn->TripShotIndex, 3);
    EXPECT_TRUE(Pawn->Trip->IsTripping());
}
