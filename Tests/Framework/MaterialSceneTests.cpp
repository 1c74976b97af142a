// The game's materials as the renderer receives them: found by path in the content's material
// table at start-up, each shape's parameter values laid out as the material describes them, the
// base material's defaults first and the dynamic instances' overrides over them.
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/GameEngine.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "GameTestWorld.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Render/MaterialLibrary.h"
#include "Render/RenderScene.h"

#include <gtest/gtest.h>

namespace
{
using ulvo::render::FMaterialId;
using ulvo::render::FMaterialLibrary;

class MaterialScene : public ::testing::Test
{
protected:
    FGameTestWorld Game;

    // A plane of the given material on an actor of its own at X.
    UStaticMeshComponent* AddPlane(UMaterialInterface* Material, double X)
    {
        AActor* Owner = Game.Spawn<AActor>(FVector(X, 0, 0));
        UStaticMeshComponent* Plane = NewObject<UStaticMeshComponent>(Owner, FName(TEXT("Plane")));
        Plane->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Plane.Plane")));
        Plane->SetMaterial(0, Material);
        Owner->SetRootComponent(Plane);
        Owner->SetActorLocation(FVector(X, 0, 0));
        Plane->RegisterComponent();
        return Plane;
    }

    const ulvo::render::FDrawItem* DrawnAt(const ulvo::render::FRenderScene& Scene, double X)
    {
        for (const ulvo::render::FDrawItem& Item : Scene.Items)
        {
            if (Item.World[12] == static_cast<float>(X))
            {
                return &Item;
            }
        }
        ADD_FAILURE() << "nothing drawn at x = " << X;
        return nullptr;
    }

    static FMaterialId IdOf(const char* Path)
    {
        FMaterialId Id = ulvo::render::DefaultMaterialId;
        EXPECT_TRUE(FMaterialLibrary::Get().FindId(Path, Id)) << Path;
        return Id;
    }
};

TEST_F(MaterialScene, AGameMaterialDrawsWithItsDefaultsUnderTheOverridesOfItsInstances)
{
    // The cross glow: "Color" in floats 0..3, then "Intensity", "CrossAmount" and "Phase" (whose
    // default, -1, means no pulse).
    UMaterialInterface* Glow =
        LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Trip/M_CrossGlow.M_CrossGlow"));
    ASSERT_NE(Glow, nullptr);
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Glow, Game.World());
    Instance->SetVectorParameterValue(FName(TEXT("Color")), FLinearColor(0.2f, 0.4f, 0.6f, 1));
    Instance->SetScalarParameterValue(FName(TEXT("Intensity")), 3);
    UMaterialInstanceDynamic* Child = UMaterialInstanceDynamic::Create(Instance, Game.World());
    Child->SetScalarParameterValue(FName(TEXT("Intensity")), 4); // the child's own wins
    Child->SetScalarParameterValue(FName(TEXT("CrossAmount")), 0.5f);
    Child->SetScalarParameterValue(FName(TEXT("Opacity")), 9);                   // not a parameter of it
    Child->SetVectorParameterValue(FName(TEXT("Phase")), FLinearColor(7, 7, 7)); // a scalar, not a vector
    AddPlane(Glow, 0);
    AddPlane(Instance, 100);
    AddPlane(Child, 200);

    ulvo::render::FRenderScene Scene;
    Game.Engine()->BuildRenderScene(Scene);
    const float Expected[3][7] = {
        {1, 0.85f, 0.45f, 1, 1, 0, -1},    // the material's own defaults
        {0.2f, 0.4f, 0.6f, 1, 3, 0, -1},   // its instance's overrides
        {0.2f, 0.4f, 0.6f, 1, 4, 0.5f, -1} // and the child's over those
    };
    for (int Plane = 0; Plane < 3; ++Plane)
    {
        SCOPED_TRACE("plane " + std::to_string(Plane));
        const ulvo::render::FDrawItem* Item = DrawnAt(Scene, 100.0 * Plane);
        ASSERT_NE(Item, nullptr);
        EXPECT_EQ(Item->Material, IdOf("/Game/Trip/M_CrossGlow"));
        for (int Float = 0; Float < 7; ++Float)
        {
            EXPECT_FLOAT_EQ(Item->Params[Float], Expected[Plane][Float]) << "float " << Float;
        }
    }
    // The getters read the same defaults by name.
    EXPECT_FLOAT_EQ(Child->K2_GetScalarParameterValue(FName(TEXT("Phase"))), -1);
}

TEST_F(MaterialScene, AShapeWithoutAMaterialOfItsOwnDrawsWithItsMeshsAndAMissingPathLoadsNothing)
{
    EXPECT_EQ(LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Trip/M_NoSuchMaterial.M_NoSuchMaterial")),
              nullptr);
    AddPlane(nullptr, 0);
    ulvo::render::FRenderScene Scene;
    Game.Engine()->BuildRenderScene(Scene);
    const ulvo::render::FDrawItem* Item = DrawnAt(Scene, 0);
    ASSERT_NE(Item, nullptr);
    // The plane's own material is the basic shape material, white.
    EXPECT_EQ(Item->Material, ulvo::render::BasicShapeMaterialId);
    EXPECT_FLOAT_EQ(Item->Params[0], 1);
}

// The cross mesh brings its own glowing material, whose glow an instance can raise, and bounds that
// hold its bar (rising 40 from the pivot at its foot) and its arm (12 to either side, 4 deep).
TEST_F(MaterialScene, TheCrossMeshGlowsThroughItsOwnMaterialAndKnowsItsBounds)
{
    UStaticMesh* Cross = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Trip/SM_Cross3D.SM_Cross3D"));
    ASSERT_NE(Cross, nullptr);
    UMaterialInterface* Material = Cross->GetMaterial(0);
    ASSERT_NE(Material, nullptr);
    EXPECT_NE(Material->GetMaterial()->RenderMaterial, ulvo::render::BasicShapeMaterialId);
    FLinearColor GlowColor;
    float Glow = 0;
    EXPECT_TRUE(Material->GetVectorParameterValue(FName(TEXT("GlowColor")), GlowColor));
    EXPECT_TRUE(Material->GetScalarParameterValue(FName(TEXT("Glow")), Glow));
    EXPECT_FLOAT_EQ(Glow, 0.05f);
    const FBoxSphereBounds Bounds = Cross->GetBounds();
    EXPECT_EQ(Bounds.Origin, FVector(0, 0, 20));
    EXPECT_EQ(Bounds.BoxExtent, FVector(12, 2, 20));

    UStaticMeshComponent* Shape = AddPlane(nullptr, 0);
    Shape->SetStaticMesh(Cross);
    UMaterialInstanceDynamic* Instance = Shape->CreateAndSetMaterialInstanceDynamic(0);
    ASSERT_NE(Instance, nullptr);
    Instance->SetScalarParameterValue(FName(TEXT("Glow")), 3.f);
    ulvo::render::FRenderScene Scene;
    Game.Engine()->BuildRenderScene(Scene);
    const ulvo::render::FDrawItem* Item = DrawnAt(Scene, 0);
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->Material, Material->GetMaterial()->RenderMaterial);
    // Color and GlowColor take the first eight floats; Glow follows them.
    EXPECT_FLOAT_EQ(Item->Params[8], 3.f);
}

// The trip's fractal reaches the renderer as a blendable of the camera: its material and its
// parameters, laid out as for shapes.
TEST_F(MaterialScene, APostProcessMaterialOnTheCameraReachesTheSceneAsABlendable)
{
    UMaterialInterface* Fractal =
        LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Trip/M_PP_Fractal.M_PP_Fractal"));
    ASSERT_NE(Fractal, nullptr);
    UMaterialInstanceDynamic* Trip = UMaterialInstanceDynamic::Create(Fractal, Game.World());
    Trip->SetScalarParameterValue(FName(TEXT("Intensity")), 0.25f);
    Trip->SetScalarParameterValue(FName(TEXT("TripTime")), 12);
    ACameraActor* Camera = Game.Spawn<ACameraActor>(FVector(0, 1000, 0));
    Camera->GetCameraComponent()->AddOrUpdateBlendable(Trip, 0.5f);
    Game.Player()->SetViewTarget(Camera);
    Game.Tick();

    ulvo::render::FRenderScene Scene;
    Game.Engine()->BuildRenderScene(Scene);
    ASSERT_EQ(Scene.Post.Blendables.size(), 1u);
    const ulvo::render::FBlendable& Blendable = Scene.Post.Blendables[0];
    EXPECT_EQ(Blendable.Material, IdOf("/Game/Trip/M_PP_Fractal"));
    EXPECT_FLOAT_EQ(Blendable.Weight, 0.5f);
    const ulvo::render::FMaterialDesc& Desc = FMaterialLibrary::Get().Describe(Blendable.Material);
    EXPECT_FLOAT_EQ(Blendable.Params[Desc.FindParameter("Intensity")->Offset], 0.25f);
    EXPECT_FLOAT_EQ(Blendable.Params[Desc.FindParameter("TripTime")->Offset], 12);
    EXPECT_FLOAT_EQ(Blendable.Params[Desc.FindParameter("CrossAmount")->Offset], 0);
}

} // namespace
