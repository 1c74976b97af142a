/*
 * Reads one TrueType font into memory and turns it into character metrics and two glyph atlases.
 * The coverage atlas is packed in one go at construction; the distance atlas starts blank and
 * gains glyphs as PrepareDistanceGlyphs meets new characters, placed by a pen that fills rows from
 * left to right. The font file's bytes stay in memory because each later distance glyph is
 * rasterised from them. If the font cannot be loaded, both atlases get the same box picture and no
 * glyph is added afterwards.
 */
#include "FontAtlas.h"

#include "DistanceField.h"
#include "Utf8.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#ifndef ULVO_LARGE_FONT_PATH
#define ULVO_LARGE_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace ulvo::render
{
namespace
{

constexpr int FirstChar = 32;
constexpr int CharCount = 256 - FirstChar;
constexpr int CoverageAtlasSize = 512;

// Distance atlas: glyphs rasterised at this line height with room for the glow of the outline.
constexpr float DistancePixelSize = 40;
constexpr int DistancePadding = 5;
constexpr int DistanceAtlasWidth = 1024, DistanceAtlasHeight = 512; // room for all of Latin-1
constexpr int DistanceOversample = 2; // rasterised at twice the size and shrunk: accurate outlines

// Fallback metrics when the font file is missing: a fixed-width box font.
constexpr float FallbackAdvance = 16;
constexpr float FallbackLineHeight = 30;
constexpr float FallbackAscent = 24;

// Rules out the control codes below 32, 127, and 128 to 159. These get no advance and no ink,
// whatever the font holds for them.
bool IsPrintable(int Char)
{
    return Char >= FirstChar && Char != 127 && (Char < 128 || Char >= 160);
}

} // namespace

FFontAtlas& FFontAtlas::Large()
{
    // Built on the first call, so that call pays for reading the font and packing the coverage
    // atlas.
    static FFontAtlas Atlas;
    return Atlas;
}

FFontAtlas::FFontAtlas()
{
    if (LoadFont())
    {
        BakeCoverage();
        DistanceAtlas.Width = DistanceAtlasWidth;
        DistanceAtlas.Height = DistanceAtlasHeight;
        // Zero is the far-outside end of the distance encoding, so unused space and the gaps
        // between glyphs read as empty.
        DistanceAtlas.Pixels.assign(static_cast<size_t>(DistanceAtlasWidth) * DistanceAtlasHeight, 0);
        // LineHeightPx was measured at LargePixelSize, while distance glyphs are rasterised at
        // DistancePixelSize; the ratio gives the same line height in distance atlas pixels.
        DistanceAtlas.PixelSize = DistancePixelSize * FontMetrics.LineHeightPx / FFontMetrics::LargePixelSize;
    }
    else
    {
        BakeFallback();
    }
}

bool FFontAtlas::LoadFont()
{
    std::ifstream File(ULVO_LARGE_FONT_PATH, std::ios::binary);
    FontFile.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
    stbtt_fontinfo Info;
    if (FontFile.empty() ||
        !stbtt_InitFont(&Info, FontFile.data(), stbtt_GetFontOffsetForIndex(FontFile.data(), 0)))
    {
        std::fprintf(stderr, "Render: cannot load the large font %s; using fixed-width fallback metrics\n",
                     ULVO_LARGE_FONT_PATH);
        // Drops the bytes of a file that was read but is not a usable font.
        FontFile.clear();
        return false;
    }
    const float Scale = stbtt_ScaleForPixelHeight(&Info, FFontMetrics::LargePixelSize);
    int Ascent = 0, Descent = 0, LineGap = 0;
    stbtt_GetFontVMetrics(&Info, &Ascent, &Descent, &LineGap);
    FontMetrics.AscentPx = std::round(Ascent * Scale);
    // Descent is negative for parts below the baseline, so subtracting it adds to the height.
    FontMetrics.LineHeightPx = std::round((Ascent - Descent + LineGap) * Scale);
    const int Fallback = stbtt_FindGlyphIndex(&Info, '?');
    for (int Char = 0; Char < 256; ++Char)
    {
        // Glyph 0 is the font's missing glyph, so a character the font lacks takes the advance of
        // '?'. Unprintable characters also land there, but their advance is set to 0 below.
        const int Glyph = IsPrintable(Char) ? stbtt_FindGlyphIndex(&Info, Char) : 0;
        int Advance = 0, Bearing = 0;
        stbtt_GetGlyphHMetrics(&Info, Glyph ? Glyph : Fallback, &Advance, &Bearing);
        FontMetrics.Advances[Char] = IsPrintable(Char) ? Advance * Scale : 0;
    }
    FontMetrics.bLoaded = true;
    return true;
}

void FFontAtlas::BakeCoverage()
{
    FBitmap& Atlas = CoverageAtlas;
    Atlas.Width = Atlas.Height = CoverageAtlasSize;
    Atlas.Pixels.assign(static_cast<size_t>(Atlas.Width) * Atlas.Height, 0);
    Atlas.PixelSize = FontMetrics.LineHeightPx;

    stbtt_packedchar Packed[CharCount];
    stbtt_pack_context Context{};
    // A stride of 0 means tightly packed rows; the 1 is the empty pixel kept between glyphs so
    // that neighbours do not bleed into each other.
    stbtt_PackBegin(&Context, Atlas.Pixels.data(), Atlas.Width, Atlas.Height, 0, 1, nullptr);
    stbtt_PackSetOversampling(&Context, 1, 1);
    // Uses the same pixel size as LoadFont, so these glyph boxes agree with the advances and
    // ascent in FontMetrics.
    stbtt_PackFontRange(&Context, FontFile.data(), 0, FFontMetrics::LargePixelSize, FirstChar, CharCount,
                        Packed);
    stbtt_PackEnd(&Context);

    for (int Char = FirstChar; Char < 256; ++Char)
    {
        // Packed starts at FirstChar, so 'A' (65) is entry 33.
        const stbtt_packedchar& P = Packed[Char - FirstChar];
        FGlyph& G = Atlas.Glyphs[Char];
        G.X0 = P.xoff, G.Y0 = P.yoff, G.X1 = P.xoff2, G.Y1 = P.yoff2;
        G.U0 = P.x0 / float(Atlas.Width), G.V0 = P.y0 / float(Atlas.Height);
        G.U1 = P.x1 / float(Atlas.Width), G.V1 = P.y1 / float(Atlas.Height);
        // A space packs to an empty box and so has no ink, though it still has an advance.
        G.bHasInk = IsPrintable(Char) && P.x1 > P.x0 && P.y1 > P.y0;
    }
}

// Every printable character draws as the same hollow box, so missing-font text still shows where
// it is and how long it is.
void FFontAtlas::BakeFallback()
{
    for (int Char = 0; Char < 256; ++Char)
    {
        FontMetrics.Advances[Char] = IsPrintable(Char) ? FallbackAdvance : 0;
    }
    FontMetrics.LineHeightPx = FallbackLineHeight;
    FontMetrics.AscentPx = FallbackAscent;

    constexpr int Box = 16;
    for (FBitmap* Atlas : {&CoverageAtlas, &DistanceAtlas})
    {
        Atlas->Width = Atlas->Height = Box;
        Atlas->PixelSize = FallbackLineHeight;
        Atlas->Pixels.assign(Box * Box, 0);
        for (int Y = 0; Y < Box; ++Y)
        {
            for (int X = 0; X < Box; ++X)
            {
                const bool bEdge = X < 2 || Y < 2 || X >= Box - 2 || Y >= Box - 2;
                Atlas->Pixels[Y * Box + X] = bEdge ? 255 : 0;
            }
        }
        for (int Char = 0; Char < 256; ++Char)
        {
            // The box runs from x 2 to 14 and from y -20 to 2 about the pen, and shows the whole
            // 16 x 16 picture.
            FGlyph& G = Atlas->Glyphs[Char];
            G = {
                2, -FallbackAscent + 4, FallbackAdvance - 2, 2, 0, 0, 1, 1, IsPrintable(Char) && Char != ' '};
        }
    }
    // Marks every character as tried, so PrepareDistanceGlyphs never reaches AddDistanceGlyph,
    // which needs the font bytes that are absent here.
    std::fill(std::begin(DistanceTried), std::end(DistanceTried), true);
}

bool FFontAtlas::PrepareDistanceGlyphs(std::string_view Text)
{
    bool bChanged = false;
    ForEachLatin1(Text,
                  [&](unsigned char Char)
                  {
                      if (!DistanceTried[Char])
                      {
                          // Set whether or not a glyph results, so a character without ink is not
                          // rasterised again for each text that uses it.
                          DistanceTried[Char] = true;
                          AddDistanceGlyph(Char);
                          bChanged = true;
                      }
                  });
    return bChanged;
}

// Rasterises one character at twice the final size, converts it to distances and copies it to the
// pen position. Runs at most once per character, and only with a loaded font.
void FFontAtlas::AddDistanceGlyph(unsigned char Char)
{
    stbtt_fontinfo Info;
    stbtt_InitFont(&Info, FontFile.data(), stbtt_GetFontOffsetForIndex(FontFile.data(), 0));
    const float Scale = stbtt_ScaleForPixelHeight(&Info, DistancePixelSize * DistanceOversample);
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    stbtt_GetCodepointBitmapBox(&Info, Char, Scale, Scale, &X0, &Y0, &X1, &Y1);
    if (!IsPrintable(Char) || X1 <= X0 || Y1 <= Y0)
    {
        return; // nothing to draw, e.g. a space
    }
    // Padding leaves room for the distances outside the outline; sizes round up to whole output
    // pixels.
    constexpr int Pad = DistancePadding * DistanceOversample;
    // CoverageToDistance needs multiples of DistanceOversample. An ink box 21 wide becomes 21 + 20
    // = 41 with its padding, rounds up to 42 and shrinks to W = 21.
    const int SourceW =
        (X1 - X0 + 2 * Pad + DistanceOversample - 1) / DistanceOversample * DistanceOversample;
    const int SourceH =
        (Y1 - Y0 + 2 * Pad + DistanceOversample - 1) / DistanceOversample * DistanceOversample;
    const int W = SourceW / DistanceOversample, H = SourceH / DistanceOversample;
    if (DistancePenX + W > DistanceAtlas.Width)
    {
        // Starts a new row below the tallest glyph of the current one, with one empty pixel
        // between.
        DistancePenX = 0, DistancePenY += DistanceRowHeight + 1, DistanceRowHeight = 0;
    }
    if (DistancePenY + H > DistanceAtlas.Height)
    {
        return; // cannot happen for Latin-1 at this size; the glyph would just not show
    }
    std::vector<uint8_t> Coverage(static_cast<size_t>(SourceW) * SourceH, 0);
    // Writes the ink Pad pixels in from the left and top; the stride is the full SourceW, so the
    // border stays zero.
    stbtt_MakeCodepointBitmap(&Info, &Coverage[Pad * SourceW + Pad], X1 - X0, Y1 - Y0, SourceW, Scale, Scale,
                              Char);
    const std::vector<uint8_t> Distances =
        CoverageToDistance(Coverage, SourceW, SourceH, DistanceOversample, DistancePerPixel);
    for (int Row = 0; Row < H; ++Row)
    {
        std::copy_n(Distances.begin() + Row * W, W,
                    DistanceAtlas.Pixels.begin() + (DistancePenY + Row) * DistanceAtlas.Width + DistancePenX);
    }

    FGlyph& G = DistanceAtlas.Glyphs[Char];
    // Box positions go back to output pixels and may be halves: X0 = 3 gives (3 - 10) / 2 = -3.5.
    // The far edges come from W and H, not X1 and Y1, so that the box covers the rounded-up bitmap
    // exactly.
    G.X0 = float(X0 - Pad) / DistanceOversample, G.Y0 = float(Y0 - Pad) / DistanceOversample;
    G.X1 = G.X0 + W, G.Y1 = G.Y0 + H;
    G.U0 = DistancePenX / float(DistanceAtlas.Width), G.V0 = DistancePenY / float(DistanceAtlas.Height);
    G.U1 = (DistancePenX + W) / float(DistanceAtlas.Width),
    G.V1 = (DistancePenY + H) / float(DistanceAtlas.Height);
    G.bHasInk = true;
    DistancePenX += W + 1;
    DistanceRowHeight = std::max(DistanceRowHeight, H);
}

} // namespace ulvo::render
