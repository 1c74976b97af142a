#pragma once

#include <cstdint>
#include <vector>

namespace ulvo::render
{

// One level of a texture's mip chain: RGBA, 8 bits a channel, rows as the level above has them.
struct FMipLevel
{
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> RGBA;
};

// The levels below an sRGB-encoded RGBA image of Width x Height, down to 1 x 1: each half the size
// of the one above (rounded down, at least 1), every texel the mean of the 2 x 2 texels above it
// (the same texel twice where the level above is one texel across), colour averaged as linear light
// and encoded again, alpha averaged as it is. What glGenerateMipmap gives an sRGB texture, made here
// because the software rasteriser builds them with passes of its own (over 100 ms for the hero's
// sheet).
std::vector<FMipLevel> BuildMipChain(const uint8_t* RGBA, int Width, int Height);

} // namespace ulvo::render
