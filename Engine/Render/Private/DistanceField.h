#pragma once

#include <cstdint>
#include <vector>

namespace ulvo::render
{

// Turns a coverage bitmap (one byte a pixel, 128 and over counts as inside) into a signed
// distance field at 1/Downsample of its size: 128 on the outline, rising by PerPixel per output
// pixel inward and falling outward. Exact Euclidean distances (Felzenszwalb and Huttenlocher),
// so it is fast enough to run at start-up. W and H must be multiples of Downsample.
std::vector<uint8_t> CoverageToDistance(const std::vector<uint8_t>& Coverage, int W, int H, int Downsample,
                                        float PerPixel);

} // namespace ulvo::render
