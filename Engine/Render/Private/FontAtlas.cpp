#include "FontAtlas.h"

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
constexpr int DistanceAtlasWidth = 1024;

// Fallback metrics when the font file is missing: a fixed-width box font.
constexpr float FallbackAdvance = 16;
constexpr float FallbackLineHeight = 30;
constexpr float FallbackAscent = 24;

bool IsPrintable(int Char)
{
    return Char >= FirstChar && Char != 127 && (Char < 128 || Char >= 160);
}

} // namespace

FFontAtlas& FFontAtlas::Large()
{
    static FFontAtlas Atlas;
    return Atlas;
}

FFontAtlas::FFontAtlas()
{
    if (LoadFont())
    {
        BakeCoverage();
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
        FontFile.clear();
        return false;
    }
    const float Scale = stbtt_ScaleForPixelHeight(&Info, FFontMetrics::LargePixelSize);
    int Ascent = 0, Descent = 0, LineGap = 0;
    stbtt_GetFontVMetrics(&Info, &Ascent, &Descent, &LineGap);
    FontMetrics.AscentPx = std::round(Ascent * Scale);
    FontMetrics.LineHeightPx = std::round((Ascent - Descent + LineGap) * Scale);
    const int Fallback = stbtt_FindGlyphIndex(&Info, '?');
    for (int Char = 0; Char < 256; ++Char)
    {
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
    stbtt_PackBegin(&Context, Atlas.Pixels.data(), Atlas.Width, Atlas.Height, 0, 1, nullptr);
    stbtt_PackSetOversampling(&Context, 1, 1);
    stbtt_PackFontRange(&Context, FontFile.data(), 0, FFontMetrics::LargePixelSize, FirstChar, CharCount,
                        Packed);
    stbtt_PackEnd(&Context);

    for (int Char = FirstChar; Char < 256; ++Char)
    {
        const stbtt_packedchar& P = Packed[Char - FirstChar];
        FGlyph& G = Atlas.Glyphs[Char];
        G.X0 = P.xoff, G.Y0 = P.yoff, G.X1 = P.xoff2, G.Y1 = P.yoff2;
        G.U0 = P.x0 / float(Atlas.Width), G.V0 = P.y0 / float(Atlas.Height);
        G.U1 = P.x1 / float(Atlas.Width), G.V1 = P.y1 / float(Atlas.Height);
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
            FGlyph& G = Atlas->Glyphs[Char];
            G = {
                2, -FallbackAscent + 4, FallbackAdvance - 2, 2, 0, 0, 1, 1, IsPrintable(Char) && Char != ' '};
        }
    }
}

const FFontAtlas::FBitmap& FFontAtlas::Distance()
{
    if (!DistanceAtlas.Pixels.empty())
    {
        return DistanceAtlas;
    }
    stbtt_fontinfo Info;
    stbtt_InitFont(&Info, FontFile.data(), stbtt_GetFontOffsetForIndex(FontFile.data(), 0));
    const float Scale = stbtt_ScaleForPixelHeight(&Info, DistancePixelSize);
    DistanceAtlas.PixelSize = DistancePixelSize * FontMetrics.LineHeightPx / FFontMetrics::LargePixelSize;

    // Shelf packing: glyphs left to right, a new row when one is full.
    struct FCell
    {
        int Char, W, H, X, Y;
        unsigned char* Pixels;
        int XOff, YOff;
    };
    std::vector<FCell> Cells;
    int PenX = 0, PenY = 0, RowHeight = 0;
    for (int Char = FirstChar; Char < 256; ++Char)
    {
        if (!IsPrintable(Char) || Char == ' ')
        {
            continue;
        }
        FCell Cell{Char, 0, 0, 0, 0, nullptr, 0, 0};
        Cell.Pixels = stbtt_GetCodepointSDF(&Info, Scale, Char, DistancePadding, 128, DistancePerPixel,
                                            &Cell.W, &Cell.H, &Cell.XOff, &Cell.YOff);
        if (!Cell.Pixels)
        {
            continue;
        }
        if (PenX + Cell.W > DistanceAtlasWidth)
        {
            PenX = 0, PenY += RowHeight + 1, RowHeight = 0;
        }
        Cell.X = PenX, Cell.Y = PenY;
        PenX += Cell.W + 1;
        RowHeight = std::max(RowHeight, Cell.H);
        Cells.push_back(Cell);
    }
    DistanceAtlas.Width = DistanceAtlasWidth;
    DistanceAtlas.Height = PenY + RowHeight;
    DistanceAtlas.Pixels.assign(static_cast<size_t>(DistanceAtlas.Width) * DistanceAtlas.Height, 0);
    for (const FCell& Cell : Cells)
    {
        for (int Row = 0; Row < Cell.H; ++Row)
        {
            std::copy_n(Cell.Pixels + Row * Cell.W, Cell.W,
                        DistanceAtlas.Pixels.begin() + (Cell.Y + Row) * DistanceAtlas.Width + Cell.X);
        }
        stbtt_FreeSDF(Cell.Pixels, nullptr);
        FGlyph& G = DistanceAtlas.Glyphs[Cell.Char];
        G.X0 = float(Cell.XOff), G.Y0 = float(Cell.YOff);
        G.X1 = float(Cell.XOff + Cell.W), G.Y1 = float(Cell.YOff + Cell.H);
        G.U0 = Cell.X / float(DistanceAtlas.Width), G.V0 = Cell.Y / float(DistanceAtlas.Height);
        G.U1 = (Cell.X + Cell.W) / float(DistanceAtlas.Width);
        G.V1 = (Cell.Y + Cell.H) / float(DistanceAtlas.Height);
        G.bHasInk = true;
    }
    return DistanceAtlas;
}

} // namespace ulvo::render
