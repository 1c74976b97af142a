/*
 * Implements a three-component double vector as a plain value type, mostly inline so that its
 * arithmetic can fold at compile time. The methods build on a small core: the dot product and
 * squared length feed the length, distance, normalising, projection and plane functions, while
 * named forms such as DotProduct, Length and DistXY forward to a single implementation. Most
 * operations return a new vector; the compound assignments, Set, Normalize and the writable index
 * operator change the object itself. Many functions take a direction that must already have unit
 * length and do not test it, so callers normalise first. The shared constants are declared inside
 * the struct and defined after it.
 */
#pragma once

#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/TypeHash.h"

// A point or direction in the engine's world: left-handed, X forward, Y right, Z up; double precision.
struct FVector
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    // Declared as plain const because the struct is still incomplete here and cannot hold
    // constexpr members of its own type. The definitions below add constexpr, and inline lets many
    // source files include them without duplicate symbols.
    static const FVector ZeroVector;
    static const FVector OneVector;
    static const FVector UpVector;
    static const FVector DownVector;
    static const FVector ForwardVector;
    static const FVector BackwardVector;
    static const FVector RightVector;
    static const FVector LeftVector;
    static const FVector XAxisVector;
    static const FVector YAxisVector;
    static const FVector ZAxisVector;

    constexpr FVector() = default;
    // The member initialisers still run for both tag constructors, so EForceInit and ENoInit alike
    // produce a zero vector.
    constexpr explicit FVector(EForceInit) {}
    constexpr explicit FVector(ENoInit) {}
    constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
    // Explicit, so a bare number passed where a vector is expected does not silently become a
    // vector with three equal components.
    constexpr explicit FVector(double InF) : X(InF), Y(InF), Z(InF) {}
    FVector(const FVector2D& V, double InZ);
    // Not explicit, so an FVector4 converts implicitly wherever an FVector is accepted.
    FVector(const FVector4& V);
    explicit FVector(const FLinearColor& Color);
    explicit FVector(const FIntVector& V);
    explicit FVector(const FIntPoint& P);

    // --- Arithmetic --------------------------------------------------------------------------------

    constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    // Divides component by component with no zero test: a zero in V gives an infinity, or NaN
    // where the numerator is zero too.
    constexpr FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
    constexpr FVector operator+(double Bias) const { return {X + Bias, Y + Bias, Z + Bias}; }
    constexpr FVector operator-(double Bias) const { return {X - Bias, Y - Bias, Z - Bias}; }
    constexpr FVector operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
    constexpr FVector operator/(double Scale) const
    {
        // One division and three multiplications replace three divisions. The result can differ in
        // the last bit from dividing each component directly, and a zero Scale yields infinities
        // or NaN.
        const double Inv = 1.0 / Scale;
        return {X * Inv, Y * Inv, Z * Inv};
    }
    constexpr FVector operator-() const { return {-X, -Y, -Z}; }

    // The compound operators build the whole result before assigning it, so the argument may be
    // the vector itself, as in V -= V.
    FVector& operator+=(const FVector& V) { return *this = *this + V; }
    FVector& operator-=(const FVector& V) { return *this = *this - V; }
    FVector& operator*=(const FVector& V) { return *this = *this * V; }
    FVector& operator/=(const FVector& V) { return *this = *this / V; }
    FVector& operator*=(double Scale) { return *this = *this * Scale; }
    FVector& operator/=(double Scale) { return *this = *this / Scale; }

    // Dot product.
    constexpr double operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    // Cross product.
    constexpr FVector operator^(const FVector& V) const
    {
        // Swapping the operands flips the sign. X axis ^ Y axis gives (0*0 - 0*1, 0*0 - 1*0, 1*1 -
        // 0*0) = (0, 0, 1), the Z axis. In C++ both ^ and | bind more loosely than + and ==, so
        // expressions that mix them need parentheses.
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
    }
    static constexpr double DotProduct(const FVector& A, const FVector& B) { return A | B; }
    static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
    double Dot(const FVector& V) const { return *this | V; }
    FVector Cross(const FVector& V) const { return *this ^ V; }

    // Exact comparison: 0.0 equals -0.0, and a vector holding NaN is unequal even to itself. Use
    // Equals for computed values.
    constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    constexpr bool operator!=(const FVector& V) const { return !(*this == V); }

    double& operator[](int32 Index)
    {
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }
    double operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }
    double Component(int32 Index) const { return (*this)[Index]; }

    void Set(double InX, double InY, double InZ)
    {
        X = InX;
        Y = InY;
        Z = InZ;
    }

    // --- Length and distance -----------------------------------------------------------------------

    double Size() const { return std::sqrt(SizeSquared()); }
    double Length() const { return Size(); }
    // Avoids the square root, so range tests are cheaper here, provided the limit is squared too:
    // (3, 4, 0) gives 25, to be compared with a radius of 5 as 5 * 5.
    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
    constexpr double SquaredLength() const { return SizeSquared(); }
    double Size2D() const { return std::sqrt(X * X + Y * Y); }
    constexpr double SizeSquared2D() const { return X * X + Y * Y; }

    static double Dist(const FVector& A, const FVector& B) { return (B - A).Size(); }
    static double Distance(const FVector& A, const FVector& B) { return Dist(A, B); }
    static constexpr double DistSquared(const FVector& A, const FVector& B) { return (B - A).SizeSquared(); }
    static double Dist2D(const FVector& A, const FVector& B) { return (B - A).Size2D(); }
    static double DistXY(const FVector& A, const FVector& B) { return Dist2D(A, B); }
    static constexpr double DistSquared2D(const FVector& A, const FVector& B)
    {
        return (B - A).SizeSquared2D();
    }
    static constexpr double DistSquaredXY(const FVector& A, const FVector& B) { return DistSquared2D(A, B); }

    // --- Normals -----------------------------------------------------------------------------------

    // The unit vector along this one, or zero when it is too short to have a direction.
    FVector GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
    {
        // Tolerance applies to the squared length, not the length: a Tolerance of 0.01 rejects
        // vectors shorter than 0.1.
        const double SquareSum = SizeSquared();
        // A vector that is already exactly unit length is returned untouched, saving the root and
        // keeping its bits.
        if (SquareSum == 1.0)
            return *this;
        if (SquareSum < Tolerance)
            return ZeroVector;
        return *this * (1.0 / std::sqrt(SquareSum));
    }
    // As GetSafeNormal, ignoring Z (the result's Z is 0).
    FVector GetSafeNormal2D(double Tolerance = UE_SMALL_NUMBER) const
    {
        // Only X and Y count, so a vertical vector gives zero whatever its height. For (3, 4, 9)
        // the sum is 25 and the scale 0.2, giving (0.6, 0.8, 0).
        const double SquareSum = SizeSquared2D();
        if (SquareSum == 1.0)
            return {X, Y, 0.0};
        if (SquareSum < Tolerance)
            return ZeroVector;
        const double Scale = 1.0 / std::sqrt(SquareSum);
        return {X * Scale, Y * Scale, 0.0};
    }
    // Has no length test, so the caller must know the vector is not zero; a zero vector becomes
    // NaN, from zero times infinity.
    FVector GetUnsafeNormal() const { return *this * (1.0 / Size()); }
    // Normalises in place; false (and unchanged) when too short.
    bool Normalize(double Tolerance = UE_SMALL_NUMBER)
    {
        const double SquareSum = SizeSquared();
        // The comparison includes equality, so a zero vector is refused even with a Tolerance of
        // 0, before the reciprocal root is taken.
        if (SquareSum <= Tolerance)
            return false;
        *this *= 1.0 / std::sqrt(SquareSum);
        return true;
    }
    // Measures the error of the squared length, which is about twice that of the length: a length
    // of 1.001 squares to 1.002001 and is off by about 0.002.
    bool IsNormalized() const { return std::abs(1.0 - SizeSquared()) < UE_THRESH_VECTOR_NORMALIZED; }
    bool IsUnit(double LengthSquaredTolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return std::abs(1.0 - SizeSquared()) < LengthSquaredTolerance;
    }
    void ToDirectionAndLength(FVector& OutDir, double& OutLength) const
    {
        // The threshold below is on the length itself, not its square. A very short vector still
        // reports its true length but gets a zero direction, so direction times length does not
        // rebuild it.
        OutLength = Size();
        OutDir = OutLength > UE_SMALL_NUMBER ? *this * (1.0 / OutLength) : ZeroVector;
    }

    // --- Tests -------------------------------------------------------------------------------------

    bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        // Tests each component alone, so the accepted region is a cube: a vector with all three
        // components at Tolerance passes although its length is about 1.73 times that.
        return std::abs(X) <= Tolerance && std::abs(Y) <= Tolerance && std::abs(Z) <= Tolerance;
    }
    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
    bool Equals(const FVector& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return std::abs(X - V.X) <= Tolerance && std::abs(Y - V.Y) <= Tolerance &&
               std::abs(Z - V.Z) <= Tolerance;
    }
    bool AllComponentsEqual(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        // All three pairs are needed because closeness does not carry over: with Tolerance 1, the
        // values 0, -1 and 1 pass both tests against X, but Y and Z differ by 2.
        return std::abs(X - Y) <= Tolerance && std::abs(X - Z) <= Tolerance && std::abs(Y - Z) <= Tolerance;
    }
    // Also true for infinities, since it asks whether each component is finite.
    bool ContainsNaN() const { return !std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z); }

    // --- Component-wise ----------------------------------------------------------------------------

    FVector GetAbs() const { return {std::abs(X), std::abs(Y), std::abs(Z)}; }
    double GetMax() const { return FMath::Max3(X, Y, Z); }
    double GetMin() const { return FMath::Min3(X, Y, Z); }
    double GetAbsMax() const { return FMath::Max3(std::abs(X), std::abs(Y), std::abs(Z)); }
    double GetAbsMin() const { return FMath::Min3(std::abs(X), std::abs(Y), std::abs(Z)); }
    FVector ComponentMax(const FVector& V) const
    {
        return {FMath::Max(X, V.X), FMath::Max(Y, V.Y), FMath::Max(Z, V.Z)};
    }
    FVector ComponentMin(const FVector& V) const
    {
        return {FMath::Min(X, V.X), FMath::Min(Y, V.Y), FMath::Min(Z, V.Z)};
    }
    static FVector Max(const FVector& A, const FVector& B) { return A.ComponentMax(B); }
    static FVector Min(const FVector& A, const FVector& B) { return A.ComponentMin(B); }
    // Each component as +1 or -1 (zero counts as positive).
    FVector GetSignVector() const
    {
        // The result never contains 0, so multiplying by it cannot wipe out a component. Negative
        // zero counts as positive, and NaN gives -1.
        return {X >= 0.0 ? 1.0 : -1.0, Y >= 0.0 ? 1.0 : -1.0, Z >= 0.0 ? 1.0 : -1.0};
    }
    FVector BoundToCube(double Radius) const
    {
        // Each component is limited separately, so the direction can change: (10, 1, 0) with
        // Radius 2 becomes (2, 1, 0).
        return {FMath::Clamp(X, -Radius, Radius), FMath::Clamp(Y, -Radius, Radius),
                FMath::Clamp(Z, -Radius, Radius)};
    }
    FVector BoundToBox(const FVector& Min, const FVector& Max) const
    {
        // Min and Max are the box corners here and hide the static functions of the same names.
        // Each component of Min must not exceed that of Max.
        return {FMath::Clamp(X, Min.X, Max.X), FMath::Clamp(Y, Min.Y, Max.Y), FMath::Clamp(Z, Min.Z, Max.Z)};
    }

    // --- Size limits and projections ---------------------------------------------------------------

    FVector GetClampedToSize(double Min, double Max) const;
    FVector GetClampedToMaxSize(double MaxSize) const;
    FVector GetClampedToSize2D(double Min, double Max) const;
    FVector GetClampedToMaxSize2D(double MaxSize) const;
    // Dividing by the squared length of A lets A have any length except zero. Projecting (3, 4, 0)
    // on (2, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
    FVector ProjectOnTo(const FVector& A) const { return A * ((*this | A) / A.SizeSquared()); }
    // Skips that division, so Normal must be unit length; one of length 2 would make the result
    // four times too long.
    FVector ProjectOnToNormal(const FVector& Normal) const { return Normal * (*this | Normal); }
    FVector MirrorByVector(const FVector& MirrorNormal) const
    {
        // Removes the part along the normal twice, which reverses it and keeps the rest. With
        // normal (0, 0, 1), the vector (1, 0, -1) has dot product -1 and becomes (1, 0, 1). The
        // normal must be unit length.
        return *this - MirrorNormal * (2.0 * (*this | MirrorNormal));
    }
    static FVector VectorPlaneProject(const FVector& V, const FVector& PlaneNormal)
    {
        // Leaves only the part parallel to the plane, which is zero when V runs along the normal.
        return V - V.ProjectOnToNormal(PlaneNormal);
    }
    static double PointPlaneDist(const FVector& Point, const FVector& PlaneBase, const FVector& PlaneNormal)
    {
        // The distance is signed: positive on the side the normal points to, negative behind.
        // PlaneBase may be any point on the plane.
        return (Point - PlaneBase) | PlaneNormal;
    }
    static FVector PointPlaneProject(const FVector& Point, const FVector& PlaneBase,
                                     const FVector& PlaneNormal)
    {
        // The signed distance moves the point back from either side. Point (5, 2, 7) with base (0,
        // 0, 3) and normal (0, 0, 1) is at distance 4 and lands on (5, 2, 3).
        return Point - PlaneNormal * PointPlaneDist(Point, PlaneBase, PlaneNormal);
    }
    // Cosine of the angle between A and B seen from above (Z ignored).
    static double CosineAngle2D(FVector A, FVector B);
    double CosineAngle2D(const FVector& B) const { return CosineAngle2D(*this, B); }
    // Angle about Z of the XY direction, in radians (0 along +X, positive toward +Y).
    double HeadingAngle() const;

    // Rotates about Axis (a unit vector) by AngleDeg, right-hand rule about Axis.
    FVector RotateAngleAxis(double AngleDeg, const FVector& Axis) const;
    FVector RotateAngleAxisRad(double AngleRad, const FVector& Axis) const;

    // The rotator that points forward (+X) along this direction; roll is zero.
    FRotator Rotation() const;
    FRotator ToOrientationRotator() const;
    FQuat ToOrientationQuat() const;

    // Two unit vectors that complete this one (assumed normalised) to an orthonormal basis.
    void FindBestAxisVectors(FVector& Axis1, FVector& Axis2) const;

    // Rounds to three decimals, so the text suits display and logs but does not preserve the exact
    // value.
    FString ToString() const { return FString::Printf("X=%3.3f Y=%3.3f Z=%3.3f", X, Y, Z); }
    FString ToCompactString() const;
    bool InitFromString(const FString& InSourceString);
};

// Constant-initialised, so usable from any static initialiser.
inline constexpr FVector FVector::ZeroVector{0.0, 0.0, 0.0};
inline constexpr FVector FVector::OneVector{1.0, 1.0, 1.0};
inline constexpr FVector FVector::UpVector{0.0, 0.0, 1.0};
inline constexpr FVector FVector::DownVector{0.0, 0.0, -1.0};
inline constexpr FVector FVector::ForwardVector{1.0, 0.0, 0.0};
inline constexpr FVector FVector::BackwardVector{-1.0, 0.0, 0.0};
inline constexpr FVector FVector::RightVector{0.0, 1.0, 0.0};
inline constexpr FVector FVector::LeftVector{0.0, -1.0, 0.0};
// The axis constants repeat the values of ForwardVector, RightVector and UpVector, so the two sets
// must stay in step.
inline constexpr FVector FVector::XAxisVector{1.0, 0.0, 0.0};
inline constexpr FVector FVector::YAxisVector{0.0, 1.0, 0.0};
inline constexpr FVector FVector::ZAxisVector{0.0, 0.0, 1.0};

// Allows the scalar on the left, as in 2 * V. The constraint limits T to arithmetic types, and the
// value is converted to double before the member operator does the work.
template <UE::Math::Private::Arithmetic T>
constexpr FVector operator*(T Scale, const FVector& V)
{
    return V * double(Scale);
}

inline uint32 GetTypeHash(const FVector& V)
{
    // Folds in X, Y and Z in a fixed order. As a hash key this goes with the exact operator==, so
    // nearly equal vectors are separate keys.
    return HashCombine(HashCombine(GetTypeHash(V.X), GetTypeHash(V.Y)), GetTypeHash(V.Z));
}

// The engine's typedefs for precision-explicit code.
using FVector3d = FVector;
