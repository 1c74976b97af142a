#pragma once

// Materials the renderer can draw, found by asset path. The renderer knows only a few generic
// kinds; what a material looks like is a small shader of its own with named parameters, given by
// content (a material table such as Content/Materials.ini, see there for the format) or, for the
// engine's own basic shape and default materials, built in. Needs no GL; one library serves the
// whole process (not thread-safe: the game thread owns it).

#include "Render/RenderScene.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ulvo::render
{

// How a material draws and blends.
enum class EMaterialKind : uint8_t
{
    Lit,         // opaque, lit by the scene's lights: BaseColor shaded, plus Emissive
    Unlit,       // opaque, Emissive as it is
    Additive,    // Emissive added to what is behind; drawn into a linear target
    Translucent, // Emissive blended over what is behind by Opacity, back to front
    PostProcess  // a full-screen layer over the picture, as a camera blendable only
};

// When the frame needs bloom (and so a linear HDR target) for a material in view.
enum class EMaterialBloom : uint8_t
{
    Never,
    Always,
    WhenColorAbove1 // when its "Color" parameter has a component above 1
};

// A named parameter: Count floats at Offset of the parameter block (FDrawItem::Params).
struct FMaterialParameter
{
    std::string Name;
    uint8_t Offset = 0;
    uint8_t Count = 1; // 4 for a vector, 1 for a scalar
};

// A sprite sheet the material samples: an image of Columns x Rows cells, read left to right,
// top to bottom. Its surface shader picks a cell with SheetCell(Frame, UV).
struct FMaterialSheet
{
    std::string File; // absolute path of a PNG; empty when the material has no sheet
    int Columns = 1;
    int Rows = 1;
};

struct FMaterialDesc
{
    std::string Path; // "/Game/Trip/M_CrossGlow": the package path, without the object name
    EMaterialKind Kind = EMaterialKind::Lit;
    bool bOpacityMask = false; // opaque kinds: pixels of Opacity below 0.5 are cut out
    EMaterialBloom Bloom = EMaterialBloom::Never;
    std::vector<FMaterialParameter> Parameters;
    float Defaults[MaxMaterialFloats]{};
    FMaterialSheet Sheet;
    int BlendParameter = -1;  // post-process: offset of the scalar its weight is multiplied by
    std::string ShaderName;   // where the shader came from, for messages
    std::string ShaderSource; // the material's GLSL functions (see Content/Materials.ini)
    uint32_t Revision = 0;    // changes when the description is replaced

    const FMaterialParameter* FindParameter(std::string_view Name) const;
    // Fills Params with the defaults, then sets the named parameter (any missing name is skipped).
    void InitParams(float (&Params)[MaxMaterialFloats]) const;
    bool SetParameter(float (&Params)[MaxMaterialFloats], std::string_view Name,
                      std::initializer_list<float> Values) const;
};

class FMaterialLibrary
{
public:
    static FMaterialLibrary& Get();

    // Adds a material, or replaces the one of the same path (which keeps its id).
    FMaterialId Add(FMaterialDesc Desc);

    // Reads a material table and the shaders it names (paths relative to the table's folder).
    // Entries read before an error stay. False with "file:line: what" in OutError.
    bool LoadFile(const std::string& TablePath, std::string* OutError);
    bool LoadText(std::string_view Text, const std::string& BaseDir, const std::string& SourceName,
                  std::string* OutError);

    // By asset path, with or without the ".Object" suffix ("/Game/Trip/M_CrossGlow.M_CrossGlow").
    const FMaterialDesc* Find(std::string_view AssetPath) const;
    bool FindId(std::string_view AssetPath, FMaterialId& OutId) const;

    // Unknown ids give the default material.
    const FMaterialDesc& Describe(FMaterialId Id) const;
    size_t Count() const { return Materials.size(); }

private:
    FMaterialLibrary();

    std::deque<FMaterialDesc> Materials; // deque: descriptions never move once added
};

} // namespace ulvo::render
