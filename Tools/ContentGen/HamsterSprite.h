#pragma once

#include <cstdint>
#include <vector>

namespace ulvo::contentgen
{

// The hamster's walk loop ("Sheets/HamsterSprite.png"), painted procedurally: 32 cells, left to right
// then top to bottom, of the round orange hamster facing right and trotting in place, two strides a
// loop, with a blink near the end. It holds its front paw out ahead of its nose, where the game hangs
// the cross. Cell 0 is the stride's neutral pose.
//
// The cells are as wide as the game's sprite quad is (1.487 times their height), and the hamster stands
// in them where the game expects it: its body centre 0.565 of the cell's height from the top, its feet
// on the line 0.83 down, the paw at 0.91 across and 0.58 down.
// RGBA, sRGB colours, straight alpha, top row first.
struct FHamsterSprite
{
    static constexpr int Columns = 8;
    static constexpr int Rows = 4;
    static constexpr int CellWidth = 256;
    static constexpr int CellHeight = 172;
    static constexpr int Width = Columns * CellWidth;
    static constexpr int Height = Rows * CellHeight;

    std::vector<uint8_t> Pixels;

    static FHamsterSprite Paint();
};

} // namespace ulvo::contentgen
