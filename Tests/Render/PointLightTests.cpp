// Point lights on a wall facing the camera: how far their light reaches and how it falls off, what a
// light that cannot reach a shape costs it, and shapes drawn together each taking their own lights.

#include "RenderTestFixture.h"

#include <cmath>

namespace ulvo::render::test
{
namespace
{

class PointLightTest : public FRenderTest
{
protected:
    // A grey wall 4000 x 4000 units, 10 thick, across the view: its face toward the camera at
    // Y = 5, 995 units from it.
    static constexpr float FaceY = 5;
    static constexpr float Albedo = 0.5f;

    static FRenderScene WallScene()
    {
        FRenderScene Scene = DarkScene();
        FDrawItem Wall = Shape(EMesh::Cube, 0, 0, 0);
        Wall.World[0] = Wall.World[10] = 40;
        Wall.World[5] = 0.1f;
        Tint(Wall, Albedo, Albedo, Albedo);
        Scene.Items.push_back(Wall);
        return Scene;
    }

    static FPointLight WhiteLight(float X, float Y, float Z, float Intensity, float Radius)
    {
        FPointLight Light;
        Light.Position[0] = X, Light.Position[1] = Y, Light.Position[2] = Z;
        Light.Color[0] = Light.Color[1] = Light.Color[2] = 1;
        Light.Intensity = Intensity;
        Light.AttenuationRadius = Radius;
        return Light;
    }

    // The standard sRGB curve, in 8-bit steps.
    static float Encode(float Linear)
    {
        const float C = std::clamp(Linear, 0.0f, 1.0f);
        return 255 * (C <= 0.0031308f ? 12.92f * C : 1.055f * std::pow(C, 1 / 2.4f) - 0.055f);
    }
};

struct FFalloffCase
{
    float Across; // along the wall from the foot of the light
    float Light;  // the light reaching the wall there, per unit of albedo
};

// A light of intensity 4000 and radius 1000, 300 in front of the wall. At distance d (d^2 =
// 300^2 + Across^2) a surface facing it takes 4000 x 80 / (d^2 + 500^2) x (1 - (d / 1000)^4)^2,
// times the cosine 300 / d of the wall's slant to it:
//   Across 0:   d^2 =  90,000: 320,000 x 0.98387 / 340,000                     = 0.92599
//   Across 300: d^2 = 180,000: 320,000 x 0.93625 / 430,000 x 0.70711           = 0.49267
//   Across 600: d^2 = 450,000: 320,000 x 0.63601 / 700,000 x 0.44721           = 0.13003
//   Across 900: d^2 = 900,000: 320,000 x 0.03610 / 1,150,000 x 0.31623         = 0.00318
TEST_F(PointLightTest, APointLightFallsOffWithTheSquareOfItsDistanceBeyondItsCoreToNothingAtItsRadius)
{
    const FFalloffCase Cases[] = {{0, 0.92599f}, {300, 0.49267f}, {600, 0.13003f}, {900, 0.00318f}};
    FRenderScene Scene = WallScene();
    Scene.PointLights.push_back(WhiteLight(0, FaceY + 300, 0, 4000, 1000));
    const std::vector<uint8_t> Pixels = Render(Scene);
    // Sky and ground light meet half and half on an upright face.
    const float Ambient[3] = {(0.07f + 0.13f) / 2, (0.065f + 0.14f) / 2, (0.06f + 0.17f) / 2};
    for (const FFalloffCase& Case : Cases)
    {
        for (const float Side : {-1.0f, 1.0f})
        {
            SCOPED_TRACE(testing::Message() << "across " << Side * Case.Across);
            const FPixel Shown = AtWorld(Pixels, Scene.View, Side * Case.Across, FaceY, 0);
            EXPECT_NEAR(Shown.R, Encode(Albedo * (Ambient[0] + Case.Light)), 3);
            EXPECT_NEAR(Shown.G, Encode(Albedo * (Ambient[1] + Case.Light)), 3);
            EXPECT_NEAR(Shown.B, Encode(Albedo * (Ambient[2] + Case.Light)), 3);
        }
    }
    // Past its radius (d^2 = 90,000 + 960,400) the wall is as the sky and ground light it.
    const FPixel Beyond = AtWorld(Pixels, Scene.View, -980, FaceY, 0);
    EXPECT_NEAR(Beyond.R, Encode(Albedo * Ambient[0]), 2);
    EXPECT_NEAR(Beyond.B, Encode(Albedo * Ambient[2]), 2);
}

// A long thin wall holds in its bounding sphere lights far from its face: those must cost it
// nothing, neither a pixel nor the draws that take point lights only where they reach. One as
// near its face lights it, in those draws.
TEST_F(PointLightTest, ALightWithinAWallsBoundsButOutOfReachOfItsFaceCostsTheWallNothing)
{
    FRenderScene Scene = WallScene();
    LightFromCamera(Scene); // so that the scene without the point light is not given a default one
    const std::vector<uint8_t> Unlit = Render(Scene);
    const int UnlitDrawCalls = Renderer->GetStats().DrawCalls;

    // 400 in front of the face with a reach of 300: inside the wall's bounding sphere (radius
    // over 2800), 100 short of the face, and a part of the view.
    Scene.PointLights.push_back(WhiteLight(0, FaceY + 400, 0, 8000, 300));
    EXPECT_EQ(Render(Scene), Unlit);
    EXPECT_EQ(Renderer->GetStats().DrawCalls, UnlitDrawCalls);

    // 200 in front: it lights the wall around its foot, and the wall is drawn with the light
    // only there (in draws of its own). 400 across (d^2 = 200,000 > 300^2) it is out of reach.
    Scene.PointLights[0].Position[1] = FaceY + 200;
    const std::vector<uint8_t> Lit = Render(Scene);
    EXPECT_GT(AtWorld(Lit, Scene.View, 0, FaceY, 0).Brightness(),
              AtWorld(Unlit, Scene.View, 0, FaceY, 0).Brightness() + 60);
    EXPECT_EQ(AtWorld(Lit, Scene.View, 400, FaceY, 0).Brightness(),
              AtWorld(Unlit, Scene.View, 400, FaceY, 0).Brightness());
    EXPECT_GT(Renderer->GetStats().DrawCalls, UnlitDrawCalls);
}

// Two walls side by side, drawn in one call: the left one with two lights, 100 in front of it at
// heights 350 and -350, the right one with one at 350. Each reaches 200: none reaches the other
// wall (550 away at the least), nor the other height on its own wall. At a light's foot (d^2 =
// 10,000) a wall takes 160 x 80 / (10,000 + 100^2) x (1 - 0.25^2)^2 = 12,800 x 0.87891 / 20,000 =
// 0.5625. With and without multisampling: the picture's rows run the other way in the target when
// there is nothing to resolve, and the right wall's light reaches only the top of the picture.
TEST_F(PointLightTest, ShapesDrawnTogetherEachTakeTheirOwnLightsWhereTheyReach)
{
    constexpr float FootLight = 0.5625f;
    const float Ambient[3] = {(0.07f + 0.13f) / 2, (0.065f + 0.14f) / 2, (0.06f + 0.17f) / 2};
    FRenderScene Scene = DarkScene();
    for (const float X : {-500.0f, 500.0f})
    {
        FDrawItem Wall = Shape(EMesh::Cube, X, 0, 0);
        Wall.World[0] = 9, Wall.World[5] = 0.1f, Wall.World[10] = 40;
        Tint(Wall, Albedo, Albedo, Albedo);
        Scene.Items.push_back(Wall);
    }
    struct FFoot
    {
        float X, Z;
        bool bLit;
    };
    const FFoot Feet[] = {{-500, 350, true}, {-500, -350, true}, {500, 350, true}, {500, -350, false}};
    for (const FFoot& Foot : Feet)
    {
        if (Foot.bLit)
        {
            Scene.PointLights.push_back(WhiteLight(Foot.X, FaceY + 100, Foot.Z, 160, 200));
        }
    }
    const FRenderSettings Before = Renderer->GetSettings();
    for (const int Samples : {4, 1})
    {
        FRenderSettings Settings = Before;
        Settings.Samples = Samples;
        Renderer->SetSettings(Settings);
        const std::vector<uint8_t> Pixels = Render(Scene);
        for (const FFoot& Foot : Feet)
        {
            SCOPED_TRACE(testing::Message() << Samples << " samples, at " << Foot.X << ", " << Foot.Z);
            const float Light = Foot.bLit ? FootLight : 0.0f;
            const FPixel Shown = AtWorld(Pixels, Scene.View, Foot.X, FaceY, Foot.Z);
            EXPECT_NEAR(Shown.R, Encode(Albedo * (Ambient[0] + Light)), 3);
            EXPECT_NEAR(Shown.G, Encode(Albedo * (Ambient[1] + Light)), 3);
            EXPECT_NEAR(Shown.B, Encode(Albedo * (Ambient[2] + Light)), 3);
        }
    }
    Renderer->SetSettings(Before);
}

} // namespace
} // namespace ulvo::render::test
