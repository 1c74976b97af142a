#pragma once

#include "Render/MaterialLibrary.h"

#include <string>

namespace ulvo::render
{

// Where a stage reads a material's parameters from, by name.
enum class EParameterSource : uint8_t
{
    None,       // the surface stage: parameters reach it only through MaterialInstance
    Attributes, // the instance attributes aParams0..3
    Uniforms    // the uniform array uParams[4] of a full-screen pass
};

// The material's own functions as one stage of a program sees them: Stage defined around its
// source, its parameters named, and both undone after it so the template's main sees neither.
// Compiler messages count the material's lines from 1 in source string 1.
std::string MaterialSection(const FMaterialDesc& Material, const char* Stage, EParameterSource Source);

} // namespace ulvo::render
