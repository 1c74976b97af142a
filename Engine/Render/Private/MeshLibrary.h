#pragma once

#include "GL.h"
#include "Render/RenderScene.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ulvo::render
{

// The meshes the renderer can draw: each EMesh, low-poly versions of the round ones for shapes
// small on screen, and a single point that impostors grow into a camera-facing sprite.
enum class EMeshVariant : uint8_t
{
    Cube,
    Sphere,
    SphereLow,
    Cylinder,
    CylinderLow,
    Cone,
    ConeLow,
    Plane,
    Cross3D,
    Point,
    Count
};

struct FVertex
{
    float Position[3];
    float Normal[3];
    float UV[2];
};

struct FMeshData
{
    std::vector<FVertex> Vertices;
    std::vector<uint16_t> Indices;
    float BoundingRadius = 0;

    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
};

// Builds a variant in engine units, triangles wound counter-clockwise seen from outside (in the
// engine's coordinates taken as plain numbers).
FMeshData BuildMesh(EMeshVariant Variant);

EMeshVariant VariantOf(EMesh Mesh);
// The low-poly version of a variant, or the variant itself if it has none.
EMeshVariant LowPolyOf(EMeshVariant Variant);

// Every variant uploaded once. Vertex attributes 0..2 come from the mesh; the instance
// attributes are pointed at the frame's instance buffer per draw.
class FMeshLibrary
{
public:
    FMeshLibrary();
    ~FMeshLibrary();
    FMeshLibrary(const FMeshLibrary&) = delete;
    FMeshLibrary& operator=(const FMeshLibrary&) = delete;

    struct FGpuMesh
    {
        GLuint VertexArray = 0;
        GLuint VertexBuffer = 0;
        GLuint IndexBuffer = 0;
        GLsizei IndexCount = 0;
        float BoundingRadius = 0;
    };

    const FGpuMesh& Get(EMeshVariant Variant) const { return Meshes[static_cast<size_t>(Variant)]; }

private:
    std::array<FGpuMesh, static_cast<size_t>(EMeshVariant::Count)> Meshes;
};

} // namespace ulvo::render
