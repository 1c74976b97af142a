// Plays the castle from the garden to its end by watching the world each frame, and writes the keys it
// pressed as an input script that the game replays under the same seed and frame time:
//   build/release/bin/CastlePlaythroughRecorder Tests/Launch/Playthrough/castle.txt
//   build/release/bin/ulvo /Game/Maps/Castle --headless -Seed=1 --input Tests/Launch/Playthrough/castle.txt
// The route is the story's: the cross and its ceremony, the garden steps and the first plate, the wheel up
// the outer wall and over the battlements, the hall's plates on foot, the wheel again up the second wall
// and through the gate, the charged launch over the gap, the landing hall's door to the theatre, a seat
// for the shadow play, the end room and its door back to the landing hall, where the end travels on.
// Record again whenever the castle's tuning changes and the script stops reaching the wheel stage.
#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"
#include "Castle/CastlePlate.h"
#include "Castle/CastleWatchers.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "PlaythroughRecording.h"

#include <cmath>

namespace
{
using PlaythroughRecording::FKeyScript;
using PlaythroughRecording::Frame;

constexpr int32 MaxFrames = 60 * 60 * 4;
const TCHAR* const WheelStageMap = TEXT("/Game/NewMap/WheelArena");

// Where the route goes beyond the gap: the landing hall ends at the end wall, the theatre's room starts
// at 39500 and the end room at 47400.
constexpr double LandingHallEndX = 30000.0;
constexpr double EndRoomStartX = 47000.0;
// A seat in the theatre's audience, by the room's middle, and how long to watch: until the shadow
// door has opened and the light spills out.
constexpr double SeatOffsetX = 2500.0;
constexpr double SeatReach = 120.0;
constexpr float SeatSpeed = 300.f;
constexpr float WatchUntilShowTime = 10.8f;
// A charge this full launches the whole flight.
constexpr float FullCharge = 0.97f;

// On foot a step up is jumped when it starts this close ahead and rises at most what a jump clears (the
// garden's low hump is walked over). Over the step, high enough, the hero brakes to land on it.
constexpr double StepLookAhead = 130.0;
constexpr double StepMinRise = 60.0;
constexpr double StepMaxRise = 240.0;
constexpr double StepScan = 10.0;
constexpr double StepLandingIn = 40.0;
constexpr double StepClearance = 10.0;
constexpr double BrakeUntilSpeed = 150.0;
// A plate on a floor below and this close ahead is dropped down to instead of jumped over.
constexpr double PlateDropAhead = 700.0;
constexpr double PlateDropBelow = 100.0;
// A recording that stands still this long has lost its way.
constexpr int32 StuckFrames = 900;

// The top of a step the hero jumps onto.
struct FStep
{
    double StartX = 0.0;
    double Top = 0.0;
};

struct FKeysWanted
{
    float Move = 0.f;
    bool bJump = false;
    bool bDown = false;
};

class FCastleRecorder
{
public:
    FCastleRecorder(FGameTestWorld& InGame, FKeyScript& InScript) : Game(InGame), Script(InScript) {}

    bool Play()
    {
        for (int32 Index = 0; Index < MaxFrames; ++Index)
        {
            // The travel is the end: this world holds the castle's map only, the game goes on to the stage.
            const TArray<FString>& Travel = Game.Engine()->GetTravelLog();
            if (!Travel.IsEmpty())
            {
                std::fprintf(stderr, "travel to %s requested in frame %d\n", *Travel[0], Index - 1);
                return Travel[0] == WheelStageMap;
            }
            ACastlePawn* Hero = Cast<ACastlePawn>(Game.Player()->GetPawn());
            if (!Hero)
            {
                std::fprintf(stderr, "no castle hero at frame %d\n", Index);
                return false;
            }
            Apply(Index, Hero->bStarted ? Decide(*Hero) : FKeysWanted());
            Game.Tick(1, Frame);
            Report(Index, *Hero);
            if (IsStuck(Index, *Hero))
            {
                std::fprintf(stderr, "stuck at (%.0f, %.0f) since frame %d\n", Hero->CastlePos.X,
                             Hero->CastlePos.Y, StillSince);
                return false;
            }
        }
        return false;
    }

private:
    FKeysWanted Decide(const ACastlePawn& Hero)
    {
        FKeysWanted Wanted;
        const double X = Hero.CastlePos.X;
        if (Hero.bLaunching || Hero.bDoorTransit || Hero.bBlackout || Hero.bCeremony)
        {
            return Wanted;
        }
        if (X >= EndRoomStartX)
        {
            bToldTheTheatre = true;
            Wanted.Move = 1.f;
        }
        else if (X >= LandingHallEndX)
        {
            Watch(Hero, Wanted);
        }
        else if (Hero.bReachedEnd)
        {
            // To the theatre's door first; back from the end room, wait here for the travel.
            Wanted.Move = bToldTheTheatre ? 0.f : 1.f;
        }
        else if (Hero.bCharging || Hero.CanCharge())
        {
            // Past the gate: hold still on the pad until the charge is full, then let go.
            Wanted.bDown = Hero.ChargeAmount < FullCharge;
        }
        else if (Hero.bRiding)
        {
            // The wheel climbs, rams and smashes on its own; it only needs to be driven.
            Wanted.Move = 1.f;
        }
        else
        {
            Walk(Hero, Wanted);
        }
        return Wanted;
    }

    // On foot: right, jumping up the steps and ledges and braking over each to land on it.
    void Walk(const ACastlePawn& Hero, FKeysWanted& Wanted)
    {
        Wanted.Move = 1.f;
        if (Hero.bGrounded && !bJumpHeld)
        {
            bHasStep = FindStepAhead(Hero, Step);
            Wanted.bJump = bHasStep;
            return;
        }
        // Held for the full height while rising; let go on the ground so that the next press counts.
        Wanted.bJump = bJumpHeld && !Hero.bGrounded && Hero.CastleVel.Y > 0.0;
        const double Feet = Hero.CastlePos.Y - Hero.BodyRadius;
        const bool bOverStep =
            bHasStep && Feet > Step.Top + StepClearance && Hero.CastlePos.X > Step.StartX + StepLandingIn;
        if (!Hero.bGrounded && (bOverStep || (!Wanted.bJump && IsAbovePlateAhead(Hero, Feet))))
        {
            Wanted.Move = Hero.CastleVel.X > BrakeUntilSpeed ? -1.f : 0.f;
        }
    }

    // Falling toward a plate that lies further down: the hall's second plate lies under a raised block
    // that a long fall would land on.
    bool IsAbovePlateAhead(const ACastlePawn& Hero, double Feet) const
    {
        for (TActorIterator<ACastlePlate> It(Game.World()); It; ++It)
        {
            const double Ahead = It->GetActorLocation().X - Hero.CastlePos.X;
            if (!It->bPressed && Ahead > 0.0 && Ahead < PlateDropAhead && It->TopZ < Feet - PlateDropBelow)
            {
                return true;
            }
        }
        return false;
    }

    // The theatre: to the seat, sit, watch the play until its door has opened, then on to the end room.
    void Watch(const ACastlePawn& Hero, FKeysWanted& Wanted)
    {
        const ACastleWatchers* Theatre = FindFirst<ACastleWatchers>();
        if (bWatched || !Theatre)
        {
            Wanted.Move = 1.f;
            return;
        }
        if (Hero.bSeated)
        {
            bWatched = Theatre->ShowTime >= WatchUntilShowTime;
            return;
        }
        const double Dx = Theatre->RoomX + SeatOffsetX - Hero.CastlePos.X;
        if (std::abs(Dx) > SeatReach)
        {
            Wanted.Move = Dx > 0.0 ? 1.f : -1.f;
            return;
        }
        // Sit once slow enough; the key is let go in between so that every press is a new one.
        Wanted.bDown = !bDownHeld && Hero.bGrounded && std::abs(Hero.CastleVel.X) < SeatSpeed;
    }

    bool FindStepAhead(const ACastlePawn& Hero, FStep& OutStep) const
    {
        const ACastleLevel* Level = FindFirst<ACastleLevel>();
        if (!Level)
        {
            return false;
        }
        const double Feet = Hero.CastlePos.Y - Hero.BodyRadius;
        const double Front = Hero.CastlePos.X + Hero.BodyRadius;
        for (double Ahead = 0.0; Ahead <= StepLookAhead; Ahead += StepScan)
        {
            const double Rise = Level->SurfaceHeightAt(static_cast<float>(Front + Ahead)) - Feet;
            if (Rise > StepMinRise && Rise <= StepMaxRise)
            {
                OutStep.StartX = Front + Ahead;
                OutStep.Top = Feet + Rise;
                return true;
            }
        }
        return false;
    }

    template <class T>
    const T* FindFirst() const
    {
        for (TActorIterator<T> It(Game.World()); It; ++It)
        {
            return *It;
        }
        return nullptr;
    }

    void Apply(int32 Index, const FKeysWanted& Wanted)
    {
        Script.Hold(Index, EKeys::D, Wanted.Move > 0.f);
        Script.Hold(Index, EKeys::A, Wanted.Move < 0.f);
        Script.Hold(Index, EKeys::SpaceBar, Wanted.bJump);
        Script.Hold(Index, EKeys::S, Wanted.bDown);
        bJumpHeld = Wanted.bJump;
        bDownHeld = Wanted.bDown;
    }

    bool IsStuck(int32 Index, const ACastlePawn& Hero)
    {
        if (std::abs(Hero.CastlePos.X - StillAt) > 1.0)
        {
            StillAt = Hero.CastlePos.X;
            StillSince = Index;
        }
        return Index - StillSince > StuckFrames;
    }

    void Report(int32 Index, const ACastlePawn& Hero)
    {
        if (Index % 60 != 0)
        {
            return;
        }
        std::fprintf(
            stderr,
            "frame %d hero (%.0f, %.0f) speed (%.0f, %.0f) cross %d riding %d hits %d charge %.2f end %d "
            "timer %.2f text \"%s\"\n",
            Index, Hero.CastlePos.X, Hero.CastlePos.Y, Hero.CastleVel.X, Hero.CastleVel.Y, Hero.bHasCross,
            Hero.bRiding, Hero.Hits, Hero.ChargeAmount, Hero.bReachedEnd, Hero.EndTravelTimer,
            Hero.StoryTextTime > 0.f ? *Hero.StoryText : TEXT(""));
    }

    FGameTestWorld& Game;
    FKeyScript& Script;
    bool bJumpHeld = false;
    bool bDownHeld = false;
    bool bWatched = false;
    bool bHasStep = false;
    FStep Step;
    double StillAt = 0.0;
    int32 StillSince = 0;
    bool bToldTheTheatre = false;
};
} // namespace

int main(int Argc, char** Argv)
{
    return PlaythroughRecording::RecordPlaythrough(
        Argc, Argv, TEXT("/Game/Maps/Castle"),
        "# The castle played from the garden to the travel to the wheel stage under -Seed=1 at the\n"
        "# headless frame time, written by CastlePlaythroughRecorder (Tests/Launch).\n",
        [](FGameTestWorld& Game, FKeyScript& Script) { return FCastleRecorder(Game, Script).Play(); });
}
