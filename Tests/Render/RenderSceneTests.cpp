// Parts of the render layer that need no GL: asset paths, the font's metrics, the null renderer.

#include "Render/FontMetrics.h"
#include "Render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ulvo::render
{
namespace
{

TEST(MaterialFromPathTest, MapsTheGamesMaterialsByAssetName)
{
    const std::pair<const char*, EMaterial> Cases[] = {
        {"/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial", EMaterial::BasicShape},
        {"/Engine/EngineMaterials/DefaultMaterial.DefaultMaterial", EMaterial::Default},
        {"/Game/Trip/M_CrossGlow.M_CrossGlow", EMaterial::CrossGlow},
        {"/Game/Trip/M_CrossSprite.M_CrossSprite", EMaterial::CrossSprite},
        {"/Game/Trip/M_CrossSpark.M_CrossSpark", EMaterial::CrossSpark},
        {"/Game/Hamster/M_HamsterSheet.M_HamsterSheet", EMaterial::HamsterSheet},
        {"/Game/Hamster/MI_HamsterGhost.MI_HamsterGhost", EMaterial::HamsterGhost},
        {"/Game/Castle/M_CastleAdditive", EMaterial::CastleAdditive},
        {"/Game/Abraxas/M_AbraxasParticle2.M_AbraxasParticle2", EMaterial::AbraxasParticle2},
        {"/Game/Trip/M_PP_Fractal.M_PP_Fractal", EMaterial::Fractal},
        {"/Game/Trip/M_Unknown.M_Unknown", EMaterial::Count},
        {"", EMaterial::Count},
    };
    for (const auto& [Path, Expected] : Cases)
    {
        EXPECT_EQ(MaterialFromPath(Path), Expected) << Path;
    }
}

TEST(MeshFromPathTest, MapsBasicShapesAndTheCross)
{
    EXPECT_EQ(MeshFromPath("/Engine/BasicShapes/Cube.Cube"), EMesh::Cube);
    EXPECT_EQ(MeshFromPath("/Engine/BasicShapes/Cylinder.Cylinder"), EMesh::Cylinder);
    EXPECT_EQ(MeshFromPath("/Engine/BasicShapes/Plane"), EMesh::Plane);
    EXPECT_EQ(MeshFromPath("/Game/Trip/SM_Cross3D.SM_Cross3D"), EMesh::Cross3D);
    EXPECT_EQ(MeshFromPath("/Engine/BasicShapes/Torus.Torus"), EMesh::Count);
}

// The HUD measures text with these, often without any GL (headless runs, the null renderer).
TEST(FontMetricsTest, MeasuresWithoutGLAndAddsUpAcrossCharactersAndLines)
{
    const FFontMetrics& Font = FFontMetrics::Large();
    ASSERT_GT(Font.LineHeight(), 20);
    float HamW = 0, HamH = 0, SterW = 0, SterH = 0, WordW = 0, WordH = 0;
    Font.Measure("Ham", 1, HamW, HamH);
    Font.Measure("ster", 1, SterW, SterH);
    Font.Measure("Hamster", 1, WordW, WordH);
    EXPECT_FLOAT_EQ(WordW, HamW + SterW);
    EXPECT_FLOAT_EQ(WordH, Font.LineHeight());

    float TwoLinesW = 0, TwoLinesH = 0;
    Font.Measure("Ham\nster", 2, TwoLinesW, TwoLinesH);
    EXPECT_FLOAT_EQ(TwoLinesW, 2 * std::max(HamW, SterW));
    EXPECT_FLOAT_EQ(TwoLinesH, 4 * Font.LineHeight());

    float WideW = 0, WideH = 0, NarrowW = 0, NarrowH = 0;
    Font.Measure("WWW", 1, WideW, WideH);
    Font.Measure("iii", 1, NarrowW, NarrowH);
    if (Font.IsLoaded())
    {
        EXPECT_GT(WideW, 2 * NarrowW); // a proportional font, not the fallback
    }
}

TEST(NullRendererTest, CountsItemsButMakesNoPictures)
{
    std::unique_ptr<IRenderer> Renderer = CreateNullRenderer();
    FRenderScene Scene;
    Scene.Items.resize(3);
    Renderer->RenderFrame(Scene, 1280, 720);
    EXPECT_EQ(Renderer->GetStats().Items, 3);
    EXPECT_EQ(Renderer->GetStats().DrawCalls, 0);
    std::vector<uint8_t> Pixels(4, 1);
    EXPECT_FALSE(Renderer->RenderToImage(Scene, 64, 64, Pixels));
    EXPECT_TRUE(Pixels.empty());
    EXPECT_TRUE(Renderer->IsNull());
}

} // namespace
} // namespace ulvo::render
