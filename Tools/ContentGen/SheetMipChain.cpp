/*
 * Builds a sheet's smaller levels by repeated area averaging. The source bytes are decoded once
 * into premultiplied linear floats; each pass shrinks those floats to half size and encodes a copy
 * to bytes for the result. The float texels, not the stored bytes, feed the next pass, so the
 * levels have to be made in order from largest to smallest.
 */
#include "SheetMipChain.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ulvo::contentgen
{
namespace
{

// Colour times alpha, in linear light, and alpha: what a level holds while the chain is filtered.
struct FPremultiplied
{
    float R = 0, G = 0, B = 0, A = 0;
};

// One source texel and its share of a destination texel; the shares of one destination texel add
// up to 1, apart from rounding.
struct FTap
{
    int Index;
    float Weight;
};

float SrgbToLinear(float Value)
{
    return Value <= 0.04045f ? Value / 12.92f : std::pow((Value + 0.055f) / 1.055f, 2.4f);
}

uint8_t LinearToSrgbByte(float Value)
{
    // Summed weights can land slightly above 1, and a value over 255 would wrap when cast to a
    // byte.
    const float Clamped = std::clamp(Value, 0.0f, 1.0f);
    const float Encoded =
        Clamped <= 0.0031308f ? Clamped * 12.92f : 1.055f * std::pow(Clamped, 1 / 2.4f) - 0.055f;
    return static_cast<uint8_t>(std::lround(Encoded * 255));
}

// For each texel of a side of To texels, the texels of the side of From beneath it and how much of it
// each covers.
std::vector<std::vector<FTap>> AreaTaps(int From, int To)
{
    // Going from 5 texels to 2 gives a ratio of 2.5. Output 0 spans 0 to 2.5 and takes texels 0, 1
    // and half of 2, with weights 0.4, 0.4 and 0.2; output 1 takes the other half of 2, then 3 and
    // 4.
    const double Ratio = static_cast<double>(From) / To;
    std::vector<std::vector<FTap>> Taps(To);
    for (int Out = 0; Out < To; ++Out)
    {
        const double Begin = Out * Ratio;
        const double End = (Out + 1) * Ratio;
        for (int In = static_cast<int>(Begin); In < From && In < End; ++In)
        {
            const double Covered = std::min<double>(End, In + 1) - std::max<double>(Begin, In);
            // Drops slivers that exist only through rounding of Begin and End.
            if (Covered > 1e-9)
            {
                Taps[Out].push_back({In, static_cast<float>(Covered / Ratio)});
            }
        }
    }
    return Taps;
}

std::vector<FPremultiplied> Premultiply(const std::vector<uint8_t>& RGBA)
{
    // A byte has just 256 values, so the costly power function runs once per value instead of
    // three times per texel.
    std::array<float, 256> Linear;
    for (int Byte = 0; Byte < 256; ++Byte)
    {
        Linear[Byte] = SrgbToLinear(Byte / 255.0f);
    }
    std::vector<FPremultiplied> Texels(RGBA.size() / 4);
    for (size_t Index = 0; Index < Texels.size(); ++Index)
    {
        const uint8_t* Texel = &RGBA[Index * 4];
        const float A = Texel[3] / 255.0f;
        Texels[Index] = {Linear[Texel[0]] * A, Linear[Texel[1]] * A, Linear[Texel[2]] * A, A};
    }
    return Texels;
}

std::vector<FPremultiplied> Shrink(const std::vector<FPremultiplied>& From, int FromWidth, int FromHeight,
                                   int ToWidth, int ToHeight)
{
    // The area a source texel covers is its column share times its row share, so two
    // one-dimensional tables describe the whole filter.
    const std::vector<std::vector<FTap>> Columns = AreaTaps(FromWidth, ToWidth);
    const std::vector<std::vector<FTap>> Rows = AreaTaps(FromHeight, ToHeight);
    std::vector<FPremultiplied> To(static_cast<size_t>(ToWidth) * ToHeight);
    for (int Y = 0; Y < ToHeight; ++Y)
    {
        for (int X = 0; X < ToWidth; ++X)
        {
            FPremultiplied& Sum = To[static_cast<size_t>(Y) * ToWidth + X];
            for (const FTap& Row : Rows[Y])
            {
                for (const FTap& Column : Columns[X])
                {
                    const FPremultiplied& Texel =
                        From[static_cast<size_t>(Row.Index) * FromWidth + Column.Index];
                    const float Weight = Row.Weight * Column.Weight;
                    Sum.R += Texel.R * Weight;
                    Sum.G += Texel.G * Weight;
                    Sum.B += Texel.B * Weight;
                    Sum.A += Texel.A * Weight;
                }
            }
        }
    }
    return To;
}

// Back to straight-alpha sRGB bytes; a texel nothing covers is transparent black, as the painter leaves
// empty pixels.
std::vector<uint8_t> Unpremultiply(const std::vector<FPremultiplied>& Texels)
{
    std::vector<uint8_t> RGBA(Texels.size() * 4, 0);
    for (size_t Index = 0; Index < Texels.size(); ++Index)
    {
        const FPremultiplied& Texel = Texels[Index];
        // Guards the division by alpha below; the buffer was zeroed on creation, so skipping
        // leaves transparent black.
        if (Texel.A <= 0)
        {
            continue;
        }
        uint8_t* Out = &RGBA[Index * 4];
        Out[0] = LinearToSrgbByte(Texel.R / Texel.A);
        Out[1] = LinearToSrgbByte(Texel.G / Texel.A);
        Out[2] = LinearToSrgbByte(Texel.B / Texel.A);
        Out[3] = static_cast<uint8_t>(std::lround(std::min(Texel.A, 1.0f) * 255));
    }
    return RGBA;
}

} // namespace

std::vector<render::FSheetMipLevel> MakeMipChain(int Width, int Height, std::vector<uint8_t> RGBA)
{
    std::vector<render::FSheetMipLevel> Levels;
    const int Count = render::SheetMipLevelCount(Width, Height);
    Levels.reserve(Count);
    // Each level is filtered from the one above before rounding, so errors do not add up down the chain.
    std::vector<FPremultiplied> Texels = Premultiply(RGBA);
    // The bytes are moved away here, so Premultiply has to have read them already.
    Levels.push_back({Width, Height, std::move(RGBA)});
    for (int Level = 1; Level < Count; ++Level)
    {
        const render::FSheetMipLevel& Above = Levels.back();
        // A side that reaches 1 stays there while the other goes on halving: 5x1 becomes 2x1, then
        // 1x1.
        const int ToWidth = std::max(1, Above.Width / 2);
        const int ToHeight = std::max(1, Above.Height / 2);
        Texels = Shrink(Texels, Above.Width, Above.Height, ToWidth, ToHeight);
        Levels.push_back({ToWidth, ToHeight, Unpremultiply(Texels)});
    }
    return Levels;
}

} // namespace ulvo::contentgen
