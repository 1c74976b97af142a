#pragma once

// What the playthrough recorders share: keys held on a game world and written down as an input script,
// and the program around a recording (its map, its output file, its exit code).
#include "GameTestWorld.h"
#include "InputCoreTypes.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace PlaythroughRecording
{
// The headless frame time, which the game's input scripts are played at.
constexpr float Frame = 1.f / 60.f;

// Keys pressed and released on a game world, one line of the input script per change.
class FKeyScript
{
public:
    FKeyScript(FGameTestWorld& InGame, std::string InText) : Game(InGame), Text(std::move(InText)) {}

    // Presses or releases Key at the start of frame Index.
    void Hold(int32 Index, const FKey& Key, bool bDown)
    {
        const std::string Name = Key.GetFName().ToString().ToStdString();
        bool& bHeld = Held[Name];
        if (bHeld == bDown)
        {
            return;
        }
        bHeld = bDown;
        Text += std::to_string(Index) + " " + Name + (bDown ? " down\n" : " up\n");
        if (bDown)
        {
            Game.Press(Key);
        }
        else
        {
            Game.Release(Key);
        }
    }

    const std::string& GetText() const { return Text; }

private:
    FGameTestWorld& Game;
    std::string Text;
    std::map<std::string, bool> Held;
};

// The program: plays MapName with Play, which says whether it reached its goal, and writes the script to
// the file named on the command line in any case (a failed recording is worth reading too).
inline int RecordPlaythrough(int Argc, char** Argv, const TCHAR* MapName, const std::string& Header,
                             const std::function<bool(FGameTestWorld&, FKeyScript&)>& Play)
{
    if (Argc != 2)
    {
        std::fprintf(stderr, "usage: %s SCRIPT\n", Argv[0]);
        return 2;
    }
    FString Error;
    const FMapEntry Map = FGameTestWorld::GameMap(MapName, Error);
    if (!Error.IsEmpty())
    {
        std::fprintf(stderr, "%s\n", *Error);
        return 1;
    }
    FGameTestWorld Game(Map, FString());
    FKeyScript Script(Game, Header);
    const bool bDone = Play(Game, Script);
    std::ofstream(Argv[1], std::ios::binary) << Script.GetText();
    std::fprintf(stderr, bDone ? "recorded the playthrough\n" : "the playthrough did not reach its end\n");
    return bDone ? 0 : 1;
}
} // namespace PlaythroughRecording
