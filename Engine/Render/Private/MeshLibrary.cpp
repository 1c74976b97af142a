/*
 * Generates the renderer's meshes on the CPU and uploads them to OpenGL. BuildMesh picks the shape
 * for a variant and runs an FMeshBuilder, whose methods append to one FMeshData that Finish
 * measures and hands over. The FMeshLibrary constructor does this for each variant in enum order
 * and keeps the GL objects until its destructor, so both need a current context. VariantFor works
 * apart from them, turning a size on screen into a detail level. The four sizes of a round shape
 * must stay adjacent in EMeshVariant and in the order of RoundDetails.
 */
#include "MeshLibrary.h"

#include "RenderMath.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>
#include <vector>

namespace ulvo::render
{
namespace
{

constexpr float HalfSize = 50;
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

// The fewest segments around come first; each detail level doubles them.
constexpr int RoundDetails[] = {8, 16, 32, 64};

// Collects one mesh. Indices are 16 bits wide, so a mesh may hold at most 65536 vertices; the
// largest built here, the 64-segment sphere, has 65 * 33 = 2145.
class FMeshBuilder
{
public:
    // Returns the new vertex's index for Triangle and Quad. Equal positions are not merged, so
    // corners with different normals or UVs stay apart.
    uint16_t Vertex(FVec3 P, FVec3 N, float U, float V)
    {
        Data.Vertices.push_back({{P.X, P.Y, P.Z}, {N.X, N.Y, N.Z}, {U, V}});
        return static_cast<uint16_t>(Data.Vertices.size() - 1);
    }

    // Adds the triangle wound so that it faces along its vertices' normals.
    void Triangle(uint16_t A, uint16_t B, uint16_t C)
    {
        const FVec3 PA = ToVec3(Data.Vertices[A].Position);
        // Points towards a viewer who sees A, B, C counter-clockwise, and is twice the triangle's
        // area long.
        const FVec3 Face =
            Cross(ToVec3(Data.Vertices[B].Position) - PA, ToVec3(Data.Vertices[C].Position) - PA);
        const FVec3 Normals = ToVec3(Data.Vertices[A].Normal) + ToVec3(Data.Vertices[B].Normal) +
                              ToVec3(Data.Vertices[C].Normal);
        if (Dot(Face, Face) < 1e-12f)
        {
            return; // degenerate, e.g. at a pole
        }
        // The summed vertex normals decide the winding, so callers may list corners either way
        // round, but their normals must point outwards or the triangle will be culled from the
        // wrong side.
        if (Dot(Face, Normals) >= 0)
        {
            Data.Indices.insert(Data.Indices.end(), {A, B, C});
        }
        else
        {
            Data.Indices.insert(Data.Indices.end(), {A, C, B});
        }
    }

    // The corners must follow the outline in order, since A-C is the diagonal both triangles
    // share; a crosswise order would fold the quad.
    void Quad(uint16_t A, uint16_t B, uint16_t C, uint16_t D)
    {
        Triangle(A, B, C);
        Triangle(A, C, D);
    }

    // An axis-aligned box from Min to Max, a face per side with its own UVs.
    void Box(FVec3 Min, FVec3 Max)
    {
        const FVec3 Centre = (Min + Max) * 0.5f;
        const FVec3 Half = (Max - Min) * 0.5f;
        const FVec3 Axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            // The axes rotate so that U x V points along Axis: Y and Z for X, Z and X for Y, X and
            // Y for Z.
            const FVec3 U = Axes[(Axis + 1) % 3], V = Axes[(Axis + 2) % 3];
            // A dot product with a unit axis picks out one component. For the arm of Cross3D, Half
            // is (12, 2, 2), so Axis 1 gives HalfU 2 along Z, HalfV 12 along X and HalfN 2.
            const float HalfU = Dot(Half, U), HalfV = Dot(Half, V), HalfN = Dot(Half, Axes[Axis]);
            for (float Side : {-1.0f, 1.0f})
            {
                const FVec3 N = Axes[Axis] * Side;
                const FVec3 FaceCentre = Centre + N * HalfN;
                // Four vertices per side, 24 for the box, keep the normals flat. For Side -1 this
                // corner order faces inwards and Triangle turns it round.
                const uint16_t A = Vertex(FaceCentre - U * HalfU - V * HalfV, N, 0, 1);
                const uint16_t B = Vertex(FaceCentre + U * HalfU - V * HalfV, N, 1, 1);
                const uint16_t C = Vertex(FaceCentre + U * HalfU + V * HalfV, N, 1, 0);
                const uint16_t D = Vertex(FaceCentre - U * HalfU + V * HalfV, N, 0, 0);
                Quad(A, B, C, D);
            }
        }
    }

    // Lays a grid of Rings + 1 rows by Segments + 1 columns. The last column repeats the first
    // one's place with U = 1 instead of 0; sharing the vertices would squeeze the whole texture
    // backwards into the last segment.
    void Sphere(int Segments, int Rings)
    {
        for (int Ring = 0; Ring <= Rings; ++Ring)
        {
            // Runs from 0 at +Z to pi at -Z, so V = 0 is the top.
            const float Polar = std::numbers::pi_v<float> * Ring / Rings;
            for (int Seg = 0; Seg <= Segments; ++Seg)
            {
                const float Azimuth = TwoPi * Seg / Segments;
                const FVec3 N{std::sin(Polar) * std::cos(Azimuth), std::sin(Polar) * std::sin(Azimuth),
                              std::cos(Polar)};
                Vertex(N * HalfSize, N, float(Seg) / Segments, float(Ring) / Rings);
            }
        }
        const int Row = Segments + 1;
        for (int Ring = 0; Ring < Rings; ++Ring)
        {
            for (int Seg = 0; Seg < Segments; ++Seg)
            {
                // The vertices were added row by row: with 8 segments a row is 9 long, and ring 2,
                // segment 3 is vertex 2 * 9 + 3 = 21.
                const auto At = [Row](int R, int S) { return static_cast<uint16_t>(R * Row + S); };
                Triangle(At(Ring, Seg), At(Ring + 1, Seg), At(Ring + 1, Seg + 1));
                // On the first ring this triangle has two corners at the +Z pole, and Triangle
                // drops it.
                Triangle(At(Ring, Seg), At(Ring + 1, Seg + 1), At(Ring, Seg + 1));
            }
        }
    }

    // A flat disc of Segments at height Z facing along Normal: a fan from its first rim vertex,
    // two triangles fewer than a fan from the centre.
    void Disc(int Segments, float Z, FVec3 Normal)
    {
        std::vector<uint16_t> Rim;
        for (int Seg = 0; Seg < Segments; ++Seg)
        {
            const float A = TwoPi * Seg / Segments;
            // The UVs inscribe the disc in the texture, with V falling as Y rises so the top row
            // lies at +Y, as in Plane.
            Rim.push_back(Vertex({HalfSize * std::cos(A), HalfSize * std::sin(A), Z}, Normal,
                                 0.5f + 0.5f * std::cos(A), 0.5f - 0.5f * std::sin(A)));
        }
        for (int Seg = 1; Seg + 1 < Segments; ++Seg)
        {
            // The same order serves caps facing up and down, because Triangle winds by the normal.
            // Eight segments give six triangles.
            Triangle(Rim[0], Rim[Seg], Rim[Seg + 1]);
        }
    }

    void Cylinder(int Segments)
    {
        // Neighbouring segments repeat their shared edge with equal radial normals, so the side
        // still shades smoothly. The caps bring their own rim vertices, which keeps the edge
        // between side and cap sharp.
        for (int Seg = 0; Seg < Segments; ++Seg)
        {
            const float A0 = TwoPi * Seg / Segments, A1 = TwoPi * (Seg + 1) / Segments;
            const FVec3 N0{std::cos(A0), std::sin(A0), 0}, N1{std::cos(A1), std::sin(A1), 0};
            const float U0 = float(Seg) / Segments, U1 = float(Seg + 1) / Segments;
            const uint16_t A = Vertex(N0 * HalfSize + FVec3{0, 0, -HalfSize}, N0, U0, 1);
            const uint16_t B = Vertex(N1 * HalfSize + FVec3{0, 0, -HalfSize}, N1, U1, 1);
            const uint16_t C = Vertex(N1 * HalfSize + FVec3{0, 0, HalfSize}, N1, U1, 0);
            const uint16_t D = Vertex(N0 * HalfSize + FVec3{0, 0, HalfSize}, N0, U0, 0);
            Quad(A, B, C, D);
        }
        Disc(Segments, HalfSize, {0, 0, 1});
        Disc(Segments, -HalfSize, {0, 0, -1});
    }

    void Cone(int Segments)
    {
        // The side normal leans up by the slope: radius 50 over height 100.
        constexpr float Slope = HalfSize / (2 * HalfSize);
        for (int Seg = 0; Seg < Segments; ++Seg)
        {
            const float A0 = TwoPi * Seg / Segments, A1 = TwoPi * (Seg + 1) / Segments;
            const float AMid = (A0 + A1) * 0.5f;
            // The normal must be square to the side, which runs 50 outwards for 100 down: 50 * 1 -
            // 100 * 0.5 = 0.
            const auto SideNormal = [](float A) { return Normalize({std::cos(A), std::sin(A), Slope}); };
            const uint16_t B0 = Vertex({HalfSize * std::cos(A0), HalfSize * std::sin(A0), -HalfSize},
                                       SideNormal(A0), float(Seg) / Segments, 1);
            const uint16_t B1 = Vertex({HalfSize * std::cos(A1), HalfSize * std::sin(A1), -HalfSize},
                                       SideNormal(A1), float(Seg + 1) / Segments, 1);
            // The tip is repeated per segment with the normal halfway between its two edges, since
            // no single normal fits the whole way round.
            const uint16_t Apex = Vertex({0, 0, HalfSize}, SideNormal(AMid), (Seg + 0.5f) / Segments, 0);
            Triangle(B0, B1, Apex);
        }
        Disc(Segments, -HalfSize, {0, 0, -1});
    }

    void Plane()
    {
        const FVec3 N{0, 0, 1};
        // V runs along -Y so a texture's top row lies at +Y.
        const uint16_t A = Vertex({-HalfSize, -HalfSize, 0}, N, 0, 1);
        const uint16_t B = Vertex({HalfSize, -HalfSize, 0}, N, 1, 1);
        const uint16_t C = Vertex({HalfSize, HalfSize, 0}, N, 1, 0);
        const uint16_t D = Vertex({-HalfSize, HalfSize, 0}, N, 0, 0);
        Quad(A, B, C, D);
    }

    // The upright bar and the arm overlap; the hidden inner faces cost only a few triangles. The cross
    // stands on its pivot, as a modelled prop would.
    void Cross3D()
    {
        constexpr float Height = 40, BarHalfWidth = 2, ArmHalfLength = 12, ArmCentreZ = 30;
        Box({-BarHalfWidth, -BarHalfWidth, 0}, {BarHalfWidth, BarHalfWidth, Height});
        Box({-ArmHalfLength, -BarHalfWidth, ArmCentreZ - BarHalfWidth},
            {ArmHalfLength, BarHalfWidth, ArmCentreZ + BarHalfWidth});
    }

    // Impostors are points grown to the shape's size on screen: one vertex, no triangles.
    void Point()
    {
        Vertex({0, 0, 0}, {0, 0, 1}, 0.5f, 0.5f);
        // The lone index makes IndexCount 1, while TriangleCount stays 0 because 1 / 3 truncates.
        Data.Indices.push_back(0);
    }

    // Measures from the pivot, not from the mesh's middle: Cross3D gets a Z half extent of 40
    // although nothing lies below 0, and the cube a radius of about 86.6. The data is moved out,
    // so a builder serves for one mesh.
    FMeshData Finish()
    {
        for (const FVertex& V : Data.Vertices)
        {
            Data.BoundingRadius = std::max(Data.BoundingRadius, Length(ToVec3(V.Position)));
            for (int Axis = 0; Axis < 3; ++Axis)
            {
                Data.HalfExtent[Axis] = std::max(Data.HalfExtent[Axis], std::abs(V.Position[Axis]));
            }
        }
        return std::move(Data);
    }

private:
    FMeshData Data;
};

} // namespace

// The flat-sided shapes return at once, as more segments would not change their outline.
EMeshVariant VariantFor(EMesh Mesh, float DiameterPixels)
{
    EMeshVariant First = EMeshVariant::Count;
    switch (Mesh)
    {
    case EMesh::Cube:
        return EMeshVariant::Cube;
    case EMesh::Plane:
        return EMeshVariant::Plane;
    case EMesh::Cross3D:
        return EMeshVariant::Cross3D;
    case EMesh::Sphere:
        First = EMeshVariant::Sphere8;
        break;
    case EMesh::Cylinder:
        First = EMeshVariant::Cylinder8;
        break;
    case EMesh::Cone:
        First = EMeshVariant::Cone8;
        break;
    default:
        return EMeshVariant::Count;
    }
    // A chord of an N-gon of radius r sags r (1 - cos(pi / N)) inside the circle.
    int Level = 0;
    // At 100 pixels across, 8 segments sag 50 * 0.076 = 3.8 pixels, 16 sag 0.96 and 32 sag 0.24,
    // so Level ends at 2. A zero or negative diameter keeps the coarsest level, and the finest is
    // taken when even its forerunner sags too far.
    while (Level + 1 < int(std::size(RoundDetails)) &&
           0.5f * DiameterPixels * (1 - std::cos(std::numbers::pi_v<float> / RoundDetails[Level])) >
               MaxOutlineErrorPixels)
    {
        ++Level;
    }
    return static_cast<EMeshVariant>(static_cast<int>(First) + Level);
}

FMeshData BuildMesh(EMeshVariant Variant)
{
    FMeshBuilder Builder;
    const int Index = static_cast<int>(Variant);
    // The distance from the family's first variant picks the segment count: Cone32 is two past
    // Cone8, and RoundDetails[2] is 32. Passing another family's first variant would index the
    // wrong entry.
    const auto Detail = [Index](EMeshVariant First) { return RoundDetails[Index - static_cast<int>(First)]; };
    switch (Variant)
    {
    case EMeshVariant::Cube:
        Builder.Box({-HalfSize, -HalfSize, -HalfSize}, {HalfSize, HalfSize, HalfSize});
        break;
    case EMeshVariant::Sphere8:
    case EMeshVariant::Sphere16:
    case EMeshVariant::Sphere32:
    case EMeshVariant::Sphere64:
        // As many rings from pole to pole as half the segments around: the same step both ways.
        Builder.Sphere(Detail(EMeshVariant::Sphere8), Detail(EMeshVariant::Sphere8) / 2);
        break;
    case EMeshVariant::Cylinder8:
    case EMeshVariant::Cylinder16:
    case EMeshVariant::Cylinder32:
    case EMeshVariant::Cylinder64:
        Builder.Cylinder(Detail(EMeshVariant::Cylinder8));
        break;
    case EMeshVariant::Cone8:
    case EMeshVariant::Cone16:
    case EMeshVariant::Cone32:
    case EMeshVariant::Cone64:
        Builder.Cone(Detail(EMeshVariant::Cone8));
        break;
    case EMeshVariant::Plane:
        Builder.Plane();
        break;
    case EMeshVariant::Cross3D:
        Builder.Cross3D();
        break;
    case EMeshVariant::Point:
    // Count gets the single point too, so the result has a vertex for whatever enumerator is
    // passed.
    case EMeshVariant::Count:
        Builder.Point();
        break;
    }
    return Builder.Finish();
}

FMeshLibrary::FMeshLibrary()
{
    for (size_t I = 0; I < Meshes.size(); ++I)
    {
        const FMeshData Data = BuildMesh(static_cast<EMeshVariant>(I));
        FGpuMesh& Mesh = Meshes[I];
        Mesh.IndexCount = static_cast<GLsizei>(Data.Indices.size());
        Mesh.BoundingRadius = Data.BoundingRadius;
        glGenVertexArrays(1, &Mesh.VertexArray);
        glGenBuffers(1, &Mesh.VertexBuffer);
        glGenBuffers(1, &Mesh.IndexBuffer);
        // The vertex array must be bound first: it records the index buffer binding, and the
        // attribute pointers below record whichever buffer is bound to GL_ARRAY_BUFFER when they
        // are set.
        glBindVertexArray(Mesh.VertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, Mesh.VertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, Data.Vertices.size() * sizeof(FVertex), Data.Vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Mesh.IndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, Data.Indices.size() * sizeof(uint16_t), Data.Indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FVertex),
                              reinterpret_cast<void*>(offsetof(FVertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(FVertex),
                              reinterpret_cast<void*>(offsetof(FVertex, Normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(FVertex),
                              reinterpret_cast<void*>(offsetof(FVertex, UV)));
    }
    // Unbound so that a later index buffer binding does not alter the last mesh's vertex array.
    glBindVertexArray(0);
}

FMeshLibrary::~FMeshLibrary()
{
    for (FGpuMesh& Mesh : Meshes)
    {
        glDeleteVertexArrays(1, &Mesh.VertexArray);
        glDeleteBuffers(1, &Mesh.VertexBuffer);
        glDeleteBuffers(1, &Mesh.IndexBuffer);
    }
}

} // namespace ulvo::render
