// The figure's layout. Its shape is a few overlapping regions (the hood with a dark hollow for the face,
// the robe widening from the shoulders to a curved hem, two hanging sleeves), and each class of point is
// scattered over its part of that shape by rejection from one seeded stream:
//   class 2, the body: spread through the whole shape;
//   class 0: a glowing band just inside the outline, and the robe's folds running down to the hem;
//   class 1: a fainter halo just outside the outline;
//   class 4: sparkles on the outline and along the cord at the waist;
//   class 3: the eye, a small cluster inside the hood's hollow.
// The outer points are drawn in two stretches, above and below the height of row 1000, so that row lands
// exactly where the top-to-bottom order puts it; a handful of rows are fixed by hand.
#include "Castle/AbraxasPoints.h"

#include "Math/RandomStream.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
using namespace AbraxasLayout;

constexpr int32 LayoutSeed = 7919;

// Rows fixed by hand: the hood's peak, row 1000 and the lowest point of the hem.
constexpr FAbraxasPoint HoodPeak[] = {
    {16.0f, 84.4f, 4, 0.040f, 0.10f}, {14.7f, 84.6f, 1, 0.025f, 0.10f}, {19.6f, 84.0f, 4, 0.023f, 0.10f}};
constexpr int32 SplitRow = 1000;
constexpr FAbraxasPoint SplitPoint = {13.0f, 24.0f, 0, 0.018f, 0.15f};
constexpr FAbraxasPoint HemLowest = {3.8f, -85.4f, 2, 0.040f, 1.15f};
// The hem's two far corners, where the figure is widest.
constexpr FAbraxasPoint HemCorners[] = {{-81.1f, -78.2f, 0, 0.f, 0.f}, {81.2f, -79.4f, 0, 0.f, 0.f}};

// Generated outer points of each class above the split row (rows 3 to 999) and below it.
constexpr int32 UpperRows[ClassCount] = {642, 260, 0, 13, 82};
constexpr int32 LowerRows[ClassCount] = {783, 304, 0, 0, 88};
static_assert(UpperRows[0] + UpperRows[1] + UpperRows[3] + UpperRows[4] + 3 == SplitRow);

// Generated points stay below the fixed peak and apart from the split height once rounded.
constexpr float GeneratedTopY = 84.0f;
constexpr float SplitGap = 0.05f;

// The hood: an ellipse, with the face's hollow inside it toward +X.
constexpr float HoodX = 13.0f, HoodY = 61.6f, HoodRadiusX = 20.5f, HoodRadiusY = 23.0f;
constexpr float FaceX = 22.0f, FaceY = 53.0f, FaceRadiusX = 8.5f, FaceRadiusY = 12.5f;
// The eye's cluster.
constexpr float EyeMinX = 19.3f, EyeMaxX = 21.5f, EyeMinY = 48.2f, EyeMaxY = 54.0f;

// The robe: from the shoulders at ShoulderY, where it spans ShoulderLeft to ShoulderRight, widening by
// LeftFlare and RightFlare toward FullWidthY; the shoulders round up by ShoulderRise over their middle.
constexpr float ShoulderY = 42.0f, FullWidthY = -80.0f;
constexpr float ShoulderLeft = -22.0f, ShoulderRight = 28.0f, LeftFlare = 61.0f, RightFlare = 55.0f;
constexpr float FlarePower = 1.15f;
constexpr float ShoulderRise = 6.0f, ShoulderMidX = 3.0f, ShoulderHalfWidth = 28.0f;
// The hem curves up from its lowest point toward both corners.
constexpr float HemCurve = 0.00095f;

// A sleeve: a tube from the shoulder to the cuff, widening toward the cuff.
struct FSleeve
{
    float X0, Y0, X1, Y1;
};
constexpr FSleeve Sleeves[] = {{-19.0f, 34.0f, -40.0f, -4.0f}, {25.0f, 34.0f, 46.0f, 2.0f}};
constexpr float SleeveRadius = 7.0f, CuffFlare = 4.0f;

// The folds of the robe, from their top at the shoulders to their foot at the hem.
constexpr float FoldTopY = 38.0f;
constexpr float FoldTopX[] = {-14.0f, -6.0f, 2.0f, 10.0f, 18.0f};
constexpr float FoldFootX[] = {-58.0f, -30.0f, 0.0f, 28.0f, 56.0f};
constexpr float FoldJitter = 1.0f;
constexpr float FoldShare = 0.3f;

// The cord at the waist.
constexpr float CordY = 8.0f, CordWave = 1.5f, CordRate = 0.3f, CordInset = 3.0f;
constexpr float CordShare = 0.5f;

// How far inside the outline the glowing band and the sparkles reach, and how far out the halo.
constexpr float BandDepth = 2.5f;
constexpr float SparkleDepth = 1.5f;
constexpr float HaloReach = 7.0f;

// Sway grows from the shoulders down to the hem.
constexpr float SwayTop = 0.1f, SwayGrowth = 1.05f, SwayStartY = 40.0f, SwayPower = 1.5f;

float Square(float V)
{
    return V * V;
}

float Round(float Value, float Steps)
{
    return std::round(Value * Steps) / Steps;
}

float SwayAt(float Y)
{
    const float T = FMath::Clamp((SwayStartY - Y) / (SwayStartY - MinY), 0.f, 1.f);
    return Round(SwayTop + SwayGrowth * std::pow(T, SwayPower), 100.f);
}

float HemAt(float X)
{
    return MinY + HemCurve * Square(X - HemLowest.X);
}

bool InHood(float X, float Y)
{
    return Square((X - HoodX) / HoodRadiusX) + Square((Y - HoodY) / HoodRadiusY) <= 1.f;
}

bool InFace(float X, float Y)
{
    return Square((X - FaceX) / FaceRadiusX) + Square((Y - FaceY) / FaceRadiusY) < 1.f;
}

bool InRobe(float X, float Y)
{
    const float Shoulder = FMath::Max(1.f - Square((X - ShoulderMidX) / ShoulderHalfWidth), 0.f);
    if (Y > ShoulderY + ShoulderRise * Shoulder || Y < HemAt(X))
    {
        return false;
    }
    const float T = std::pow(FMath::Clamp((ShoulderY - Y) / (ShoulderY - FullWidthY), 0.f, 1.f), FlarePower);
    return X >= ShoulderLeft - LeftFlare * T && X <= ShoulderRight + RightFlare * T;
}

bool InSleeve(const FSleeve& Sleeve, float X, float Y)
{
    const float DX = Sleeve.X1 - Sleeve.X0, DY = Sleeve.Y1 - Sleeve.Y0;
    const float Along =
        FMath::Clamp(((X - Sleeve.X0) * DX + (Y - Sleeve.Y0) * DY) / (DX * DX + DY * DY), 0.f, 1.f);
    const float Radius = SleeveRadius + CuffFlare * Along;
    return Square(X - Sleeve.X0 - Along * DX) + Square(Y - Sleeve.Y0 - Along * DY) <= Square(Radius);
}

bool InFigure(float X, float Y)
{
    if (InFace(X, Y))
    {
        return false;
    }
    return InHood(X, Y) || InRobe(X, Y) || InSleeve(Sleeves[0], X, Y) || InSleeve(Sleeves[1], X, Y);
}

// Whether the shape's outline passes within Reach of (X, Y), looking in eight directions.
bool NearOutline(float X, float Y, float Reach)
{
    constexpr float Diagonal = 0.70710677f;
    constexpr float Directions[8][2] = {{1, 0},
                                        {-1, 0},
                                        {0, 1},
                                        {0, -1},
                                        {Diagonal, Diagonal},
                                        {-Diagonal, Diagonal},
                                        {Diagonal, -Diagonal},
                                        {-Diagonal, -Diagonal}};
    const bool bInside = InFigure(X, Y);
    for (const auto& Direction : Directions)
    {
        if (InFigure(X + Reach * Direction[0], Y + Reach * Direction[1]) != bInside)
        {
            return true;
        }
    }
    return false;
}

// The stretch of height a generated point must fall in.
struct FStretch
{
    float Top;
    float Bottom;
    bool Holds(float Y) const { return Y <= Top && Y >= Bottom; }
};

class FLayout
{
public:
    FLayout() : Stream(LayoutSeed) {}

    // Draws one candidate of the class; false when it is rejected.
    bool Candidate(int32 Class, float& X, float& Y)
    {
        switch (Class)
        {
        case 0:
            return Stream.FRand() < FoldShare ? Fold(X, Y) : Band(BandDepth, X, Y);
        case 1:
            return Halo(X, Y);
        case 2:
            Anywhere(X, Y);
            return InFigure(X, Y);
        case 3:
            X = Stream.FRandRange(EyeMinX, EyeMaxX);
            Y = Stream.FRandRange(EyeMinY, EyeMaxY);
            return true;
        default:
            return Stream.FRand() < CordShare ? Cord(X, Y) : Band(SparkleDepth, X, Y);
        }
    }

    // Count points of the class within the stretch, appended to Out with their sizes and sways.
    void Scatter(int32 Class, int32 Count, const FStretch& Stretch, TArray<FAbraxasPoint>& Out)
    {
        int32 Made = 0;
        while (Made < Count)
        {
            float X = 0.f, Y = 0.f;
            if (!Candidate(Class, X, Y))
            {
                continue;
            }
            X = Round(X, 10.f);
            Y = Round(Y, 10.f);
            if (!Stretch.Holds(Y) || X <= MinX || X >= MaxX)
            {
                continue;
            }
            const float Size = Round(Stream.FRandRange(MinSize[Class], MaxSize[Class]), 1000.f);
            Out.Add({X, Y, Class, Size, SwayAt(Y)});
            ++Made;
        }
    }

private:
    void Anywhere(float& X, float& Y)
    {
        X = Stream.FRandRange(MinX, MaxX);
        Y = Stream.FRandRange(MinY, MaxY);
    }

    bool Band(float Depth, float& X, float& Y)
    {
        Anywhere(X, Y);
        return InFigure(X, Y) && NearOutline(X, Y, Depth);
    }

    bool Halo(float& X, float& Y)
    {
        Anywhere(X, Y);
        return !InFigure(X, Y) && (NearOutline(X, Y, HaloReach) || NearOutline(X, Y, 0.5f * HaloReach));
    }

    bool Fold(float& X, float& Y)
    {
        const int32 Fold = Stream.RandHelper(static_cast<int32>(std::size(FoldTopX)));
        Y = Stream.FRandRange(MinY, FoldTopY);
        const float T = std::pow((FoldTopY - Y) / (FoldTopY - MinY), FlarePower);
        X = FoldTopX[Fold] + (FoldFootX[Fold] - FoldTopX[Fold]) * T +
            Stream.FRandRange(-FoldJitter, FoldJitter);
        return InFigure(X, Y);
    }

    bool Cord(float& X, float& Y)
    {
        X = Stream.FRandRange(MinX, MaxX);
        Y = CordY + CordWave * std::sin(CordRate * X);
        return InFigure(X - CordInset, Y) && InFigure(X + CordInset, Y);
    }

    FRandomStream Stream;
};

void SortTopToBottom(TArray<FAbraxasPoint>& Points)
{
    std::stable_sort(Points.begin(), Points.end(),
                     [](const FAbraxasPoint& A, const FAbraxasPoint& B)
                     { return A.Y > B.Y || (A.Y == B.Y && A.X < B.X); });
}

// The first point of each class present takes the class's least size and the second its greatest, so
// that the table spans the whole range of every class.
void SpanSizes(TArray<FAbraxasPoint>& Points)
{
    int32 Seen[ClassCount] = {};
    for (FAbraxasPoint& Point : Points)
    {
        const int32 Index = Seen[Point.Class]++;
        if (Index < 2)
        {
            Point.Size = Index == 0 ? MinSize[Point.Class] : MaxSize[Point.Class];
        }
    }
}

TArray<FAbraxasPoint> LayOut()
{
    FLayout Layout;
    const FStretch Upper{GeneratedTopY, SplitPoint.Y + SplitGap};
    const FStretch Lower{SplitPoint.Y - SplitGap, MinY};
    const FStretch Whole{GeneratedTopY, MinY};

    TArray<FAbraxasPoint> Above;
    TArray<FAbraxasPoint> Below;
    for (const FAbraxasPoint& Corner : HemCorners)
    {
        Below.Add({Corner.X, Corner.Y, Corner.Class, 0.f, SwayAt(Corner.Y)});
    }
    for (int32 Class = 0; Class < ClassCount; ++Class)
    {
        const int32 Fixed = Class == 0 ? static_cast<int32>(std::size(HemCorners)) : 0;
        Layout.Scatter(Class, UpperRows[Class], Upper, Above);
        Layout.Scatter(Class, LowerRows[Class] - Fixed, Lower, Below);
    }
    SpanSizes(Above);
    SpanSizes(Below);
    SortTopToBottom(Above);
    SortTopToBottom(Below);

    TArray<FAbraxasPoint> Body;
    Layout.Scatter(BodyClass, ClassRows[BodyClass] - 1, Whole, Body);
    SpanSizes(Body);
    SortTopToBottom(Body);

    TArray<FAbraxasPoint> Points;
    Points.Reserve(PointCount);
    for (const FAbraxasPoint& Point : HoodPeak)
    {
        Points.Add(Point);
    }
    Points.Append(Above);
    Points.Add(SplitPoint);
    Points.Append(Below);
    Points.Append(Body);
    Points.Add(HemLowest);
    return Points;
}
} // namespace

const TArray<FAbraxasPoint>& AbraxasPoints()
{
    static const TArray<FAbraxasPoint> Table = LayOut();
    return Table;
}
