#include "ViewInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ulvo::render
{
namespace
{

constexpr float MinFOVDegrees = 1, MaxFOVDegrees = 170;
constexpr float MinNearClip = 0.01f;

} // namespace

FViewInfo FViewInfo::Make(const FView& View, int Width, int Height, bool bFlipY)
{
    FViewInfo Info;
    Info.bFlipY = bFlipY;
    Info.Width = std::max(Width, 1);
    Info.Height = std::max(Height, 1);
    Info.Location = ToVec3(View.Location);
    Info.Forward = Normalize(ToVec3(View.Forward));
    Info.Right = Normalize(ToVec3(View.Right));
    Info.Up = Normalize(ToVec3(View.Up));
    Info.NearClip = std::max(View.NearClip, MinNearClip);
    const float FOV = std::clamp(View.HorizontalFOVDegrees, MinFOVDegrees, MaxFOVDegrees);
    Info.TanHalfX = std::tan(FOV * 0.5f * std::numbers::pi_v<float> / 180);
    Info.TanHalfY = Info.TanHalfX * Info.Height / Info.Width;
    Info.FocalPixels = 0.5f * Info.Width / Info.TanHalfX;

    // Eye space is GL's: x right, y up, looking down -z.
    FMat4 ViewMatrix;
    const FVec3 Rows[3] = {Info.Right, Info.Up, -Info.Forward};
    for (int Row = 0; Row < 3; ++Row)
    {
        ViewMatrix.At(Row, 0) = Rows[Row].X;
        ViewMatrix.At(Row, 1) = Rows[Row].Y;
        ViewMatrix.At(Row, 2) = Rows[Row].Z;
        ViewMatrix.At(Row, 3) = -Dot(Rows[Row], Info.Location);
    }
    Info.bViewMirrors = Dot(Rows[0], Cross(Rows[1], Rows[2])) < 0;

    // Infinite far plane: nothing in a level is too far to draw.
    FMat4 Projection;
    Projection.At(0, 0) = 1 / Info.TanHalfX;
    Projection.At(1, 1) = (bFlipY ? -1 : 1) / Info.TanHalfY;
    Projection.At(2, 2) = -1;
    Projection.At(2, 3) = -2 * Info.NearClip;
    Projection.At(3, 2) = -1;
    Projection.At(3, 3) = 0;
    Info.ViewProj = Projection * ViewMatrix;
    Info.bViewMirrors = Info.bViewMirrors != bFlipY;
    return Info;
}

bool FViewInfo::SphereVisible(const FVec3& Centre, float Radius) const
{
    const FVec3 D = Centre - Location;
    const float Z = Dot(D, Forward);
    if (Z < NearClip - Radius)
    {
        return false;
    }
    // Distance to a side plane through the eye is (|x| - z tan) / sqrt(1 + tan^2).
    const float X = std::abs(Dot(D, Right)), Y = std::abs(Dot(D, Up));
    if (X - Z * TanHalfX > Radius * std::sqrt(1 + TanHalfX * TanHalfX))
    {
        return false;
    }
    return Y - Z * TanHalfY <= Radius * std::sqrt(1 + TanHalfY * TanHalfY);
}

bool FViewInfo::SphereInside(const FVec3& Centre, float Radius) const
{
    const FVec3 D = Centre - Location;
    const float Z = Dot(D, Forward);
    if (Z - Radius < NearClip)
    {
        return false;
    }
    const float X = std::abs(Dot(D, Right)), Y = std::abs(Dot(D, Up));
    return Z * TanHalfX - X >= Radius * std::sqrt(1 + TanHalfX * TanHalfX) &&
           Z * TanHalfY - Y >= Radius * std::sqrt(1 + TanHalfY * TanHalfY);
}

float FViewInfo::ScreenExtent(const FVec3& Centre, float Radius) const
{
    // Along each screen axis the sphere spans the angles of the two planes through the eye that
    // touch it: theta +- asin(Radius / distance) in the plane of that axis and Forward.
    const FVec3 D = Centre - Location;
    const float Z = Dot(D, Forward);
    const auto Span = [Z, Radius](float Across)
    {
        const float Theta = std::atan2(Across, Z);
        const float Alpha = std::asin(std::min(Radius / std::sqrt(Across * Across + Z * Z), 1.0f));
        return std::tan(Theta + Alpha) - std::tan(Theta - Alpha);
    };
    return FocalPixels * std::max(Span(Dot(D, Right)), Span(Dot(D, Up)));
}

FPixelRect FViewInfo::ScreenBounds(const FVec3& Centre, float Radius) const
{
    FPixelRect Rect{0, 0, Width, Height};
    const FVec3 D = Centre - Location;
    const float Z = Dot(D, Forward);
    if (Z - Radius <= NearClip)
    {
        return Rect;
    }
    // Between the planes through the eye that touch the sphere, as in ScreenExtent; a sphere
    // wholly in front of the eye keeps both angles within a quarter turn. A pixel to spare on
    // each side for rounding.
    const auto Span = [Z, Radius](float Across, float TanHalf, int Size, int& OutMin, int& OutMax)
    {
        const float Theta = std::atan2(Across, Z);
        const float Alpha = std::asin(std::min(Radius / std::sqrt(Across * Across + Z * Z), 1.0f));
        const auto ToPixel = [TanHalf, Size](float Angle)
        { return (std::tan(Angle) / TanHalf + 1) * 0.5f * Size; };
        OutMin = std::clamp(static_cast<int>(std::floor(ToPixel(Theta - Alpha))) - 1, 0, Size);
        OutMax = std::clamp(static_cast<int>(std::ceil(ToPixel(Theta + Alpha))) + 1, 0, Size);
    };
    Span(Dot(D, Right), TanHalfX, Width, Rect.X0, Rect.X1);
    Span(Dot(D, Up), TanHalfY, Height, Rect.Y0, Rect.Y1);
    return Rect;
}

FPixelRect FViewInfo::InOwnRows(const FPixelRect& Rect) const
{
    return bFlipY ? FPixelRect{Rect.X0, Height - Rect.Y1, Rect.X1, Height - Rect.Y0} : Rect;
}

float FViewInfo::ScreenDiameter(const FVec3& Centre, float Radius) const
{
    const float Z = Depth(Centre);
    if (Z <= Radius)
    {
        return 1e9f; // the camera is at or inside it
    }
    return 2 * Radius * FocalPixels / Z;
}

} // namespace ulvo::render
