#include "HamsterSheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ulvo::contentgen
{
namespace
{

struct FColour
{
    float R, G, B, A = 1;
};

constexpr FColour Fur{0.98f, 0.58f, 0.20f};
constexpr FColour Cream{1.0f, 0.92f, 0.78f};
constexpr FColour Pink{0.98f, 0.62f, 0.62f};
constexpr FColour Paw{0.99f, 0.75f, 0.68f};
constexpr FColour Outline{0.33f, 0.16f, 0.06f};
constexpr FColour Eye{0.08f, 0.05f, 0.04f};
constexpr FColour White{1, 1, 1};
constexpr FColour Blush{0.98f, 0.45f, 0.45f, 0.55f};
constexpr float OutlineWidth = 3;

// An ellipse (optionally turned by Angle radians) in cell pixels; bOutlined shapes get a dark rim
// painted beneath everything so the silhouette reads at any size.
struct FBlob
{
    float X, Y, RadiusX, RadiusY;
    FColour Colour;
    bool bOutlined = true;
    float Angle = 0;
    float Cos = 1, Sin = 0; // of Angle, filled before painting
};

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
    const float Lift = -Pose.BodyLift;
    const float S = Pose.Stretch;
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

// Approximate signed distance to an ellipse, in pixels.
float Distance(const FBlob& Blob, float X, float Y, float Grow)
{
    const float DX = X - Blob.X, DY = Y - Blob.Y;
    const float LX = Blob.Cos * DX + Blob.Sin * DY, LY = -Blob.Sin * DX + Blob.Cos * DY;
    const float RX = Blob.RadiusX + Grow, RY = Blob.RadiusY + Grow;
    const float K = std::sqrt((LX * LX) / (RX * RX) + (LY * LY) / (RY * RY));
    return (K - 1) * std::min(RX, RY);
}

void Over(FColour& Dest, const FColour& Src, float Coverage)
{
    const float A = Src.A * Coverage;
    const float OutA = A + Dest.A * (1 - A);
    if (OutA <= 0)
    {
        return;
    }
    Dest.R = (Src.R * A + Dest.R * Dest.A * (1 - A)) / OutA;
    Dest.G = (Src.G * A + Dest.G * Dest.A * (1 - A)) / OutA;
    Dest.B = (Src.B * A + Dest.B * Dest.A * (1 - A)) / OutA;
    Dest.A = OutA;
}

// Paints one blob over the cell, touching only the pixels it can reach.
void PaintBlob(const FBlob& Blob, const FColour& Colour, float Grow, std::vector<FColour>& Cell)
{
    constexpr int Size = FHamsterSheet::CellSize;
    const float Reach = std::max(Blob.RadiusX, Blob.RadiusY) + Grow + 1;
    const int X0 = std::max(0, int(Blob.X - Reach)), X1 = std::min(Size - 1, int(Blob.X + Reach));
    const int Y0 = std::max(0, int(Blob.Y - Reach)), Y1 = std::min(Size - 1, int(Blob.Y + Reach));
    for (int Y = Y0; Y <= Y1; ++Y)
    {
        for (int X = X0; X <= X1; ++X)
        {
            const float Coverage = std::clamp(0.5f - Distance(Blob, X + 0.5f, Y + 0.5f, Grow), 0.0f, 1.0f);
            if (Coverage > 0)
            {
                Over(Cell[Y * Size + X], Colour, Coverage);
            }
        }
    }
}

void PaintCell(const FPose& Pose, std::vector<uint8_t>& Pixels, int CellX, int CellY)
{
    std::vector<FBlob> Shapes = Blobs(Pose);
    for (FBlob& Blob : Shapes)
    {
        Blob.Cos = std::cos(Blob.Angle), Blob.Sin = std::sin(Blob.Angle);
    }
    // Every outline first, so outlines never cut across the fills in front of them.
    std::vector<FColour> Cell(FHamsterSheet::CellSize * FHamsterSheet::CellSize, FColour{0, 0, 0, 0});
    for (const FBlob& Blob : Shapes)
    {
        if (Blob.bOutlined)
        {
            PaintBlob(Blob, Outline, OutlineWidth, Cell);
        }
    }
    for (const FBlob& Blob : Shapes)
    {
        PaintBlob(Blob, Blob.Colour, 0, Cell);
    }
    for (int Y = 0; Y < FHamsterSheet::CellSize; ++Y)
    {
        for (int X = 0; X < FHamsterSheet::CellSize; ++X)
        {
            const FColour& Pixel = Cell[Y * FHamsterSheet::CellSize + X];
            uint8_t* Out = &Pixels[((CellY * FHamsterSheet::CellSize + Y) * FHamsterSheet::Width +
                                    CellX * FHamsterSheet::CellSize + X) *
                                   4];
            Out[0] = static_cast<uint8_t>(std::lround(Pixel.R * 255));
            Out[1] = static_cast<uint8_t>(std::lround(Pixel.G * 255));
            Out[2] = static_cast<uint8_t>(std::lround(Pixel.B * 255));
            Out[3] = static_cast<uint8_t>(std::lround(Pixel.A * 255));
        }
    }
}

} // namespace

FHamsterSheet FHamsterSheet::Paint()
{
    FHamsterSheet Sheet;
    Sheet.Pixels.assign(static_cast<size_t>(Width) * Height * 4, 0);
    for (int Cell = 0; Cell < Columns * Rows; ++Cell)
    {
        PaintCell(Poses[Cell], Sheet.Pixels, Cell % Columns, Cell / Columns);
    }
    return Sheet;
}

} // namespace ulvo::contentgen
