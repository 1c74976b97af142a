// Turns the game world into the plain scene the renderer draws.
#include "Camera/PlayerCameraManager.h"
#include "Components/DirectionalLightComponent.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/TextRenderComponent.h"
#include "Engine/Canvas.h"
#include "Engine/GameEngine.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Render/MaterialLibrary.h"
#include "Render/RenderScene.h"

#include <algorithm>
#include <iterator>

namespace
{
using namespace ulvo::render;

// There is no eye adaptation to tame daylight, so sun intensities (lux, 10 by default) are scaled by a
// fixed exposure: the default sun gives a facing surface its full colour.
constexpr float SunExposure = 3.14159265f / 10.f;

// Flattens a transform, scale included, into the sixteen column-major floats that draw items and
// text items keep as World.
void ToMatrix(const FTransform& Transform, float Out[16])
{
    Transform.ToMatrixWithScale().ToColumnMajorFloat(Out);
}

void ToFloat3(const FVector& V, float Out[3])
{
    Out[0] = static_cast<float>(V.X);
    Out[1] = static_cast<float>(V.Y);
    Out[2] = static_cast<float>(V.Z);
}

void ToFloat4(const FLinearColor& C, float Out[4])
{
    Out[0] = C.R;
    Out[1] = C.G;
    Out[2] = C.B;
    Out[3] = C.A;
}

// Translates the asset's mesh kind to the renderer's enum by name, so the two enums need not share
// numeric values. A value outside the six listed kinds reaches the last return and is drawn as a
// cube.
EMesh MeshKind(UStaticMesh::EKind Kind)
{
    switch (Kind)
    {
    case UStaticMesh::EKind::Cube:
        return EMesh::Cube;
    case UStaticMesh::EKind::Sphere:
        return EMesh::Sphere;
    case UStaticMesh::EKind::Cylinder:
        return EMesh::Cylinder;
    case UStaticMesh::EKind::Cone:
        return EMesh::Cone;
    case UStaticMesh::EKind::Plane:
        return EMesh::Plane;
    case UStaticMesh::EKind::Cross3D:
        return EMesh::Cross3D;
    }
    return EMesh::Cube;
}

// The renderer's material and parameter values a component's first element draws with: the base
// material's defaults, then the overrides of each dynamic instance from the base outward. Written
// straight into the draw item's block: nothing is copied or allocated per shape.
void ResolveMaterial(const UMaterialInterface* Material, FMaterialId& OutMaterial,
                     float (&OutParams)[MaxMaterialFloats])
{
    const UMaterial* Base = Material ? Material->GetMaterial() : nullptr;
    // A component with no material, or one that leads to no base material, draws with the
    // library's default, whose parameters are set up here in place of a base's block.
    if (!Base)
    {
        OutMaterial = DefaultMaterialId;
        FMaterialLibrary::Get().Describe(DefaultMaterialId).InitParams(OutParams);
        return;
    }
    OutMaterial = Base->RenderMaterial;
    // The copy takes its length from ParameterBlock and does not compare it with OutParams, so a
    // base material's block must never hold more than MaxMaterialFloats elements.
    std::copy(std::begin(Base->ParameterBlock), std::end(Base->ParameterBlock), OutParams);

    // Instances are collected from the outermost inward in a fixed array, which keeps this free of
    // allocations. The limit also ends the walk whatever the parent links look like; beyond eight
    // instances, those nearest the base are left out.
    constexpr int32 MaxChain = 8;
    const UMaterialInstanceDynamic* Chain[MaxChain];
    int32 Depth = 0;
    for (const UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Material);
         Instance && Depth < MaxChain; Instance = Cast<UMaterialInstanceDynamic>(Instance->Parent))
    {
        Chain[Depth++] = Instance;
    }
    // The chain is replayed backwards so that outer instances win. If the material is B, its
    // parent A and A's parent the base, Chain holds B then A; A's overrides are written first and
    // B's then replace any they share.
    while (Depth > 0)
    {
        const FMaterialParameterSet& Overrides = Chain[--Depth]->GetOverrides();
        for (const auto& Pair : Overrides.Vectors)
        {
            // An override counts only if the base material has a slot of that name that is four
            // floats wide. Other names are skipped, since writing four floats to a narrower slot
            // would spill into its neighbours.
            if (const FMaterialParameterSlot* Slot = Base->FindParameterSlot(Pair.Key);
                Slot && Slot->Count == 4)
            {
                ToFloat4(Pair.Value, OutParams + Slot->Offset);
            }
        }
        for (const auto& Pair : Overrides.Scalars)
        {
            // The same test for scalars: the slot must be exactly one float, so a scalar never
            // changes just the first channel of a vector.
            if (const FMaterialParameterSlot* Slot = Base->FindParameterSlot(Pair.Key);
                Slot && Slot->Count == 1)
            {
                OutParams[Slot->Offset] = Pair.Value;
            }
        }
    }
}

// Appends one draw item for a plain mesh component, or one for each instance of an instanced one.
// A component with no mesh asset adds nothing.
void AddMesh(UStaticMeshComponent* Mesh, FRenderScene& Scene)
{
    UStaticMesh* Asset = Mesh->GetStaticMesh();
    if (!Asset)
    {
        return;
    }
    // Mesh, material and parameters are filled in once. For an instanced component this item then
    // serves as a template: the loop below changes only World and CustomData before each push_back
    // copies it into the scene.
    FDrawItem Item;
    Item.Mesh = MeshKind(Asset->Kind);
    ResolveMaterial(Mesh->GetMaterial(0), Item.Material, Item.Params);

    UInstancedStaticMeshComponent* Instanced = Cast<UInstancedStaticMeshComponent>(Mesh);
    if (!Instanced)
    {
        ToMatrix(Mesh->GetComponentTransform(), Item.World);
        Scene.Items.push_back(Item);
        return;
    }
    const FTransform& ComponentToWorld = Instanced->GetComponentTransform();
    const TArray<FTransform>& Instances = Instanced->GetInstanceTransforms();
    const int32 NumData = Instanced->NumCustomDataFloats;
    // Room for all the instances is made up front, so the loop does not reallocate the item list
    // as it grows.
    Scene.Items.reserve(Scene.Items.size() + Instances.Num());
    for (int32 Index = 0; Index < Instances.Num(); ++Index)
    {
        // Instance transforms are relative to the component, and the left operand applies first.
        // With no rotation or scale, an instance at X 100 in a component at X 1000 is drawn at X
        // 1100.
        ToMatrix(Instances[Index] * ComponentToWorld, Item.World);
        // NumData is the stride of the flat custom data array, and at most three values per
        // instance are passed on. With NumData 2, instance 3 reads elements 6 and 7 and gets 1 for
        // the third value; with NumData 5 it starts at element 15 and the last two of its five are
        // not read.
        for (int32 Data = 0; Data < 3; ++Data)
        {
            // Materials read a default of 1 for custom data the component does not carry.
            Item.CustomData[Data] =
                Data < NumData ? Instanced->PerInstanceSMCustomData[Index * NumData + Data] : 1.f;
        }
        Scene.Items.push_back(Item);
    }
}

// A sun goes before the first one of lower forward shading priority, so the renderer's cap of
// directional lights drops the lowest; Suns holds the components already placed, in scene order.
void AddSun(UDirectionalLightComponent* Sun, std::vector<const UDirectionalLightComponent*>& Suns,
            FRenderScene& Scene)
{
    if (!Sun->bAffectsWorld)
    {
        return;
    }
    FDirectionalLight Light;
    ToFloat3(Sun->GetForwardVector(), Light.Direction);
    const FLinearColor Color(Sun->LightColor);
    Light.Color[0] = Color.R;
    Light.Color[1] = Color.G;
    Light.Color[2] = Color.B;
    // The default of 10 becomes 10 * 0.314159, about 3.14. Only suns are scaled this way; point
    // lights hand over their intensity unchanged.
    Light.Intensity = Sun->Intensity * SunExposure;
    // The comparison is strict, so a sun of equal priority goes after those already placed. With
    // priorities 1 and 0 placed, another 1 lands at index 1 and the order becomes 1, 1, 0.
    const auto Before = std::find_if(Suns.begin(), Suns.end(),
                                     [Sun](const UDirectionalLightComponent* Placed) {
                                         return Placed->ForwardShadingPriority < Sun->ForwardShadingPriority;
                                     });
    // Suns and DirectionalLights must stay parallel, because an index found in one is used in the
    // other. The light is inserted first, as inserting into Suns invalidates the iterator Before.
    Scene.DirectionalLights.insert(Scene.DirectionalLights.begin() + (Before - Suns.begin()), Light);
    Suns.insert(Before, Sun);
}

void AddText(UTextRenderComponent* Text, FRenderScene& Scene)
{
    FTextItem Item;
    Item.Text = Text->Text.ToString().ToStdString();
    // Text that is empty after conversion adds no item.
    if (Item.Text.empty())
    {
        return;
    }
    ToMatrix(Text->GetComponentTransform(), Item.World);
    ToFloat4(FLinearColor(Text->TextRenderColor), Item.Color);
    Item.WorldSize = Text->WorldSize;
    // The alignments cross over as plain integers, so the numeric values of the component's enums
    // are part of what the renderer relies on.
    Item.HAlign = static_cast<int>(Text->HorizontalAlignment);
    Item.VAlign = static_cast<int>(Text->VerticalAlignment);
    Scene.Texts.push_back(Item);
}

// Fills in the scene's camera and post-process settings from the cached camera view. It writes
// into the existing View and Post and appends blendables, so it expects a freshly cleared scene.
void AddView(const FMinimalViewInfo& View, bool bEyeAdaptation, FRenderScene& Scene)
{
    const FQuat Rotation = View.Rotation.Quaternion();
    ToFloat3(View.Location, Scene.View.Location);
    ToFloat3(Rotation.GetForwardVector(), Scene.View.Forward);
    ToFloat3(Rotation.GetRightVector(), Scene.View.Right);
    ToFloat3(Rotation.GetUpVector(), Scene.View.Up);
    Scene.View.HorizontalFOVDegrees = View.FOV;
    Scene.View.NearClip = 10.f;

    const FPostProcessSettings& Settings = View.PostProcessSettings;
    FPostProcess& Post = Scene.Post;
    // Values are copied whether or not their override flag is set, so a reader of Post has to
    // check the flag before using the number beside it.
    Post.bSaturation = Settings.bOverride_ColorSaturation;
    Post.Saturation[0] = static_cast<float>(Settings.ColorSaturation.X);
    Post.Saturation[1] = static_cast<float>(Settings.ColorSaturation.Y);
    Post.Saturation[2] = static_cast<float>(Settings.ColorSaturation.Z);
    Post.Saturation[3] = static_cast<float>(Settings.ColorSaturation.W);
    Post.bFringe = Settings.bOverride_SceneFringeIntensity;
    Post.FringeIntensity = Settings.SceneFringeIntensity;
    Post.bVignette = Settings.bOverride_VignetteIntensity;
    Post.VignetteIntensity = Settings.VignetteIntensity;
    // One flag covers two settings, so the one that is not overridden must be zeroed. If only
    // jitter is overridden, at 0.5, bGrain is true with intensity 0 and jitter 0.5.
    Post.bGrain = Settings.bOverride_GrainIntensity || Settings.bOverride_GrainJitter;
    Post.GrainIntensity = Settings.bOverride_GrainIntensity ? Settings.GrainIntensity : 0.f;
    Post.GrainJitter = Settings.bOverride_GrainJitter ? Settings.GrainJitter : 0.f;
    Post.bAutoExposureMax = Settings.bOverride_AutoExposureMaxBrightness;
    Post.AutoExposureMaxBrightness = Settings.AutoExposureMaxBrightness;
    Post.bEyeAdaptation = bEyeAdaptation;
    for (const FWeightedBlendable& Blendable : Settings.WeightedBlendables.Array)
    {
        const UMaterialInterface* Material = Cast<UMaterialInterface>(Blendable.Object);
        // Blendable objects that are not materials come out of the cast as null and are dropped
        // here, along with those that have no positive weight.
        if (!IsValid(Material) || Blendable.Weight <= 0.f)
        {
            continue;
        }
        FBlendable Out;
        ResolveMaterial(Material, Out.Material, Out.Params);
        // The blendable's own weight is scaled by that of the whole view: 0.5 in a view blended at
        // 0.5 arrives as 0.25.
        Out.Weight = Blendable.Weight * View.PostProcessBlendWeight;
        Post.Blendables.push_back(Out);
    }
}

// Copies the canvas items in the order they were drawn. All fields are carried over whatever the
// kind, and a kind other than text or rectangle is treated as a triangle.
void AddCanvas(const UCanvas& Canvas, FRenderScene& Scene)
{
    for (const FCanvasDrawItem& Item : Canvas.GetItems())
    {
        FCanvasItem Out;
        Out.Kind = Item.Kind == FCanvasDrawItem::EKind::Text   ? FCanvasItem::EKind::Text
                   : Item.Kind == FCanvasDrawItem::EKind::Rect ? FCanvasItem::EKind::Rect
                                                               : FCanvasItem::EKind::Triangle;
        Out.X = Item.X;
        Out.Y = Item.Y;
        Out.W = Item.W;
        Out.H = Item.H;
        Out.Scale = Item.Scale;
        Out.Text = Item.Text.ToStdString();
        ToFloat4(Item.Color, Out.Color);
        for (int32 Corner = 0; Corner < 3; ++Corner)
        {
            // Corners are flattened to x, y pairs, so corner 2 fills elements 4 and 5.
            Out.Tri[Corner * 2] = static_cast<float>(Item.Tri[Corner].X);
            Out.Tri[Corner * 2 + 1] = static_cast<float>(Item.Tri[Corner].Y);
        }
        Scene.Canvas.push_back(Out);
    }
}
} // namespace

// Rebuilds the whole scene on each call. Time and camera come first, then one pass over the
// registered components sorts the visible ones into draw items, lights and texts, and the canvas
// comes last. World and canvas are independent, so a canvas is still drawn when there is no world.
void UGameEngine::BuildRenderScene(FRenderScene& Scene) const
{
    Scene.Clear();
    if (GameWorld)
    {
        Scene.Time = static_cast<float>(GameWorld->GetTimeSeconds());
        // Without a player controller or camera manager, View and Post stay as Clear left them,
        // but the components are still gathered.
        if (APlayerController* Player = GameWorld->GetFirstPlayerController();
            Player && Player->PlayerCameraManager)
        {
            AddView(Player->PlayerCameraManager->GetCameraCacheView(), bEyeAdaptation, Scene);
        }
        // Lives for one build only: it has to start as empty as DirectionalLights for AddSun's
        // shared indices to match.
        std::vector<const UDirectionalLightComponent*> Suns;
        for (UActorComponent* Component : GameWorld->GetRegisteredComponents())
        {
            USceneComponent* SceneComponent = Cast<USceneComponent>(Component);
            if (!SceneComponent || !SceneComponent->IsEffectivelyVisible())
            {
                continue;
            }
            // The first matching cast wins. Instanced meshes also take this branch, as they derive
            // from the static mesh component, and AddMesh tells them apart.
            if (UStaticMeshComponent* Mesh = Cast<UStaticMeshComponent>(SceneComponent))
            {
                AddMesh(Mesh, Scene);
            }
            else if (UPointLightComponent* Point = Cast<UPointLightComponent>(SceneComponent))
            {
                if (Point->bAffectsWorld)
                {
                    FPointLight Light;
                    ToFloat3(Point->GetComponentLocation(), Light.Position);
                    const FLinearColor Color(Point->LightColor);
                    Light.Color[0] = Color.R;
                    Light.Color[1] = Color.G;
                    Light.Color[2] = Color.B;
                    Light.Intensity = Point->Intensity;
                    Light.AttenuationRadius = Point->AttenuationRadius;
                    Scene.PointLights.push_back(Light);
                }
            }
            else if (UDirectionalLightComponent* Sun = Cast<UDirectionalLightComponent>(SceneComponent))
            {
                AddSun(Sun, Suns, Scene);
            }
            else if (UTextRenderComponent* Text = Cast<UTextRenderComponent>(SceneComponent))
            {
                AddText(Text, Scene);
            }
        }
    }
    if (Canvas)
    {
        AddCanvas(*Canvas, Scene);
    }
}
