#include "Render/RenderScene.h"

#include <array>
#include <cctype>

namespace ulvo::render
{
namespace
{

// "/Game/Trip/M_CrossGlow.M_CrossGlow" -> "M_CrossGlow": the object name after the folder and
// before the ".Object" suffix.
std::string_view AssetName(std::string_view Path)
{
    if (const size_t Slash = Path.find_last_of('/'); Slash != std::string_view::npos)
    {
        Path.remove_prefix(Slash + 1);
    }
    if (const size_t Dot = Path.find('.'); Dot != std::string_view::npos)
    {
        Path = Path.substr(0, Dot);
    }
    return Path;
}

bool EqualsNoCase(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
    {
        return false;
    }
    for (size_t I = 0; I < A.size(); ++I)
    {
        if (std::tolower(static_cast<unsigned char>(A[I])) != std::tolower(static_cast<unsigned char>(B[I])))
        {
            return false;
        }
    }
    return true;
}

std::string_view WithoutPrefix(std::string_view Name, std::string_view Prefix)
{
    if (Name.size() > Prefix.size() && EqualsNoCase(Name.substr(0, Prefix.size()), Prefix))
    {
        Name.remove_prefix(Prefix.size());
    }
    return Name;
}

struct FNamedMaterial
{
    std::string_view Name;
    EMaterial Material;
};

constexpr std::array MaterialNames{
    FNamedMaterial{"BasicShapeMaterial", EMaterial::BasicShape},
    FNamedMaterial{"DefaultMaterial", EMaterial::Default},
    FNamedMaterial{"WorldGridMaterial", EMaterial::Default},
    FNamedMaterial{"CrossGlow", EMaterial::CrossGlow},
    FNamedMaterial{"CrossSprite", EMaterial::CrossSprite},
    FNamedMaterial{"CrossSpark", EMaterial::CrossSpark},
    FNamedMaterial{"HamsterSheet", EMaterial::HamsterSheet},
    FNamedMaterial{"HamsterSprite", EMaterial::HamsterSprite},
    FNamedMaterial{"HamsterGhost", EMaterial::HamsterGhost},
    FNamedMaterial{"CastleAdditive", EMaterial::CastleAdditive},
    FNamedMaterial{"AbraxasBody", EMaterial::AbraxasBody},
    FNamedMaterial{"AbraxasParticle2", EMaterial::AbraxasParticle2},
    FNamedMaterial{"PP_Fractal", EMaterial::Fractal},
};

struct FNamedMesh
{
    std::string_view Name;
    EMesh Mesh;
};

constexpr std::array MeshNames{
    FNamedMesh{"Cube", EMesh::Cube},         FNamedMesh{"Sphere", EMesh::Sphere},
    FNamedMesh{"Cylinder", EMesh::Cylinder}, FNamedMesh{"Cone", EMesh::Cone},
    FNamedMesh{"Plane", EMesh::Plane},       FNamedMesh{"Cross3D", EMesh::Cross3D},
};

} // namespace

EMaterial MaterialFromPath(std::string_view AssetPath)
{
    const std::string_view Name = WithoutPrefix(WithoutPrefix(AssetName(AssetPath), "MI_"), "M_");
    for (const FNamedMaterial& Entry : MaterialNames)
    {
        if (EqualsNoCase(Name, Entry.Name))
        {
            return Entry.Material;
        }
    }
    return EMaterial::Count;
}

EMesh MeshFromPath(std::string_view AssetPath)
{
    const std::string_view Name = WithoutPrefix(AssetName(AssetPath), "SM_");
    for (const FNamedMesh& Entry : MeshNames)
    {
        if (EqualsNoCase(Name, Entry.Name))
        {
            return Entry.Mesh;
        }
    }
    return EMesh::Count;
}

} // namespace ulvo::render
