#include "SceneBatcher.h"

#include <algorithm>
#include <cstring>

namespace ulvo::render
{
namespace
{

// A point light of this intensity gives full strength up close.
constexpr float ReferenceLightIntensity = 5000;
constexpr uint8_t NoLight = 0xFF;
constexpr EPass PassOrder[] = {EPass::Opaque, EPass::Additive, EPass::Translucent};
// Impostor quads are as wide as the shape they stand for: the sphere's diameter, the cube's side.
constexpr float ImpostorRadius = 50;

const std::array<float, static_cast<size_t>(EMeshVariant::Count)>& MeshRadii()
{
    static const auto Radii = []
    {
        std::array<float, static_cast<size_t>(EMeshVariant::Count)> Result{};
        for (size_t I = 0; I < Result.size(); ++I)
        {
            Result[I] = BuildMesh(static_cast<EMeshVariant>(I)).BoundingRadius;
        }
        return Result;
    }();
    return Radii;
}

float Peak(const float* Colour)
{
    return std::max({Colour[0], Colour[1], Colour[2]});
}

float Seed(int Index)
{
    return ((static_cast<uint32_t>(Index) * 2654435761u) >> 8) / float(1u << 24);
}

} // namespace

void FSceneBatcher::Build(const FRenderScene& Scene, const FViewInfo& View)
{
    InstanceData.clear();
    BatchList.clear();
    for (std::vector<FPlaced>& Bucket : Buckets)
    {
        Bucket.clear();
    }
    bNeedsBloom = false;
    CameraLocation = View.Location;
    SelectLights(Scene, View);

    const auto& Radii = MeshRadii();
    for (int Index = 0; Index < static_cast<int>(Scene.Items.size()); ++Index)
    {
        const FDrawItem& Item = Scene.Items[Index];
        const FMaterialInfo& Info = MaterialInfo(Item.Material);
        EMeshVariant Variant = VariantOf(Item.Mesh);
        if (Info.Pass == EPass::None || Variant == EMeshVariant::Count)
        {
            continue;
        }
        const FVec3 Centre = Column(Item.World, 3);
        const float MaxScale = MaxAxisScale(Item.World);
        const float Radius = Radii[static_cast<size_t>(Variant)] * MaxScale;
        if (!View.SphereVisible(Centre, Radius))
        {
            continue;
        }
        const float Pixels = View.ScreenDiameter(Centre, Radius);
        if (Pixels < CullBelowPixels)
        {
            continue;
        }

        const bool bEven = MaxScale <= MinAxisScale(Item.World) * MaxImpostorStretch;
        EShapeKind Kind = Variant == EMeshVariant::Plane ? EShapeKind::TwoSided : EShapeKind::Solid;
        if (Variant == EMeshVariant::Sphere && bEven && Pixels < SphereImpostorBelowPixels)
        {
            Kind = EShapeKind::ImpostorRound;
        }
        else if (Kind == EShapeKind::Solid && bEven && Pixels < SolidImpostorBelowPixels)
        {
            Kind = EShapeKind::ImpostorSquare;
        }
        else if (Pixels <
                 (Variant == EMeshVariant::Sphere ? SphereLowPolyBelowPixels : RoundLowPolyBelowPixels))
        {
            Variant = LowPolyOf(Variant);
        }
        if (Kind == EShapeKind::Solid && Info.bLit && Pixels < VertexLitBelowPixels)
        {
            Kind = EShapeKind::SolidVertexLit;
        }
        const bool bMirrored =
            (Kind == EShapeKind::Solid || Kind == EShapeKind::SolidVertexLit) && Determinant3(Item.World) < 0;

        const int Key = ((static_cast<int>(Item.Material) * static_cast<int>(EMeshVariant::Count) +
                          static_cast<int>(Variant)) *
                             static_cast<int>(EShapeKind::Count) +
                         static_cast<int>(Kind)) *
                            2 +
                        (bMirrored ? 1 : 0);
        Buckets[Key].push_back({Index, View.Depth(Centre)});
        bNeedsBloom = bNeedsBloom || Info.bGlows ||
                      (Item.Material == EMaterial::BasicShape && Peak(Item.Params.Color) > 1);
    }

    // Within a pass, meshes go first: the rasteriser's threads can fill them while the impostors,
    // costly to set up but quick to fill, are still being set up.
    for (EPass Pass : PassOrder)
    {
        EmitBatches(Scene, Pass, false);
        EmitBatches(Scene, Pass, true);
    }
}

void FSceneBatcher::EmitBatches(const FRenderScene& Scene, EPass Pass, bool bImpostors)
{
    const auto& Radii = MeshRadii();
    for (int Key = 0; Key < KeyCount; ++Key)
    {
        std::vector<FPlaced>& Bucket = Buckets[Key];
        const auto Kind = static_cast<EShapeKind>((Key / 2) % static_cast<int>(EShapeKind::Count));
        const int Variant =
            (Key / 2 / static_cast<int>(EShapeKind::Count)) % static_cast<int>(EMeshVariant::Count);
        const auto Material = static_cast<EMaterial>(Key / 2 / static_cast<int>(EShapeKind::Count) /
                                                     static_cast<int>(EMeshVariant::Count));
        const bool bImpostor = Kind == EShapeKind::ImpostorRound || Kind == EShapeKind::ImpostorSquare;
        if (Bucket.empty() || MaterialInfo(Material).Pass != Pass || bImpostor != bImpostors)
        {
            continue;
        }
        // Opaque meshes front to back let the depth test reject hidden pixels early; blended
        // shapes go back to front so they layer correctly.
        if (Pass == EPass::Translucent)
        {
            std::sort(Bucket.begin(), Bucket.end(),
                      [](const FPlaced& A, const FPlaced& B) { return A.Depth > B.Depth; });
        }
        else if (Pass == EPass::Opaque && !bImpostor)
        {
            std::sort(Bucket.begin(), Bucket.end(),
                      [](const FPlaced& A, const FPlaced& B) { return A.Depth < B.Depth; });
        }
        BatchList.push_back({Material, static_cast<EMeshVariant>(Variant), Kind, (Key & 1) != 0,
                             static_cast<int>(InstanceData.size()), static_cast<int>(Bucket.size()),
                             bImpostor ? ImpostorRadius : 0.0f});
        const size_t First = InstanceData.size();
        InstanceData.resize(First + Bucket.size());
        for (size_t I = 0; I < Bucket.size(); ++I)
        {
            const FDrawItem& Item = Scene.Items[Bucket[I].Item];
            const float Radius = Radii[static_cast<size_t>(Variant)] * MaxAxisScale(Item.World);
            PackInstance(Item, Bucket[I].Item, Column(Item.World, 3), Radius, Kind, InstanceData[First + I]);
        }
    }
}

void FSceneBatcher::SelectLights(const FRenderScene& Scene, const FViewInfo& View)
{
    struct FCandidate
    {
        const FPointLight* Light;
        float Distance;
    };
    std::vector<FCandidate> Candidates;
    for (const FPointLight& Light : Scene.PointLights)
    {
        if (Light.Intensity > 0 && Light.AttenuationRadius > 0 && Peak(Light.Color) > 0)
        {
            Candidates.push_back(
                {&Light, Length(ToVec3(Light.Position) - View.Location) - Light.AttenuationRadius});
        }
    }
    if (Candidates.size() > MaxSceneLights)
    {
        std::nth_element(Candidates.begin(), Candidates.begin() + MaxSceneLights, Candidates.end(),
                         [](const FCandidate& A, const FCandidate& B) { return A.Distance < B.Distance; });
        Candidates.resize(MaxSceneLights);
    }
    LightList.clear();
    LightPositions.clear();
    LightRadii.clear();
    LightColors.clear();
    for (const FCandidate& Candidate : Candidates)
    {
        const FPointLight& Light = *Candidate.Light;
        const float Strength = Light.Intensity / ReferenceLightIntensity;
        LightList.push_back(
            {{Light.Position[0], Light.Position[1], Light.Position[2], Light.AttenuationRadius},
             {Light.Color[0] * Strength, Light.Color[1] * Strength, Light.Color[2] * Strength, 0}});
        LightPositions.push_back(ToVec3(Light.Position));
        LightRadii.push_back(Light.AttenuationRadius);
        LightColors.push_back(ToVec3(Light.Color) * Strength);
    }
}

// The shaders' PointLights() evaluated once for a whole shape, at its centre. Facing a known
// Normal (impostors face the camera) the colour is exact there; otherwise it is the light
// arriving from every side, with the direction most of it comes from.
void FSceneBatcher::GatherPointLights(const FVec3& Centre, const FVec3* Normal, const uint8_t* Chosen,
                                      int Count, FInstance& Out) const
{
    FVec3 Sum, Direction;
    float Total = 0;
    for (int I = 0; I < Count; ++I)
    {
        const FVec3 ToLight = LightPositions[Chosen[I]] - Centre;
        const float D2 = std::max(Dot(ToLight, ToLight), 1e-4f);
        const float R2 = LightRadii[Chosen[I]] * LightRadii[Chosen[I]];
        const float Window = std::clamp(1 - (D2 * D2) / (R2 * R2), 0.0f, 1.0f);
        const float Falloff = Window * Window / (1 + D2 / (HalfStrengthDistance * HalfStrengthDistance));
        const FVec3 L = ToLight * (1 / std::sqrt(D2));
        const FVec3 Light =
            LightColors[Chosen[I]] * (Falloff * (Normal ? std::max(Dot(*Normal, L), 0.0f) : 1.0f));
        const float Weight = Light.X + Light.Y + Light.Z;
        Sum = Sum + Light;
        Direction = Direction + L * Weight;
        Total += Weight;
    }
    const auto Fixed = [](float Channel)
    { return static_cast<uint32_t>(std::clamp(Channel * PackedLightScale, 0.0f, 65535.0f)); };
    Out.Lights[0] = Fixed(Sum.X) | Fixed(Sum.Y) << 16;
    Out.Lights[1] = Fixed(Sum.Z);
    const FVec3 Mean = Total > 0 ? Direction * (1 / Total) : FVec3{};
    Out.LightDirection[0] = Mean.X, Out.LightDirection[1] = Mean.Y, Out.LightDirection[2] = Mean.Z;
    Out.LightDirection[3] = 0;
}

void FSceneBatcher::PackInstance(const FDrawItem& Item, int Index, const FVec3& Centre, float Radius,
                                 EShapeKind Kind, FInstance& Out) const
{
    for (int Row = 0; Row < 3; ++Row)
    {
        for (int Col = 0; Col < 4; ++Col)
        {
            Out.Rows[Row][Col] = Item.World[Col * 4 + Row];
        }
    }
    const FMaterialParams& P = Item.Params;
    std::memcpy(Out.Color, P.Color, sizeof(Out.Color));
    std::memcpy(Out.GlowColor, P.GlowColor, sizeof(Out.GlowColor));
    Out.ParamsA[0] = P.Glow, Out.ParamsA[1] = P.Intensity, Out.ParamsA[2] = P.CrossAmount,
    Out.ParamsA[3] = P.Phase;
    Out.ParamsB[0] = P.Opacity, Out.ParamsB[1] = P.Frame, Out.ParamsB[2] = P.TripTime,
    Out.ParamsB[3] = Seed(Index);
    Out.Custom[0] = Item.CustomData[0], Out.Custom[1] = Item.CustomData[1],
    Out.Custom[2] = Item.CustomData[2];
    Out.Custom[3] = 0;

    // The nearest lights that reach the shape, nearest first (by squared distance to its
    // centre: no square roots for the thousands of shapes). Eight indices fill the two words the
    // shaders unpack.
    constexpr int MaxLights = MaxPointLightsPerDraw;
    static_assert(MaxLights == 8);
    uint8_t Chosen[MaxLights];
    float ChosenDistance[MaxLights];
    int Count = 0;
    if (MaterialInfo(Item.Material).bLit)
    {
        for (size_t L = 0; L < LightPositions.size(); ++L)
        {
            const FVec3 Offset = LightPositions[L] - Centre;
            const float Distance = Dot(Offset, Offset);
            const float Reach = LightRadii[L] + Radius;
            if (Distance >= Reach * Reach ||
                (Count == MaxLights && Distance >= ChosenDistance[MaxLights - 1]))
            {
                continue;
            }
            int Slot = Count < MaxLights ? Count++ : MaxLights - 1;
            while (Slot > 0 && ChosenDistance[Slot - 1] > Distance)
            {
                Chosen[Slot] = Chosen[Slot - 1];
                ChosenDistance[Slot] = ChosenDistance[Slot - 1];
                --Slot;
            }
            Chosen[Slot] = static_cast<uint8_t>(L);
            ChosenDistance[Slot] = Distance;
        }
    }
    // Small shapes are lit per vertex or not at all across: their point lights are gathered
    // here once, cheaper than in the vertex stage.
    if (Kind == EShapeKind::ImpostorRound || Kind == EShapeKind::ImpostorSquare)
    {
        const FVec3 TowardCamera = Normalize(CameraLocation - Centre);
        GatherPointLights(Centre, &TowardCamera, Chosen, Count, Out);
        return;
    }
    if (Kind == EShapeKind::SolidVertexLit)
    {
        GatherPointLights(Centre, nullptr, Chosen, Count, Out);
        return;
    }
    std::fill(std::begin(Out.LightDirection), std::end(Out.LightDirection), 0.0f);
    Out.Lights[0] = Out.Lights[1] = 0xFFFFFFFFu;
    for (int I = 0; I < Count; ++I)
    {
        uint32_t& Word = Out.Lights[I / 4];
        const int Shift = (I % 4) * 8;
        Word = (Word & ~(0xFFu << Shift)) | (uint32_t(Chosen[I]) << Shift);
    }
    static_assert(NoLight == 0xFF);
}

} // namespace ulvo::render
