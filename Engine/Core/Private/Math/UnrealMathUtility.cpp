/*
 * Supplies range mapping, frame-by-frame interpolation, closest-point and intersection tests, and
 * random numbers. The interpolation functions come in two kinds: easing covers a fraction of the
 * remaining distance per call, and constant stepping covers a fixed distance. Vector types share
 * the EaseTo and StepTo templates, while rotators, quaternions and colours have their own
 * versions. VRand and VRandCone draw from FRand, whereas SRand advances a separate seed kept in
 * FPlatformRand, so SRandInit with the same seed replays the same SRand sequence.
 */
#include "Math/UnrealMathUtility.h"

#include "Math/Box.h"
#include "Math/Color.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

double FMath::GetRangePct(const FVector2D& Range, double Value)
{
    return GetRangePct(Range.X, Range.Y, Value);
}

double FMath::GetRangeValue(const FVector2D& Range, double Pct)
{
    return Lerp(Range.X, Range.Y, Pct);
}

double FMath::GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                         double Value)
{
    // The fraction is clamped rather than the output, which also works when OutputRange runs
    // downward. Mapping 15 from 0..10 to 100..200 gives 1.5, clamped to 1, hence 200.
    const double ClampedPct = Clamp(GetRangePct(InputRange, Value), 0.0, 1.0);
    return GetRangeValue(OutputRange, ClampedPct);
}

double FMath::GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                           double Value)
{
    // Values outside the input range extrapolate: 15 from 0..10 to 100..200 gives 250.
    return GetRangeValue(OutputRange, GetRangePct(InputRange, Value));
}

namespace
{
// The engine's easing rule for any vector type: snap when close, else a clamped fraction of the way.
template <typename T>
T EaseTo(const T& Current, const T& Target, double DeltaTime, double InterpSpeed)
{
    // A speed of zero or less means no smoothing: the target is reached at once.
    if (InterpSpeed <= 0.0)
        return Target;
    const T Dist = Target - Current;
    // Each step covers only part of the remaining distance, so without this snap the value could
    // creep toward the target for a long time.
    if (Dist.SizeSquared() < UE_SMALL_NUMBER)
        return Target;
    // A speed of 5 and a DeltaTime of 0.1 cover half the remaining distance. The upper clamp stops
    // a long frame from overshooting.
    return Current + Dist * FMath::Clamp(DeltaTime * InterpSpeed, 0.0, 1.0);
}

// Moves at most InterpSpeed x DeltaTime toward the target.
template <typename T>
T StepTo(const T& Current, const T& Target, double DeltaTime, double InterpSpeed)
{
    const T Delta = Target - Current;
    const double DeltaM = Delta.Size();
    const double MaxStep = InterpSpeed * DeltaTime;
    // Within one step of the target the exact target is returned, so the value neither overshoots
    // nor oscillates.
    if (DeltaM > MaxStep)
    {
        // DeltaM is larger than a positive MaxStep here, so the division has a nonzero divisor.
        // With no step to take, the value holds still, unlike EaseTo, which jumps to the target at
        // zero speed.
        if (MaxStep > 0.0)
            return Current + Delta / DeltaM * MaxStep;
        return Current;
    }
    return Target;
}
} // namespace

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, double DeltaTime, double InterpSpeed)
{
    return EaseTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, double DeltaTime,
                                 double InterpSpeed)
{
    return StepTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector2D FMath::Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, double DeltaTime,
                                  double InterpSpeed)
{
    return EaseTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector2D FMath::Vector2DInterpConstantTo(const FVector2D& Current, const FVector2D& Target, double DeltaTime,
                                          double InterpSpeed)
{
    return StepTo(Current, Target, DeltaTime, InterpSpeed);
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, double DeltaTime,
                          double InterpSpeed)
{
    if (InterpSpeed <= 0.0)
        return Target;
    // This follows the speed test, so a zero speed reaches the target even in a frame with no
    // time.
    if (DeltaTime == 0.0 || Current == Target)
        return Current;
    // Each axis the short way round.
    const FRotator Delta = (Target - Current).GetNormalized();
    const double DistSquared = Square(Delta.Pitch) + Square(Delta.Yaw) + Square(Delta.Roll);
    if (DistSquared < UE_SMALL_NUMBER)
        return Target;
    // From yaw 350 to 10 the delta is -340, wrapped to 20; halfway gives 360, which the final
    // normalization brings back to 0.
    return (Current + Delta * Clamp(DeltaTime * InterpSpeed, 0.0, 1.0)).GetNormalized();
}

FRotator FMath::RInterpConstantTo(const FRotator& Current, const FRotator& Target, double DeltaTime,
                                  double InterpSpeed)
{
    // Here the time test comes first, so with a zero DeltaTime the rotation stays put whatever the
    // speed.
    if (DeltaTime == 0.0 || Current == Target)
        return Current;
    if (InterpSpeed <= 0.0)
        return Target;
    const double Step = InterpSpeed * DeltaTime;
    const FRotator Delta = (Target - Current).GetNormalized();
    // The limit applies to each axis on its own: with a step of 15, a pitch delta of 10 finishes
    // now while a yaw delta of 90 moves 15.
    const FRotator Move(Clamp(Delta.Pitch, -Step, Step), Clamp(Delta.Yaw, -Step, Step),
                        Clamp(Delta.Roll, -Step, Step));
    return (Current + Move).GetNormalized();
}

FQuat FMath::QInterpTo(const FQuat& Current, const FQuat& Target, double DeltaTime, double InterpSpeed)
{
    if (InterpSpeed <= 0.0)
        return Target;
    if (Current.Equals(Target))
        return Target;
    // The fraction is of the remaining arc, so this eases in the manner of EaseTo instead of
    // turning at a constant rate.
    return FQuat::Slerp(Current, Target, Clamp(InterpSpeed * DeltaTime, 0.0, 1.0));
}

FLinearColor FMath::CInterpTo(const FLinearColor& Current, const FLinearColor& Target, double DeltaTime,
                              double InterpSpeed)
{
    if (InterpSpeed <= 0.0)
        return Target;
    const FLinearColor Dist = Target - Current;
    // Alpha counts toward the distance as well, so a fade with unchanged colour is not cut short
    // by the snap.
    const float DistSquared = Dist.R * Dist.R + Dist.G * Dist.G + Dist.B * Dist.B + Dist.A * Dist.A;
    if (DistSquared < UE_SMALL_NUMBER)
        return Target;
    return Current + Dist * static_cast<float>(Clamp(DeltaTime * InterpSpeed, 0.0, 1.0));
}

FRotator FMath::LerpRotator(const FRotator& A, const FRotator& B, double Alpha)
{
    // Takes the short way round but leaves the sum unwrapped: halfway from yaw 350 to 10 gives
    // 360, not 0.
    return A + (B - A).GetNormalized() * Alpha;
}

FQuat FMath::LerpQuat(const FQuat& A, const FQuat& B, double Alpha)
{
    return FQuat::Slerp(A, B, Alpha);
}

FVector FMath::LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FVector& PlaneOrigin,
                                     const FVector& PlaneNormal)
{
    // The ratio is the fraction of the way from Point1 to Point2: from height 10 to 0 with a plane
    // at 4 it is -6 / -10 = 0.6. It is not clamped, so the hit may lie beyond either point. The
    // normal's length cancels out, but the line must not run parallel to the plane, which would
    // make the divisor zero.
    return Point1 +
           (Point2 - Point1) * (((PlaneOrigin - Point1) | PlaneNormal) / ((Point2 - Point1) | PlaneNormal));
}

FVector FMath::ClosestPointOnSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint)
{
    const FVector Segment = EndPoint - StartPoint;
    const FVector VectToPoint = Point - StartPoint;
    const double Dot1 = VectToPoint | Segment;
    // The point projects before the start. A zero-length segment also ends here, since its dot
    // product is 0, so the division below has a positive divisor.
    if (Dot1 <= 0.0)
        return StartPoint;
    const double Dot2 = Segment | Segment;
    // The fraction along the segment would be 1 or more, so the end point is nearest.
    if (Dot2 <= Dot1)
        return EndPoint;
    return StartPoint + Segment * (Dot1 / Dot2);
}

FVector FMath::ClosestPointOnInfiniteLine(const FVector& LineStart, const FVector& LineEnd,
                                          const FVector& Point)
{
    const FVector Line = LineEnd - LineStart;
    const double LengthSquared = Line.SizeSquared();
    // Two coinciding points define no direction, so the start stands in for the line.
    if (LengthSquared < UE_SMALL_NUMBER)
        return LineStart;
    return LineStart + Line * (((Point - LineStart) | Line) / LengthSquared);
}

double FMath::PointDistToSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint)
{
    return (Point - ClosestPointOnSegment(Point, StartPoint, EndPoint)).Size();
}

double FMath::PointDistToLine(const FVector& Point, const FVector& Direction, const FVector& Origin)
{
    // Direction may have any length, as it is normalized before the projection.
    const FVector SafeDir = Direction.GetSafeNormal();
    const FVector OutClosestPoint = Origin + SafeDir * ((Point - Origin) | SafeDir);
    return (OutClosestPoint - Point).Size();
}

FVector FMath::GetReflectionVector(const FVector& Direction, const FVector& SurfaceNormal)
{
    // SurfaceNormal must have unit length. A direction of (1, 0, -1) on normal (0, 0, 1) has dot
    // product -1, which adds twice the normal and gives (1, 0, 1).
    return Direction - SurfaceNormal * (2.0 * (Direction | SurfaceNormal));
}

bool FMath::SegmentIntersection2D(const FVector& SegmentStartA, const FVector& SegmentEndA,
                                  const FVector& SegmentStartB, const FVector& SegmentEndB,
                                  FVector& OutIntersectionPoint)
{
    const FVector VectorA = SegmentEndA - SegmentStartA;
    const FVector VectorB = SegmentEndB - SegmentStartB;
    // The cross product of the two directions in the XY plane. It is zero for parallel segments,
    // including overlapping ones, and for a zero-length segment; all of these report no
    // intersection.
    const double Denominator = -VectorB.X * VectorA.Y + VectorA.X * VectorB.Y;
    if (Denominator == 0.0)
        return false;
    const double S =
        (-VectorA.Y * (SegmentStartA.X - SegmentStartB.X) + VectorA.X * (SegmentStartA.Y - SegmentStartB.Y)) /
        Denominator;
    const double T =
        (VectorB.X * (SegmentStartA.Y - SegmentStartB.Y) - VectorB.Y * (SegmentStartA.X - SegmentStartB.X)) /
        Denominator;
    // S is the fraction along segment B and T along segment A; both must lie within 0..1, end
    // points included. The output is left untouched on failure.
    if (S < 0.0 || S > 1.0 || T < 0.0 || T > 1.0)
        return false;
    // Z is interpolated along segment A, and B's Z values are ignored.
    OutIntersectionPoint = SegmentStartA + VectorA * T;
    return true;
}

FVector FMath::VRand()
{
    FVector Result;
    double LengthSquared;
    // Draws points in a cube and keeps those inside the unit ball, since normalizing the corners
    // too would favour diagonal directions. About pi/6 of the draws pass. Very short vectors are
    // redrawn because dividing by their length would magnify rounding.
    do
    {
        Result.X = FRand() * 2.f - 1.f;
        Result.Y = FRand() * 2.f - 1.f;
        Result.Z = FRand() * 2.f - 1.f;
        LengthSquared = Result.SizeSquared();
    } while (LengthSquared > 1.0 || LengthSquared < UE_KINDA_SMALL_NUMBER);
    return Result * (1.0 / std::sqrt(LengthSquared));
}

FVector FMath::VRandCone(const FVector& Dir, float ConeHalfAngleRad)
{
    if (ConeHalfAngleRad <= 0.f)
        return Dir.GetSafeNormal();
    const float RandU = FRand();
    const float RandV = FRand();
    // Even spread over the sphere, then the polar angle folded into the cone.
    const double Theta = 2.0 * UE_DOUBLE_PI * RandU;
    double Phi = std::acos(Clamp(2.0 * RandV - 1.0, -1.0, 1.0));
    // A polar angle of 1.7 with a half angle of 0.5 folds to 0.2.
    Phi = Fmod(Phi, double(ConeHalfAngleRad));
    const FMatrix DirMat = FMatrix::MakeRotation(Dir.Rotation());
    // Despite its name, DirZ receives the matrix's X axis, the one that points along Dir. DirY is
    // perpendicular to it.
    const FVector DirZ = DirMat.GetScaledAxis(EAxis::X);
    const FVector DirY = DirMat.GetScaledAxis(EAxis::Y);
    // Tilt away from Dir first, then spin about it. In the reverse order the spin would leave Dir
    // unchanged and every result would lie in one plane.
    FVector Result = Dir.RotateAngleAxisRad(Phi, DirY);
    Result = Result.RotateAngleAxisRad(Theta, DirZ);
    return Result.GetSafeNormal();
}

FVector FMath::RandPointInBox(const FBox& Box)
{
    return {FRandRange(Box.Min.X, Box.Max.X), FRandRange(Box.Min.Y, Box.Max.Y),
            FRandRange(Box.Min.Z, Box.Max.Z)};
}

void FMath::SRandInit(int32 Seed)
{
    FPlatformRand::SetSRandSeed(Seed);
}

int32 FMath::GetRandSeed()
{
    return FPlatformRand::GetSRandSeed();
}

float FMath::SRand()
{
    // Unsigned arithmetic makes the multiplication wrap modulo 2^32, where signed overflow would
    // be undefined. The new seed is stored so that the next call continues the sequence.
    const uint32 Seed = static_cast<uint32>(FPlatformRand::GetSRandSeed()) * 196314165u + 907633515u;
    FPlatformRand::SetSRandSeed(static_cast<int32>(Seed));
    // Puts the seed's upper 23 bits into the mantissa of a float from 1 up to, but not including,
    // 2. Subtracting 1 then gives a value in [0, 1): mantissa bits 0x400000 make 1.5, so 0.5 is
    // returned.
    const uint32 Bits = 0x3F800000u | (Seed >> 9);
    float Result;
    __builtin_memcpy(&Result, &Bits, sizeof(Result));
    return Result - 1.0f;
}
