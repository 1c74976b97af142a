#pragma once

#include "Render/SheetMips.h"

#include <cstdint>
#include <vector>

namespace ulvo::contentgen
{

// A sheet's whole mip chain; level 0 is its own pixels (RGBA, sRGB, straight alpha, top row first).
// Each smaller level averages the texels it covers by area (on an odd side a texel is shared between
// two), in linear light and weighted by alpha: the colour of an empty texel never bleeds into its
// neighbours, so cut-out edges keep their colour as the sheet shrinks instead of darkening toward the
// black of the empty cells.
std::vector<render::FSheetMipLevel> MakeMipChain(int Width, int Height, std::vector<uint8_t> RGBA);

} // namespace ulvo::contentgen
