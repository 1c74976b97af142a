// Pictures of a test world for the game's image tests: the world's render scene as its engine builds
// it, drawn by the renderer fixture's GL renderer at the suite's picture size, looked up by world point,
// and written to the folder ULVO_SHOT_DIR names when it is set. A suite including this adds the
// renderer's test folder (RenderTestFixture.h) to its include path.
#pragma once

#include "Engine/GameEngine.h"
#include "GameTestWorld.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Render/PngWriter.h"
#include "Render/RenderScene.h"
#include "RenderTestFixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

template <int PictureWidth, int PictureHeight>
class TWorldImageTest : public ulvo::render::test::FRenderTest
{
protected:
    using FPixel = ulvo::render::test::FPixel;
    using FView = ulvo::render::FView;
    using FRenderScene = ulvo::render::FRenderScene;

    static constexpr int ShotWidth = PictureWidth;
    static constexpr int ShotHeight = PictureHeight;

    static FRenderScene SceneOf(const FGameTestWorld& Game)
    {
        FRenderScene Scene;
        Game.Engine()->BuildRenderScene(Scene);
        return Scene;
    }

    // A side view Distance in front of (X, Z), the renderer fixture's 90 degrees across.
    static FView SideViewAt(double X, double Z, float Distance)
    {
        FView View = SideView(Distance);
        View.Location[0] = static_cast<float>(X);
        View.Location[2] = static_cast<float>(Z);
        return View;
    }

    static void SaveShot(const char* Name, const std::vector<uint8_t>& Pixels)
    {
        if (const char* Dir = std::getenv("ULVO_SHOT_DIR"))
        {
            std::string Error;
            EXPECT_TRUE(ulvo::render::WritePNG(std::string(Dir) + "/" + Name + ".png", ShotWidth, ShotHeight,
                                               Pixels, &Error))
                << Error;
        }
    }

    // Draws Scene, keeping its view for the look-ups below.
    std::vector<uint8_t> DrawScene(const FRenderScene& Scene, const char* Name)
    {
        Drawn = Scene.View;
        std::vector<uint8_t> Pixels = Render(Scene, ShotWidth, ShotHeight);
        SaveShot(Name, Pixels);
        return Pixels;
    }

    // The world as its player's camera sees it, or from View when one is given.
    std::vector<uint8_t> DrawWorld(const FGameTestWorld& Game, const char* Name, const FView* View = nullptr)
    {
        FRenderScene Scene = SceneOf(Game);
        if (View)
        {
            Scene.View = *View;
        }
        return DrawScene(Scene, Name);
    }

    // Where a world point lands in the last picture drawn.
    void ProjectPoint(const FVector& Point, float& X, float& Y) const
    {
        const float P[3] = {float(Point.X), float(Point.Y), float(Point.Z)};
        Project(Drawn, ShotWidth, ShotHeight, P, X, Y);
    }

    FPixel PixelAt(const std::vector<uint8_t>& Pixels, const FVector& Point) const
    {
        float X = 0.f;
        float Y = 0.f;
        ProjectPoint(Point, X, Y);
        return At(Pixels, X, Y, ShotWidth);
    }

    // The pixels within Radius of where Point lands, clamped to the picture.
    template <class FVisit>
    void ForPixelsAround(const std::vector<uint8_t>& Pixels, const FVector& Point, int Radius,
                         FVisit&& Visit) const
    {
        float PX = 0.f;
        float PY = 0.f;
        ProjectPoint(Point, PX, PY);
        for (int DY = -Radius; DY <= Radius; ++DY)
        {
            for (int DX = -Radius; DX <= Radius; ++DX)
            {
                const float X = std::clamp(PX + DX, 0.f, ShotWidth - 1.f);
                const float Y = std::clamp(PY + DY, 0.f, ShotHeight - 1.f);
                Visit(At(Pixels, X, Y, ShotWidth));
            }
        }
    }

    // The mean of the pixels within Radius of where Point lands: steadier than one pixel through the
    // camera's film grain.
    FPixel MeanAround(const std::vector<uint8_t>& Pixels, const FVector& Point, int Radius) const
    {
        FPixel Sum;
        int Count = 0;
        ForPixelsAround(Pixels, Point, Radius,
                        [&](const FPixel& Pixel)
                        {
                            Sum.R += Pixel.R, Sum.G += Pixel.G, Sum.B += Pixel.B;
                            ++Count;
                        });
        return {Sum.R / Count, Sum.G / Count, Sum.B / Count};
    }

    FPixel BrightestAround(const std::vector<uint8_t>& Pixels, const FVector& Point, int Radius) const
    {
        FPixel Best;
        ForPixelsAround(Pixels, Point, Radius,
                        [&](const FPixel& Pixel)
                        { Best = Pixel.Brightness() > Best.Brightness() ? Pixel : Best; });
        return Best;
    }

    // Whether a shape shows in Pixel, against the empty sky of the picture's top-left corner.
    static bool IsDrawn(const std::vector<uint8_t>& Pixels, const FPixel& Pixel)
    {
        const FPixel Sky = At(Pixels, 4, 4, ShotWidth);
        return std::abs(Pixel.R - Sky.R) + std::abs(Pixel.G - Sky.G) + std::abs(Pixel.B - Sky.B) > 12;
    }

    FView Drawn;
};
