/*
 * Provides scalar maths as static functions: comparison, rounding, angles, blending, movement
 * toward a target and random draws. Calls that mix argument types go through constrained overloads
 * to the common type, and integers entering roots or trigonometry are widened to double. Larger
 * functions rest on small ones: ClampAngle uses the two axis wrappers, the easing curves shape an
 * alpha and hand it to Lerp, and the ranged random draws scale a fraction from FRand. FMath has no
 * data members, but its draws advance the global rand() sequence, so their order affects later
 * results.
 */
#pragma once

#include "CoreTypes.h"
#include "HAL/PlatformRand.h"
#include "Math/MathFwd.h"

#include <cmath>
#include <concepts>
#include <type_traits>

// Constants as the engine spells them: float, with double twins for double maths.
#define UE_PI (3.1415926535897932f)
#define UE_DOUBLE_PI (3.141592653589793238462643383279502884197169399)
#define UE_TWO_PI (6.28318530717958647692f)
#define UE_DOUBLE_TWO_PI (6.28318530717958647692528676655900576839433879)
#define UE_HALF_PI (1.57079632679489661923f)
#define UE_DOUBLE_HALF_PI (1.57079632679489661923132169163975144)
#define UE_INV_PI (0.31830988618f)
// As a float this is only the nearest value to 1e-8; in a comparison with a double it is that
// rounded value that gets widened. UE_DOUBLE_SMALL_NUMBER avoids the rounding.
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_DOUBLE_SMALL_NUMBER (1.e-8)
#define UE_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)
// Close to the largest float, so even doubling it overflows to infinity in float arithmetic.
#define UE_BIG_NUMBER (3.4e+38f)
#define UE_EULERS_NUMBER (2.71828182845904523536f)
#define UE_DELTA (0.00001f)
#define UE_THRESH_VECTOR_NORMALIZED (0.01f)
// FQuat::IsNormalized compares this with the error of the squared length, so lengths from about
// 0.995 to 1.005 pass.
#define UE_THRESH_QUAT_NORMALIZED (0.01f)

// These short names are macros and ignore scope: after this include, any variable or enumerator
// called PI or DELTA is replaced by the number.
#define PI UE_PI
#define TWO_PI UE_TWO_PI
#define HALF_PI UE_HALF_PI
#define INV_PI UE_INV_PI
#define SMALL_NUMBER UE_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER
#define BIG_NUMBER UE_BIG_NUMBER
#define DELTA UE_DELTA
#define THRESH_VECTOR_NORMALIZED UE_THRESH_VECTOR_NORMALIZED

namespace UE::Math::Private
{
// Holds for bool and the character types as well, so they are accepted wherever this concept is
// the only constraint.
template <typename T>
concept Arithmetic = std::is_arithmetic_v<T>;

// Integers in trigonometry and roots are taken as double, as the engine resolves them.
template <typename T>
using TFloatOf = std::conditional_t<std::is_floating_point_v<T>, T, double>;

// Demanding two different types keeps the mixed overloads from competing with the single-type
// ones, and means a call forwarded with both arguments converted to T cannot come back to them.
template <typename A, typename B>
concept MixedArithmetic = Arithmetic<A> && Arithmetic<B> && !std::is_same_v<A, B>;
} // namespace UE::Math::Private

struct FMath
{
    // --- Comparison --------------------------------------------------------------------------------

    template <typename T>
    static constexpr T Min(const T A, const T B)
    {
        // A failed comparison returns B, so NaN handling depends on the order: Min(NaN, 1) is 1,
        // but Min(1, NaN) is NaN.
        return A <= B ? A : B;
    }
    template <typename T>
    static constexpr T Max(const T A, const T B)
    {
        // The same order dependence as Min: with a NaN on either side, the second argument is
        // returned.
        return A >= B ? A : B;
    }
    template <typename A, typename B>
    requires UE::Math::Private::MixedArithmetic<A, B>
    static constexpr auto Min(const A X, const B Y)
    {
        using T = std::common_type_t<A, B>;
        // The common type follows the C++ conversion rules. For int32 with uint32 it is uint32, so
        // Min(-1, 1u) compares 4294967295 with 1 and returns 1.
        return Min<T>(T(X), T(Y));
    }
    template <typename A, typename B>
    requires UE::Math::Private::MixedArithmetic<A, B>
    static constexpr auto Max(const A X, const B Y)
    {
        using T = std::common_type_t<A, B>;
        return Max<T>(T(X), T(Y));
    }
    template <typename T>
    static constexpr T Min3(const T A, const T B, const T C)
    {
        return Min(Min(A, B), C);
    }
    template <typename T>
    static constexpr T Max3(const T A, const T B, const T C)
    {
        return Max(Max(A, B), C);
    }

    // Exactly X < Min ? Min : (X < Max ? X : Max): a NaN fails both tests and comes out as Max.
    template <typename T>
    static constexpr T Clamp(const T X, const T MinValue, const T MaxValue)
    {
        // Swapped bounds do not fail: a value below MinValue gives MinValue, and the rest give
        // MaxValue.
        return X < MinValue ? MinValue : (X < MaxValue ? X : MaxValue);
    }
    template <typename A, typename B, typename C>
    requires(UE::Math::Private::Arithmetic<A>&& UE::Math::Private::Arithmetic<B>&&
                 UE::Math::Private::Arithmetic<C> &&
             !(std::is_same_v<A, B> && std::is_same_v<B, C>)) static constexpr auto Clamp(const A X,
                                                                                          const B MinValue,
                                                                                          const C MaxValue)
    {
        using T = std::common_type_t<A, B, C>;
        // Naming T picks the single-type Clamp. The constraint above drops this overload once all
        // three types match, so the call cannot recurse.
        return Clamp<T>(T(X), T(MinValue), T(MaxValue));
    }

    template <typename T>
    static constexpr T Abs(const T A)
    {
        // Negative zero is not below 0 and so keeps its sign. The lowest int32 has no positive
        // counterpart and must not be passed.
        return A < T(0) ? -A : A;
    }
    template <typename T>
    static constexpr T Sign(const T A)
    {
        // Both zeros give 0, and so does NaN, since it fails both comparisons.
        return A > T(0) ? T(1) : (A < T(0) ? T(-1) : T(0));
    }
    template <typename T>
    static constexpr T Square(const T A)
    {
        // The product stays in T, so an int32 argument must lie within 46340 of zero to avoid
        // overflow.
        return A * A;
    }
    template <typename T>
    static constexpr T Cube(const T A)
    {
        // For int32 the cube fits only up to 1290 in magnitude.
        return A * A * A;
    }

    template <typename T>
    static constexpr bool IsPowerOfTwo(T Value)
    {
        // Value & (Value - 1) clears the lowest set bit, which leaves 0 only if there was just
        // one: 8 & 7 is 0, while 12 & 11 is 8. Zero would pass that test too, hence the first
        // condition.
        return Value > 0 && (Value & (Value - 1)) == 0;
    }
    template <typename T>
    static constexpr T DivideAndRoundUp(T Dividend, T Divisor)
    {
        // Adding Divisor - 1 lifts any remainder into the next whole quotient: 10 by 4 gives 13 /
        // 4 = 3, and 8 by 4 gives 11 / 4 = 2. This holds for integers with a non-negative Dividend
        // and a positive Divisor, provided the sum fits in T.
        return (Dividend + Divisor - 1) / Divisor;
    }
    template <typename T>
    static constexpr T DivideAndRoundDown(T Dividend, T Divisor)
    {
        // Integer division truncates toward zero, which is rounding down while the quotient is not
        // negative: 7 / 2 gives 3, and -7 / 2 gives -3.
        return Dividend / Divisor;
    }

    // Wraps X into [Min, Max] by whole periods of (Max - Min); both ends are kept as they are (Max stays
    // Max), as the engine's stepping loop does. An empty range gives Max.
    template <typename T>
    static T Wrap(const T X, const T MinValue, const T MaxValue)
    {
        // With the range 0 to 360, an input of -725 lies 725 below the minimum; three periods
        // cover that, so the result is -725 + 1080 = 355.
        const T Size = MaxValue - MinValue;
        // Has to come before the shifts, because PeriodsToCover divides by Size.
        if (Size == T(0))
            return MaxValue;
        // A reversed range has no usable period, so the input is returned unchanged.
        if (Size < T(0))
            return X;
        T Result = X;
        if (Result < MinValue)
            Result += Size * PeriodsToCover(MinValue - Result, Size);
        // A value shifted up by the previous step lands less than one period above MinValue, so
        // apart from rounding only one of the two shifts takes effect.
        if (Result > MaxValue)
            Result -= Size * PeriodsToCover(Result - MaxValue, Size);
        return Result;
    }
    template <typename A, typename B, typename C>
    requires(UE::Math::Private::Arithmetic<A>&& UE::Math::Private::Arithmetic<B>&&
                 UE::Math::Private::Arithmetic<C> &&
             !(std::is_same_v<A, B> && std::is_same_v<B, C>)) static auto Wrap(const A X, const B MinValue,
                                                                               const C MaxValue)
    {
        using T = std::common_type_t<A, B, C>;
        return Wrap<T>(T(X), T(MinValue), T(MaxValue));
    }

    template <typename T, typename U = T>
    static constexpr bool IsNearlyEqual(T A, U B, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
    {
        // Subtracting in double stops unsigned operands from wrapping: 1u and 2u differ by 1, not
        // 4294967295. The tolerance itself counts as equal, a NaN is never equal, and 64-bit
        // integers beyond 2^53 lose their low digits in the conversion.
        return Abs(double(A) - double(B)) <= ErrorTolerance;
    }
    template <typename T>
    static constexpr bool IsNearlyZero(T Value, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
    {
        // A value exactly at the tolerance counts as zero; NaN does not.
        return Abs(double(Value)) <= ErrorTolerance;
    }
    template <typename T>
    static bool IsNaN(T A)
    {
        return std::isnan(A);
    }
    template <typename T>
    static bool IsFinite(T A)
    {
        return std::isfinite(A);
    }
    // Reads the sign bit, so it catches -0.0, which a test for A < 0 would miss.
    static bool IsNegativeOrNegativeZero(double A) { return std::signbit(A); }

    // Min <= Value < Max.
    template <typename T, typename U>
    static constexpr bool IsWithin(const T& Value, const U& MinValue, const U& MaxValue)
    {
        // The open upper end suits an index against a count: with bounds 0 and 3, an index of 3 is
        // rejected.
        return Value >= MinValue && Value < MaxValue;
    }
    // Min <= Value <= Max.
    template <typename T, typename U>
    static constexpr bool IsWithinInclusive(const T& Value, const U& MinValue, const U& MaxValue)
    {
        return Value >= MinValue && Value <= MaxValue;
    }

    // --- Elementary functions ----------------------------------------------------------------------

#define ULVO_MATH_UNARY(Name, Std)                                                                           \
    template <UE::Math::Private::Arithmetic T>                                                               \
    static UE::Math::Private::TFloatOf<T> Name(T Value)                                                      \
    {                                                                                                        \
        return Std(static_cast<UE::Math::Private::TFloatOf<T>>(Value));                                      \
    }
    // The cast in the macro selects the std overload: Sqrt(2.f) runs in float, while Sqrt(2) and
    // Sqrt(2.0) run in double. Inputs outside the domain give the usual floating-point results,
    // such as NaN for the root of a negative number and minus infinity for Loge(0). Despite their
    // names, the ToFloat functions return double for a double or an integer.
    ULVO_MATH_UNARY(Sqrt, std::sqrt)
    ULVO_MATH_UNARY(Sin, std::sin)
    ULVO_MATH_UNARY(Cos, std::cos)
    ULVO_MATH_UNARY(Tan, std::tan)
    ULVO_MATH_UNARY(Atan, std::atan)
    ULVO_MATH_UNARY(Exp, std::exp)
    ULVO_MATH_UNARY(Exp2, std::exp2)
    ULVO_MATH_UNARY(Loge, std::log)
    ULVO_MATH_UNARY(Log2, std::log2)
    ULVO_MATH_UNARY(FloorToFloat, std::floor)
    ULVO_MATH_UNARY(CeilToFloat, std::ceil)
    ULVO_MATH_UNARY(TruncToFloat, std::trunc)
#undef ULVO_MATH_UNARY

    template <UE::Math::Private::Arithmetic T>
    static UE::Math::Private::TFloatOf<T> InvSqrt(T Value)
    {
        using F = UE::Math::Private::TFloatOf<T>;
        // Zero gives infinity and a negative value NaN, so callers that may pass a zero length
        // have to test it first.
        return F(1) / std::sqrt(static_cast<F>(Value));
    }
    // The inverse sine and cosine clamp their input to [-1, 1], so rounding never yields NaN.
    template <UE::Math::Private::Arithmetic T>
    static UE::Math::Private::TFloatOf<T> Asin(T Value)
    {
        using F = UE::Math::Private::TFloatOf<T>;
        // A NaN argument is clamped to 1 like any value that fails both tests, so it comes out as
        // PI / 2.
        return std::asin(Clamp<F>(static_cast<F>(Value), F(-1), F(1)));
    }
    template <UE::Math::Private::Arithmetic T>
    static UE::Math::Private::TFloatOf<T> Acos(T Value)
    {
        using F = UE::Math::Private::TFloatOf<T>;
        // A dot product of unit vectors that rounds to 1.0000001 gives an angle of 0 here. NaN is
        // also clamped to 1 and gives 0.
        return std::acos(Clamp<F>(static_cast<F>(Value), F(-1), F(1)));
    }
    static float Atan2(float Y, float X)
    {
        // Y comes first. The signs of both arguments choose the quadrant, so Atan2(1, -1) is 3 PI
        // / 4, where a plain arctangent of the quotient would give -PI / 4.
        return std::atan2(Y, X);
    }
    static double Atan2(double Y, double X)
    {
        return std::atan2(Y, X);
    }
    // A float paired with a double would match the two plain overloads equally well and be
    // ambiguous; this template takes such pairs and works in double.
    template <typename A, typename B>
    requires UE::Math::Private::MixedArithmetic<A, B>
    static double Atan2(A Y, B X)
    {
        return std::atan2(double(Y), double(X));
    }
    static float Pow(float A, float B)
    {
        // A negative base with a fractional exponent has no real result and gives NaN.
        return std::pow(A, B);
    }
    static double Pow(double A, double B)
    {
        return std::pow(A, B);
    }
    template <typename A, typename B>
    requires UE::Math::Private::MixedArithmetic<A, B>
    static double Pow(A X, B Y)
    {
        return std::pow(double(X), double(Y));
    }
    static float LogX(float Base, float Value)
    {
        // Change of base: LogX(2, 8) is ln 8 / ln 2 = 3. Both arguments must be positive and Base
        // must not be 1, whose logarithm is the zero divisor.
        return std::log(Value) / std::log(Base);
    }
    static double LogX(double Base, double Value)
    {
        return std::log(Value) / std::log(Base);
    }

    // Both results are written unconditionally, so neither pointer may be null; the sine's pointer
    // comes first.
    static void SinCos(float* ScalarSin, float* ScalarCos, float Value)
    {
        *ScalarSin = std::sin(Value);
        *ScalarCos = std::cos(Value);
    }
    static void SinCos(double* ScalarSin, double* ScalarCos, double Value)
    {
        *ScalarSin = std::sin(Value);
        *ScalarCos = std::cos(Value);
    }

    // Remainder with the sign of X; a divisor near zero gives 0 rather than NaN.
    static float Fmod(float X, float Y)
    {
        // The quotient is truncated, so Fmod(-7, 3) is -1 rather than 2. Code that needs a
        // non-negative remainder has to add a period, as ClampAxis does.
        return Abs(Y) <= 1.e-8f ? 0.f : std::fmod(X, Y);
    }
    static double Fmod(double X, double Y)
    {
        return Abs(Y) <= 1.e-8 ? 0.0 : std::fmod(X, Y);
    }
    template <typename A, typename B>
    requires UE::Math::Private::MixedArithmetic<A, B>
    static double Fmod(A X, B Y)
    {
        return Fmod(double(X), double(Y));
    }

    // --- Rounding ----------------------------------------------------------------------------------

    template <UE::Math::Private::Arithmetic T>
    static int32 TruncToInt(T Value)
    {
        // The cast drops the fraction, so -2.7 becomes -2. As in the other conversions to int32
        // below, the result must fit the type: casting NaN or an out-of-range value is undefined.
        return static_cast<int32>(Value);
    }
    template <UE::Math::Private::Arithmetic T>
    static int32 FloorToInt(T Value)
    {
        // Taking the floor before the cast makes negatives go down: -2.1 becomes -3, where the
        // cast alone would give -2.
        return static_cast<int32>(std::floor(Value));
    }
    template <UE::Math::Private::Arithmetic T>
    static int32 CeilToInt(T Value)
    {
        return static_cast<int32>(std::ceil(Value));
    }
    // Halves round up (toward +infinity), as the engine's floor(x + 0.5).
    template <UE::Math::Private::Arithmetic T>
    static int32 RoundToInt(T Value)
    {
        // 2.5 becomes floor(3.0) = 3 and -2.5 becomes floor(-2.0) = -2. For an integer type T(0.5)
        // is 0, so whole numbers pass through unchanged.
        return FloorToInt(Value + T(0.5));
    }
    template <UE::Math::Private::Arithmetic T>
    static int64 FloorToInt64(T Value)
    {
        return static_cast<int64>(std::floor(Value));
    }
    template <UE::Math::Private::Arithmetic T>
    static int64 RoundToInt64(T Value)
    {
        return static_cast<int64>(std::floor(Value + T(0.5)));
    }
    template <UE::Math::Private::Arithmetic T>
    static UE::Math::Private::TFloatOf<T> RoundToFloat(T Value)
    {
        using F = UE::Math::Private::TFloatOf<T>;
        return std::floor(static_cast<F>(Value) + F(0.5));
    }
    // To the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    template <std::floating_point T>
    static T RoundHalfToEven(T Value)
    {
        // Floor, unlike truncation, keeps the fraction non-negative: -2.5 splits into -3 and 0.5,
        // so a single test for 0.5 finds ties on both sides of zero.
        const T Floor = std::floor(Value);
        const T Fraction = Value - Floor;
        if (Fraction != T(0.5))
        {
            return Fraction < T(0.5) ? Floor : Floor + T(1);
        }
        // On a tie the even neighbour is either Floor or the number above it. For -2.5, fmod(-3,
        // 2) is -1, so Floor is odd and the result is -2.
        return std::fmod(Floor, T(2)) == T(0) ? Floor : Floor + T(1);
    }
    static double FloorToDouble(double Value)
    {
        return std::floor(Value);
    }
    static double RoundToDouble(double Value)
    {
        return std::floor(Value + 0.5);
    }
    // Value - floor(Value): in [0, 1) also for negatives.
    template <std::floating_point T>
    static T Frac(T Value)
    {
        // Frac(-1.25) is 0.75, because the floor is -2.
        return Value - std::floor(Value);
    }
    // Value - trunc(Value): keeps the sign.
    template <std::floating_point T>
    static T Fractional(T Value)
    {
        // Fractional(-1.25) is -0.25, because the truncated part is -1.
        return Value - std::trunc(Value);
    }
    template <std::floating_point T>
    static T GridSnap(T Location, T Grid)
    {
        // Adding half a cell before the floor picks the nearest multiple, with halves going up: on
        // a grid of 5, 7 snaps to 5, 7.5 to 10 and -7.5 to -5. A grid of 0 means no snapping and
        // would otherwise divide by zero.
        return Grid == T(0) ? Location : std::floor((Location + Grid / T(2)) / Grid) * Grid;
    }

    // --- Angles ------------------------------------------------------------------------------------

    template <UE::Math::Private::Arithmetic T>
    static constexpr UE::Math::Private::TFloatOf<T> DegreesToRadians(T Degrees)
    {
        using F = UE::Math::Private::TFloatOf<T>;
        // The factor is worked out in double and narrowed once, so a float call loses no more
        // precision than its own type requires.
        return static_cast<F>(Degrees) * static_cast<F>(UE_DOUBLE_PI / 180.0);
    }
    template <UE::Math::Private::Arithmetic T>
    static constexpr UE::Math::Private::TFloatOf<T> RadiansToDegrees(T Radians)
    {
        using F = UE::Math::Private::TFloatOf<T>;
        return static_cast<F>(Radians) * static_cast<F>(180.0 / UE_DOUBLE_PI);
    }
    // Into [-PI, PI].
    template <std::floating_point T>
    static T UnwindRadians(T A)
    {
        // Removes one turn per pass, so the cost grows with the angle. The input must be finite,
        // since infinity minus a turn is still infinity and the loop would not end; NaN fails both
        // tests and is returned.
        while (A > T(UE_DOUBLE_PI))
            A -= T(UE_DOUBLE_TWO_PI);
        while (A < T(-UE_DOUBLE_PI))
            A += T(UE_DOUBLE_TWO_PI);
        return A;
    }
    // Into [-180, 180].
    template <std::floating_point T>
    static T UnwindDegrees(T A)
    {
        // Both ends are left alone, so -180 stays -180, whereas NormalizeAxis turns it into 180.
        while (A > T(180))
            A -= T(360);
        while (A < T(-180))
            A += T(360);
        return A;
    }
    // The signed shortest turn from A1 to A2.
    template <std::floating_point T>
    static T FindDeltaAngleRadians(T A1, T A2)
    {
        // Only one turn is corrected, so the result is the shortest turn only while the inputs
        // differ by at most 3 PI. Angles that have already been unwound meet that.
        T Delta = A2 - A1;
        if (Delta > T(UE_DOUBLE_PI))
            Delta -= T(UE_DOUBLE_TWO_PI);
        else if (Delta < T(-UE_DOUBLE_PI))
            Delta += T(UE_DOUBLE_TWO_PI);
        return Delta;
    }
    template <std::floating_point T>
    static T FindDeltaAngleDegrees(T A1, T A2)
    {
        // From 170 to -170 the raw difference is -340, and adding a turn gives the short way, +20.
        // As with radians there is one correction, so the inputs may differ by at most 540.
        T Delta = A2 - A1;
        if (Delta > T(180))
            Delta -= T(360);
        else if (Delta < T(-180))
            Delta += T(360);
        return Delta;
    }
    // Cartesian from polar (radians).
    template <std::floating_point T>
    static void PolarToCartesian(T Rad, T Ang, T& OutX, T& OutY)
    {
        // The angle runs from +X toward +Y. Rad and Ang are copies, so the outputs may be the same
        // variables that were passed as inputs.
        OutX = Rad * std::cos(Ang);
        OutY = Rad * std::sin(Ang);
    }

    // Clamps an angle in degrees to the arc from MinAngle to MaxAngle (taken counter-clockwise), snapping
    // to the nearer end when outside.
    template <std::floating_point T>
    static T ClampAngle(T AngleDegrees, T MinAngleDegrees, T MaxAngleDegrees)
    {
        // The arc is held as a centre and a half-width, so one that crosses 0 needs no special
        // case. From 350 to 20 the width is ClampAxis(-330) = 30, the half-width 15 and the centre
        // ClampAxis(365) = 5.
        const T MaxDelta = ClampAxis(MaxAngleDegrees - MinAngleDegrees) * T(0.5);
        const T RangeCenter = ClampAxis(MinAngleDegrees + MaxDelta);
        // The offset is the signed short way from the centre, so its sign tells which end is
        // nearer. In the arc from 350 to 20, an angle of 40 is 35 past the centre and is pulled
        // back to 20.
        const T DeltaFromCenter = NormalizeAxis(AngleDegrees - RangeCenter);
        if (DeltaFromCenter > MaxDelta)
            return NormalizeAxis(RangeCenter + MaxDelta);
        if (DeltaFromCenter < -MaxDelta)
            return NormalizeAxis(RangeCenter - MaxDelta);
        // An angle inside the arc is still rewritten into (-180, 180], so 350 comes back as -10.
        return NormalizeAxis(AngleDegrees);
    }
    // Into [0, 360).
    template <std::floating_point T>
    static T ClampAxis(T Angle)
    {
        // fmod keeps the sign and leaves less than one turn, so a single addition is enough: -450
        // becomes -90, then 270.
        Angle = std::fmod(Angle, T(360));
        return Angle < T(0) ? Angle + T(360) : Angle;
    }
    // Into (-180, 180].
    template <std::floating_point T>
    static T NormalizeAxis(T Angle)
    {
        // Starting from [0, 360), only the upper half has to move down a turn: 270 becomes -90,
        // while 180 stays.
        Angle = ClampAxis(Angle);
        return Angle > T(180) ? Angle - T(360) : Angle;
    }

    // --- Blending ----------------------------------------------------------------------------------

    // A + Alpha * (B - A) for any type with those operators (FVector, FLinearColor, ...). Rotators take
    // the shortest way round per axis; quaternions slerp.
    template <typename T, typename U>
    static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
    {
        // The types are told apart at compile time, so only the matching branch is instantiated.
        // Alpha is not clamped here: Lerp(0.0, 10.0, 1.5) is 15. With integer ends the blend is
        // cut to T at the end, so Lerp(0, 5, 0.5) gives 2.
        if constexpr (std::is_same_v<T, FRotator>)
            return LerpRotator(A, B, double(Alpha));
        else if constexpr (std::is_same_v<T, FQuat>)
            return LerpQuat(A, B, double(Alpha));
        else
            return static_cast<T>(A + Alpha * (B - A));
    }
    template <typename A, typename B, typename U>
    requires UE::Math::Private::MixedArithmetic<A, B>
    static constexpr auto Lerp(const A& X, const B& Y, const U& Alpha)
    {
        using T = std::common_type_t<A, B>;
        // Both ends are converted first, so Lerp(0, 1.0, 0.5) blends as double and gives 0.5
        // instead of being cut to an integer.
        return Lerp<T, U>(T(X), T(Y), Alpha);
    }
    template <typename T, typename U>
    static T LerpStable(const T& A, const T& B, const U& Alpha)
    {
        // Weighting each end separately makes Alpha = 1 return B itself for finite values. Lerp
        // can lose it to rounding: in float, from 1e8 to 1, B - A rounds to -1e8 and the sum is 0.
        return static_cast<T>((A * (U(1) - Alpha)) + (B * Alpha));
    }
    template <typename T>
    static T BiLerp(const T& P00, const T& P10, const T& P01, const T& P11, double FracX, double FracY)
    {
        // FracX blends along both rows and FracY then blends between them. The first digit of a
        // corner's name is its X side, so FracX = 1 with FracY = 0 gives P10.
        return Lerp(Lerp(P00, P10, FracX), Lerp(P01, P11, FracX), FracY);
    }

    template <typename T>
    static T InterpEaseIn(const T& A, const T& B, double Alpha, double Exp)
    {
        // An exponent above 1 starts slowly: Alpha 0.5 with Exp 2 covers a quarter of the way. A
        // negative Alpha with a fractional Exp gives NaN.
        return Lerp(A, B, std::pow(Alpha, Exp));
    }
    template <typename T>
    static T InterpEaseOut(const T& A, const T& B, double Alpha, double Exp)
    {
        // The ease-in curve turned end for end: Alpha 0.5 with Exp 2 covers three quarters of the
        // way.
        return Lerp(A, B, 1.0 - std::pow(1.0 - Alpha, Exp));
    }
    template <typename T>
    static T InterpEaseInOut(const T& A, const T& B, double Alpha, double Exp)
    {
        // Each half stretches its part of Alpha to 0..1 and fills half of the output, and the two
        // meet at 0.5. With Exp 2, Alpha 0.25 gives 0.25 * 0.5 = 0.125 and Alpha 0.75 gives 0.75 *
        // 0.5 + 0.5 = 0.875.
        const double Shaped = Alpha < 0.5 ? InterpEaseIn(0.0, 1.0, Alpha * 2.0, Exp) * 0.5
                                          : InterpEaseOut(0.0, 1.0, Alpha * 2.0 - 1.0, Exp) * 0.5 + 0.5;
        return Lerp(A, B, Shaped);
    }
    template <typename T>
    static T InterpSinIn(const T& A, const T& B, double Alpha)
    {
        // A quarter of a cosine wave, flipped so that it starts flat: Alpha 0.5 gives about 0.293.
        return Lerp(A, B, -std::cos(UE_DOUBLE_HALF_PI * Alpha) + 1.0);
    }
    template <typename T>
    static T InterpSinOut(const T& A, const T& B, double Alpha)
    {
        // The rising quarter of a sine wave, fast at first and flat at the end: Alpha 0.5 gives
        // about 0.707.
        return Lerp(A, B, std::sin(UE_DOUBLE_HALF_PI * Alpha));
    }
    template <typename T>
    static T InterpSinInOut(const T& A, const T& B, double Alpha)
    {
        // Joined from two halves in the same way as InterpEaseInOut: Alpha 0.25 gives about 0.293
        // * 0.5 = 0.146.
        const double Shaped = Alpha < 0.5 ? InterpSinIn(0.0, 1.0, Alpha * 2.0) * 0.5
                                          : InterpSinOut(0.0, 1.0, Alpha * 2.0 - 1.0) * 0.5 + 0.5;
        return Lerp(A, B, Shaped);
    }
    template <typename T>
    static T InterpExpoIn(const T& A, const T& B, double Alpha)
    {
        // At Alpha 0 the power is 2^-10, about 0.001, not 0. The explicit case makes the blend
        // start exactly on A.
        return Lerp(A, B, Alpha == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (Alpha - 1.0)));
    }
    template <typename T>
    static T InterpExpoOut(const T& A, const T& B, double Alpha)
    {
        // The power leaves the curve about 0.001 short at Alpha 1, so the end is set explicitly to
        // land on B.
        return Lerp(A, B, Alpha == 1.0 ? 1.0 : -std::pow(2.0, -10.0 * Alpha) + 1.0);
    }
    template <typename T>
    static T InterpCircularIn(const T& A, const T& B, double Alpha)
    {
        // Follows a quarter circle: Alpha 0.6 gives 1 - 0.8 = 0.2. Beyond 1 the root's argument
        // turns negative and the result is NaN.
        return Lerp(A, B, -(std::sqrt(1.0 - Alpha * Alpha) - 1.0));
    }
    template <typename T>
    static T InterpCircularOut(const T& A, const T& B, double Alpha)
    {
        // Measuring from the end mirrors the ease-in arc: Alpha 0.4 shifts to -0.6 and gives 0.8.
        const double Shifted = Alpha - 1.0;
        return Lerp(A, B, std::sqrt(1.0 - Shifted * Shifted));
    }

    // Hermite spline through P0 and P1 with tangents T0 and T1.
    template <typename T>
    static T CubicInterp(const T& P0, const T& T0, const T& P1, const T& T1, double A)
    {
        const double A2 = A * A;
        const double A3 = A2 * A;
        // The weights at A = 0 are 1 for P0 and 0 for the rest, and at A = 1 the same holds for
        // P1, so the curve passes through both points. Halfway they are 0.5, 0.125, -0.125 and
        // 0.5, in the order written here.
        return static_cast<T>(((2 * A3) - (3 * A2) + 1) * P0 + (A3 - (2 * A2) + A) * T0 + (A3 - A2) * T1 +
                              ((-2 * A3) + (3 * A2)) * P1);
    }
    template <typename T>
    static T WeightedMovingAverage(T CurrentSample, T PreviousSample, T Weight)
    {
        // The clamp keeps the average between the two samples. Moving from 10 to a sample of 20
        // with a weight of 0.25 gives 5 + 7.5 = 12.5.
        Weight = Clamp<T>(Weight, T(0), T(1));
        return CurrentSample * Weight + PreviousSample * (T(1) - Weight);
    }
    // A value pulsing between 0 and 1 as time passes.
    static float MakePulsatingValue(double InCurrentTime, float InPulsesPerSecond, float InPhase = 0.f)
    {
        // The quarter-cycle offset starts the pulse at its peak: time 0 with phase 0 gives 1.
        // InPhase counts in cycles, so 0.5 starts at the bottom. The angle is built in double so
        // that a long running time keeps its precision, and only the sine is narrowed.
        return 0.5f +
               0.5f * static_cast<float>(std::sin(((0.25 + InPhase) * UE_DOUBLE_TWO_PI) +
                                                  (InCurrentTime * UE_DOUBLE_TWO_PI) * InPulsesPerSecond));
    }

    // 0 below A, 1 from B on, a smooth cubic between.
    template <typename T>
    static T SmoothStep(T A, T B, T X)
    {
        // These two tests also cover A equal to B, where each number takes one of the exits and
        // the division below is not reached.
        if (X < A)
            return T(0);
        if (X >= B)
            return T(1);
        const T Fraction = (X - A) / (B - A);
        // The polynomial 3f^2 - 2f^3 is flat at both ends, so the curve joins the constant parts
        // without a kink: a fraction of 0.25 gives 0.0625 * 2.5 = 0.15625.
        return Fraction * Fraction * (T(3) - T(2) * Fraction);
    }

    // Where Value sits between Min and Max (0 at Min, 1 at Max, unclamped).
    template <typename T>
    static T GetRangePct(T MinValue, T MaxValue, T Value)
    {
        const T Divisor = MaxValue - MinValue;
        // A range of almost no width becomes a step at MaxValue instead of dividing by nearly
        // zero.
        if (IsNearlyZero(Divisor))
            return Value >= MaxValue ? T(1) : T(0);
        // Between 10 and 20, a value of 25 gives 1.5, so callers that need 0..1 have to clamp.
        return (Value - MinValue) / Divisor;
    }
    // FVector2D is only forward declared at this point, so functions taking it can be declared
    // here but cannot read its members inline.
    static double GetRangePct(const FVector2D& Range, double Value);
    static double GetRangeValue(const FVector2D& Range, double Pct);
    static double GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                             double Value);
    static double GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange,
                                               double Value);

    // --- Interpolation toward a target -------------------------------------------------------------
    // Speed <= 0 jumps to the target; closer than UE_SMALL_NUMBER (squared) snaps to it; otherwise the
    // value moves by the remaining distance times Clamp(DeltaTime * Speed, 0, 1).

    template <typename T1, typename T2 = T1, typename T3 = T2, typename T4 = T3>
    static auto FInterpTo(T1 Current, T2 Target, T3 DeltaTime, T4 InterpSpeed)
    {
        using T = std::common_type_t<T1, T2>;
        using TAlpha = std::common_type_t<T3, T4>;
        if (InterpSpeed <= 0)
            return static_cast<T>(Target);
        const T Dist = static_cast<T>(Target) - static_cast<T>(Current);
        // The squared distance is tested, so the snap happens within about 0.0001 of the target.
        // Without it the value would keep closing a share of the gap and might not arrive.
        if (Square(Dist) < UE_SMALL_NUMBER)
            return static_cast<T>(Target);
        // From 0 to 10 with a speed of 5 and steps of 0.1, half the gap closes each time: 5, then
        // 7.5. The clamp stops a long step from overshooting. The path depends on the step size,
        // since a single step of 0.2 goes straight to 10.
        const T DeltaMove = Dist * Clamp<TAlpha>(DeltaTime * InterpSpeed, TAlpha(0), TAlpha(1));
        return static_cast<T>(Current + DeltaMove);
    }
    // Moves at a constant Speed (units per second) and stops on the target.
    template <typename T1, typename T2 = T1, typename T3 = T2, typename T4 = T3>
    static auto FInterpConstantTo(T1 Current, T2 Target, T3 DeltaTime, T4 InterpSpeed)
    {
        using T = std::common_type_t<T1, T2>;
        const T Dist = static_cast<T>(Target) - static_cast<T>(Current);
        if (Square(Dist) < UE_SMALL_NUMBER)
            return static_cast<T>(Target);
        // A speed of 0 gives a step of 0 and leaves Current where it is, whereas FInterpTo jumps
        // to the target. The step is expected to be non-negative, as it serves as both bounds of
        // the clamp.
        const T Step = static_cast<T>(InterpSpeed * DeltaTime);
        // The last move is just the distance that remains, so the target is not passed: from 0 to
        // 10 with steps of 3 the values are 3, 6, 9 and 10.
        return static_cast<T>(Current + Clamp<T>(Dist, -Step, Step));
    }
    static FVector VInterpTo(const FVector& Current, const FVector& Target, double DeltaTime,
                             double InterpSpeed);
    static FVector VInterpConstantTo(const FVector& Current, const FVector& Target, double DeltaTime,
                                     double InterpSpeed);
    static FVector2D Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, double DeltaTime,
                                      double InterpSpeed);
    static FVector2D Vector2DInterpConstantTo(const FVector2D& Current, const FVector2D& Target,
                                              double DeltaTime, double InterpSpeed);
    static FRotator RInterpTo(const FRotator& Current, const FRotator& Target, double DeltaTime,
                              double InterpSpeed);
    static FRotator RInterpConstantTo(const FRotator& Current, const FRotator& Target, double DeltaTime,
                                      double InterpSpeed);
    static FQuat QInterpTo(const FQuat& Current, const FQuat& Target, double DeltaTime, double InterpSpeed);
    static FLinearColor CInterpTo(const FLinearColor& Current, const FLinearColor& Target, double DeltaTime,
                                  double InterpSpeed);

    // --- Geometry ----------------------------------------------------------------------------------

    // Where the line through Point1 and Point2 meets the plane (parallel lines give a non-finite point).
    static FVector LinePlaneIntersection(const FVector& Point1, const FVector& Point2,
                                         const FVector& PlaneOrigin, const FVector& PlaneNormal);
    // Point comes first here but last in ClosestPointOnInfiniteLine. All the parameters are
    // FVector, so a wrong order still compiles.
    static FVector ClosestPointOnSegment(const FVector& Point, const FVector& StartPoint,
                                         const FVector& EndPoint);
    static FVector ClosestPointOnInfiniteLine(const FVector& LineStart, const FVector& LineEnd,
                                              const FVector& Point);
    static double PointDistToSegment(const FVector& Point, const FVector& StartPoint,
                                     const FVector& EndPoint);
    // Distance from Point to the line through Origin along Direction (a unit vector).
    static double PointDistToLine(const FVector& Point, const FVector& Direction, const FVector& Origin);
    // Direction reflected off a surface with the given unit normal.
    static FVector GetReflectionVector(const FVector& Direction, const FVector& SurfaceNormal);
    // Intersection of segments AB and CD in a plane; false when they do not cross.
    static bool SegmentIntersection2D(const FVector& SegmentStartA, const FVector& SegmentEndA,
                                      const FVector& SegmentStartB, const FVector& SegmentEndB,
                                      FVector& OutIntersectionPoint);

    // --- Random numbers from the game's rand() -----------------------------------------------------

    static int32 Rand()
    {
        // The draws below down to RandBool share this one global sequence, as does
        // FRandomStream::GenerateNewSeed, so adding a draw changes the ones after it. Code that
        // needs a repeatable sequence of its own can use FRandomStream.
        return ::rand();
    }
    static void RandInit(int32 Seed)
    {
        ::srand(static_cast<unsigned>(Seed));
    }
    // In [0, 1], both ends included (rand() / RAND_MAX).
    static float FRand()
    {
        // The mask and the divisor use the same GameRandMax, so the quotient cannot go above 1,
        // though it can reach it.
        return static_cast<float>(Rand() & GameRandMax) / float(GameRandMax);
    }
    // In [0, A) for A > 0, else 0.
    static int32 RandHelper(int32 A)
    {
        // FRand can return exactly 1, which would give A itself; Min folds that case into the last
        // value. For A = 6, a fraction of 0.99 gives 5.94 and so 5, and a fraction of 1 gives 6,
        // cut to 5.
        return A > 0 ? Min(TruncToInt(FRand() * float(A)), A - 1) : 0;
    }
    static int64 RandHelper64(int64 A)
    {
        // Multiplying in double keeps a large A from being rounded to float, but there is still
        // just one FRand draw behind it, so the result has no more distinct values than FRand has.
        return A > 0 ? Min<int64>(static_cast<int64>(FRand() * double(A)), A - 1) : 0;
    }
    // Inclusive of both ends.
    static int32 RandRange(int32 MinValue, int32 MaxValue)
    {
        // RandRange(1, 6) draws 0 to 5 and adds 1. When MaxValue is below MinValue the count is
        // not positive, RandHelper gives 0 and the result is MinValue. The count itself must fit
        // in int32.
        return MinValue + RandHelper(MaxValue - MinValue + 1);
    }
    static int64 RandRange(int64 MinValue, int64 MaxValue)
    {
        return MinValue + RandHelper64(MaxValue - MinValue + 1);
    }
    static float RandRange(float MinValue, float MaxValue)
    {
        return FRandRange(MinValue, MaxValue);
    }
    static double RandRange(double MinValue, double MaxValue)
    {
        return FRandRange(MinValue, MaxValue);
    }
    template <typename A, typename B>
    requires UE::Math::Private::MixedArithmetic<A, B>
    static auto RandRange(A MinValue, B MaxValue)
    {
        using T = std::common_type_t<A, B>;
        // The common type decides whether whole numbers or fractions are drawn: RandRange(1, 6.f)
        // goes to the float version and can return 2.5.
        return RandRange(T(MinValue), T(MaxValue));
    }
    static float FRandRange(float MinValue, float MaxValue)
    {
        // Both bounds can come up, as FRand includes 0 and 1. Swapped bounds cover the same
        // interval from the other end.
        return MinValue + (MaxValue - MinValue) * FRand();
    }
    static double FRandRange(double MinValue, double MaxValue)
    {
        // The fraction is a float even here, so the result is no finer-grained than one FRand
        // draw.
        return MinValue + (MaxValue - MinValue) * FRand();
    }
    // Integer or mixed bounds draw in double.
    template <typename A, typename B>
    requires(UE::Math::Private::Arithmetic<A>&& UE::Math::Private::Arithmetic<B> &&
             !(std::is_same_v<A, B> && std::is_floating_point_v<A>)) static double FRandRange(A MinValue,
                                                                                              B MaxValue)
    {
        // Two integers land here, so FRandRange(0, 1) returns a fraction, while RandRange(0, 1)
        // returns 0 or 1.
        return FRandRange(double(MinValue), double(MaxValue));
    }
    static bool RandBool()
    {
        // True when the fraction drawn is at least 0.5, since RandHelper(2) truncates twice that
        // fraction.
        return RandRange(0, 1) == 1;
    }
    // A uniformly distributed unit vector.
    static FVector VRand();
    // A unit vector within ConeHalfAngleRad of Dir, spread evenly over the cone's cap.
    static FVector VRandCone(const FVector& Dir, float ConeHalfAngleRad);
    static FVector RandPointInBox(const FBox& Box);

    // A separate generator of the engine's shape for code that wants its own sequence.
    static void SRandInit(int32 Seed);
    static int32 GetRandSeed();
    static float SRand();

private:
    // The smallest whole number of Size steps that covers Distance (both positive).
    template <typename T>
    static T PeriodsToCover(T Distance, T Size)
    {
        // Integers cannot use ceil after a division that has already truncated, so they round up
        // beforehand: 725 by 360 gives 1084 / 360 = 3. Wrap calls this only after its own
        // comparisons, which keep Distance and Size positive.
        if constexpr (std::is_floating_point_v<T>)
            return std::ceil(Distance / Size);
        else
            return (Distance + Size - 1) / Size;
    }

    // Lerp sends FRotator and FQuat to these two functions because the plain A + Alpha * (B - A)
    // formula does not suit angles that wrap or unit quaternions.
    static FRotator LerpRotator(const FRotator& A, const FRotator& B, double Alpha);
    static FQuat LerpQuat(const FQuat& A, const FQuat& B, double Alpha);
};
