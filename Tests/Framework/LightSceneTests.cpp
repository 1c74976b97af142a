// Lights as the renderer receives them.
#include "Components/DirectionalLightComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/GameEngine.h"
#include "GameTestWorld.h"
#include "Render/RenderScene.h"

#include <gtest/gtest.h>

namespace
{
// The renderer lights with the first few suns only, so the scene lists them by forward shading priority,
// highest first, in spawn order among equals: the suns that fall past the cap are the least wanted.
TEST(LightScene, SunsReachTheSceneByForwardShadingPriority)
{
    FGameTestWorld Game;
    const int32 Priorities[] = {0, 1, 0, 2, 1};
    for (int32 Index = 0; Index < 5; ++Index)
    {
        ADirectionalLight* Sun = Game.Spawn<ADirectionalLight>();
        ASSERT_NE(Sun, nullptr);
        UDirectionalLightComponent* Light = Sun->GetComponent();
        Light->SetIntensity(float(Index + 1));
        Light->ForwardShadingPriority = Priorities[Index];
    }

    ulvo::render::FRenderScene Scene;
    Game.Engine()->BuildRenderScene(Scene);

    // Sun intensities reach the scene scaled by pi / 10.
    const float Expected[] = {4, 2, 5, 1, 3};
    ASSERT_EQ(Scene.DirectionalLights.size(), 5u);
    for (int32 Index = 0; Index < 5; ++Index)
    {
        EXPECT_FLOAT_EQ(Scene.DirectionalLights[Index].Intensity, Expected[Index] * 3.14159265f / 10.f)
            << "sun " << Index;
    }
}
} // namespace
