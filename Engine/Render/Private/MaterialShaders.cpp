/*
 * Wraps a material's shader source in the defines one stage needs, naming its parameters by
 * turning float offsets into vec4 slots.
 */
#include "MaterialShaders.h"

namespace ulvo::render
{
namespace
{

// Offset counts floats: 6 with Count 1 gives slot 6 / 4 = 1 and component 6 % 4 = 2, so
// aParams1.z. A Count other than 4 yields a single component.
std::string Slot(int Offset, int Count, bool bFromUniforms)
{
    const std::string Vector = bFromUniforms ? "uParams[" + std::to_string(Offset / 4) + "]"
                                             : "aParams" + std::to_string(Offset / 4);
    return Count == 4 ? Vector : Vector + "." + "xyzw"[Offset % 4];
}

} // namespace

std::string MaterialSection(const FMaterialDesc& Material, const char* Stage, EParameterSource Source)
{
    std::string Names, Undo;
    const bool bFromUniforms = Source == EParameterSource::Uniforms;
    for (const FMaterialParameter& Parameter : Material.Parameters)
    {
        if (Source == EParameterSource::None)
        {
            break;
        }
        Names += "#define " + Parameter.Name + " (" + Slot(Parameter.Offset, Parameter.Count, bFromUniforms) +
                 ")\n";
        Undo += "#undef " + Parameter.Name + "\n";
    }
    return Names + "#define " + Stage + "\n#line 1 1\n" + Material.ShaderSource + "\n#undef " + Stage + "\n" +
           Undo + "#line 1 2\n";
}

} // namespace ulvo::render
