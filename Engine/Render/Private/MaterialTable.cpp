/*
 * Keeps a constant table of drawing traits per material kind and looks a row up by enum value, the
 * last row answering for values out of range.
 */
#include "MaterialTable.h"

#include <array>

namespace ulvo::render
{
namespace
{

// Rows are found by position alone, so they must keep the order of EMaterial, with the extra row
// at index Count. A kind added without a row would leave the tail value-initialised: null Defines
// and pass Opaque, which is the enum's zero.
constexpr std::array<FMaterialInfo, static_cast<size_t>(EMaterial::Count) + 1> Materials{{
    {"#define MATERIAL_BASIC\n#define LIT\n", EPass::Opaque, true, false,
     false}, // BasicShape (glows by colour)
    {"#define MATERIAL_DEFAULT\n#define LIT\n", EPass::Opaque, true, false, false}, // Default
    {"#define MATERIAL_CROSS_GLOW\n", EPass::Additive, false, true, false},         // CrossGlow
    {"#define MATERIAL_CROSS_SPRITE\n", EPass::Additive, false, true, false},       // CrossSprite
    {"#define MATERIAL_CROSS_SPARK\n", EPass::Additive, false, true, false},        // CrossSpark
    {"#define MATERIAL_HAMSTER_SHEET\n#define LIT\n#define NEEDS_UV\n#define NEEDS_TINT_B\n", EPass::Opaque,
     true, false, true}, // HamsterSheet
    {"#define MATERIAL_HAMSTER_SPRITE\n#define NEEDS_UV\n#define NEEDS_TINT_B\n", EPass::Opaque, false, false,
     true}, // HamsterSprite
    {"#define MATERIAL_HAMSTER_GHOST\n#define NEEDS_UV\n#define NEEDS_TINT_B\n", EPass::Translucent, false,
     false, true},                                                               // HamsterGhost
    {"#define MATERIAL_CASTLE_ADDITIVE\n", EPass::Additive, false, true, false}, // CastleAdditive
    {"#define MATERIAL_ABRAXAS_BODY\n#define LIT\n#define NEEDS_LOCAL\n#define NEEDS_TINT_B\n", EPass::Opaque,
     true, true, false},                                                          // AbraxasBody
    {"#define MATERIAL_ABRAXAS_PARTICLE\n", EPass::Additive, false, true, false}, // AbraxasParticle2
    {"", EPass::None, false, false, false},                                       // Fractal
    {"", EPass::None, false, false, false},                                       // Count (unknown)
}};

} // namespace

const FMaterialInfo& MaterialInfo(EMaterial Material)
{
    const size_t Index = static_cast<size_t>(Material);
    // An index past the end is clamped to the last row, so the reference is valid whatever value
    // comes in, and it lives as long as the program.
    return Materials[Index < Materials.size() ? Index : Materials.size() - 1];
}

} // namespace ulvo::render
