/*
 * Turns asset paths into meshes, materials and sounds. RegisterLoaders ties two path prefixes to
 * LoadBasicShape and LoadGameAsset and reads the material table; the asset registry then hands
 * them the paths to load. A game path is tried as a material, then as the cross mesh, then as a
 * WAV file in the content directory. That directory is shared state, searched for on first use
 * unless SetContentDir has given it, so it must be set before RegisterLoaders if the table is to
 * come from there.
 */
#include "Engine/EngineAssets.h"

#include "Audio/AudioDevice.h"
#include "Engine/StaticMesh.h"
#include "Materials/Material.h"
#include "Render/MaterialLibrary.h"
#include "Sound/SoundBase.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Package.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogAssets, Log, All);

IMPLEMENT_CLASS_INTRINSIC(UStaticMesh)
IMPLEMENT_CLASS_INTRINSIC(USoundBase)
IMPLEMENT_CLASS_INTRINSIC(USoundWave)

namespace
{
FString& ContentDirStorage()
{
    // A static inside the function is built on first use, so it is ready even for code that runs
    // during static initialization.
    static FString Dir;
    return Dir;
}

FString FindContentDir()
{
    namespace fs = std::filesystem;
    // Beside the executable only, never the working directory: a run must not pick up whatever
    // Content/ the folder it starts in happens to hold. Without one, the first place looked at is
    // the one named in the errors.
    std::error_code Error;
    // On Linux this link names the running binary. The overload with an error code reports a
    // failed read without throwing.
    const fs::path Bin = fs::read_symlink("/proc/self/exe", Error).parent_path();
    // The order is the priority. For a binary in /opt/app/bin, /opt/app/Content is tried first and
    // /opt/app/bin/Content last.
    const fs::path Candidates[] = {Bin / ".." / "Content", Bin / ".." / "share" / "ulvo" / "Content",
                                   Bin / "Content"};
    for (const fs::path& Candidate : Candidates)
    {
        if (fs::is_directory(Candidate, Error))
        {
            return FString(fs::weakly_canonical(Candidate, Error).string());
        }
    }
    return FString(Candidates[0].lexically_normal().string());
}

// "/Game/Trip/M_CrossGlow.M_CrossGlow" -> "Trip/M_CrossGlow"
FString GamePathToRelative(const FString& Path)
{
    // Six is the length of "/Game/", the prefix LoadGameAsset is registered under.
    FString Relative = Path.Mid(6);
    FString Left, Right;
    if (Relative.Split(TEXT("."), &Left, &Right))
    {
        Relative = Left;
    }
    return Relative;
}

// The package is the path up to its first dot, so "/Game/A/B.B" belongs to the package
// "/Game/A/B".
UPackage* AssetPackage(const FString& Path)
{
    FString Package = Path, Left, Right;
    if (Package.Split(TEXT("."), &Left, &Right))
    {
        Package = Left;
    }
    return CreatePackage(*Package);
}

FString AssetName(const FString& Path)
{
    FString Left, Right;
    if (Path.Split(TEXT("."), &Left, &Right))
    {
        return Right;
    }
    FString Name = Path;
    // Without a dot the name is the last part of the path. Each split drops one folder:
    // "/Game/Trip/X" becomes "Game/Trip/X", then "Trip/X", then "X", where no slash is left and
    // the loop ends.
    while (Name.Split(TEXT("/"), &Left, &Right))
    {
        Name = Right;
    }
    return Name;
}

// A material object for one of the renderer's materials, with its parameters by name and laid
// out as the renderer reads them.
UMaterial* MakeMaterial(const FString& Path, ulvo::render::FMaterialId Id)
{
    const ulvo::render::FMaterialDesc& Desc = ulvo::render::FMaterialLibrary::Get().Describe(Id);
    UMaterial* Material =
        NewObject<UMaterial>(AssetPackage(Path), UMaterial::StaticClass(), FName(*AssetName(Path)));
    Material->RenderMaterial = Id;
    Material->bIsPostProcess = Desc.Kind == ulvo::render::EMaterialKind::PostProcess;
    // The whole block of defaults is copied across below, so both sides must agree on its size.
    static_assert(UMaterial::MaxParameterFloats == ulvo::render::MaxMaterialFloats);
    std::copy(std::begin(Desc.Defaults), std::end(Desc.Defaults), Material->ParameterBlock);
    for (const ulvo::render::FMaterialParameter& Parameter : Desc.Parameters)
    {
        const FName Name(Parameter.Name.c_str());
        // Offsets count floats from the start of the block: offset 4 with count 4 covers floats 4
        // to 7.
        const float* Value = Desc.Defaults + Parameter.Offset;
        Material->ParameterSlots.Add({Name, Parameter.Offset, Parameter.Count});
        // Four floats make a vector parameter. A parameter of another count is listed as a scalar
        // with its first float, while its slot keeps the real count.
        if (Parameter.Count == 4)
        {
            Material->Defaults.Vectors.Add(Name, FLinearColor(Value[0], Value[1], Value[2], Value[3]));
        }
        else
        {
            Material->Defaults.Scalars.Add(Name, Value[0]);
        }
    }
    return Material;
}

UMaterial* BasicShapeMaterial()
{
    // Made on the first call and then shared by the basic shapes and by a cross mesh that has no
    // material of its own.
    static UMaterial* Material =
        MakeMaterial(TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"),
                     ulvo::render::BasicShapeMaterialId);
    return Material;
}

UObject* LoadBasicShape(const FString& Path, UClass* Class)
{
    struct FShape
    {
        const TCHAR* Name;
        UStaticMesh::EKind Kind;
    };
    static const FShape Shapes[] = {{TEXT("Cube"), UStaticMesh::EKind::Cube},
                                    {TEXT("Sphere"), UStaticMesh::EKind::Sphere},
                                    {TEXT("Cylinder"), UStaticMesh::EKind::Cylinder},
                                    {TEXT("Cone"), UStaticMesh::EKind::Cone},
                                    {TEXT("Plane"), UStaticMesh::EKind::Plane}};
    // Only the name decides, ignoring case; folders below the prefix play no part. An unknown name
    // gives null.
    const FString Name = AssetName(Path);
    if (Name.Equals(TEXT("BasicShapeMaterial"), ESearchCase::IgnoreCase))
    {
        return BasicShapeMaterial();
    }
    for (const FShape& Shape : Shapes)
    {
        if (Name.Equals(Shape.Name, ESearchCase::IgnoreCase))
        {
            // Named from the table and not from the path, so a request for "cube" still uses the
            // spelling "Cube".
            UStaticMesh* Mesh =
                NewObject<UStaticMesh>(AssetPackage(Path), UStaticMesh::StaticClass(), FName(Shape.Name));
            Mesh->Kind = Shape.Kind;
            Mesh->DefaultMaterial = BasicShapeMaterial();
            // Extents are half sizes: the shapes span 100 units a side, and the plane has no
            // height.
            Mesh->BoundsExtent =
                Shape.Kind == UStaticMesh::EKind::Plane ? FVector(50, 50, 0) : FVector(50, 50, 50);
            return Mesh;
        }
    }
    return nullptr;
}

const TCHAR* const CrossMeshMaterialPath = TEXT("/Game/Trip/M_Cross3D.M_Cross3D");

UObject* LoadGameAsset(const FString& Path, UClass* Class)
{
    namespace fs = std::filesystem;
    const FString Relative = GamePathToRelative(Path);

    ulvo::render::FMaterialId Material = 0;
    // The material table is asked first, so a path listed there gives a material even when a sound
    // file of the same name exists.
    if (ulvo::render::FMaterialLibrary::Get().FindId(Path.ToStdString(), Material))
    {
        return MakeMaterial(Path, Material);
    }
    if (AssetName(Path).Equals(TEXT("SM_Cross3D"), ESearchCase::IgnoreCase))
    {
        UStaticMesh* Mesh =
            NewObject<UStaticMesh>(AssetPackage(Path), UStaticMesh::StaticClass(), FName(*AssetName(Path)));
        Mesh->Kind = UStaticMesh::EKind::Cross3D;
        // Its own glowing gold when the material table has it.
        UMaterialInterface* Material = Cast<UMaterialInterface>(
            FAssetRegistry::Get().LoadAsset(CrossMeshMaterialPath, UMaterialInterface::StaticClass()));
        // The registry leads the material's path back to this function. If the table lacks it the
        // cast result is null, and the shared basic material is used instead.
        Mesh->DefaultMaterial = Material ? Material : BasicShapeMaterial();
        // As the renderer builds it: the upright bar rises 40 from the pivot, the arm is 12 each way
        // across, and both are 4 deep.
        Mesh->BoundsOrigin = FVector(0, 0, 20);
        // Half sizes around the raised origin: 20 up and down from height 20 covers 0 to 40, and a
        // depth of 4 gives 2 each way.
        Mesh->BoundsExtent = FVector(12, 2, 20);
        return Mesh;
    }

    // "/Game/Audio/Hit.Hit" is looked for as Audio/Hit.wav in the content directory.
    const fs::path Wav =
        fs::path(FEngineAssets::GetContentDir().ToStdString()) / (Relative.ToStdString() + ".wav");
    std::error_code Error;
    if (fs::exists(Wav, Error))
    {
        std::string LoadError;
        std::shared_ptr<const ulvo::audio::FSoundData> Data = ulvo::audio::LoadWav(Wav.string(), &LoadError);
        // A file that exists but cannot be read is logged with the reader's reason, while a path
        // with no file ends in null without a message from here.
        if (!Data)
        {
            UE_LOG(LogAssets, Warning, TEXT("Cannot read sound '%s': %s"), Wav.string().c_str(),
                   LoadError.c_str());
            return nullptr;
        }
        USoundWave* Sound =
            NewObject<USoundWave>(AssetPackage(Path), USoundWave::StaticClass(), FName(*AssetName(Path)));
        Sound->Data = Data;
        Sound->Duration = static_cast<float>(Data->Duration());
        Sound->SourceFile = FString(Wav.string().c_str());
        return Sound;
    }
    return nullptr;
}
} // namespace

const FString& FEngineAssets::GetContentDir()
{
    FString& Dir = ContentDirStorage();
    // Empty stands for not looked for yet, so the disk is searched once and the answer kept.
    // Setting an empty directory makes the next call search again.
    if (Dir.IsEmpty())
    {
        Dir = FindContentDir();
    }
    return Dir;
}

void FEngineAssets::SetContentDir(const FString& Dir)
{
    ContentDirStorage() = Dir;
}

void FEngineAssets::RegisterLoaders()
{
    static bool bRegistered = false;
    // The engine's Init calls this each time it runs. The flag keeps the loaders from being
    // registered twice and the table from being read again.
    if (bRegistered)
    {
        return;
    }
    bRegistered = true;
    RegisterEngineClasses();
    FAssetRegistry::Get().RegisterLoader(TEXT("/Engine/BasicShapes/"), &LoadBasicShape);
    FAssetRegistry::Get().RegisterLoader(TEXT("/Game/"), &LoadGameAsset);

    // The game's materials are content: found by path once their table is read.
    const std::string Table = GetContentDir().ToStdString() + "/Materials.ini";
    std::string Error;
    // A table that cannot be loaded is only a warning, so startup goes on and the basic shapes
    // still have their material.
    if (!ulvo::render::FMaterialLibrary::Get().LoadFile(Table, &Error))
    {
        UE_LOG(LogAssets, Warning, TEXT("Materials: %s"), Error.c_str());
    }
}
