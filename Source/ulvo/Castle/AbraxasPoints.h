// The floating figure's points: a hooded, robed shape about 162 by 170 figure units (X right, Y up, the
// hood's opening and its eye toward +X), made once by a seeded layout so that every run gets the same
// figure.
#pragma once

#include "CoreMinimal.h"

// One point of the figure: its place in figure units, its class (which component and colour draws it),
// its size and how much it sways.
struct FAbraxasPoint
{
    float X = 0.f;
    float Y = 0.f;
    int32 Class = 0;
    float Size = 0.f;
    float Sway = 0.f;
};

namespace AbraxasLayout
{
// Rows 0 to OuterCount - 1 are the outer points (classes 0, 1, 3 and 4), the rest the body (class 2);
// each block runs from the top of the figure to its bottom.
inline constexpr int32 PointCount = 4220;
inline constexpr int32 OuterCount = 2176;
inline constexpr int32 ClassCount = 5;
inline constexpr int32 BodyClass = 2;

// Rows per class, and the least and greatest size a point of the class has.
inline constexpr int32 ClassRows[ClassCount] = {1426, 565, 2044, 13, 172};
inline constexpr float MinSize[ClassCount] = {0.013f, 0.016f, 0.038f, 0.034f, 0.023f};
inline constexpr float MaxSize[ClassCount] = {0.023f, 0.028f, 0.067f, 0.060f, 0.040f};

// The figure's extent in figure units.
inline constexpr float MinX = -81.1f;
inline constexpr float MaxX = 81.2f;
inline constexpr float MinY = -85.4f;
inline constexpr float MaxY = 84.6f;
} // namespace AbraxasLayout

// The whole table, laid out on first use and the same on every call.
const TArray<FAbraxasPoint>& AbraxasPoints();
