/*
 * Implements a 4x4 matrix of doubles that multiplies row vectors from the right. Rows 0 to 2 hold
 * the images of the X, Y and Z axes and row 3 holds the translation, so A * B applies A first and
 * then B. The builders write only the elements they care about and depend on a default-constructed
 * matrix being the identity. Rotation readers work from the axis rows, while the inverse-transform
 * helpers go through Inverse, which falls back to Identity when there is no usable determinant.
 */
#include "Math/Matrix.h"

#include "Math/Quat.h"
#include "Math/Rotator.h"

FMatrix::FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW)
{
    SetAxes(&InX, &InY, &InZ, &InW);
    // SetAxes leaves the fourth column alone, so it is set here to keep the matrix affine.
    M[0][3] = M[1][3] = M[2][3] = 0.0;
    M[3][3] = 1.0;
}

// Order matters: a scale by 2 times a translation of 1 along X takes x = 3 to 7, while the reverse
// order gives 8.
FMatrix FMatrix::operator*(const FMatrix& Other) const
{
    FMatrix Result;
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Col = 0; Col < 4; ++Col)
        {
            Result.M[Row][Col] = M[Row][0] * Other.M[0][Col] + M[Row][1] * Other.M[1][Col] +
                                 M[Row][2] * Other.M[2][Col] + M[Row][3] * Other.M[3][Col];
        }
    }
    return Result;
}

// Scales all 16 elements, including M[3][3], so this is for weighted sums of matrices and not a
// way to scale geometry. MakeScale does that.
FMatrix FMatrix::operator*(double Scale) const
{
    FMatrix Result;
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Col = 0; Col < 4; ++Col)
            Result.M[Row][Col] = M[Row][Col] * Scale;
    }
    return Result;
}

FMatrix FMatrix::operator+(const FMatrix& Other) const
{
    FMatrix Result;
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Col = 0; Col < 4; ++Col)
            Result.M[Row][Col] = M[Row][Col] + Other.M[Row][Col];
    }
    return Result;
}

// Exact comparison, so results of rounded arithmetic should go through Equals.
bool FMatrix::operator==(const FMatrix& Other) const
{
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Col = 0; Col < 4; ++Col)
        {
            if (M[Row][Col] != Other.M[Row][Col])
                return false;
        }
    }
    return true;
}

// Tolerance is absolute and applies to each element alone, so the same limit covers unit-sized
// axes and possibly large translations.
bool FMatrix::Equals(const FMatrix& Other, double Tolerance) const
{
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Col = 0; Col < 4; ++Col)
        {
            if (std::abs(M[Row][Col] - Other.M[Row][Col]) > Tolerance)
                return false;
        }
    }
    return true;
}

// Returns W as computed, without a perspective divide. An input W of 0 ignores the translation
// row, and 1 applies it in full.
FVector4 FMatrix::TransformFVector4(const FVector4& V) const
{
    return {V.X * M[0][0] + V.Y * M[1][0] + V.Z * M[2][0] + V.W * M[3][0],
            V.X * M[0][1] + V.Y * M[1][1] + V.Z * M[2][1] + V.W * M[3][1],
            V.X * M[0][2] + V.Y * M[1][2] + V.Z * M[2][2] + V.W * M[3][2],
            V.X * M[0][3] + V.Y * M[1][3] + V.Z * M[2][3] + V.W * M[3][3]};
}

// Computes a full inverse on each call; for many points, invert once and reuse the result.
FVector FMatrix::InverseTransformPosition(const FVector& V) const
{
    return FVector(Inverse().TransformPosition(V));
}

FVector FMatrix::InverseTransformVector(const FVector& V) const
{
    return FVector(Inverse().TransformVector(V));
}

// For a pure rotation the transpose is also the inverse.
FMatrix FMatrix::GetTransposed() const
{
    FMatrix Result;
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Col = 0; Col < 4; ++Col)
            Result.M[Row][Col] = M[Col][Row];
    }
    return Result;
}

// Expands down column 0, with signs alternating from row to row.
double FMatrix::Determinant() const
{
    return M[0][0] * (M[1][1] * (M[2][2] * M[3][3] - M[2][3] * M[3][2]) -
                      M[2][1] * (M[1][2] * M[3][3] - M[1][3] * M[3][2]) +
                      M[3][1] * (M[1][2] * M[2][3] - M[1][3] * M[2][2])) -
           M[1][0] * (M[0][1] * (M[2][2] * M[3][3] - M[2][3] * M[3][2]) -
                      M[2][1] * (M[0][2] * M[3][3] - M[0][3] * M[3][2]) +
                      M[3][1] * (M[0][2] * M[2][3] - M[0][3] * M[2][2])) +
           M[2][0] * (M[0][1] * (M[1][2] * M[3][3] - M[1][3] * M[3][2]) -
                      M[1][1] * (M[0][2] * M[3][3] - M[0][3] * M[3][2]) +
                      M[3][1] * (M[0][2] * M[1][3] - M[0][3] * M[1][2])) -
           M[3][0] * (M[0][1] * (M[1][2] * M[2][3] - M[1][3] * M[2][2]) -
                      M[1][1] * (M[0][2] * M[2][3] - M[0][3] * M[2][2]) +
                      M[2][1] * (M[0][2] * M[1][3] - M[0][3] * M[1][2]));
}

// Determinant of the axis part only. It is negative when the axes are mirrored, and equals
// Determinant when the fourth column is (0, 0, 0, 1).
double FMatrix::RotDeterminant() const
{
    return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
           M[1][0] * (M[0][1] * M[2][2] - M[0][2] * M[2][1]) +
           M[2][0] * (M[0][1] * M[1][2] - M[0][2] * M[1][1]);
}

FMatrix FMatrix::Inverse() const
{
    // Cofactor expansion: adjugate over determinant.
    const double* A = &M[0][0];
    // Elements are addressed flat as row * 4 + column. Inv is filled already transposed: Inv[4],
    // at row 1 column 0, is the cofactor of A[1], at row 0 column 1.
    double Inv[16];
    Inv[0] = A[5] * A[10] * A[15] - A[5] * A[11] * A[14] - A[9] * A[6] * A[15] + A[9] * A[7] * A[14] +
             A[13] * A[6] * A[11] - A[13] * A[7] * A[10];
    Inv[4] = -A[4] * A[10] * A[15] + A[4] * A[11] * A[14] + A[8] * A[6] * A[15] - A[8] * A[7] * A[14] -
             A[12] * A[6] * A[11] + A[12] * A[7] * A[10];
    Inv[8] = A[4] * A[9] * A[15] - A[4] * A[11] * A[13] - A[8] * A[5] * A[15] + A[8] * A[7] * A[13] +
             A[12] * A[5] * A[11] - A[12] * A[7] * A[9];
    Inv[12] = -A[4] * A[9] * A[14] + A[4] * A[10] * A[13] + A[8] * A[5] * A[14] - A[8] * A[6] * A[13] -
              A[12] * A[5] * A[10] + A[12] * A[6] * A[9];
    Inv[1] = -A[1] * A[10] * A[15] + A[1] * A[11] * A[14] + A[9] * A[2] * A[15] - A[9] * A[3] * A[14] -
             A[13] * A[2] * A[11] + A[13] * A[3] * A[10];
    Inv[5] = A[0] * A[10] * A[15] - A[0] * A[11] * A[14] - A[8] * A[2] * A[15] + A[8] * A[3] * A[14] +
             A[12] * A[2] * A[11] - A[12] * A[3] * A[10];
    Inv[9] = -A[0] * A[9] * A[15] + A[0] * A[11] * A[13] + A[8] * A[1] * A[15] - A[8] * A[3] * A[13] -
             A[12] * A[1] * A[11] + A[12] * A[3] * A[9];
    Inv[13] = A[0] * A[9] * A[14] - A[0] * A[10] * A[13] - A[8] * A[1] * A[14] + A[8] * A[2] * A[13] +
              A[12] * A[1] * A[10] - A[12] * A[2] * A[9];
    Inv[2] = A[1] * A[6] * A[15] - A[1] * A[7] * A[14] - A[5] * A[2] * A[15] + A[5] * A[3] * A[14] +
             A[13] * A[2] * A[7] - A[13] * A[3] * A[6];
    Inv[6] = -A[0] * A[6] * A[15] + A[0] * A[7] * A[14] + A[4] * A[2] * A[15] - A[4] * A[3] * A[14] -
             A[12] * A[2] * A[7] + A[12] * A[3] * A[6];
    Inv[10] = A[0] * A[5] * A[15] - A[0] * A[7] * A[13] - A[4] * A[1] * A[15] + A[4] * A[3] * A[13] +
              A[12] * A[1] * A[7] - A[12] * A[3] * A[5];
    Inv[14] = -A[0] * A[5] * A[14] + A[0] * A[6] * A[13] + A[4] * A[1] * A[14] - A[4] * A[2] * A[13] -
              A[12] * A[1] * A[6] + A[12] * A[2] * A[5];
    Inv[3] = -A[1] * A[6] * A[11] + A[1] * A[7] * A[10] + A[5] * A[2] * A[11] - A[5] * A[3] * A[10] -
             A[9] * A[2] * A[7] + A[9] * A[3] * A[6];
    Inv[7] = A[0] * A[6] * A[11] - A[0] * A[7] * A[10] - A[4] * A[2] * A[11] + A[4] * A[3] * A[10] +
             A[8] * A[2] * A[7] - A[8] * A[3] * A[6];
    Inv[11] = -A[0] * A[5] * A[11] + A[0] * A[7] * A[9] + A[4] * A[1] * A[11] - A[4] * A[3] * A[9] -
              A[8] * A[1] * A[7] + A[8] * A[3] * A[5];
    Inv[15] = A[0] * A[5] * A[10] - A[0] * A[6] * A[9] - A[4] * A[1] * A[10] + A[4] * A[2] * A[9] +
              A[8] * A[1] * A[6] - A[8] * A[2] * A[5];

    // Row 0 times the first column of the adjugate is the determinant, so the cofactors are
    // reused.
    const double Det = A[0] * Inv[0] + A[1] * Inv[4] + A[2] * Inv[8] + A[3] * Inv[12];
    // Only an exact zero, NaN or infinity is rejected. A tolerance would turn away valid small
    // scales: a uniform 0.001 has a determinant of just 1e-9.
    if (Det == 0.0 || !std::isfinite(Det))
        return Identity;
    const double InvDet = 1.0 / Det;
    FMatrix Result;
    for (int32 Index = 0; Index < 16; ++Index)
        Result.M[Index / 4][Index % 4] = Inv[Index] * InvDet;
    return Result;
}

FVector FMatrix::GetScaledAxis(EAxis::Type Axis) const
{
    switch (Axis)
    {
    case EAxis::X:
        return {M[0][0], M[0][1], M[0][2]};
    case EAxis::Y:
        return {M[1][0], M[1][1], M[1][2]};
    case EAxis::Z:
        return {M[2][0], M[2][1], M[2][2]};
    default:
        return FVector::ZeroVector;
    }
}

void FMatrix::GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const
{
    X = GetScaledAxis(EAxis::X);
    Y = GetScaledAxis(EAxis::Y);
    Z = GetScaledAxis(EAxis::Z);
}

// Index 3 is refused because that row is the translation, which SetOrigin writes. The fourth
// column is left alone.
void FMatrix::SetAxis(int32 Index, const FVector& Axis)
{
    check(Index >= 0 && Index <= 2);
    M[Index][0] = Axis.X;
    M[Index][1] = Axis.Y;
    M[Index][2] = Axis.Z;
}

// A null pointer leaves its row unchanged, so callers can replace just some of the axes.
void FMatrix::SetAxes(const FVector* Axis0, const FVector* Axis1, const FVector* Axis2, const FVector* Origin)
{
    if (Axis0)
        SetAxis(0, *Axis0);
    if (Axis1)
        SetAxis(1, *Axis1);
    if (Axis2)
        SetAxis(2, *Axis2);
    if (Origin)
        SetOrigin(*Origin);
}

void FMatrix::SetOrigin(const FVector& Origin)
{
    M[3][0] = Origin.X;
    M[3][1] = Origin.Y;
    M[3][2] = Origin.Z;
}

// Each axis row's length is its scale. Tolerance is compared with the squared length, and signs
// are lost: a row of (0, -2, 0) reports 2, so mirroring does not show here.
FVector FMatrix::GetScaleVector(double Tolerance) const
{
    FVector Scale;
    for (int32 Row = 0; Row < 3; ++Row)
    {
        const double SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
        Scale[Row] = SquareSum > Tolerance ? std::sqrt(SquareSum) : 0.0;
    }
    return Scale;
}

void FMatrix::RemoveScaling(double Tolerance)
{
    for (int32 Row = 0; Row < 3; ++Row)
    {
        const double SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
        // Rows too short to normalize stay as they are instead of being divided by nearly zero.
        // Mirroring survives, since the factor is positive.
        if (SquareSum > Tolerance)
        {
            const double Scale = 1.0 / std::sqrt(SquareSum);
            M[Row][0] *= Scale;
            M[Row][1] *= Scale;
            M[Row][2] *= Scale;
        }
    }
}

FMatrix FMatrix::GetMatrixWithoutScale(double Tolerance) const
{
    FMatrix Result = *this;
    Result.RemoveScaling(Tolerance);
    return Result;
}

FMatrix FMatrix::RemoveTranslation() const
{
    FMatrix Result = *this;
    Result.SetOrigin(FVector::ZeroVector);
    return Result;
}

// Adds the offset after the existing transform, in the destination space; it is not rotated or
// scaled by this matrix.
FMatrix FMatrix::ConcatTranslation(const FVector& Translation) const
{
    FMatrix Result = *this;
    Result.M[3][0] += Translation.X;
    Result.M[3][1] += Translation.Y;
    Result.M[3][2] += Translation.Z;
    return Result;
}

FRotator FMatrix::Rotator() const
{
    // Pitch and yaw from the forward axis; roll from where the up axis lies relative to the unrolled frame.
    const FVector XAxis = GetScaledAxis(EAxis::X);
    const FVector YAxis = GetScaledAxis(EAxis::Y);
    const FVector ZAxis = GetScaledAxis(EAxis::Z);
    // The square root is never negative, which keeps pitch within -90 to 90 degrees. Lengthening
    // the X axis does not change either angle, as atan2 depends only on the ratio.
    FRotator Result(
        FMath::RadiansToDegrees(std::atan2(XAxis.Z, std::sqrt(XAxis.X * XAxis.X + XAxis.Y * XAxis.Y))),
        FMath::RadiansToDegrees(std::atan2(XAxis.Y, XAxis.X)), 0.0);
    // The right axis this pitch and yaw would have with no roll. The real Y and Z axes projected
    // on it give the cosine and sine of the roll; a scale shared by both cancels out.
    const FVector SYAxis = MakeRotation(Result).GetScaledAxis(EAxis::Y);
    Result.Roll = FMath::RadiansToDegrees(std::atan2(ZAxis | SYAxis, YAxis | SYAxis));
    return Result;
}

FQuat FMatrix::ToQuat() const
{
    // The quaternion constructor reads the diagonal as that of a pure rotation, so scale has to go
    // first.
    return FQuat(GetMatrixWithoutScale());
}

// Copies in memory order without transposing, narrowing to float; the translation lands in Out[12]
// to Out[14].
void FMatrix::ToColumnMajorFloat(float Out[16]) const
{
    // p * M with row vectors equals M^T * p with column vectors, and column-major storage of M^T is the
    // row-major storage of M.
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Col = 0; Col < 4; ++Col)
            Out[Row * 4 + Col] = static_cast<float>(M[Row][Col]);
    }
}

FMatrix FMatrix::MakeTranslation(const FVector& Delta)
{
    FMatrix Result;
    Result.SetOrigin(Delta);
    return Result;
}

FMatrix FMatrix::MakeScale(const FVector& Scale)
{
    FMatrix Result;
    Result.M[0][0] = Scale.X;
    Result.M[1][1] = Scale.Y;
    Result.M[2][2] = Scale.Z;
    return Result;
}

// Angles are in degrees. Equals roll about X, then pitch about Y, then yaw about Z. Yaw 90 alone
// sends X to (0, 1, 0) and Y to (-1, 0, 0); positive pitch lifts X towards +Z.
FMatrix FMatrix::MakeRotation(const FRotator& Rotation)
{
    const double SP = std::sin(FMath::DegreesToRadians(Rotation.Pitch));
    const double CP = std::cos(FMath::DegreesToRadians(Rotation.Pitch));
    const double SY = std::sin(FMath::DegreesToRadians(Rotation.Yaw));
    const double CY = std::cos(FMath::DegreesToRadians(Rotation.Yaw));
    const double SR = std::sin(FMath::DegreesToRadians(Rotation.Roll));
    const double CR = std::cos(FMath::DegreesToRadians(Rotation.Roll));
    FMatrix Result;
    Result.M[0][0] = CP * CY;
    Result.M[0][1] = CP * SY;
    Result.M[0][2] = SP;
    Result.M[1][0] = SR * SP * CY - CR * SY;
    Result.M[1][1] = SR * SP * SY + CR * CY;
    Result.M[1][2] = -SR * CP;
    Result.M[2][0] = -(CR * SP * CY + SR * SY);
    Result.M[2][1] = CY * SR - CR * SP * SY;
    Result.M[2][2] = CR * CP;
    return Result;
}

// Q must be of unit length, as nothing is normalized here. The doubled components supply the
// factor 2 in each product. A half turn about Z, (0, 0, 1, 0), gives ZZ = 2 and so a diagonal of
// (-1, -1, 1).
FMatrix FMatrix::MakeRotation(const FQuat& Q)
{
    const double X2 = Q.X + Q.X;
    const double Y2 = Q.Y + Q.Y;
    const double Z2 = Q.Z + Q.Z;
    const double XX = Q.X * X2;
    const double XY = Q.X * Y2;
    const double XZ = Q.X * Z2;
    const double YY = Q.Y * Y2;
    const double YZ = Q.Y * Z2;
    const double ZZ = Q.Z * Z2;
    const double WX = Q.W * X2;
    const double WY = Q.W * Y2;
    const double WZ = Q.W * Z2;
    FMatrix Result;
    Result.M[0][0] = 1.0 - (YY + ZZ);
    Result.M[0][1] = XY + WZ;
    Result.M[0][2] = XZ - WY;
    Result.M[1][0] = XY - WZ;
    Result.M[1][1] = 1.0 - (XX + ZZ);
    Result.M[1][2] = YZ + WX;
    Result.M[2][0] = XZ + WY;
    Result.M[2][1] = YZ - WX;
    Result.M[2][2] = 1.0 - (XX + YY);
    return Result;
}

// Rotates first and then moves, so Origin itself is not rotated.
FMatrix FMatrix::MakeRotationTranslation(const FQuat& Rotation, const FVector& Origin)
{
    FMatrix Result = MakeRotation(Rotation);
    Result.SetOrigin(Origin);
    return Result;
}

FString FMatrix::ToString() const
{
    FString Result;
    for (int32 Row = 0; Row < 4; ++Row)
        Result += FString::Printf("[%g %g %g %g] ", M[Row][0], M[Row][1], M[Row][2], M[Row][3]);
    // Each row is printed with a trailing space; this drops the last one.
    return Result.TrimEnd();
}
