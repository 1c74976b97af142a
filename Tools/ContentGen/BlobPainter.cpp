/*
 * Draws a list of ellipses into one cell of an RGBA sprite sheet. PaintBlobs scales the blobs from
 * design units to cell pixels, then composites outlines and fills into a floating-point scratch
 * cell that starts fully transparent. Coverage comes from an approximate distance to each
 * ellipse's edge, which gives the soft edges. The finished cell is rounded to bytes and replaces
 * whatever the sheet held there, so the cell must lie inside the sheet and Pixels must already
 * have its full size.
 */
#include "BlobPainter.h"

#include <algorithm>
#include <cmath>

namespace ulvo::contentgen
{
namespace
{

constexpr FColour Outline{0.33f, 0.16f, 0.06f};
// In design pixels; PaintBlobs multiplies it by the cell's scale so the rim keeps its proportion.
constexpr float OutlineWidth = 3;

// A blob placed in cell pixels, with its turn worked out.
struct FPlacedBlob
{
    float X, Y, RadiusX, RadiusY;
    float Cos, Sin;
};

// Approximate signed distance to an ellipse, in pixels.
float Distance(const FPlacedBlob& Blob, float X, float Y, float Grow)
{
    const float DX = X - Blob.X, DY = Y - Blob.Y;
    // Turns the offset back by the blob's angle, so the test below can treat the ellipse as
    // axis-aligned.
    const float LX = Blob.Cos * DX + Blob.Sin * DY, LY = -Blob.Sin * DX + Blob.Cos * DY;
    const float RX = Blob.RadiusX + Grow, RY = Blob.RadiusY + Grow;
    // K is 1 on the edge and grows in proportion to the distance from the centre. For a circle of
    // radius 10, a point 12 away gives K = 1.2 and a distance of 2. On a long axis the result is
    // too small: with radii 20 and 10, a point at 22 gives 1, not 2.
    const float K = std::sqrt((LX * LX) / (RX * RX) + (LY * LY) / (RY * RY));
    return (K - 1) * std::min(RX, RY);
}

// Source-over blending for straight alpha. Dividing by the resulting alpha keeps colour apart from
// opacity: a half-covered opaque pixel over an empty one keeps the full source colour with alpha
// 0.5, without a dark fringe.
void Over(FColour& Dest, const FColour& Src, float Coverage)
{
    const float A = Src.A * Coverage;
    const float OutA = A + Dest.A * (1 - A);
    // Both layers are fully transparent, and the divisions below would be by zero.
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
void PaintBlob(const FPlacedBlob& Blob, const FColour& Colour, float Grow, int Width, int Height,
               std::vector<FColour>& Cell)
{
    // The extra pixel leaves room for the soft edge, which extends past the ellipse.
    const float Reach = std::max(Blob.RadiusX, Blob.RadiusY) + Grow + 1;
    const int X0 = std::max(0, int(Blob.X - Reach)), X1 = std::min(Width - 1, int(Blob.X + Reach));
    const int Y0 = std::max(0, int(Blob.Y - Reach)), Y1 = std::min(Height - 1, int(Blob.Y + Reach));
    for (int Y = Y0; Y <= Y1; ++Y)
    {
        for (int X = X0; X <= X1; ++X)
        {
            // Sampled at the pixel's centre: coverage falls from 1 at half a pixel inside the edge
            // to 0 at half a pixel outside.
            const float Coverage = std::clamp(0.5f - Distance(Blob, X + 0.5f, Y + 0.5f, Grow), 0.0f, 1.0f);
            if (Coverage > 0)
            {
                Over(Cell[Y * Width + X], Colour, Coverage);
            }
        }
    }
}

} // namespace

void PaintBlobs(const std::vector<FBlob>& Blobs, const FCellTarget& Target, std::vector<uint8_t>& Pixels)
{
    std::vector<FPlacedBlob> Placed;
    Placed.reserve(Blobs.size());
    for (const FBlob& Blob : Blobs)
    {
        Placed.push_back({Blob.X * Target.Scale, Blob.Y * Target.Scale, Blob.RadiusX * Target.Scale,
                          Blob.RadiusY * Target.Scale, std::cos(Blob.Angle), std::sin(Blob.Angle)});
    }
    std::vector<FColour> Cell(static_cast<size_t>(Target.Width) * Target.Height, FColour{0, 0, 0, 0});
    for (size_t Index = 0; Index < Blobs.size(); ++Index)
    {
        if (Blobs[Index].bOutlined)
        {
            // The outline is a larger, filled ellipse; the fill painted later hides its middle and
            // leaves the rim.
            PaintBlob(Placed[Index], Outline, OutlineWidth * Target.Scale, Target.Width, Target.Height, Cell);
        }
    }
    for (size_t Index = 0; Index < Blobs.size(); ++Index)
    {
        PaintBlob(Placed[Index], Blobs[Index].Colour, 0, Target.Width, Target.Height, Cell);
    }
    for (int Y = 0; Y < Target.Height; ++Y)
    {
        for (int X = 0; X < Target.Width; ++X)
        {
            const FColour& Pixel = Cell[static_cast<size_t>(Y) * Target.Width + X];
            uint8_t* Out =
                &Pixels[(static_cast<size_t>(Target.Y + Y) * Target.SheetWidth + Target.X + X) * 4];
            Out[0] = static_cast<uint8_t>(std::lround(Pixel.R * 255));
            Out[1] = static_cast<uint8_t>(std::lround(Pixel.G * 255));
            Out[2] = static_cast<uint8_t>(std::lround(Pixel.B * 255));
            Out[3] = static_cast<uint8_t>(std::lround(Pixel.A * 255));
        }
    }
}

} // namespace ulvo::contentgen
