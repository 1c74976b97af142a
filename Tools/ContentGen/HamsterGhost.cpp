#include "HamsterGhost.h"

#include "BlobPainter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ulvo::contentgen
{
namespace
{

using namespace HamsterColours;

// Designed in cells of 128, then painted at the sheet's size.
constexpr float DesignSize = 128;
constexpr float Scale = FHamsterGhost::CellSize / DesignSize;
constexpr int Frames = FHamsterGhost::Columns * FHamsterGhost::Rows;
constexpr float Breath = 1.2f;
constexpr float Nod = 1.6f;
// The eyes are shut in these cells.
constexpr int BlinkFirst = 11;
constexpr int BlinkLast = 12;

std::vector<FBlob> Blobs(int Frame)
{
    const float Loop = 2 * std::numbers::pi_v<float> * Frame / Frames;
    const float Chest = Breath * std::sin(Loop);
    const float Head = -Nod * std::sin(Loop + 0.6f);
    const float Tilt = -0.12f + 0.05f * std::sin(Loop + 0.6f);
    // A quick twitch a little after the blink; otherwise the ear rests.
    const float Twitch = std::pow(std::fmax(0.f, std::sin(Loop - 1.2f)), 6.f);
    const float Ear = -0.35f + 0.25f * Twitch;
    const float Tail = 1.2f * std::sin(2 * Loop);

    std::vector<FBlob> Result = {
        {34, 98 + Tail, 6, 6, Fur},                            // tail
        {46, 108, 11, 5, Paw},                                 // back foot
        {58, 80 - 0.5f * Chest, 30, 31 + Chest, Fur},          // body, sitting up
        {68, 86 - 0.5f * Chest, 17, 22 + Chest, Cream, false}, // belly
        {80, 110, 8, 4, Paw},                                  // front foot
        {66, 26 + Head, 8, 12, Fur, true, Ear},                // ear
        {76, 44 + Head, 23, 22, Fur, true, Tilt},              // head
        {66, 27 + Head, 4.5f, 7, Pink, false, Ear},            // inner ear
        {92, 50 + Head, 11, 9, Cream, false, Tilt},            // muzzle
        {84, 54 + Head, 5, 4, Blush, false},                   // cheek
        {101, 45 + Head, 3.5f, 3, Pink, false},                // nose
    };
    if (Frame >= BlinkFirst && Frame <= BlinkLast)
    {
        Result.push_back({85, 41 + Head, 5, 1.2f, Eye, false, Tilt});
    }
    else
    {
        // Looking up at the screen: the glint high in the eye.
        Result.push_back({85, 40 + Head, 5, 5.5f, Eye, false});
        Result.push_back({86.5f, 37.5f + Head, 1.8f, 1.8f, White, false});
    }
    // The paws clasped under the chin, rising and falling with the breath.
    Result.push_back({80, 70 - Chest, 6.5f, 5.5f, Paw});
    Result.push_back({85, 73 - Chest, 6, 5, Paw});
    return Result;
}

} // namespace

FHamsterGhost FHamsterGhost::Paint()
{
    FHamsterGhost Sheet;
    Sheet.Pixels.assign(static_cast<size_t>(Width) * Height * 4, 0);
    for (int Frame = 0; Frame < Frames; ++Frame)
    {
        PaintBlobs(Blobs(Frame),
                   {Width, Frame % Columns * CellSize, Frame / Columns * CellSize, CellSize, CellSize, Scale},
                   Sheet.Pixels);
    }
    return Sheet;
}

} // namespace ulvo::contentgen
