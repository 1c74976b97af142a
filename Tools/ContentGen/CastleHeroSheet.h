#pragma once

#include <cstdint>
#include <vector>

namespace ulvo::contentgen
{

// The castle hero's sheet ("Sheets/CastleHeroSheet.png"), painted procedurally: 37 clips of 16 square
// cells each, one row a clip, cell N of row C is frame 16 x C + N. The round orange hamster faces right
// with its feet on the line 227/256 down the cell, the line the game stands the body circle's bottom
// on; in every frame whose pose shows the cross its front paw is exactly where the game's pose table
// puts the cross, so the cross sits in the paw. Cells past a clip's last frame are empty.
// RGBA, sRGB colours, straight alpha, top row first.
struct FCastleHeroSheet
{
    static constexpr int Columns = 16;
    static constexpr int Rows = 37;
    static constexpr int CellSize = 96;
    static constexpr int Width = Columns * CellSize;
    static constexpr int Height = Rows * CellSize;

    std::vector<uint8_t> Pixels;

    static FCastleHeroSheet Paint();
};

} // namespace ulvo::contentgen
