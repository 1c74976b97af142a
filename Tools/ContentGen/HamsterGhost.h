#pragma once

#include <cstdint>
#include <vector>

namespace ulvo::contentgen
{

// The theatre's ghostly spectator ("Sheets/HamsterGhost.png"), painted procedurally: 16 cells, left to
// right then top to bottom, of the round hamster sitting up on its haunches facing right, its paws
// clasped at its chest and its head lifted toward a screen above and ahead of it. Over the loop it
// breathes, nods along, twitches an ear and blinks once (cells 11 and 12); cell 0 is the rest pose.
//
// The cells are square like the game's ghost quad, and the hamster sits where the game's sprites stand:
// its feet on the line 0.87 of the cell's height from the top.
// RGBA, sRGB colours, straight alpha, top row first.
struct FHamsterGhost
{
    static constexpr int Columns = 4;
    static constexpr int Rows = 4;
    static constexpr int CellSize = 192;
    static constexpr int Width = Columns * CellSize;
    static constexpr int Height = Rows * CellSize;

    std::vector<uint8_t> Pixels;

    static FHamsterGhost Paint();
};

} // namespace ulvo::contentgen
