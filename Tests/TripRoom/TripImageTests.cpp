// The trip as the renderer draws it over the room, from the pawn's own camera. With ULVO_SHOT_DIR set to
// a folder, every picture drawn here is also written there.
#include "EngineUtils.h"
#include "TripTestStage.h"
#include "WorldImageTest.h"

#include <vector>

namespace
{
class TripImage : public TWorldImageTest<640, 360>
{
protected:
    // The room with the pawn standing at its start, after its first frame.
    TripImage() : Stage(true)
    {
        Stage.AddPawn();
        Stage.Run();
    }

    std::vector<uint8_t> Draw(const char* Name) { return DrawWorld(Stage.Game, Name); }

    // The picture with the pawn, and without it.
    std::vector<uint8_t> DrawWithoutPawn(const char* Name)
    {
        Stage.Pawn->SetActorHiddenInGame(true);
        std::vector<uint8_t> Pixels = Draw(Name);
        Stage.Pawn->SetActorHiddenInGame(false);
        return Pixels;
    }

    // Every actor of the world hidden: what the camera sees of an empty world.
    std::vector<uint8_t> DrawNothing(const char* Name)
    {
        TArray<AActor*> Hidden;
        for (TActorIterator<AActor> It(Stage.Game.World()); It; ++It)
        {
            if (!It->IsHidden())
            {
                It->SetActorHiddenInGame(true);
                Hidden.Add(*It);
            }
        }
        std::vector<uint8_t> Pixels = Draw(Name);
        for (AActor* Actor : Hidden)
        {
            Actor->SetActorHiddenInGame(false);
        }
        return Pixels;
    }

    // Pixels that differ by more than a few levels in some channel.
    static int32 CountChanged(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B)
    {
        int32 Changed = 0;
        for (size_t I = 0; I + 3 < A.size() && I + 3 < B.size(); I += 4)
        {
            bool bChanged = false;
            for (size_t C = 0; C < 3; ++C)
            {
                bChanged |= std::abs(int(A[I + C]) - int(B[I + C])) > 6;
            }
            Changed += bChanged ? 1 : 0;
        }
        return Changed;
    }

    FTripStage Stage;
};
} // namespace

// At full strength the fractal covers everything: the picture is the same with the pawn, without it, and
// with nothing of the world at all. So the teleport at the peak is never seen.
TEST_F(TripImage, AtThePeakTheFractalCoversTheWholePicture)
{
    const std::vector<uint8_t> Before = DrawWithoutPawn("TripBeforeNoPawn");
    EXPECT_GT(CountChanged(Draw("TripBefore"), Before), 2000) << "the pawn shows before the trip";
    Stage.Tap(EKeys::F);
    Stage.Run(60); // the trip's 61st frame: holding
    ASSERT_EQ(Stage.Trip()->Phase, Stage.Trip()->Hold);
    ASSERT_EQ(Stage.Trip()->Intensity, 1.f);

    const std::vector<uint8_t> Peak = Draw("TripPeak");
    EXPECT_EQ(Peak, DrawWithoutPawn("TripPeakNoPawn"));
    EXPECT_EQ(Peak, DrawNothing("TripPeakEmptyWorld"));
    EXPECT_GT(CountChanged(Peak, Before), ShotWidth * ShotHeight / 2) << "the fractal, not the room";
}

// The trip creeps in from the edges and leaves the middle clear while it is weak: early in the ramp up and
// halfway down the ramp down the pawn shows, and the fractal covers less of the room the weaker it is.
TEST_F(TripImage, WeakItLeavesTheMiddleClearAndCoversMoreTheStrongerItIs)
{
    const std::vector<uint8_t> Room = DrawWithoutPawn("TripRoom");
    Stage.Tap(EKeys::F);
    Stage.Run(9); // the trip's 10th frame: S(0.156 / 0.9) = 0.08
    ASSERT_LT(Stage.Trip()->Intensity, 0.1f);
    const std::vector<uint8_t> Start = DrawWithoutPawn("TripStartNoPawn");
    EXPECT_GT(CountChanged(Draw("TripStart"), Start), 2000) << "the pawn shows early in the ramp";
    const ulvo::render::test::FPixel Middle = At(Start, ShotWidth / 2, ShotHeight / 2, ShotWidth);
    const ulvo::render::test::FPixel RoomMiddle = At(Room, ShotWidth / 2, ShotHeight / 2, ShotWidth);
    EXPECT_NEAR(Middle.R, RoomMiddle.R, 2);
    EXPECT_NEAR(Middle.G, RoomMiddle.G, 2);
    EXPECT_NEAR(Middle.B, RoomMiddle.B, 2);

    // The ramp down starts in the trip's 110th frame (58 up, then 52 held: 52 / 64 >= 0.8 but 51 / 64 is
    // not); 32 frames into it the envelope is 1 - S(0.5) = 0.5.
    Stage.Run(110 - 10 + 32);
    ASSERT_EQ(Stage.Trip()->Phase, Stage.Trip()->RampDown);
    ASSERT_FLOAT_EQ(Stage.Trip()->Intensity, 0.5f);
    const std::vector<uint8_t> Down = DrawWithoutPawn("TripDownNoPawn");
    EXPECT_GT(CountChanged(Draw("TripDown"), Down), 1000) << "the pawn shows again on the way down";

    const int32 StartCover = CountChanged(Start, Room);
    const int32 DownCover = CountChanged(Down, Room);
    EXPECT_GT(StartCover, 0);
    EXPECT_GT(DownCover, StartCover);
    EXPECT_LT(DownCover, ShotWidth * ShotHeight);
}
