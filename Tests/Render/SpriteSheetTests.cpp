// Sprite sheets seen smaller than their texels: what the mip levels under the sheet show.

#include "Render/PngWriter.h"
#include "RenderTestFixture.h"

#include <filesystem>

namespace ulvo::render::test
{
namespace
{

class SpriteSheetTest : public FRenderTest
{
protected:
    // A 64 x 64 sheet of one cell, texels white and black in turn like a chessboard, drawn by the
    // hero's unlit sprite material.
    static FMaterialId CheckerSprite()
    {
        constexpr int Side = 64;
        std::vector<uint8_t> Checker(Side * Side * 4, 255);
        for (int Y = 0; Y < Side; ++Y)
        {
            for (int X = 0; X < Side; ++X)
            {
                const uint8_t Value = (X + Y) % 2 == 0 ? 255 : 0;
                std::fill_n(&Checker[(Y * Side + X) * 4], 3, Value);
            }
        }
        const std::string File =
            (std::filesystem::temp_directory_path() / "ulvo-render-tests" / "Checker.png").string();
        EXPECT_TRUE(WritePNG(File, Side, Side, Checker, nullptr));
        FMaterialDesc Desc = FMaterialLibrary::Get().Describe(GameMaterial("/Game/Trip/M_HamsterSprite"));
        Desc.Path = "/Game/Test/M_CheckerSprite";
        Desc.Sheet = {File, 1, 1};
        return FMaterialLibrary::Get().Add(Desc);
    }

    // The sheet on the plane 100 x 100 facing the camera at the origin, 1000 away: 16 pixels across
    // on the 320-pixel view, four texels to a pixel.
    static FRenderScene SpriteScene(FMaterialId Material)
    {
        FRenderScene Scene = DarkScene();
        FDrawItem Sprite = Shape(EMesh::Plane, 0, 0, 0);
        Sprite.Material = Material;
        FMaterialLibrary::Get().Describe(Material).InitParams(Sprite.Params);
        // Plane X along X, its Y up, its face toward +Y.
        Sprite.World[5] = 0, Sprite.World[6] = 1;
        Sprite.World[9] = -1, Sprite.World[10] = 0;
        Scene.Items.push_back(Sprite);
        return Scene;
    }
};

// Four texels to a pixel, the sheet is sampled from its levels of 16 x 16 and below, where every texel
// stands for as much white as black: half the light, which encoded is 188 (0.5 encodes to 187.5, and
// the linear light of code 188 is the nearer), not the 128 of an average of the codes.
TEST_F(SpriteSheetTest, ASheetSeenFromFarShowsTheMeanOfItsLightAsLinearLightAveragesIt)
{
    const FRenderScene Scene = SpriteScene(CheckerSprite());
    const FRenderSettings Before = Renderer->GetSettings();
    for (const int Samples : {4, 1})
    {
        SCOPED_TRACE(testing::Message() << Samples << " samples");
        FRenderSettings Settings = Before;
        Settings.Samples = Samples;
        Renderer->SetSettings(Settings);
        const std::vector<uint8_t> Pixels = Render(Scene);
        for (const float Offset : {-20.0f, 0.0f, 20.0f})
        {
            const FPixel Shown = AtWorld(Pixels, Scene.View, Offset, 0, -Offset);
            EXPECT_NEAR(Shown.R, 188, 2);
            EXPECT_NEAR(Shown.G, 188, 2);
            EXPECT_NEAR(Shown.B, 188, 2);
        }
    }
    Renderer->SetSettings(Before);
}

} // namespace
} // namespace ulvo::render::test
