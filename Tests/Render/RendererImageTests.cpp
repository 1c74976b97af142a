#include "RenderTestFixture.h"

#include "Render/MaterialLibrary.h"
#include "Render/PngWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace ulvo::render::test
{
namespace
{

// The mean and spread of the brightness of the pixels in a rectangle of the picture.
struct FPatchStats
{
    double Mean = 0;
    double Spread = 0;
};

class RendererImageTest : public FRenderTest
{
protected:
    static FPatchStats PatchStats(const std::vector<uint8_t>& Pixels, int X0, int Y0, int X1, int Y1)
    {
        double Sum = 0, SumSquares = 0;
        int Count = 0;
        for (int Y = Y0; Y < Y1; ++Y)
        {
            for (int X = X0; X < X1; ++X)
            {
                const double B = At(Pixels, float(X), float(Y)).Brightness();
                Sum += B;
                SumSquares += B * B;
                ++Count;
            }
        }
        const double Mean = Sum / Count;
        return {Mean, std::sqrt(std::max(SumSquares / Count - Mean * Mean, 0.0))};
    }
};

struct FTintCase
{
    const char* Name;
    float Color[3];
    int Channel; // the one that must dominate
};

TEST_F(RendererImageTest, TintedCubeShowsItsColourWhereTheCameraProjectsIt)
{
    const FTintCase Cases[] = {
        {"red", {0.9f, 0.1f, 0.1f}, 0},
        {"green", {0.1f, 0.9f, 0.1f}, 1},
        {"blue", {0.1f, 0.1f, 0.9f}, 2},
    };
    for (const FTintCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderScene Scene = DarkScene();
        LightFromCamera(Scene);
        // Off-centre, so a projection that ignored the position would miss it.
        FDrawItem Cube = Shape(EMesh::Cube, 250, 0, -120);
        Tint(Cube, Case.Color[0], Case.Color[1], Case.Color[2]);
        Scene.Items.push_back(Cube);
        const std::vector<uint8_t> Pixels = Render(Scene);

        const FPixel Centre = AtWorld(Pixels, Scene.View, 250, 50, -120);
        const int Channels[3] = {Centre.R, Centre.G, Centre.B};
        for (int Other = 0; Other < 3; ++Other)
        {
            if (Other != Case.Channel)
            {
                EXPECT_GT(Channels[Case.Channel], 2 * Channels[Other] + 40);
            }
        }
        // The mirror-image spot stays background.
        EXPECT_LT(AtWorld(Pixels, Scene.View, -250, 50, -120).Brightness(), 10);
    }
}

TEST_F(RendererImageTest, PlusXIsOnTheRightAndPlusZAtTheTopSeenFromPlusY)
{
    FRenderScene Scene = DarkScene();
    LightFromCamera(Scene);
    FDrawItem Right = Shape(EMesh::Cube, 400, 0, 0);
    Tint(Right, 1, 0, 0);
    FDrawItem Top = Shape(EMesh::Cube, 0, 0, 250);
    Tint(Top, 0, 1, 0);
    Scene.Items = {Right, Top};
    const std::vector<uint8_t> Pixels = Render(Scene);

    // Find the red and green blobs without the projection: it is what is being checked.
    double RedX = 0, RedCount = 0, GreenY = 0, GreenCount = 0;
    for (int Y = 0; Y < Height; ++Y)
    {
        for (int X = 0; X < Width; ++X)
        {
            const FPixel P = At(Pixels, float(X), float(Y));
            if (P.R > 100 && P.R > 2 * P.G)
            {
                RedX += X, ++RedCount;
            }
            if (P.G > 100 && P.G > 2 * P.R)
            {
                GreenY += Y, ++GreenCount;
            }
        }
    }
    ASSERT_GT(RedCount, 100);
    ASSERT_GT(GreenCount, 100);
    EXPECT_GT(RedX / RedCount, Width * 0.6);
    EXPECT_LT(GreenY / GreenCount, Height * 0.35);
}

struct FMirrorCase
{
    const char* Name;
    float Scale[3];
};

// Mirrored shapes flip their triangles' winding; drawn naively, their outside is culled and the
// inside (facing away from the light) shows instead.
TEST_F(RendererImageTest, MirroredCubeIsLitOnItsOutsideLikeAnUnmirroredOne)
{
    const auto FrontBrightness = [](const float Scale[3], bool bLightFromCamera)
    {
        FRenderScene Scene = DarkScene();
        FDirectionalLight Light;
        Light.Direction[1] = bLightFromCamera ? -1.0f : 1.0f;
        Light.Direction[0] = Light.Direction[2] = 0;
        Scene.DirectionalLights.push_back(Light);
        FDrawItem Cube = Shape(EMesh::Cube, 0, 0, 0, 2);
        Cube.World[0] *= Scale[0], Cube.World[5] *= Scale[1], Cube.World[10] *= Scale[2];
        Tint(Cube, 0.8f, 0.8f, 0.8f);
        Scene.Items.push_back(Cube);
        return AtWorld(Render(Scene), Scene.View, 0, 100, 0).Brightness();
    };
    const float Unmirrored[3] = {1, 1, 1};
    const int Lit = FrontBrightness(Unmirrored, true);
    const int Unlit = FrontBrightness(Unmirrored, false);
    ASSERT_GT(Lit, 2 * Unlit) << "the light must make a visible difference for this test to mean anything";

    const FMirrorCase Cases[] = {
        {"mirrored in X", {-1, 1, 1}},
        {"mirrored in Y, toward the camera", {1, -1, 1}},
        {"mirrored in Z", {1, 1, -1}},
        {"mirrored in all three", {-1, -1, -1}},
        {"mirrored twice (not mirrored)", {-1, -1, 1}},
    };
    for (const FMirrorCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_NEAR(FrontBrightness(Case.Scale, true), Lit, Lit * 0.1);
    }
}

TEST_F(RendererImageTest, InstancedSpheresInARowAllAppearExceptTheVanishinglySmallOnes)
{
    constexpr int Count = 24;
    constexpr float Spacing = 70;
    FRenderScene Scene = DarkScene();
    LightFromCamera(Scene);
    for (int I = 0; I < Count; ++I)
    {
        const float Scale = I % 3 == 2 ? 0.0001f : 0.5f;
        FDrawItem Sphere = Shape(EMesh::Sphere, (I - (Count - 1) * 0.5f) * Spacing, 0, 0, Scale);
        Tint(Sphere, 1, 0.8f, 0.1f);
        Scene.Items.push_back(Sphere);
    }
    const std::vector<uint8_t> Pixels = Render(Scene);

    for (int I = 0; I < Count; ++I)
    {
        SCOPED_TRACE("sphere " + std::to_string(I));
        const FPixel P = AtWorld(Pixels, Scene.View, (I - (Count - 1) * 0.5f) * Spacing, 0, 0);
        if (I % 3 == 2)
        {
            EXPECT_LT(P.Brightness(), 10);
        }
        else
        {
            EXPECT_GT(P.R, 120);
            EXPECT_GT(P.R, P.B + 60);
        }
    }
    const FRenderStats Stats = Renderer->GetStats();
    EXPECT_EQ(Stats.Items, Count);
    EXPECT_EQ(Stats.Instances, Count - Count / 3);
    // One draw for the spheres; the rest is post-process.
    FRenderScene Empty = DarkScene();
    Render(Empty);
    EXPECT_EQ(Stats.DrawCalls, Renderer->GetStats().DrawCalls + 1);
}

struct FDegenerateCase
{
    const char* Name;
    EMesh Mesh;
    float Scale[3];
    float Location[3];
};

// Shapes with nothing to show are dropped before drawing: the picture is the same as without them.
// Drawn, a collapsed transform gives NaN normals (and a NaN stand-in for a sphere).
TEST_F(RendererImageTest, DegenerateShapesAreCulledNotDrawn)
{
    const auto WithReference = [](const FDrawItem* Extra)
    {
        FRenderScene Scene = DarkScene();
        LightFromCamera(Scene);
        FDrawItem Reference = Shape(EMesh::Cube, -250, 0, 0, 1);
        Tint(Reference, 0.7f, 0.5f, 0.2f);
        Scene.Items.push_back(Reference);
        if (Extra)
        {
            Scene.Items.push_back(*Extra);
        }
        return Scene;
    };
    const std::vector<uint8_t> Alone = Render(WithReference(nullptr));
    ASSERT_EQ(Renderer->GetStats().Instances, 1);

    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const float Camera[3] = {0, 1000, 0};
    const FDegenerateCase Cases[] = {
        {"a streak of zero length", EMesh::Cube, {0.5f, 0.5f, 0}, {150, 0, 0}},
        {"a sphere flattened toward the camera", EMesh::Sphere, {2, 0, 2}, {150, 0, 0}},
        {"a cylinder of zero scale", EMesh::Cylinder, {0, 0, 0}, {150, 0, 0}},
        {"a plane with no width", EMesh::Plane, {0, 3, 3}, {150, 0, 0}},
        {"a cube with a NaN in its transform", EMesh::Cube, {1, NaN, 1}, {150, 0, 0}},
        {"a tiny cube parked at the camera",
         EMesh::Cube,
         {0.0001f, 0.0001f, 0.0001f},
         {Camera[0], Camera[1], Camera[2]}},
    };
    for (const FDegenerateCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FDrawItem Item = Shape(Case.Mesh, Case.Location[0], Case.Location[1], Case.Location[2]);
        Item.World[0] = Case.Scale[0], Item.World[5] = Case.Scale[1], Item.World[10] = Case.Scale[2];
        Tint(Item, 1, 1, 1);
        const std::vector<uint8_t> Pixels = Render(WithReference(&Item));
        EXPECT_EQ(Renderer->GetStats().Items, 2);
        EXPECT_EQ(Renderer->GetStats().Instances, 1);
        EXPECT_TRUE(Pixels == Alone);
    }
}

TEST_F(RendererImageTest, DrawCallsGrowWithKindsNotWithShapes)
{
    FRenderScene Scene = DarkScene();
    LightFromCamera(Scene);
    const auto AddShapes = [&Scene](int Count)
    {
        for (int I = 0; I < Count; ++I)
        {
            FDrawItem Cube = Shape(I % 2 ? EMesh::Cube : EMesh::Cylinder, -400 + I % 40 * 20.0f, 0,
                                   -200 + I / 40 * 20.0f, 0.15f);
            Tint(Cube, 0.2f + (I % 7) * 0.1f, 0.5f, 0.3f);
            Scene.Items.push_back(Cube);
        }
    };
    AddShapes(40);
    Render(Scene);
    const int FewShapes = Renderer->GetStats().DrawCalls;
    AddShapes(800);
    Render(Scene);
    EXPECT_EQ(Renderer->GetStats().DrawCalls, FewShapes);
    EXPECT_EQ(Renderer->GetStats().Instances, 840);
}

TEST_F(RendererImageTest, FractalBlendableChangesThePicture)
{
    FRenderScene Scene = DarkScene();
    LightFromCamera(Scene);
    Scene.Items.push_back(Shape(EMesh::Sphere, 0, 0, 0, 3));
    FBlendable Fractal;
    Fractal.Material = GameMaterial("/Game/Trip/M_PP_Fractal.M_PP_Fractal");
    const FMaterialDesc& Desc = FMaterialLibrary::Get().Describe(Fractal.Material);
    Desc.InitParams(Fractal.Params);
    Desc.SetParameter(Fractal.Params, "Intensity", {1});
    Desc.SetParameter(Fractal.Params, "TripTime", {4});
    Fractal.Weight = 0;
    Scene.Post.Blendables.push_back(Fractal);
    const std::vector<uint8_t> Off = Render(Scene);
    Scene.Post.Blendables[0].Weight = 1;
    const std::vector<uint8_t> On = Render(Scene);

    Scene.Post.Blendables.clear();
    EXPECT_EQ(Render(Scene), Off) << "a blendable of weight 0 leaves the picture alone";
    double Difference = 0;
    for (size_t I = 0; I < On.size(); ++I)
    {
        Difference += std::abs(int(On[I]) - int(Off[I]));
    }
    EXPECT_GT(Difference / On.size(), 20.0);
}

struct FSheetCase
{
    const char* Material;
    bool bPale;       // the ghost washes the fur out toward a pale blue
    float FurU, FurV; // a point of the body's fur across the cell, V down
};

// The painted hamster sheets of the content, on a plane facing the camera, through each of the
// materials that read them, at Frame 4. In the hero's sheet that is the idle pose, whose body (an ellipse
// around cell pixel 60, 78 of 128, clear of the belly, tail and head at 40, 70) is orange fur (sRGB 0.98,
// 0.58, 0.20); in the castle hero's sheet it is the idle loop's fifth frame, whose body (32 by 28 around
// 50, 82) holds the same point clear of its belly, head and arm. In the walk loop (cells 190.4 by 128
// design pixels) frame 4 is the stride's highest bob: the body an ellipse of 36 by 28 around 95, 70,
// clear of the belly, tail and feet at 75, 64. The ghost's own sheet (square cells of 128 design pixels)
// seats its hamster with the body an ellipse of 30 by about 31 around 58, 80, so 40, 70 is fur there too.
// The cells' corners are empty, cut out (or see-through) to the background.
TEST_F(RendererImageTest, SheetMaterialsShowTheirCellOfThePaintedSheet)
{
    const FSheetCase Cases[] = {
        {"/Game/Trip/M_HamsterSheet", false, 40 / 128.0f, 70 / 128.0f},
        {"/Game/Trip/M_HamsterSprite", false, 75 / 190.4f, 64 / 128.0f},
        {"/Game/Trip/M_HamsterGhost", true, 40 / 128.0f, 70 / 128.0f},
    };
    constexpr float Size = 6; // the plane is 600 across
    for (const FSheetCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Material);
        FRenderScene Scene = DarkScene();
        LightFromCamera(Scene);
        FDrawItem Sprite;
        Sprite.Mesh = EMesh::Plane;
        Sprite.Material = GameMaterial(Case.Material);
        const FMaterialDesc& Desc = FMaterialLibrary::Get().Describe(Sprite.Material);
        Desc.InitParams(Sprite.Params);
        Desc.SetParameter(Sprite.Params, "Frame", {4});
        // Local X to world X, the sheet's top (local +Y) up, its face (local +Z) to the camera.
        std::fill(std::begin(Sprite.World), std::end(Sprite.World), 0.0f);
        Sprite.World[0] = Size, Sprite.World[6] = Size, Sprite.World[9] = Size, Sprite.World[15] = 1;
        Scene.Items.push_back(Sprite);
        const std::vector<uint8_t> Pixels = Render(Scene);

        const FPixel Fur =
            AtWorld(Pixels, Scene.View, (Case.FurU - 0.5f) * 100 * Size, 0, (0.5f - Case.FurV) * 100 * Size);
        if (Case.bPale)
        {
            // Pale and bright, at 0.5 to 0.75 of its colour as it shimmers over black.
            EXPECT_GT(Fur.Brightness(), 3 * 100);
            EXPECT_LT(std::abs(Fur.R - Fur.B), 50);
        }
        else
        {
            EXPECT_GT(Fur.R, Fur.B + 60) << "orange fur";
            EXPECT_GT(Fur.R, 120);
        }
        const FPixel Corner = AtWorld(Pixels, Scene.View, -0.47f * 100 * Size, 0, 0.47f * 100 * Size);
        EXPECT_LT(Corner.Brightness(), 10) << "an empty corner of the cell";
    }
}

// Film grain modulates the picture: it speckles a lit surface, but leaves black black and the mean
// brightness where it was (noise added on top would lift every dark pixel it pushed up and clip those
// it pushed down).
TEST_F(RendererImageTest, FilmGrainSpecklesTheLitPictureButLeavesBlackAndTheMeanAlone)
{
    FRenderScene Scene = DarkScene();
    LightFromCamera(Scene);
    FDrawItem Wall = Shape(EMesh::Cube, 0, 0, 0, 3);
    Tint(Wall, 0.5f, 0.5f, 0.5f);
    Scene.Items.push_back(Wall);
    const std::vector<uint8_t> Plain = Render(Scene);
    Scene.Post.bGrain = true;
    Scene.Post.GrainIntensity = 1;
    const std::vector<uint8_t> Grainy = Render(Scene);

    // A patch in the middle of the lit face, and a corner of the empty background.
    const FPatchStats LitPlain =
        PatchStats(Plain, Width / 2 - 20, Height / 2 - 20, Width / 2 + 20, Height / 2 + 20);
    const FPatchStats LitGrainy =
        PatchStats(Grainy, Width / 2 - 20, Height / 2 - 20, Width / 2 + 20, Height / 2 + 20);
    const FPatchStats DarkPlain = PatchStats(Plain, 0, 0, 20, 20);
    const FPatchStats DarkGrainy = PatchStats(Grainy, 0, 0, 20, 20);
    ASSERT_GT(LitPlain.Mean, 150) << "the wall is lit";
    EXPECT_GT(LitGrainy.Spread, LitPlain.Spread + 10) << "the grain shows on the lit wall";
    EXPECT_NEAR(LitGrainy.Mean, LitPlain.Mean, 0.04 * LitPlain.Mean);
    EXPECT_NEAR(DarkGrainy.Mean, DarkPlain.Mean, 2);
}

uint32_t BigEndian(const unsigned char* Bytes)
{
    return uint32_t(Bytes[0]) << 24 | uint32_t(Bytes[1]) << 16 | uint32_t(Bytes[2]) << 8 | Bytes[3];
}

TEST_F(RendererImageTest, ScreenshotAt1280x720IsWrittenAsAPngOfThatSize)
{
    FRenderScene Scene = DarkScene();
    LightFromCamera(Scene);
    Scene.Items.push_back(Shape(EMesh::Cone, 0, 0, 0, 2));
    const std::vector<uint8_t> Pixels = Render(Scene, 1280, 720);
    ASSERT_EQ(Pixels.size(), 1280u * 720u * 4u);

    const std::filesystem::path Path = std::filesystem::temp_directory_path() /
                                       ("ulvo_render_test_" + std::to_string(::getpid())) / "Shot.png";
    std::string Error;
    ASSERT_TRUE(WritePNG(Path.string(), 1280, 720, Pixels, &Error)) << Error;
    std::ifstream File(Path, std::ios::binary);
    unsigned char Header[33] = {};
    File.read(reinterpret_cast<char*>(Header), sizeof(Header));
    ASSERT_EQ(File.gcount(), static_cast<std::streamsize>(sizeof(Header)));
    const unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(Signature, Signature + 8, Header));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Header + 12), 4), "IHDR");
    EXPECT_EQ(BigEndian(Header + 16), 1280u);
    EXPECT_EQ(BigEndian(Header + 20), 720u);
    EXPECT_EQ(Header[24], 8); // bits per channel
    EXPECT_EQ(Header[25], 6); // RGBA
    std::filesystem::remove_all(Path.parent_path());

    EXPECT_FALSE(WritePNG(Path.string(), 1280, 720, std::vector<uint8_t>(16), &Error));
}

} // namespace
} // namespace ulvo::render::test
