// A boss as the renderer draws it, from its player's camera or from a given view. With ULVO_SHOT_DIR set
// to a folder, every picture drawn is also written there.
#pragma once

#include "BossTestStage.h"
#include "Engine/DirectionalLight.h"
#include "WorldImageTest.h"

#include <vector>

class FBossImageTest : public TWorldImageTest<640, 360>
{
protected:
    // The world as its player's camera sees it, or from View when one is given.
    std::vector<uint8_t> Draw(const FGameTestWorld& Game, const char* Name, const FView* View = nullptr)
    {
        return DrawWorld(Game, Name, View);
    }

    static void AddSun(FGameTestWorld& Game)
    {
        Game.World()->SpawnActor<ADirectionalLight>(ADirectionalLight::StaticClass(), FVector::ZeroVector,
                                                    FRotator(-35.0, -70.0, 0.0));
    }

    // Looking at Target from Distance in front of it (toward the camera's side), level with it.
    static FView FrontView(const FVector& Target, double Distance = 3200.0)
    {
        FView View;
        View.Location[0] = float(Target.X);
        View.Location[1] = float(Target.Y + Distance);
        View.Location[2] = float(Target.Z);
        View.Forward[0] = 0.f, View.Forward[1] = -1.f, View.Forward[2] = 0.f;
        View.Right[0] = 1.f, View.Right[1] = 0.f, View.Right[2] = 0.f;
        View.Up[0] = 0.f, View.Up[1] = 0.f, View.Up[2] = 1.f;
        View.HorizontalFOVDegrees = 60.f;
        return View;
    }

    static bool IsGreenish(const FPixel& Pixel)
    {
        return Pixel.G > 80 && Pixel.G > Pixel.B + 40 && Pixel.G >= Pixel.R;
    }

    static bool IsReddish(const FPixel& Pixel)
    {
        return Pixel.R > 120 && Pixel.R > 2 * Pixel.G && Pixel.R > 2 * Pixel.B;
    }

    // Pixels brighter than black, the background's near-black included.
    static int32 CountDrawn(const std::vector<uint8_t>& Pixels)
    {
        int32 Drawn = 0;
        for (size_t I = 0; I < Pixels.size(); I += 4)
        {
            Drawn += Pixels[I] + Pixels[I + 1] + Pixels[I + 2] > 30 ? 1 : 0;
        }
        return Drawn;
    }
};
