#include "SceneBatcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace ulvo::render
{
namespace
{

constexpr uint32_t NoLights = 0xFFFFFFFFu;
constexpr int VariantCount = static_cast<int>(EMeshVariant::Count);
constexpr int KindCount = static_cast<int>(EShapeKind::Count);
// A bucket key's lowest bits: the light mode, then mirroring.
constexpr int LightModeCount = static_cast<int>(ELightMode::Count);
constexpr int KeyFlags = LightModeCount * 2;
// Pixels to spare around a point sprite's outline (the shader adds one on each side).
constexpr float PointMarginPixels = 4;
// A quad over a sphere's outline only for a sphere this many near-clip distances clear of the
// eye: close to the eye's plane the outline's bounds grow without limit.
constexpr float QuadNearMargin = 2;
// Below this volume (or area, for the plane) a unit cell of the mesh counts as flat: a scale of 1e-4 on
// every axis, the smallest the game parks at, gives 1e-12.
constexpr float DegenerateMeasure = 1e-18f;

// The sphere and the box around its pivot that hold each mesh, from its finest detail.
struct FMeshBounds
{
    float Radius = 0;
    float HalfExtent[3]{0, 0, 0};
};

const std::array<FMeshBounds, static_cast<size_t>(EMesh::Count)>& MeshBounds()
{
    static const auto Bounds = []
    {
        std::array<FMeshBounds, static_cast<size_t>(EMesh::Count)> Result{};
        for (size_t I = 0; I < Result.size(); ++I)
        {
            const FMeshData Mesh = BuildMesh(VariantFor(static_cast<EMesh>(I), 1e9f));
            Result[I].Radius = Mesh.BoundingRadius;
            std::copy(std::begin(Mesh.HalfExtent), std::end(Mesh.HalfExtent), Result[I].HalfExtent);
        }
        return Result;
    }();
    return Bounds;
}

float Peak(const float* Colour)
{
    return std::max({Colour[0], Colour[1], Colour[2]});
}

float Seed(int Index)
{
    return ((static_cast<uint32_t>(Index) * 2654435761u) >> 8) / float(1u << 24);
}

// A transform that flattens a solid onto a plane, a line or a point (a zero scale on any axis), or that
// holds a NaN or an infinity, has no inverse to light or ray-cast the shape with: such shapes are not
// drawn. Flattening is how the game parks an instance, or draws a streak of no length. The plane is flat
// already, so only its own two axes count.
bool IsDegenerate(const FDrawItem& Item)
{
    for (const float Element : Item.World)
    {
        if (!std::isfinite(Element))
        {
            return true;
        }
    }
    const float Area = Item.Mesh == EMesh::Plane ? Length(Cross(Column(Item.World, 0), Column(Item.World, 1)))
                                                 : std::abs(Determinant3(Item.World));
    return !(Area > DegenerateMeasure);
}

bool IsImpostor(EShapeKind Kind)
{
    return Kind == EShapeKind::SpherePoint || Kind == EShapeKind::SphereQuad || Kind == EShapeKind::SphereBox;
}

bool WantsBloom(const FMaterialDesc& Desc, const FDrawItem& Item)
{
    switch (Desc.Bloom)
    {
    case EMaterialBloom::Always:
        return true;
    case EMaterialBloom::WhenColorAbove1:
        if (const FMaterialParameter* Color = Desc.FindParameter("Color"))
        {
            return Peak(Item.Params + Color->Offset) > 1;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

EPass PassOf(EMaterialKind Kind)
{
    switch (Kind)
    {
    case EMaterialKind::Lit:
    case EMaterialKind::Unlit:
        return EPass::Opaque;
    case EMaterialKind::Additive:
        return EPass::Additive;
    case EMaterialKind::Translucent:
        return EPass::Translucent;
    default:
        return EPass::None;
    }
}

int FSceneBatcher::BucketOf(FMaterialId Material, EMeshVariant Variant, EShapeKind Kind, bool bMirrored,
                            ELightMode Lights)
{
    const int Key =
        ((Material * VariantCount + static_cast<int>(Variant)) * KindCount + static_cast<int>(Kind)) *
            KeyFlags +
        (bMirrored ? LightModeCount : 0) + static_cast<int>(Lights);
    if (Buckets[Key].empty())
    {
        UsedKeys.push_back(Key);
    }
    return Key;
}

void FSceneBatcher::Build(const FRenderScene& Scene, const FViewInfo& View, bool bStandIns,
                          float MaxPointPixels)
{
    InstanceData.clear();
    BatchList.clear();
    for (int Key : UsedKeys)
    {
        Buckets[Key].clear();
    }
    UsedKeys.clear();
    bNeedsBloom = bHasTranslucent = false;
    AdditiveRect = FPixelRect{};
    SelectLights(Scene, View);

    const FMaterialLibrary& Library = FMaterialLibrary::Get();
    Buckets.resize(std::max(Buckets.size(), Library.Count() * VariantCount * KindCount * KeyFlags));
    const auto& Bounds = MeshBounds();
    for (int Index = 0; Index < static_cast<int>(Scene.Items.size()); ++Index)
    {
        const FDrawItem& Item = Scene.Items[Index];
        const FMaterialDesc& Desc = Library.Describe(Item.Material);
        const EPass Pass = PassOf(Desc.Kind);
        if (Pass == EPass::None || Item.Mesh >= EMesh::Count || IsDegenerate(Item))
        {
            continue;
        }
        const FVec3 Centre = Column(Item.World, 3);
        const float MaxScale = MaxAxisScale(Item.World);
        const FMeshBounds& Mesh = Bounds[static_cast<size_t>(Item.Mesh)];
        const float Radius = Mesh.Radius * MaxScale;
        if (!View.SphereVisible(Centre, Radius))
        {
            continue;
        }
        const float Pixels = View.ScreenDiameter(Centre, Radius);
        if (Pixels < CullBelowPixels)
        {
            continue;
        }

        FPlaced Placed{Index, View.Depth(Centre), {NoLights, NoLights}, {}};
        const ELightMode Lights =
            Desc.Kind != EMaterialKind::Lit ||
                    !ChooseLights(PlaceBox(Item.World, Mesh.HalfExtent), Radius, Placed.Lights)
                ? ELightMode::None
            : Pixels < GatherLightsBelowPixels ? ELightMode::Gathered
                                               : ELightMode::PerPixel;
        if (Lights == ELightMode::PerPixel)
        {
            Placed.LightBounds = LightBoundsOf(Placed.Lights, View.ScreenBounds(Centre, Radius));
        }
        EShapeKind Kind = Item.Mesh == EMesh::Plane ? EShapeKind::TwoSided : EShapeKind::Mesh;
        EMeshVariant Variant = VariantFor(Item.Mesh, Pixels);
        if (Item.Mesh == EMesh::Sphere && bStandIns)
        {
            // A point sprite only where all of it is on screen: a point whose centre leaves the
            // view is not drawn at all. Larger, or at an edge, a quad over its outline, which
            // the outline's maths gives wherever the ellipsoid lies wholly in front of the eye;
            // where it reaches the near plane, its box.
            const bool bPoint = View.SphereInside(Centre, Radius) &&
                                View.ScreenExtent(Centre, Radius) + PointMarginPixels <= MaxPointPixels;
            const bool bQuad = !bPoint && View.Depth(Centre) - Radius > View.NearClip * QuadNearMargin;
            Kind = bPoint ? EShapeKind::SpherePoint : bQuad ? EShapeKind::SphereQuad : EShapeKind::SphereBox;
            Variant = bPoint ? EMeshVariant::Point : bQuad ? EMeshVariant::Plane : EMeshVariant::Cube;
        }
        else if (Kind == EShapeKind::Mesh && Item.Mesh != EMesh::Sphere && Desc.Kind == EMaterialKind::Lit)
        {
            Kind = EShapeKind::MeshLit;
        }
        const bool bMirrored = Kind != EShapeKind::TwoSided && Kind != EShapeKind::SpherePoint &&
                               Kind != EShapeKind::SphereQuad && Determinant3(Item.World) < 0;
        Buckets[BucketOf(Item.Material, Variant, Kind, bMirrored, Lights)].push_back(Placed);
        bNeedsBloom = bNeedsBloom || WantsBloom(Desc, Item);
        bHasTranslucent = bHasTranslucent || Pass == EPass::Translucent;
        if (Pass == EPass::Additive)
        {
            AdditiveRect = AdditiveRect.Union(View.ScreenBounds(Centre, Radius));
        }
    }

    // Pass by pass; within each, impostors first: their depth is known only after their shader
    // runs, while meshes drawn after them are rejected before shading where they are hidden.
    const auto Order = [&Library](int Key)
    {
        const int Material = Key / KeyFlags / KindCount / VariantCount;
        const auto Kind = static_cast<EShapeKind>(Key / KeyFlags % KindCount);
        return std::pair(static_cast<int>(PassOf(Library.Describe(static_cast<FMaterialId>(Material)).Kind)) *
                                 2 +
                             (IsImpostor(Kind) ? 0 : 1),
                         Key);
    };
    std::sort(UsedKeys.begin(), UsedKeys.end(), [&Order](int A, int B) { return Order(A) < Order(B); });
    for (int Key : UsedKeys)
    {
        EmitBatch(Scene, Key);
    }
}

void FSceneBatcher::EmitBatch(const FRenderScene& Scene, int Key)
{
    std::vector<FPlaced>& Bucket = Buckets[Key];
    FBatch Batch;
    Batch.Lights = static_cast<ELightMode>(Key % LightModeCount);
    Batch.bMirrored = Key % KeyFlags >= LightModeCount;
    Batch.Kind = static_cast<EShapeKind>(Key / KeyFlags % KindCount);
    Batch.Variant = static_cast<EMeshVariant>(Key / KeyFlags / KindCount % VariantCount);
    Batch.Material = static_cast<FMaterialId>(Key / KeyFlags / KindCount / VariantCount);
    Batch.Pass = PassOf(FMaterialLibrary::Get().Describe(Batch.Material).Kind);
    Batch.First = static_cast<int>(InstanceData.size());
    Batch.Count = static_cast<int>(Bucket.size());

    // Opaque meshes front to back let the depth test reject hidden pixels before shading (an
    // impostor's depth is known only after); blended shapes go back to front so they layer.
    if (Batch.Pass == EPass::Translucent)
    {
        std::sort(Bucket.begin(), Bucket.end(),
                  [](const FPlaced& A, const FPlaced& B) { return A.Depth > B.Depth; });
    }
    else if (Batch.Pass == EPass::Opaque && !IsImpostor(Batch.Kind))
    {
        std::sort(Bucket.begin(), Bucket.end(),
                  [](const FPlaced& A, const FPlaced& B) { return A.Depth < B.Depth; });
    }
    BatchList.push_back(Batch);
    InstanceData.resize(InstanceData.size() + Bucket.size());
    for (size_t I = 0; I < Bucket.size(); ++I)
    {
        BatchList.back().LightBounds = BatchList.back().LightBounds.Union(Bucket[I].LightBounds);
        PackInstance(Scene.Items[Bucket[I].Item], Bucket[I], Batch.Lights, InstanceData[Batch.First + I]);
    }
}

void FSceneBatcher::SelectLights(const FRenderScene& Scene, const FViewInfo& View)
{
    Candidates.clear();
    for (size_t I = 0; I < Scene.PointLights.size(); ++I)
    {
        const FPointLight& Light = Scene.PointLights[I];
        if (Light.Intensity > 0 && Light.AttenuationRadius > 0 && Peak(Light.Color) > 0)
        {
            Candidates.push_back({static_cast<int>(I),
                                  Length(ToVec3(Light.Position) - View.Location) - Light.AttenuationRadius});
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
    LightScreenBounds.clear();
    for (const FCandidate& Candidate : Candidates)
    {
        const FPointLight& Light = Scene.PointLights[Candidate.Light];
        const float Radius = Light.AttenuationRadius;
        const FVec3 Color = ToVec3(Light.Color) * Light.Intensity;
        const FVec3 Scaled = Color * PointLightScale;
        const float Core = PointLightCore * Radius;
        LightList.push_back({{Light.Position[0], Light.Position[1], Light.Position[2], 1 / (Radius * Radius)},
                             {Scaled.X, Scaled.Y, Scaled.Z, Core * Core}});
        LightPositions.push_back(ToVec3(Light.Position));
        LightRadii.push_back(Radius);
        LightColors.push_back(Color);
        LightScreenBounds.push_back(View.ScreenBounds(LightPositions.back(), Radius));
    }
}

// The part of a shape's screen bounds its lights can reach.
FPixelRect FSceneBatcher::LightBoundsOf(const uint32_t (&Chosen)[2], const FPixelRect& Shape) const
{
    FPixelRect Bounds;
    for (int I = 0; I < MaxPointLightsPerDraw; ++I)
    {
        const uint32_t Index = (Chosen[I / 4] >> ((I % 4) * 8)) & 0xFFu;
        if (Index == 0xFFu)
        {
            break;
        }
        Bounds = Bounds.Union(LightScreenBounds[Index]);
    }
    return Bounds.Intersection(Shape);
}

FSceneBatcher::FPlacedBox FSceneBatcher::PlaceBox(const float* World, const float (&HalfExtent)[3])
{
    FPlacedBox Box;
    Box.Centre = Column(World, 3);
    const FVec3 Axes[3] = {Column(World, 0), Column(World, 1), Column(World, 2)};
    for (int I = 0; I < 3; ++I)
    {
        // The faces across axis I hold the other two axes; along their normal only axis I
        // reaches out of the centre. Where one of those two is squashed to nothing the normal is
        // not known, and that side is not tested.
        const FVec3 Normal = Cross(Axes[(I + 1) % 3], Axes[(I + 2) % 3]);
        const float Size = Length(Normal);
        Box.bValid[I] = Size > 1e-12f;
        Box.Normals[I] = Box.bValid[I] ? Normal * (1 / Size) : FVec3{};
        Box.HalfThickness[I] = std::abs(Dot(Box.Normals[I], Axes[I])) * HalfExtent[I];
    }
    return Box;
}

// False when a face's plane of the box separates it from the sphere (Centre, Radius).
bool FSceneBatcher::ReachesBox(const FPlacedBox& Box, const FVec3& Centre, float Radius)
{
    const FVec3 Offset = Centre - Box.Centre;
    for (int I = 0; I < 3; ++I)
    {
        if (Box.bValid[I] && std::abs(Dot(Box.Normals[I], Offset)) >= Box.HalfThickness[I] + Radius)
        {
            return false;
        }
    }
    return true;
}

// The nearest lights that reach the shape, nearest first (by squared distance to its centre: no
// square roots for the thousands of shapes), packed a byte each. False when none reaches it. A
// light reaches a shape when its sphere meets both the shape's bounding sphere and its box: a
// long thin wall is far from a light beside it that its bounding sphere takes in.
bool FSceneBatcher::ChooseLights(const FPlacedBox& Box, float Radius, uint32_t (&OutLights)[2]) const
{
    const FVec3& Centre = Box.Centre;
    constexpr int MaxLights = MaxPointLightsPerDraw;
    static_assert(MaxLights == 8, "eight indices fill the two words the shaders unpack");
    uint8_t Chosen[MaxLights];
    float ChosenDistance[MaxLights];
    int Count = 0;
    for (size_t L = 0; L < LightPositions.size(); ++L)
    {
        const FVec3 Offset = LightPositions[L] - Centre;
        const float Distance = Dot(Offset, Offset);
        const float Reach = LightRadii[L] + Radius;
        if (Distance >= Reach * Reach || (Count == MaxLights && Distance >= ChosenDistance[MaxLights - 1]) ||
            !ReachesBox(Box, LightPositions[L], LightRadii[L]))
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
    for (int I = 0; I < Count; ++I)
    {
        uint32_t& Word = OutLights[I / 4];
        const int Shift = (I % 4) * 8;
        Word = (Word & ~(0xFFu << Shift)) | (uint32_t(Chosen[I]) << Shift);
    }
    return Count > 0;
}

// The shaders' point lights evaluated once for a whole shape, at its centre: the light arriving
// from every side, and the direction most of it comes from.
void FSceneBatcher::GatherLights(const FVec3& Centre, const uint32_t (&Chosen)[2], FInstance& Out) const
{
    FVec3 Sum, Direction;
    float Total = 0;
    for (int I = 0; I < MaxPointLightsPerDraw; ++I)
    {
        const uint32_t Index = (Chosen[I / 4] >> ((I % 4) * 8)) & 0xFFu;
        if (Index == 0xFFu)
        {
            break;
        }
        const FVec3 ToLight = LightPositions[Index] - Centre;
        const float D2 = std::max(Dot(ToLight, ToLight), 1e-4f);
        const FVec3 Light = LightColors[Index] * PointLightFalloff(D2, LightRadii[Index]);
        const float Weight = Light.X + Light.Y + Light.Z;
        Sum = Sum + Light;
        Direction = Direction + ToLight * (Weight / std::sqrt(D2));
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

void FSceneBatcher::PackInstance(const FDrawItem& Item, const FPlaced& Placed, ELightMode Lights,
                                 FInstance& Out) const
{
    for (int Row = 0; Row < 3; ++Row)
    {
        for (int Col = 0; Col < 4; ++Col)
        {
            Out.Rows[Row][Col] = Item.World[Col * 4 + Row];
        }
    }
    std::memcpy(Out.Params, Item.Params, sizeof(Out.Params));
    std::memcpy(Out.Custom, Item.CustomData, sizeof(Item.CustomData));
    Out.Custom[3] = Seed(Placed.Item);
    if (Lights == ELightMode::Gathered)
    {
        GatherLights(Column(Item.World, 3), Placed.Lights, Out);
        return;
    }
    Out.Lights[0] = Placed.Lights[0];
    Out.Lights[1] = Placed.Lights[1];
    std::fill(std::begin(Out.LightDirection), std::end(Out.LightDirection), 0.0f);
}

} // namespace ulvo::render
