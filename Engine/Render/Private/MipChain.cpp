/*
 * Builds the smaller levels of a texture from its full-size image. BuildMipChain calls HalveLevel
 * on the result of the previous step until both sides are 1, and HalveLevel averages in linear
 * light through the lookup tables of FSRGBTables. The tables are filled on first use and shared by
 * later calls.
 */
#include "MipChain.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ulvo::render
{
namespace
{

// Linear light kept to 16 bits on the way back to 8-bit sRGB.
constexpr int LinearSteps = 65536;

float DecodeSRGB(int Value)
{
    const float C = Value / 255.0f;
    return C <= 0.04045f ? C / 12.92f : std::pow((C + 0.055f) / 1.055f, 2.4f);
}

struct FSRGBTables
{
    std::array<float, 256> Decode{};
    std::vector<uint8_t> Encode; // by linear light in LinearSteps steps: the nearest 8-bit code

    FSRGBTables() : Encode(LinearSteps)
    {
        for (int Code = 0; Code < 256; ++Code)
        {
            Decode[Code] = DecodeSRGB(Code);
        }
        // The nearest code changes halfway between two codes' linear values.
        int Code = 0;
        // Linear and the decoded codes both rise, so Code moves forward only and one sweep fills
        // the table.
        for (int Step = 0; Step < LinearSteps; ++Step)
        {
            const float Linear = Step / float(LinearSteps - 1);
            while (Code < 255 && Linear > 0.5f * (Decode[Code] + Decode[Code + 1]))
            {
                ++Code;
            }
            Encode[Step] = static_cast<uint8_t>(Code);
        }
    }
};

const FSRGBTables& Tables()
{
    static const FSRGBTables Instance;
    return Instance;
}

FMipLevel HalveLevel(const uint8_t* Above, int AboveWidth, int AboveHeight)
{
    const FSRGBTables& T = Tables();
    FMipLevel Level;
    Level.Width = std::max(AboveWidth / 2, 1);
    Level.Height = std::max(AboveHeight / 2, 1);
    Level.RGBA.resize(static_cast<size_t>(Level.Width) * Level.Height * 4);
    for (int Y = 0; Y < Level.Height; ++Y)
    {
        // The clamp repeats the row when the level above is one texel high. An odd height of 5
        // halves to 2, reading rows 0 to 3 and leaving out row 4.
        const int Rows[2] = {std::min(2 * Y, AboveHeight - 1), std::min(2 * Y + 1, AboveHeight - 1)};
        for (int X = 0; X < Level.Width; ++X)
        {
            const int Columns[2] = {std::min(2 * X, AboveWidth - 1), std::min(2 * X + 1, AboveWidth - 1)};
            const uint8_t* Texels[4];
            for (int I = 0; I < 4; ++I)
            {
                Texels[I] = Above + (static_cast<size_t>(Rows[I / 2]) * AboveWidth + Columns[I % 2]) * 4;
            }
            uint8_t* Out = &Level.RGBA[(static_cast<size_t>(Y) * Level.Width + X) * 4];
            for (int Channel = 0; Channel < 3; ++Channel)
            {
                float Sum = 0;
                for (const uint8_t* Texel : Texels)
                {
                    Sum += T.Decode[Texel[Channel]];
                }
                Out[Channel] = T.Encode[static_cast<size_t>(Sum * 0.25f * (LinearSteps - 1) + 0.5f)];
            }
            // Adding 2 rounds to nearest: 255, 255, 255 and 254 sum to 1019, and 1021 / 4 gives
            // 255 where 1019 / 4 would give 254.
            Out[3] =
                static_cast<uint8_t>((Texels[0][3] + Texels[1][3] + Texels[2][3] + Texels[3][3] + 2) / 4);
        }
    }
    return Level;
}

} // namespace

std::vector<FMipLevel> BuildMipChain(const uint8_t* RGBA, int Width, int Height)
{
    std::vector<FMipLevel> Chain;
    const uint8_t* Above = RGBA;
    int AboveWidth = Width, AboveHeight = Height;
    while (AboveWidth > 1 || AboveHeight > 1)
    {
        // HalveLevel has finished reading Above before push_back can move the levels, and Above is
        // taken anew afterwards. A 1 x 1 image yields an empty chain.
        Chain.push_back(HalveLevel(Above, AboveWidth, AboveHeight));
        Above = Chain.back().RGBA.data();
        AboveWidth = Chain.back().Width;
        AboveHeight = Chain.back().Height;
    }
    return Chain;
}

} // namespace ulvo::render
