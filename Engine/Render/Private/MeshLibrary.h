#pragma once

#include "GL.h"
#include "Render/RenderScene.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ulvo::render
{

// The meshes the renderer can draw: each EMesh, the round ones at several detail levels (the
// number is the segments around), and a single point that sphere impostors grow into a sprite.
enum class EMeshVariant : uint8_t
{
    Cube,
    Sphere8,
    Sphere16,
    Sphere32,
    Sphere64,
    Cylinder8,
    Cylinder16,
    Cylinder32,
    Cylinder64,
    Cone8,
    Cone16,
    Cone32,
    Cone64,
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
    // The largest |coordinate| along each axis: the box around the pivot that holds the mesh.
    float HalfExtent[3]{0, 0, 0};

    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
};

// Builds a variant in engine units, triangles wound counter-clockwise seen from outside (in the
// engine's coordinates taken as plain numbers).
FMeshData BuildMesh(EMeshVariant Variant);

// The variant of Mesh to draw at DiameterPixels across on screen: round meshes get the fewest
// segments whose outline stays within MaxOutlineErrorPixels of the true curve. Count for an
// unknown mesh.
EMeshVariant VariantFor(EMesh Mesh, float DiameterPixels);
inline constexpr float MaxOutlineErrorPixels = 0.5f;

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
