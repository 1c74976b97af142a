/*
 * Paints a fixed table of poses into one image, a cell per pose. Each pose is turned into a list
 * of coloured blobs in cell coordinates, and the painter is given that list with the cell's place
 * in the sheet. The table's order is therefore the cell order, and the designs are already at the
 * final cell size, so no scale is passed.
 */
#include "HamsterSheet.h"

#include "BlobPainter.h"

#include <cmath>
#include <vector>

namespace ulvo::contentgen
{
namespace
{

using namespace HamsterColours;

struct FPose
{
    float BodyLift = 0;  // whole body up, pixels
    float FrontFoot = 0; // feet offsets along x
    float BackFoot = 0;
    float Stretch = 1;      // body length factor
    bool bEyesShut = false; // hurt: squeezed eyes
    bool bBall = false;
};

constexpr FPose Poses[FHamsterSheet::Columns * FHamsterSheet::Rows] = {
    {0, 7, -7, 1},    {3, 2, -2, 1},       {0, -7, 7, 1},           {3, -2, 2, 1},
    {0, 0, 0, 0.96f}, {6, -9, -12, 1.12f}, {-2, 4, -4, 0.9f, true}, {0, 0, 0, 1, false, true},
};

std::vector<FBlob> Blobs(const FPose& Pose)
{
    // A ball has its own fixed blobs, so the other pose fields have no effect on it.
    if (Pose.bBall)
    {
        return {
            {64, 70, 40, 40, Fur},
            {64, 70, 26, 26, Cream, false},
            {82, 52, 9, 11, Fur},
            {82, 52, 5, 7, Pink, false},
            {78, 66, 5, 5, Eye, false},
            {79.5f, 64, 1.8f, 1.8f, White, false},
            {90, 76, 3.5f, 3.5f, Pink, false},
        };
    }
    // Y grows downward, so a lift of 6 becomes -6. The feet ignore it and stay at 106.
    const float Lift = -Pose.BodyLift;
    const float S = Pose.Stretch;
    // Stretch must be above zero. Lengthening also thins the body: at 1.12 its radii go from 36
    // and 28 to about 40.3 and 26.5, and the tail moves back 3.6 to stay attached.
    std::vector<FBlob> Result = {
        {26 - (S - 1) * 30, 78 + Lift, 6, 6, Fur},       // tail
        {44 + Pose.BackFoot, 106, 9, 5, Paw},            // back foot
        {60, 78 + Lift, 36 * S, 28 / std::sqrt(S), Fur}, // body
        {70, 86 + Lift, 22 * S, 16, Cream, false},       // belly
        {88 + Pose.FrontFoot, 106, 8, 5, Paw},           // front foot
        {78, 41 + Lift, 9, 12, Fur, true, -0.25f},       // ear
        {89, 62 + Lift, 24, 23, Fur},                    // head
        {78, 42 + Lift, 5, 7, Pink, false, -0.25f},      // inner ear
        {104, 71 + Lift, 12, 10, Cream, false},          // muzzle
        {95, 73 + Lift, 5, 4, Blush, false},             // cheek
        {113, 67 + Lift, 3.5f, 3, Pink, false},          // nose
    };
    if (Pose.bEyesShut)
    {
        // Two thin strokes tilted opposite ways cross to form the squeezed eye.
        Result.push_back({97, 58 + Lift, 5, 1.6f, Eye, false, 0.5f});
        Result.push_back({97, 58 + Lift, 5, 1.6f, Eye, false, -0.5f});
    }
    else
    {
        Result.push_back({97, 58 + Lift, 5, 5.5f, Eye, false});
        Result.push_back({98.5f, 56 + Lift, 1.8f, 1.8f, White, false});
    }
    return Result;
}

} // namespace

FHamsterSheet FHamsterSheet::Paint()
{
    FHamsterSheet Sheet;
    // Zero alpha leaves whatever the blobs do not cover transparent.
    Sheet.Pixels.assign(static_cast<size_t>(Width) * Height * 4, 0);
    for (int Cell = 0; Cell < Columns * Rows; ++Cell)
    {
        // Cell 5, for example, falls in column 1 of row 1, so its corner is at 128, 128.
        PaintBlobs(Blobs(Poses[Cell]),
                   {Width, Cell % Columns * CellSize, Cell / Columns * CellSize, CellSize, CellSize},
                   Sheet.Pixels);
    }
    return Sheet;
}

} // namespace ulvo::contentgen
