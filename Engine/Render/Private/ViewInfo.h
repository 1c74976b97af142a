#pragma once

#include "Render/RenderScene.h"
#include "RenderMath.h"

#include <algorithm>

namespace ulvo::render
{

// Pixels of a target from (X0, Y0) up to (X1, Y1), the ends excluded, in the target's own rows.
struct FPixelRect
{
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;

    bool IsEmpty() const { return X1 <= X0 || Y1 <= Y0; }
    // The smallest rect holding both (an empty one adds nothing).
    FPixelRect Union(const FPixelRect& Other) const
    {
        if (IsEmpty() || Other.IsEmpty())
        {
            return IsEmpty() ? Other : *this;
        }
        return {std::min(X0, Other.X0), std::min(Y0, Other.Y0), std::max(X1, Other.X1),
                std::max(Y1, Other.Y1)};
    }
    FPixelRect Intersection(const FPixelRect& Other) const
    {
        const FPixelRect Rect{std::max(X0, Other.X0), std::max(Y0, Other.Y0), std::min(X1, Other.X1),
                              std::min(Y1, Other.Y1)};
        return Rect.IsEmpty() ? FPixelRect{} : Rect;
    }
};

// The camera of one frame at one target size, in the forms the passes need.
struct FViewInfo
{
    FVec3 Location, Forward, Right, Up;
    float TanHalfX = 1, TanHalfY = 1;
    float NearClip = 10;
    float FocalPixels = 1; // pixels per unit of size at unit depth
    int Width = 1, Height = 1;
    // World to clip. The engine's camera basis is left-handed, so this mirrors: triangles wound
    // counter-clockwise in world numbers come out clockwise on screen (bViewMirrors).
    FMat4 ViewProj;
    bool bViewMirrors = true;

    // bFlipY: the picture lands top row first in the target, as read-backs want it.
    static FViewInfo Make(const FView& View, int Width, int Height, bool bFlipY = false);
    bool bFlipY = false;

    // Depth along Forward, and the distance ahead of the near plane.
    float Depth(const FVec3& P) const { return Dot(P - Location, Forward); }
    // False when a sphere lies wholly outside the view.
    bool SphereVisible(const FVec3& Centre, float Radius) const;
    // True when a sphere lies wholly inside the view, in front of the near plane.
    bool SphereInside(const FVec3& Centre, float Radius) const;
    // Approximate on-screen diameter of a sphere, in pixels.
    float ScreenDiameter(const FVec3& Centre, float Radius) const;
    // The larger side, in pixels, of the exact screen bounds of a sphere wholly inside the view.
    float ScreenExtent(const FVec3& Centre, float Radius) const;
    // The pixels a sphere can cover, within the target, rows counted bottom up as GL's window
    // counts them in an unflipped view. The whole target when the sphere reaches the near plane.
    FPixelRect ScreenBounds(const FVec3& Centre, float Radius) const;
    // A rect of ScreenBounds in this view's own rows (turned over when the view is flipped).
    FPixelRect InOwnRows(const FPixelRect& Rect) const;
};

} // namespace ulvo::render
