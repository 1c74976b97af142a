#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ulvo::contentgen
{

// Writes RGBA pixels (top row first) as a PNG, creating the folder if needed.
bool WritePng(const std::string& Path, int Width, int Height, const std::vector<uint8_t>& RGBA,
              std::string* OutError);

} // namespace ulvo::contentgen
