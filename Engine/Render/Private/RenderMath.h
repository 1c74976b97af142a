/*
 * Small value types and free functions for vectors and transforms. The functions that take a World
 * pointer read 16 floats in the layout below; Column cuts out an axis or the translation, and the
 * point, determinant and scale helpers build on it. They never read the bottom row, so a
 * projection matrix gives wrong results here.
 */
#pragma once

// The little linear algebra the renderer needs, in floats. Matrices are column-major like GL:
// element (Row, Col) is M[Col * 4 + Row].

#include <algorithm>
#include <cmath>

namespace ulvo::render
{

struct FVec3
{
    float X = 0, Y = 0, Z = 0;

    FVec3 operator+(const FVec3& B) const { return {X + B.X, Y + B.Y, Z + B.Z}; }
    FVec3 operator-(const FVec3& B) const { return {X - B.X, Y - B.Y, Z - B.Z}; }
    FVec3 operator*(float S) const { return {X * S, Y * S, Z * S}; }
    FVec3 operator-() const { return {-X, -Y, -Z}; }
};

inline float Dot(const FVec3& A, const FVec3& B)
{
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}

inline FVec3 Cross(const FVec3& A, const FVec3& B)
{
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

inline float Length(const FVec3& A)
{
    return std::sqrt(Dot(A, A));
}

// A zero or NaN length fails the test below and gives +Z, so no division by zero takes place.
inline FVec3 Normalize(const FVec3& A)
{
    const float L = Length(A);
    return L > 0 ? A * (1.0f / L) : FVec3{0, 0, 1};
}

inline FVec3 ToVec3(const float* V)
{
    return {V[0], V[1], V[2]};
}

struct FMat4
{
    // Starts as the identity.
    float M[16]{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int Row, int Col) { return M[Col * 4 + Row]; }
    float At(int Row, int Col) const { return M[Col * 4 + Row]; }

    // The product applies B first, then this matrix.
    FMat4 operator*(const FMat4& B) const
    {
        FMat4 R;
        for (int Col = 0; Col < 4; ++Col)
        {
            for (int Row = 0; Row < 4; ++Row)
            {
                float Sum = 0;
                for (int K = 0; K < 4; ++K)
                {
                    Sum += At(Row, K) * B.At(K, Col);
                }
                R.At(Row, Col) = Sum;
            }
        }
        return R;
    }
};

// Columns of an affine float[16] transform.
inline FVec3 Column(const float* World, int Col)
{
    return {World[Col * 4 + 0], World[Col * 4 + 1], World[Col * 4 + 2]};
}

inline FVec3 TransformPoint(const float* World, const FVec3& P)
{
    return Column(World, 0) * P.X + Column(World, 1) * P.Y + Column(World, 2) * P.Z + Column(World, 3);
}

// Signed volume of the transformed unit cube: scales 2, 3, 4 give 24, one negated axis gives -24,
// and a flattened axis gives 0.
inline float Determinant3(const float* World)
{
    return Dot(Column(World, 0), Cross(Column(World, 1), Column(World, 2)));
}

// Column lengths drop rotation and sign: scales 1, -5, 2 give 5.
inline float MaxAxisScale(const float* World)
{
    return std::max({Length(Column(World, 0)), Length(Column(World, 1)), Length(Column(World, 2))});
}

inline float MinAxisScale(const float* World)
{
    return std::min({Length(Column(World, 0)), Length(Column(World, 1)), Length(Column(World, 2))});
}

} // namespace ulvo::render
