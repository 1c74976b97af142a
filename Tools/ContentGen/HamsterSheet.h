#pragma once

#include <cstdint>
#include <vector>

namespace ulvo::contentgen
{

// The hamster sprite sheet ("Sheets/HamsterSheet.png"), painted procedurally: a round orange
// hamster facing right, one pose per cell, cells left to right then top to bottom:
//   0..3 run cycle, 4 idle, 5 jump, 6 hurt, 7 rolled into a ball.
// RGBA, sRGB colours, straight alpha, top row first.
struct FHamsterSheet
{
    static constexpr int Columns = 4;
    static constexpr int Rows = 2;
    static constexpr int CellSize = 128;
    static constexpr int Width = Columns * CellSize;
    static constexpr int Height = Rows * CellSize;

    std::vector<uint8_t> Pixels;

    static FHamsterSheet Paint();
};

} // namespace ulvo::contentgen
