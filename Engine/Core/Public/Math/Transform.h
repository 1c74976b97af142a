#pragma once

#include "Math/Matrix.h"
#include "Math/Quat.h"

// Scale, then rotation, then translation. A * B applies A first, then B, so a child's world transform is
// Child * Parent. Scale composes component-wise; with a negative scale the rotation of a product is
// recovered from the product matrix, as the engine does.
struct FTransform
{
    FQuat Rotation = FQuat::Identity;
    FVector Translation = FVector::ZeroVector;
    FVector Scale3D = FVector::OneVector;

    static const FTransform Identity;

    constexpr FTransform() = default;
    constexpr explicit FTransform(EForceInit) {}
    constexpr explicit FTransform(ENoInit) {}
    explicit constexpr FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
    explicit constexpr FTransform(const FQuat& InRotation) : Rotation(InRotation) {}
    explicit FTransform(const FRotator& InRotation) : Rotation(InRotation.Quaternion()) {}
    constexpr FTransform(const FQuat& InRotation, const FVector& InTranslation,
                         const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
    {
    }
    FTransform(const FRotator& InRotation, const FVector& InTranslation,
               const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D)
    {
    }
    // From a matrix of rotation, scale and translation (no shear).
    explicit FTransform(const FMatrix& InMatrix) { SetFromMatrix(InMatrix); }

    FTransform operator*(const FTransform& Other) const
    {
        if (HasNegativeScale() || Other.HasNegativeScale())
        {
            return MultiplyMirrored(Other);
        }
        return FTransform(Other.Rotation * Rotation, Other.TransformPosition(Translation),
                          Scale3D * Other.Scale3D);
    }
    FTransform& operator*=(const FTransform& Other) { return *this = *this * Other; }
    FTransform operator*(const FQuat& Other) const;

    FVector TransformPosition(const FVector& V) const
    {
        return Rotation.RotateVector(Scale3D * V) + Translation;
    }
    FVector TransformPositionNoScale(const FVector& V) const
    {
        return Rotation.RotateVector(V) + Translation;
    }
    FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
    FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
    FVector InverseTransformPosition(const FVector& V) const;
    FVector InverseTransformPositionNoScale(const FVector& V) const
    {
        return Rotation.UnrotateVector(V - Translation);
    }
    FVector InverseTransformVector(const FVector& V) const;
    FVector InverseTransformVectorNoScale(const FVector& V) const { return Rotation.UnrotateVector(V); }
    FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
    FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }

    // The transform R with R * Other == *this.
    FTransform GetRelativeTransform(const FTransform& Other) const;
    // Exact for uniform scale; with non-uniform scale the rotation and scale cannot swap order, and the
    // result maps the origin back exactly (use InverseTransformPosition for exact points).
    FTransform Inverse() const;

    FVector GetLocation() const { return Translation; }
    FVector GetTranslation() const { return Translation; }
    void SetLocation(const FVector& InLocation) { Translation = InLocation; }
    void SetTranslation(const FVector& InTranslation) { Translation = InTranslation; }
    void AddToTranslation(const FVector& Delta) { Translation += Delta; }
    FQuat GetRotation() const { return Rotation; }
    void SetRotation(const FQuat& InRotation) { Rotation = InRotation; }
    void ConcatenateRotation(const FQuat& DeltaRotation) { Rotation = Rotation * DeltaRotation; }
    FVector GetScale3D() const { return Scale3D; }
    void SetScale3D(const FVector& InScale3D) { Scale3D = InScale3D; }
    void MultiplyScale3D(const FVector& Scale) { Scale3D *= Scale; }
    void SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D)
    {
        Rotation = InRotation;
        Translation = InTranslation;
        Scale3D = InScale3D;
    }
    void SetIdentity() { *this = FTransform(); }
    FRotator Rotator() const { return Rotation.Rotator(); }
    void NormalizeRotation() { Rotation.Normalize(); }

    FVector GetUnitAxis(EAxis::Type Axis) const;
    FVector GetScaledAxis(EAxis::Type Axis) const;
    // The product of the scale components: negative when the transform mirrors.
    double GetDeterminant() const { return Scale3D.X * Scale3D.Y * Scale3D.Z; }
    double GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
    double GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }

    FMatrix ToMatrixWithScale() const;
    FMatrix ToMatrixNoScale() const;
    void SetFromMatrix(const FMatrix& InMatrix);

    bool Equals(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    bool EqualsNoScale(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    bool ContainsNaN() const
    {
        return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN();
    }
    bool IsRotationNormalized() const { return Rotation.IsNormalized(); }

    // Blends translation and scale linearly and rotation by slerp.
    void Blend(const FTransform& Atom1, const FTransform& Atom2, double Alpha);

    FString ToString() const;

    // 1 / Scale per component, 0 where a component is within Tolerance of zero.
    static FVector GetSafeScaleReciprocal(const FVector& InScale, double Tolerance = UE_SMALL_NUMBER);

private:
    bool HasNegativeScale() const { return Scale3D.X < 0.0 || Scale3D.Y < 0.0 || Scale3D.Z < 0.0; }
    // The product when either side mirrors (the uncommon case, kept out of line).
    FTransform MultiplyMirrored(const FTransform& Other) const;
};

inline constexpr FTransform FTransform::Identity{};

using FTransform3d = FTransform;
