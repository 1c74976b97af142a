#include "MaterialTable.h"

#include <array>

namespace ulvo::render
{
namespace
{

constexpr std::array<FMaterialInfo, static_cast<size_t>(EMaterial::Count) + 1> Materials{{
    {"MATERIAL_BASIC", EPass::Opaque, true, false, false},              // BasicShape (glows by colour)
    {"MATERIAL_DEFAULT", EPass::Opaque, true, false, false},            // Default
    {"MATERIAL_CROSS_GLOW", EPass::Additive, false, true, false},       // CrossGlow
    {"MATERIAL_CROSS_SPRITE", EPass::Additive, false, true, false},     // CrossSprite
    {"MATERIAL_CROSS_SPARK", EPass::Additive, false, true, false},      // CrossSpark
    {"MATERIAL_HAMSTER_SHEET", EPass::Opaque, true, false, true},       // HamsterSheet
    {"MATERIAL_HAMSTER_SPRITE", EPass::Opaque, false, false, true},     // HamsterSprite
    {"MATERIAL_HAMSTER_GHOST", EPass::Translucent, false, false, true}, // HamsterGhost
    {"MATERIAL_CASTLE_ADDITIVE", EPass::Additive, false, true, false},  // CastleAdditive
    {"MATERIAL_ABRAXAS_BODY", EPass::Opaque, true, true, false},        // AbraxasBody
    {"MATERIAL_ABRAXAS_PARTICLE", EPass::Additive, false, true, false}, // AbraxasParticle2
    {"", EPass::None, false, false, false},                             // Fractal
    {"", EPass::None, false, false, false},                             // Count (unknown)
}};

} // namespace

const FMaterialInfo& MaterialInfo(EMaterial Material)
{
    const size_t Index = static_cast<size_t>(Material);
    return Materials[Index < Materials.size() ? Index : Materials.size() - 1];
}

} // namespace ulvo::render
