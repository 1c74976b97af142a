#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ulvo::render
{

// Writes W x H RGBA pixels (top row first) as a PNG, creating missing parent folders. False with
// OutError filled (when given) on a size mismatch or a write failure.
bool WritePNG(const std::string& Path, int W, int H, const std::vector<uint8_t>& RGBA, std::string* OutError);

} // namespace ulvo::render
