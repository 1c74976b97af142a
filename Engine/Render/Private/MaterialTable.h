#pragma once

#include "Render/RenderScene.h"

#include <cstdint>

namespace ulvo::render
{

// When and how a material kind draws within the scene pass.
enum class EPass : uint8_t
{
    Opaque,      // depth-tested and written; alpha cut-out allowed
    Additive,    // light added on top, depth-tested, not written
    Translucent, // blended back to front, not written
    None         // not drawable on shapes (post-process materials)
};

struct FMaterialInfo
{
    const char* Defines; // select the material in the surface shader, and what it reads
    EPass Pass;
    bool bLit;       // needs the nearest point lights
    bool bGlows;     // can push colours past 1, so bloom is needed
    bool bUsesSheet; // samples the hamster sprite sheet
};

const FMaterialInfo& MaterialInfo(EMaterial Material);

} // namespace ulvo::render
