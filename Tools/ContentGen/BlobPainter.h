#pragma once

#include <cstdint>
#include <vector>

namespace ulvo::contentgen
{

// Straight-alpha colour, sRGB.
struct FColour
{
    float R, G, B, A = 1;
};

// The hamster's colours, shared by every sheet that paints it.
namespace HamsterColours
{
constexpr FColour Fur{0.98f, 0.58f, 0.20f};
constexpr FColour Cream{1.0f, 0.92f, 0.78f};
constexpr FColour Pink{0.98f, 0.62f, 0.62f};
constexpr FColour Paw{0.99f, 0.75f, 0.68f};
constexpr FColour Eye{0.08f, 0.05f, 0.04f};
constexpr FColour White{1, 1, 1};
constexpr FColour Blush{0.98f, 0.45f, 0.45f, 0.55f};
} // namespace HamsterColours

// An ellipse (optionally turned by Angle radians) in design pixels; bOutlined shapes get a dark rim
// painted beneath everything so the silhouette reads at any size.
struct FBlob
{
    float X, Y, RadiusX, RadiusY;
    FColour Colour;
    bool bOutlined = true;
    float Angle = 0;
};

// One cell of a sheet: where it lies in the sheet's pixels, and how many sheet pixels a design pixel
// takes (blobs are designed at one size and painted at the cell's).
struct FCellTarget
{
    int SheetWidth;
    int X, Y;          // the cell's top-left pixel in the sheet
    int Width, Height; // the cell's size in sheet pixels
    float Scale = 1;
};

// Paints Blobs into the cell, anti-aliased: every outline first, so outlines never cut across the fills
// in front of them, then the fills in order. Pixels is the sheet's RGBA, top row first.
void PaintBlobs(const std::vector<FBlob>& Blobs, const FCellTarget& Cell, std::vector<uint8_t>& Pixels);

} // namespace ulvo::contentgen
