#pragma once

#include "Render/FontMetrics.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ulvo::render
{

// The large font's glyph bitmaps, rasterised on the CPU. Canvas text uses the coverage atlas at
// the font's own pixel size, made at start-up; world text uses a signed-distance atlas so it stays
// sharp at any size, its glyphs made as texts first need them. Both cover Latin-1.
class FFontAtlas
{
public:
    struct FGlyph
    {
        // Ink box relative to the pen on the baseline, y down, in the atlas's pixels.
        float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
        // The same box in the atlas, normalised.
        float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
        bool bHasInk = false;
    };

    struct FBitmap
    {
        int Width = 0;
        int Height = 0;
        std::vector<uint8_t> Pixels; // one byte a pixel, top row first
        FGlyph Glyphs[256];
        float PixelSize = 0; // the line height the glyph boxes were made for
    };

    static FFontAtlas& Large();

    const FFontMetrics& Metrics() const { return FontMetrics; }
    const FBitmap& Coverage() const { return CoverageAtlas; }
    const FBitmap& Distance() const { return DistanceAtlas; }
    // Adds the distance glyphs Text uses that the atlas lacks; true if the atlas changed.
    bool PrepareDistanceGlyphs(std::string_view Text);

    // Distance atlas encoding: 128 on the outline, rising inward by this much per pixel.
    static constexpr float DistancePerPixel = 16;

private:
    FFontAtlas();
    bool LoadFont();
    void BakeCoverage();
    void BakeFallback();
    void AddDistanceGlyph(unsigned char Char);

    std::vector<unsigned char> FontFile;
    FFontMetrics FontMetrics;
    FBitmap CoverageAtlas;
    FBitmap DistanceAtlas;
    bool DistanceTried[256]{};
    int DistancePenX = 0, DistancePenY = 0, DistanceRowHeight = 0;
};

} // namespace ulvo::render
