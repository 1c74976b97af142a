/*
 * Composes, inverts and compares transforms made of a rotation quaternion, a translation and a
 * per-axis scale, and converts them to and from matrices. Scale acts first, then rotation, then
 * translation, so the inverse functions undo them in the opposite order. A negative scale mirrors
 * space, which a quaternion cannot express, so those cases go through ToMatrixWithScale and
 * FromMatrixWithDesiredScale. Divisions by scale use GetSafeScaleReciprocal, which turns a
 * vanishing axis into zero.
 */
#include "Math/Transform.h"

namespace
{
bool AnyHasNegativeScale(const FVector& A, const FVector& B)
{
    return A.X < 0.0 || A.Y < 0.0 || A.Z < 0.0 || B.X < 0.0 || B.Y < 0.0 || B.Z < 0.0;
}

// With a mirror in play the quaternion product cannot carry the handedness, so take the rotation from the
// product matrix: remove its scale, restore the signs the wanted scale has, and read the quaternion.
FTransform FromMatrixWithDesiredScale(const FMatrix& AMatrix, const FMatrix& BMatrix,
                                      const FVector& DesiredScale)
{
    FMatrix M = AMatrix * BMatrix;
    // Only the axis lengths go here; a mirrored product is still mirrored afterwards.
    M.RemoveScaling();
    // With a wanted scale of (-2, 1, 1) the X axis is negated, which turns the mirrored axes back
    // into a plain rotation that a quaternion can hold. The minus sign lives on in DesiredScale.
    const FVector SignedScale = DesiredScale.GetSignVector();
    M.SetAxis(0, M.GetScaledAxis(EAxis::X) * SignedScale.X);
    M.SetAxis(1, M.GetScaledAxis(EAxis::Y) * SignedScale.Y);
    M.SetAxis(2, M.GetScaledAxis(EAxis::Z) * SignedScale.Z);
    return FTransform(FQuat(M).GetNormalized(), M.GetOrigin(), DesiredScale);
}
} // namespace

FTransform FTransform::MultiplyMirrored(const FTransform& Other) const
{
    // The scale is multiplied per axis rather than measured from the product matrix, since
    // measured lengths would lose their signs.
    return FromMatrixWithDesiredScale(ToMatrixWithScale(), Other.ToMatrixWithScale(),
                                      Scale3D * Other.Scale3D);
}

FTransform FTransform::operator*(const FQuat& Other) const
{
    return *this * FTransform(Other);
}

FVector FTransform::InverseTransformPosition(const FVector& V) const
{
    // Translation comes off first, then rotation, then scale. On an axis whose scale is zero the
    // result is 0, because the original coordinate cannot be recovered.
    return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D);
}

// Leaves the translation out, as a direction or offset has no position.
FVector FTransform::InverseTransformVector(const FVector& V) const
{
    return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D);
}

FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
    const FVector SafeRecipScale = GetSafeScaleReciprocal(Other.Scale3D);
    const FVector DesiredScale = Scale3D * SafeRecipScale;
    // Scale signs are tested on both inputs and not on DesiredScale: two negative X scales divide
    // to a positive one, yet each input is still mirrored.
    if (AnyHasNegativeScale(Scale3D, Other.Scale3D))
        return FromMatrixWithDesiredScale(ToMatrixWithScale(), Other.ToMatrixWithScale().Inverse(),
                                          DesiredScale);
    const FQuat InverseRotation = Other.Rotation.Inverse();
    // The offset between the two origins is turned into Other's axes before it is divided by
    // Other's scale, as that scale is measured along those axes.
    return FTransform(InverseRotation * Rotation,
                      InverseRotation.RotateVector(Translation - Other.Translation) * SafeRecipScale,
                      DesiredScale);
}

FTransform FTransform::Inverse() const
{
    const FQuat InverseRotation = Rotation.Inverse();
    const FVector InverseScale = GetSafeScaleReciprocal(Scale3D);
    const FVector InverseTranslation = InverseRotation.RotateVector(-Translation) * InverseScale;
    return FTransform(InverseRotation, InverseTranslation, InverseScale);
}

// Comes from the rotation alone, so scale affects neither its length nor its sign; GetScaledAxis
// is the variant that includes scale.
FVector FTransform::GetUnitAxis(EAxis::Type Axis) const
{
    switch (Axis)
    {
    case EAxis::X:
        return Rotation.GetAxisX();
    case EAxis::Y:
        return Rotation.GetAxisY();
    case EAxis::Z:
        return Rotation.GetAxisZ();
    default:
        return FVector::ZeroVector;
    }
}

FVector FTransform::GetScaledAxis(EAxis::Type Axis) const
{
    switch (Axis)
    {
    case EAxis::X:
        return TransformVector(FVector(1.0, 0.0, 0.0));
    case EAxis::Y:
        return TransformVector(FVector(0.0, 1.0, 0.0));
    case EAxis::Z:
        return TransformVector(FVector(0.0, 0.0, 1.0));
    default:
        return FVector::ZeroVector;
    }
}

FMatrix FTransform::ToMatrixWithScale() const
{
    FMatrix Result = FMatrix::MakeRotation(Rotation);
    // Scaling each rotated axis as a whole makes scale act before rotation. The translation is set
    // separately and stays unscaled.
    Result.SetAxis(0, Result.GetScaledAxis(EAxis::X) * Scale3D.X);
    Result.SetAxis(1, Result.GetScaledAxis(EAxis::Y) * Scale3D.Y);
    Result.SetAxis(2, Result.GetScaledAxis(EAxis::Z) * Scale3D.Z);
    Result.SetOrigin(Translation);
    return Result;
}

FMatrix FTransform::ToMatrixNoScale() const
{
    return FMatrix::MakeRotationTranslation(Rotation, Translation);
}

void FTransform::SetFromMatrix(const FMatrix& InMatrix)
{
    FMatrix M = InMatrix;
    // The lengths must be read before RemoveScaling discards them. They are positive, so a mirror
    // has to be found from the determinant below.
    Scale3D = M.GetScaleVector();
    M.RemoveScaling();
    // A mirror cannot live in the quaternion; by convention it goes to X.
    if (InMatrix.RotDeterminant() < 0.0)
    {
        // Negating one axis flips the determinant's sign, so scale and axis change together and
        // their product still gives the same matrix. A scale of (1, -2, 1) therefore comes back as
        // (-1, 2, 1) with a different rotation.
        Scale3D.X = -Scale3D.X;
        M.SetAxis(0, -M.GetScaledAxis(EAxis::X));
    }
    Rotation = FQuat(M).GetNormalized();
    Translation = InMatrix.GetOrigin();
}

bool FTransform::Equals(const FTransform& Other, double Tolerance) const
{
    // One tolerance serves quaternion components, distances and scale factors alike.
    return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
           Scale3D.Equals(Other.Scale3D, Tolerance);
}

bool FTransform::EqualsNoScale(const FTransform& Other, double Tolerance) const
{
    return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance);
}

void FTransform::Blend(const FTransform& Atom1, const FTransform& Atom2, double Alpha)
{
    // Each member is computed from the same member of the two atoms, so either atom may be this
    // transform. Alpha is passed on without clamping.
    Translation = FMath::Lerp(Atom1.Translation, Atom2.Translation, Alpha);
    Scale3D = FMath::Lerp(Atom1.Scale3D, Atom2.Scale3D, Alpha);
    Rotation = FQuat::Slerp(Atom1.Rotation, Atom2.Rotation, Alpha);
}

FString FTransform::ToString() const
{
    // Rotation is written as pitch, yaw and roll in degrees, between translation and scale.
    const FRotator R = Rotator();
    return FString::Printf("%f,%f,%f|%f,%f,%f|%f,%f,%f", Translation.X, Translation.Y, Translation.Z, R.Pitch,
                           R.Yaw, R.Roll, Scale3D.X, Scale3D.Y, Scale3D.Z);
}

FVector FTransform::GetSafeScaleReciprocal(const FVector& InScale, double Tolerance)
{
    // A scale of (2, 0, -4) gives (0.5, 0, -0.25); the zero keeps infinities out of later
    // products.
    auto Reciprocal = [Tolerance](double S) { return std::abs(S) <= Tolerance ? 0.0 : 1.0 / S; };
    return {Reciprocal(InScale.X), Reciprocal(InScale.Y), Reciprocal(InScale.Z)};
}
