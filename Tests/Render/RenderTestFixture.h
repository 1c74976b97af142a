#pragma once

// A GL renderer on an EGL surfaceless context, shared by a test suite, and the camera maths the
// tests use to know where things must land, worked out here independently of the renderer.

#include "Platform/OffscreenContext.h"
#include "Render/MaterialLibrary.h"
#include "Render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ulvo::render::test
{

struct FPixel
{
    int R = 0, G = 0, B = 0;
    int Brightness() const { return R + G + B; }
};

// The game's content as the build lays it out: Content/ beside the bin/ folder of the programs.
inline std::string GameContentDir()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / "Content")
        .lexically_normal()
        .string();
}

class FRenderTest : public ::testing::Test
{
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 180;

    static void SetUpTestSuite()
    {
        LoadGameMaterials();
        Context = platform::CreateEGLSurfacelessContext(&Error);
        if (Context)
        {
            Renderer = CreateOpenGLRenderer(&Error);
        }
    }

    static void TearDownTestSuite()
    {
        Renderer.reset(); // GL objects go while their context is current
        Context.reset();
    }

    void SetUp() override
    {
        if (!Renderer)
        {
            GTEST_SKIP() << "no EGL surfaceless OpenGL 3.3 context here: " << Error;
        }
    }

    // The game's framing: the camera on +Y looking toward -Y, +X to the right, +Z up.
    static FView SideView(float Distance = 1000)
    {
        FView View;
        View.Location[1] = Distance;
        View.Forward[0] = 0, View.Forward[1] = -1, View.Forward[2] = 0;
        View.Right[0] = 1, View.Right[1] = 0, View.Right[2] = 0;
        View.Up[0] = 0, View.Up[1] = 0, View.Up[2] = 1;
        View.HorizontalFOVDegrees = 90;
        return View;
    }

    static FRenderScene DarkScene()
    {
        FRenderScene Scene;
        Scene.View = SideView();
        std::fill(std::begin(Scene.ClearColor), std::end(Scene.ClearColor), 0.0f);
        Scene.ClearColor[3] = 1;
        return Scene;
    }

    // A light from over the camera's shoulder, so highlights fall off the middle of faces.
    static void LightFromCamera(FRenderScene& Scene)
    {
        FDirectionalLight Light;
        Light.Direction[0] = 0.25f, Light.Direction[1] = -1, Light.Direction[2] = -0.35f;
        Light.Intensity = 2.5f;
        Scene.DirectionalLights.push_back(Light);
    }

    static FDrawItem Shape(EMesh Mesh, float X, float Y, float Z, float Scale = 1)
    {
        FDrawItem Item;
        Item.Mesh = Mesh;
        std::fill(std::begin(Item.World), std::end(Item.World), 0.0f);
        Item.World[0] = Item.World[5] = Item.World[10] = Scale;
        Item.World[12] = X, Item.World[13] = Y, Item.World[14] = Z, Item.World[15] = 1;
        return Item;
    }

    static void Tint(FDrawItem& Item, float R, float G, float B)
    {
        FMaterialLibrary::Get().Describe(Item.Material).SetParameter(Item.Params, "Color", {R, G, B, 1});
    }

    // The game's materials, from the content the build lays out.
    static void LoadGameMaterials()
    {
        std::string LoadError;
        ASSERT_TRUE(FMaterialLibrary::Get().LoadFile(GameContentDir() + "/Materials.ini", &LoadError))
            << LoadError;
    }

    static FMaterialId GameMaterial(const char* Path)
    {
        FMaterialId Id = DefaultMaterialId;
        EXPECT_TRUE(FMaterialLibrary::Get().FindId(Path, Id)) << Path;
        return Id;
    }

    // Where a world point lands in a W x H image of View, pixels from the top-left.
    static void Project(const FView& View, int W, int H, const float Point[3], float& OutX, float& OutY)
    {
        float D[3];
        for (int I = 0; I < 3; ++I)
        {
            D[I] = Point[I] - View.Location[I];
        }
        const auto Dot = [&D](const float* V) { return D[0] * V[0] + D[1] * V[1] + D[2] * V[2]; };
        const float Depth = Dot(View.Forward);
        const float Focal =
            0.5f * W / std::tan(View.HorizontalFOVDegrees * 0.5f * std::numbers::pi_v<float> / 180);
        OutX = 0.5f * W + Dot(View.Right) / Depth * Focal;
        OutY = 0.5f * H - Dot(View.Up) / Depth * Focal;
    }

    static std::vector<uint8_t> Render(const FRenderScene& Scene, int W = Width, int H = Height)
    {
        std::vector<uint8_t> Pixels;
        EXPECT_TRUE(Renderer->RenderToImage(Scene, W, H, Pixels));
        EXPECT_EQ(Pixels.size(), static_cast<size_t>(W) * H * 4);
        return Pixels;
    }

    static FPixel At(const std::vector<uint8_t>& Pixels, float X, float Y, int W = Width)
    {
        const size_t I = (static_cast<size_t>(std::lround(Y)) * W + static_cast<size_t>(std::lround(X))) * 4;
        return {Pixels[I], Pixels[I + 1], Pixels[I + 2]};
    }

    static FPixel AtWorld(const std::vector<uint8_t>& Pixels, const FView& View, float X, float Y, float Z)
    {
        const float Point[3] = {X, Y, Z};
        float PX = 0, PY = 0;
        Project(View, Width, Height, Point, PX, PY);
        return At(Pixels, PX, PY);
    }

    static inline std::unique_ptr<platform::IOffscreenContext> Context;
    static inline std::unique_ptr<IRenderer> Renderer;
    static inline std::string Error;
};

} // namespace ulvo::render::test
