// Plays the wheel stage from its start to the victory by watching the world each frame, and writes the
// keys it pressed as an input script. The game is deterministic under a fixed seed and frame time, so the
// script replays the same play in the game itself:
//   build/release/bin/PlaythroughRecorder Tests/Launch/Playthrough/wheel-stage.txt
//   build/release/bin/ulvo /Game/NewMap/WheelArena --headless -Seed=1 --input SCRIPT --frames N
// Record again whenever the stage's tuning changes and the scripted playthrough stops reaching the end.
#include "Bosses/BossBase.h"
#include "Bosses/CatBoss.h"
#include "Bosses/TwinCatBoss.h"
#include "GameFramework/PlayerController.h"
#include "Hero/HamsterPawn.h"
#include "PlaythroughRecording.h"
#include "WheelStage/HamsterGameMode.h"
#include "WheelStage/WheelArena.h"

#include <cmath>

namespace
{
using PlaythroughRecording::FKeyScript;
using PlaythroughRecording::Frame;

constexpr int32 MaxFrames = 60 * 60 * 12;
// Frames played on after the victory, for the end texts and the draining water.
constexpr int32 EndFrames = 240;

FVector2D InPlane(const FVector& V)
{
    return FVector2D(V.X, V.Z);
}

bool IsWhippable(const FBossLimb& Limb)
{
    // Deeper heads and paws cannot be reached; the framework's depths are 400 and 250.
    const double Depth = Limb.bIsHead ? 380.0 : 240.0;
    const bool bState = Limb.State == ELimbState::Stunned || Limb.State == ELimbState::Linger ||
                        Limb.State == ELimbState::Grab;
    return Limb.bActive && bState && std::abs(Limb.Pos.Y) < Depth;
}

// The keys one frame holds.
struct FKeysWanted
{
    float Move = 0.f;
    bool bJump = false;
    bool bWhip = false;
    bool bParry = false;
    bool bGodMode = false;
};

class FRecorder
{
public:
    FRecorder(FGameTestWorld& InGame, FKeyScript& InScript) : Game(InGame), Script(InScript) {}

    bool Play()
    {
        int32 VictoryFrame = -1;
        for (int32 Index = 0; Index < MaxFrames; ++Index)
        {
            AHamsterGameMode* Rules = Cast<AHamsterGameMode>(Game.World()->AuthorityGameMode);
            AHamsterPawn* Hero = Cast<AHamsterPawn>(Game.Player()->GetPawn());
            if (!Rules || !Hero)
            {
                std::fprintf(stderr, "no rules or hero at frame %d\n", Index);
                return false;
            }
            if (Rules->bVictory && VictoryFrame < 0)
            {
                VictoryFrame = Index;
                std::fprintf(stderr, "victory at frame %d\n", Index);
            }
            if (VictoryFrame >= 0 && Index >= VictoryFrame + EndFrames)
            {
                return true;
            }
            const FKeysWanted Wanted = VictoryFrame >= 0 ? FKeysWanted() : Decide(Index, *Rules, *Hero);
            Apply(Index, Wanted);
            Game.Tick(1, Frame);
            Report(Index, *Rules, *Hero);
        }
        return false;
    }

private:
    FKeysWanted Decide(int32 Index, const AHamsterGameMode& Rules, const AHamsterPawn& Hero)
    {
        FKeysWanted Wanted;
        if (Index == 1)
        {
            Wanted.bGodMode = true;
            return Wanted;
        }
        if (!Rules.bDoor1Opened)
        {
            Fight(Rules.Boss1, Rules.Arena1, Hero, Wanted);
        }
        else if (!Rules.bCheckpointReached)
        {
            Wanted.Move = 1.f;
            // Hop over the rim's lip at the door and at the second wheel's entry.
            Wanted.bJump = Hero.bGrounded && (Index / 30) % 4 == 0;
        }
        else
        {
            Fight(Rules.Boss2, Rules.Arena2, Hero, Wanted);
        }
        return Wanted;
    }

    void Fight(const ABossBase* Boss, const AWheelArena* Arena, const AHamsterPawn& Hero, FKeysWanted& Wanted)
    {
        if (!Boss || !Arena)
        {
            return;
        }
        const FVector2D Centre = InPlane(Arena->GetActorLocation());
        const FVector2D At = Hero.Position;
        // Parry whatever strikes close by: it hurts the boss and stuns the limb.
        for (const FBossLimb& Limb : Boss->GetLimbs())
        {
            const bool bComing = Limb.State == ELimbState::Strike || Limb.State == ELimbState::Linger;
            if (Limb.bActive && bComing &&
                FVector2D::Distance(InPlane(Limb.Pos), At) < Limb.HitRadius + 160.0)
            {
                Wanted.bParry = Hero.ParryCooldownTimer <= 0.f && Hero.ParryTimer <= 0.f;
            }
        }
        // Then the nearest limb the whip can reach.
        const FBossLimb* Target = nullptr;
        double Best = 1e30;
        for (const FBossLimb& Limb : Boss->GetLimbs())
        {
            const double Distance = FVector2D::Distance(InPlane(Limb.Pos), At);
            if (IsWhippable(Limb) && Distance < Best)
            {
                Best = Distance;
                Target = &Limb;
            }
        }
        if (!Target)
        {
            // Wait near the bottom middle, pacing a little so that the wheel keeps turning slowly.
            const double Dx = Centre.X - At.X;
            Wanted.Move = std::abs(Dx) > 120.0 ? (Dx > 0 ? 1.f : -1.f) : 0.f;
            Wanted.bJump = Hero.bInWater && Hero.Breath < 1.5f;
            return;
        }
        const FVector2D Point = InPlane(Target->Pos);
        const double Dx = Point.X - At.X;
        const double Dz = Point.Y - At.Y;
        const float Side = Dx >= 0.0 ? 1.f : -1.f;
        const double Reach = 170.0 + Target->HitRadius * (Target->bIsHead ? Target->Scale : 1.f);
        if (std::abs(Dx) > Reach * 0.7 || Hero.Facing != Side)
        {
            Wanted.Move = Side;
        }
        Wanted.bJump = Dz > 160.0 && (Hero.bGrounded || Hero.bInWater);
        Wanted.bWhip = Hero.WhipCooldownTimer <= 0.f && Hero.WhipTimer <= 0.f && std::abs(Dx) < Reach &&
                       std::abs(Dz) < Reach && Hero.Facing == Side;
    }

    void Apply(int32 Index, const FKeysWanted& Wanted)
    {
        Script.Hold(Index, EKeys::D, Wanted.Move > 0.f);
        Script.Hold(Index, EKeys::A, Wanted.Move < 0.f);
        Script.Hold(Index, EKeys::SpaceBar, Wanted.bJump);
        Script.Hold(Index, EKeys::J, Wanted.bWhip);
        Script.Hold(Index, EKeys::K, Wanted.bParry);
        Script.Hold(Index, EKeys::G, Wanted.bGodMode);
    }

    void Report(int32 Index, const AHamsterGameMode& Rules, const AHamsterPawn& Hero)
    {
        if (Index % 120 != 0)
        {
            return;
        }
        const ABossBase* Boss = Rules.bCheckpointReached ? static_cast<const ABossBase*>(Rules.Boss2)
                                                         : static_cast<const ABossBase*>(Rules.Boss1);
        std::fprintf(stderr, "frame %d hero (%.0f, %.0f) door %d checkpoint %d boss phase %d health %.0f\n",
                     Index, Hero.Position.X, Hero.Position.Y, Rules.bDoor1Opened, Rules.bCheckpointReached,
                     Boss ? Boss->Phase : -1, Boss ? Boss->Health : -1.f);
    }

    FGameTestWorld& Game;
    FKeyScript& Script;
};
} // namespace

int main(int Argc, char** Argv)
{
    return PlaythroughRecording::RecordPlaythrough(
        Argc, Argv, TEXT("/Game/NewMap/WheelArena"),
        "# The wheel stage played to its end under -Seed=1 at the headless frame time, written by\n"
        "# PlaythroughRecorder (Tests/Launch). God mode from the second frame.\n",
        [](FGameTestWorld& Game, FKeyScript& Script) { return FRecorder(Game, Script).Play(); });
}
