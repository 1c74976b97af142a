#pragma once

#include "Math/Vector4.h"

// A 4x4 matrix in the engine's row-vector convention: a point p maps to p * M, the rows are the images of
// the X, Y and Z axes and row 3 holds the translation. A * B applies A first, then B.
struct FMatrix
{
    double M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static const FMatrix Identity;

    constexpr FMatrix() = default;
    // Zeroed, as the engine's ForceInit matrix (the default constructor gives the identity).
    constexpr explicit FMatrix(EForceInit) : M{} {}
    constexpr explicit FMatrix(ENoInit) {}
    // Rows from the axes and the origin.
    FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW);

    FMatrix operator*(const FMatrix& Other) const;
    FMatrix& operator*=(const FMatrix& Other) { return *this = *this * Other; }
    FMatrix operator*(double Scale) const;
    FMatrix operator+(const FMatrix& Other) const;
    bool operator==(const FMatrix& Other) const;
    bool operator!=(const FMatrix& Other) const { return !(*this == Other); }
    bool Equals(const FMatrix& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const;

    void SetIdentity() { *this = FMatrix(); }

    FVector4 TransformFVector4(const FVector4& V) const;
    // W = 1: rotation, scale and translation.
    FVector4 TransformPosition(const FVector& V) const { return TransformFVector4(FVector4(V, 1.0)); }
    // W = 0: no translation.
    FVector4 TransformVector(const FVector& V) const { return TransformFVector4(FVector4(V, 0.0)); }
    FVector InverseTransformPosition(const FVector& V) const;
    FVector InverseTransformVector(const FVector& V) const;

    FMatrix GetTransposed() const;
    double Determinant() const;
    double RotDeterminant() const;
    // The general inverse; a singular matrix gives the identity.
    FMatrix Inverse() const;
    FMatrix InverseFast() const { return Inverse(); }

    FVector GetScaledAxis(EAxis::Type Axis) const;
    FVector GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }
    void GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const;
    void SetAxis(int32 Index, const FVector& Axis);
    void SetAxes(const FVector* Axis0, const FVector* Axis1 = nullptr, const FVector* Axis2 = nullptr,
                 const FVector* Origin = nullptr);
    FVector GetOrigin() const { return {M[3][0], M[3][1], M[3][2]}; }
    void SetOrigin(const FVector& Origin);
    FVector GetScaleVector(double Tolerance = UE_SMALL_NUMBER) const;
    // Normalises the three axes in place (axes shorter than Tolerance are left alone).
    void RemoveScaling(double Tolerance = UE_SMALL_NUMBER);
    FMatrix GetMatrixWithoutScale(double Tolerance = UE_SMALL_NUMBER) const;
    FMatrix RemoveTranslation() const;
    FMatrix ConcatTranslation(const FVector& Translation) const;

    FRotator Rotator() const;
    FQuat ToQuat() const;

    // The OpenGL column-major array that maps column vectors exactly as TransformPosition maps rows.
    void ToColumnMajorFloat(float Out[16]) const;

    static FMatrix MakeTranslation(const FVector& Delta);
    static FMatrix MakeScale(const FVector& Scale);
    static FMatrix MakeRotation(const FRotator& Rotation);
    static FMatrix MakeRotation(const FQuat& Rotation);
    static FMatrix MakeRotationTranslation(const FQuat& Rotation, const FVector& Origin);

    FString ToString() const;
};

inline constexpr FMatrix FMatrix::Identity{};

using FMatrix44d = FMatrix;
