#pragma once

#include "GL.h"

#include <string>

namespace ulvo::render
{

// A sprite sheet's texture (sRGB, trilinear, clamped), from its prepared mip chain beside the PNG when
// there is a usable one, else from the PNG with the smaller levels built as it loads (BuildMipChain).
// A sheet that cannot be read is reported and gives 0, which samples as black.
GLuint LoadSheetTexture(const std::string& PngPath);

} // namespace ulvo::render
