/*
 * Turns an asset path into one of the known mesh shapes by its name, and resets a scene for
 * refilling. The lookup cuts the path down to a bare name and compares it, ignoring case, with a
 * small table.
 */
#include "Render/RenderScene.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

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
    // Runs after the folders are gone, so a dot in a folder name cannot cut the path short.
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
        // The casts matter: tolower is undefined for a negative char.
        if (std::tolower(static_cast<unsigned char>(A[I])) != std::tolower(static_cast<unsigned char>(B[I])))
        {
            return false;
        }
    }
    return true;
}

std::string_view WithoutPrefix(std::string_view Name, std::string_view Prefix)
{
    // The name must be longer than the prefix, so a bare "SM_" stays whole instead of becoming
    // empty.
    if (Name.size() > Prefix.size() && EqualsNoCase(Name.substr(0, Prefix.size()), Prefix))
    {
        Name.remove_prefix(Prefix.size());
    }
    return Name;
}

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

// "/Game/SM_cube.SM_cube" becomes "SM_cube", then "cube", and matches Cube. An unknown name gives
// EMesh::Count, which FSceneBatcher::Build skips.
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

// Fields are reset one by one, so a field added to the scene needs its own line here.
void FRenderScene::Clear()
{
    // Everything back to a new scene's values, the lists' storage kept.
    FRenderScene Fresh;
    View = Fresh.View;
    std::copy(std::begin(Fresh.ClearColor), std::end(Fresh.ClearColor), ClearColor);
    Time = Fresh.Time;
    Items.clear();
    PointLights.clear();
    DirectionalLights.clear();
    Texts.clear();
    Canvas.clear();
    // Set aside so that assigning the fresh Post cannot touch this list's storage, then handed
    // back empty.
    std::vector<FBlendable> Blendables = std::move(Post.Blendables);
    Blendables.clear();
    Post = Fresh.Post;
    Post.Blendables = std::move(Blendables);
}

} // namespace ulvo::render
