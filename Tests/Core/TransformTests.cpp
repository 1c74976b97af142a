/*
 * Checks quaternions, rotators, transforms and matrices against hand-worked results and against
 * each other, so a wrong sign or order in one shows up as a disagreement. The usual pattern sends
 * the Probes vectors along two routes that must agree, such as a product and its factors applied
 * one by one. Two orders matter throughout: a quaternion product applies its right factor first,
 * while transform and matrix products apply the left one first. Rotations are compared as
 * rotations, because different quaternions or angles can describe the same one.
 */
#include "CoreMinimal.h"
#include "CoreTestPrinters.h"

#include <gtest/gtest.h>

namespace
{
// An absolute tolerance that fits double arithmetic on the sizes used here; a step done in float
// would miss it.
constexpr double Tight = 1e-9;

// A failure is reported at the line inside this helper, so the SCOPED_TRACE in the calling loops
// is what tells which case failed.
void ExpectVectorNear(const FVector& Actual, const FVector& Expected, double Tolerance = Tight)
{
    EXPECT_TRUE(Actual.Equals(Expected, Tolerance))
        << "actual " << *Actual.ToString() << ", expected " << *Expected.ToString();
}

// Same rotation: q and -q are equal.
void ExpectSameRotation(const FQuat& Actual, const FQuat& Expected, double Tolerance = Tight)
{
    EXPECT_TRUE(Actual.Equals(Expected, Tolerance))
        << "actual " << *Actual.ToString() << ", expected " << *Expected.ToString();
}

// The three axes reveal a swapped or flipped axis. The fourth point lies outside their plane (its
// components add up to 6, theirs to 1), so the four together pin down any affine map, translation
// included.
const FVector Probes[] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {3.0, -2.0, 5.0}};
} // namespace

TEST(Quat, AxisAngleFollowsTheRightHandRule)
{
    for (const double T : {0.3, 1.0, UE_DOUBLE_HALF_PI, -0.7, 2.5})
    {
        SCOPED_TRACE(T);
        // A positive turn about +Y carries +X towards -Z: at a quarter turn the result is (0, 0,
        // -1). Rotator pitch goes the other way, which explains the negated angles further down.
        ExpectVectorNear(FQuat(FVector(0.0, 1.0, 0.0), T).RotateVector(FVector(1.0, 0.0, 0.0)),
                         FVector(std::cos(T), 0.0, -std::sin(T)));
        ExpectVectorNear(FQuat(FVector(0.0, 0.0, 1.0), T).RotateVector(FVector(1.0, 0.0, 0.0)),
                         FVector(std::cos(T), std::sin(T), 0.0));
        ExpectVectorNear(FQuat(FVector(1.0, 0.0, 0.0), T).RotateVector(FVector(0.0, 1.0, 0.0)),
                         FVector(0.0, std::cos(T), std::sin(T)));
        // The vector helper agrees with the quaternion.
        ExpectVectorNear(FVector(3.0, -2.0, 5.0).RotateAngleAxisRad(T, FVector(0.0, 1.0, 0.0)),
                         FQuat(FVector(0.0, 1.0, 0.0), T).RotateVector(FVector(3.0, -2.0, 5.0)));
    }
}

TEST(Quat, ProductAppliesTheRightFactorFirst)
{
    // A and B turn about different axes, so A * B and B * A differ and a swapped order cannot
    // pass.
    const FQuat A(FVector(0.0, 0.0, 1.0), 0.8);
    const FQuat B = FQuat(FVector(1.0, 2.0, -1.0).GetSafeNormal(), -1.3);
    for (const FVector& V : Probes)
    {
        ExpectVectorNear((A * B).RotateVector(V), A.RotateVector(B.RotateVector(V)));
        ExpectVectorNear(A.UnrotateVector(A.RotateVector(V)), V);
        ExpectVectorNear(A.Inverse().RotateVector(V), A.UnrotateVector(V));
    }
    FVector Axis;
    double Angle;
    B.ToAxisAndAngle(Axis, Angle);
    // The same turn can be given as an axis and an angle or as the opposite axis and the negated
    // angle, so the rebuilt rotation is compared instead of Axis and Angle themselves.
    ExpectSameRotation(FQuat(Axis, Angle), B);
    // Both turns are about Z, so the distance between them is simply 0.8 - 0.3.
    EXPECT_NEAR(A.AngularDistance(FQuat(FVector(0.0, 0.0, 1.0), 0.3)), 0.5, Tight);
    ExpectSameRotation(FQuat::Slerp(FQuat::Identity, A, 0.5), FQuat(FVector(0.0, 0.0, 1.0), 0.4));
    ExpectVectorNear(FQuat::FindBetweenNormals(FVector(1.0, 0.0, 0.0), FVector(0.0, 0.0, 1.0))
                         .RotateVector(FVector(1.0, 0.0, 0.0)),
                     FVector(0.0, 0.0, 1.0));
}

TEST(Rotator, AxesFollowTheEngineConventions)
{
    struct FCase
    {
        FRotator Rotation;
        FVector Input;
        FVector Expected;
        const char* What;
    };
    // Rotators are written as pitch, yaw, roll. The last two rows fix the order: pitch lifts
    // forward to +Z, which yaw then leaves alone, whereas yaw first would give +Y. In the same
    // way, roll takes right to -Z before yaw, whereas yaw first would leave it at -X.
    const FCase Cases[] = {
        {{0.0, 90.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, "yaw 90 turns forward to +Y"},
        {{90.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, "pitch 90 raises forward to +Z"},
        {{-90.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, -1.0}, "pitch -90 lowers forward to -Z"},
        {{0.0, 0.0, 90.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, -1.0}, "roll 90 takes right to down"},
        {{0.0, 0.0, 90.0}, {0.0, 0.0, 1.0}, {0.0, 1.0, 0.0}, "roll 90 takes up to right"},
        {{90.0, 90.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, "pitch before yaw"},
        {{0.0, 90.0, 90.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, -1.0}, "roll before yaw"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        ExpectVectorNear(Case.Rotation.RotateVector(Case.Input), Case.Expected);
        ExpectVectorNear(Case.Rotation.UnrotateVector(Case.Expected), Case.Input);
        ExpectVectorNear(FVector(FRotationMatrix(Case.Rotation).TransformVector(Case.Input)), Case.Expected);
    }
    // Yaw and pitch set the direction and roll has no say in it. Pitch 30 and yaw 60 give about
    // (0.433, 0.75, 0.5).
    ExpectVectorNear(
        FRotator(30.0, 60.0, 0.0).Vector(),
        FVector(std::cos(FMath::DegreesToRadians(30.0)) * std::cos(FMath::DegreesToRadians(60.0)),
                std::cos(FMath::DegreesToRadians(30.0)) * std::sin(FMath::DegreesToRadians(60.0)),
                std::sin(FMath::DegreesToRadians(30.0))));
}

TEST(Rotator, QuaternionIsYawTimesPitchTimesRoll)
{
    const FRotator Rotations[] = {
        {30.0, 45.0, 60.0}, {-80.0, 170.0, -20.0}, {90.0, 10.0, 5.0}, {12.0, -135.0, 179.0}};
    for (const FRotator& R : Rotations)
    {
        SCOPED_TRACE(*R.ToString());
        const FQuat Yaw(FVector(0.0, 0.0, 1.0), FMath::DegreesToRadians(R.Yaw));
        // The right-hand rule about +Y lowers forward, but positive pitch raises it, so the angle
        // is negated. Roll is negated for the same reason: the rule about +X takes right to up,
        // and positive roll takes it down. Yaw agrees with the rule.
        const FQuat Pitch(FVector(0.0, 1.0, 0.0), -FMath::DegreesToRadians(R.Pitch));
        const FQuat Roll(FVector(1.0, 0.0, 0.0), -FMath::DegreesToRadians(R.Roll));
        // The right factor acts first, so roll is applied, then pitch, then yaw.
        ExpectSameRotation(R.Quaternion(), Yaw * Pitch * Roll);
        for (const FVector& V : Probes)
            ExpectVectorNear(FVector(FRotationMatrix(R).TransformVector(V)), R.Quaternion().RotateVector(V));
    }
}

TEST(Rotator, RoundTripsThroughTheQuaternion)
{
    // Canonical rotators come back unchanged; at pitch +-90 the canonical form keeps roll at 0.
    const FRotator Canonical[] = {
        {0.0, 0.0, 0.0},   {30.0, 45.0, 60.0},    {-89.9, 10.0, 20.0}, {89.99, -170.0, -45.0},
        {90.0, 30.0, 0.0}, {-90.0, -120.0, 0.0},  {90.0, 0.0, 0.0},    {-90.0, 0.0, 0.0},
        {0.0, 180.0, 0.0}, {45.0, -135.0, 170.0}, {10.0, 0.0, 180.0},
    };
    // Pitches of -89.9 and 89.99 are near the vertical but must not be treated as vertical. Doing
    // so would reset their roll to 0, an error far above 1e-6.
    for (const FRotator& R : Canonical)
    {
        SCOPED_TRACE(*R.ToString());
        const FRotator Back = R.Quaternion().Rotator();
        EXPECT_TRUE(Back.Equals(R, 1e-6)) << *Back.ToString();
        ExpectSameRotation(Back.Quaternion(), R.Quaternion());
    }

    // Any rotation survives quat -> rotator -> quat, including a wheel turning through the vertical.
    for (double Pitch = -360.0; Pitch <= 360.0; Pitch += 7.5)
    {
        // Steps of 7.5 are exact in a double, so the loop lands exactly on the vertical. Beyond it
        // the angles cannot come back as given: pitch 120 with no yaw or roll returns as pitch 60
        // with yaw and roll at 180, so only the rotations are compared.
        for (const FRotator& R :
             {FRotator(Pitch, 0.0, 0.0), FRotator(Pitch, 35.0, 0.0), FRotator(Pitch, -60.0, 25.0)})
        {
            SCOPED_TRACE(*R.ToString());
            const FQuat Q = R.Quaternion();
            const FRotator Back = Q.Rotator();
            EXPECT_LE(Back.Pitch, 90.0);
            EXPECT_GE(Back.Pitch, -90.0);
            ExpectSameRotation(Back.Quaternion(), Q);
        }
    }
    // The comparison is exact: straight up must give a pitch of 90 itself and not a value close to
    // it.
    EXPECT_EQ(FRotator(90.0, 30.0, 0.0).Quaternion().Rotator().Pitch, 90.0);

    // An Euler vector holds roll, pitch, yaw in X, Y, Z, while the constructor takes pitch, yaw,
    // roll, so (1, 2, 3) becomes (2, 3, 1).
    EXPECT_EQ(FRotator::MakeFromEuler(FVector(1.0, 2.0, 3.0)), FRotator(2.0, 3.0, 1.0));
    EXPECT_EQ(FRotator(2.0, 3.0, 1.0).Euler(), FVector(1.0, 2.0, 3.0));
    ExpectSameRotation(FQuat::MakeFromEuler(FVector(10.0, 20.0, 30.0)),
                       FRotator(20.0, 30.0, 10.0).Quaternion());
    EXPECT_TRUE(FRotator(0.0, 540.0, -190.0).GetNormalized().Equals(FRotator(0.0, 180.0, 170.0), 1e-12));
    // The normalised range leaves out -180 and includes 180, which gives a half turn a single
    // form. Above, 540 becomes 180 and -190 becomes 170.
    EXPECT_DOUBLE_EQ(FRotator::NormalizeAxis(-180.0), 180.0);
}

TEST(Transform, CompositionAppliesTheLeftOperandFirst)
{
    struct FCase
    {
        FTransform A;
        FTransform B;
        const char* What;
    };
    // A is the child and B the parent. In each row B's scale has the same size on all three axes,
    // apart from its sign. A parent that stretched a rotated child unevenly would shear it, and a
    // rotation with one scale per axis cannot express shear, so the product could not match.
    const FCase Cases[] = {
        {FTransform(FRotator(0.0, 30.0, 0.0), FVector(10.0, 0.0, 5.0), FVector(1.0)),
         FTransform(FRotator(20.0, 0.0, 0.0), FVector(0.0, 0.0, 100.0), FVector(2.0)),
         "rotations and uniform scale"},
        {FTransform(FRotator(10.0, 20.0, 30.0), FVector(1.0, 2.0, 3.0), FVector(1.0, 2.0, 3.0)),
         FTransform(FRotator(-40.0, 5.0, 0.0), FVector(-7.0, 0.0, 2.0), FVector(0.5)), "non-uniform child"},
        {FTransform(FRotator(0.0, 30.0, 0.0), FVector(10.0, 0.0, 5.0), FVector(-1.0, 1.0, 1.0)),
         FTransform(FRotator(20.0, 0.0, 0.0), FVector(0.0, 0.0, 100.0), FVector(2.0)), "mirrored child"},
        {FTransform(FRotator(40.0, 0.0, 0.0), FVector(5.0, 6.0, 7.0), FVector(3.0)),
         FTransform(FRotator(0.0, 90.0, 0.0), FVector(1.0, 2.0, 3.0), FVector(1.0, -1.0, 1.0)),
         "mirrored parent"},
        {FTransform(FRotator(0.0, 0.0, 0.0), FVector(1.0, 0.0, 0.0), FVector(-1.0, -1.0, 1.0)),
         FTransform(FRotator(0.0, 45.0, 0.0), FVector(0.0, 0.0, 0.0), FVector(-2.0)), "three negatives"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        const FTransform Product = Case.A * Case.B;
        for (const FVector& P : Probes)
        {
            // This is the reference: the point goes through A and then through B. The combined
            // transform, its matrix and the product of the two matrices must all land there.
            const FVector Expected = Case.B.TransformPosition(Case.A.TransformPosition(P));
            ExpectVectorNear(Product.TransformPosition(P), Expected);
            ExpectVectorNear(FVector(Product.ToMatrixWithScale().TransformPosition(P)), Expected);
            ExpectVectorNear(
                FVector((Case.A.ToMatrixWithScale() * Case.B.ToMatrixWithScale()).TransformPosition(P)),
                Expected);
        }
        // Scales multiply axis by axis with their signs, so a mirror stays on its own axis instead
        // of turning up on another. In the last row (-1, -1, 1) times -2 gives (2, 2, -2).
        EXPECT_EQ(Product.GetScale3D(), Case.A.GetScale3D() * Case.B.GetScale3D());
        // Only the sign is tested. The result is positive exactly when the product mirrors if one
        // of A and B does, and does not if both or neither do.
        EXPECT_GT(Product.GetDeterminant() * Case.A.GetDeterminant() * Case.B.GetDeterminant(), 0.0);

        // The child relative to the parent composes back to the child.
        const FTransform Relative = Product.GetRelativeTransform(Case.B);
        for (const FVector& P : Probes)
            ExpectVectorNear((Relative * Case.B).TransformPosition(P), Product.TransformPosition(P));
    }
}

TEST(Transform, MirroredTransformsInvertExactly)
{
    const FTransform Transforms[] = {
        FTransform(FRotator(0.0, 0.0, 0.0), FVector(100.0, 0.0, 50.0), FVector(-1.0, 1.0, 1.0)),
        FTransform(FRotator(15.0, -70.0, 30.0), FVector(-3.0, 8.0, 1.0), FVector(2.0, -0.5, 3.0)),
        FTransform(FRotator(90.0, 0.0, 0.0), FVector(0.0, 0.0, 0.0), FVector(-1.0, -1.0, -1.0)),
    };
    for (const FTransform& T : Transforms)
    {
        SCOPED_TRACE(*T.ToString());
        for (const FVector& P : Probes)
        {
            // Uneven scale under a rotation is fine here, because the inverse undoes translation,
            // rotation and scale one after the other.
            ExpectVectorNear(T.InverseTransformPosition(T.TransformPosition(P)), P);
            ExpectVectorNear(T.InverseTransformVector(T.TransformVector(P)), P);
            // The order is scale, then rotation, then translation. For the first transform, (10,
            // 20, 30) becomes (-10, 20, 30) and then, with no rotation, moves by (100, 0, 50) to
            // (90, 20, 80).
            ExpectVectorNear(T.TransformPosition(P),
                             T.GetLocation() + T.GetRotation().RotateVector(T.GetScale3D() * P));
            // Rebuilt from its matrix, the mirror may move to another axis but maps points the same.
            ExpectVectorNear(FTransform(T.ToMatrixWithScale()).TransformPosition(P), T.TransformPosition(P));
        }
    }
    EXPECT_LT(Transforms[0].GetDeterminant(), 0.0);
    EXPECT_LT(Transforms[1].GetDeterminant(), 0.0);
    // Two negative scales cancel out: together they are a half turn about Z and not a mirror, so
    // the determinant is positive.
    EXPECT_GT(FTransform(FQuat::Identity, FVector::ZeroVector, FVector(-1.0, -1.0, 1.0)).GetDeterminant(),
              0.0);

    // A mirror in X flips only X.
    ExpectVectorNear(Transforms[0].TransformPosition(FVector(10.0, 20.0, 30.0)), FVector(90.0, 20.0, 80.0));

    // Uniform scale inverts as a transform too.
    const FTransform Uniform(FRotator(10.0, 20.0, 30.0), FVector(4.0, 5.0, 6.0), FVector(2.0));
    // Inverse has to return a rotation with one scale per axis. Undoing an uneven scale beneath a
    // rotation does not generally fit that form, so this check uses 2 on all axes.
    for (const FVector& P : Probes)
        ExpectVectorNear(Uniform.Inverse().TransformPosition(Uniform.TransformPosition(P)), P);
}

TEST(Matrix, ColumnMajorFloatMapsColumnVectorsLikeTransformPosition)
{
    // The scale is uneven and mirrors Y, so a transposed layout or a lost sign changes the
    // results.
    const FTransform T(FRotator(25.0, -40.0, 70.0), FVector(10.0, -20.0, 30.0), FVector(1.5, -2.0, 0.5));
    const FMatrix M = T.ToMatrixWithScale();
    float Gl[16];
    M.ToColumnMajorFloat(Gl);
    for (const FVector& P : Probes)
    {
        // The fourth component of 1 brings in the translation, which column-major order keeps in
        // Gl[12] to Gl[14].
        const float Column[4] = {float(P.X), float(P.Y), float(P.Z), 1.f};
        float Out[4] = {0.f, 0.f, 0.f, 0.f};
        for (int32 Row = 0; Row < 4; ++Row)
        {
            for (int32 Col = 0; Col < 4; ++Col)
                Out[Row] += Gl[Col * 4 + Row] * Column[Col];
        }
        const FVector Expected = T.TransformPosition(P);
        // These tolerances are wider because Gl, Column and Out are floats; the inverse below
        // stays in double and keeps 1e-9.
        EXPECT_NEAR(Out[0], Expected.X, 1e-4);
        EXPECT_NEAR(Out[1], Expected.Y, 1e-4);
        EXPECT_NEAR(Out[2], Expected.Z, 1e-4);
        EXPECT_NEAR(Out[3], 1.f, 1e-6);
        ExpectVectorNear(M.InverseTransformPosition(Expected), P, 1e-9);
    }
    EXPECT_TRUE((M * M.Inverse()).Equals(FMatrix::Identity, 1e-12));
    // Rotation does not affect the determinant, so it is the product of the scales: 1.5 * -2 * 0.5
    // = -1.5.
    EXPECT_NEAR(M.Determinant(), T.GetDeterminant(), 1e-12);
    EXPECT_TRUE(
        FRotator(20.0, 30.0, 40.0).Equals(FRotationMatrix(FRotator(20.0, 30.0, 40.0)).Rotator(), 1e-9));
}

TEST(Matrix, RotationsFromAxesKeepThePrimaryAxisAndAreProper)
{
    // Primary must have unit length, because it is compared with matrix axes directly and the
    // projection below relies on it. Hint is neither unit length nor perpendicular to Primary, so
    // the builders have to correct it.
    const FVector Primary = FVector(1.0, 2.0, 0.5).GetSafeNormal();
    const FVector Hint = FVector(0.0, 0.3, 1.0);
    struct FCase
    {
        FMatrix M;
        EAxis::Type PrimaryAxis;
        EAxis::Type HintAxis;
    };
    // The first letter after MakeFrom names the axis that is kept exactly, and the second names
    // the one that only follows the hint. EAxis::None means that no second axis is checked.
    const FCase Cases[] = {
        {FRotationMatrix::MakeFromX(Primary), EAxis::X, EAxis::None},
        {FRotationMatrix::MakeFromY(Primary), EAxis::Y, EAxis::None},
        {FRotationMatrix::MakeFromZ(Primary), EAxis::Z, EAxis::None},
        {FRotationMatrix::MakeFromXY(Primary, Hint), EAxis::X, EAxis::Y},
        {FRotationMatrix::MakeFromXZ(Primary, Hint), EAxis::X, EAxis::Z},
        {FRotationMatrix::MakeFromYX(Primary, Hint), EAxis::Y, EAxis::X},
        {FRotationMatrix::MakeFromYZ(Primary, Hint), EAxis::Y, EAxis::Z},
        {FRotationMatrix::MakeFromZX(Primary, Hint), EAxis::Z, EAxis::X},
        {FRotationMatrix::MakeFromZY(Primary, Hint), EAxis::Z, EAxis::Y},
        // Parallel hint and vertical primary fall back to a reference axis.
        {FRotationMatrix::MakeFromXZ(FVector(0.0, 0.0, 2.0), FVector(0.0, 0.0, 1.0)), EAxis::X, EAxis::None},
    };
    for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Cases)); ++Index)
    {
        SCOPED_TRACE(Index);
        const FCase& Case = Cases[Index];
        // A determinant of +1 rules out a mirrored set of axes, which the perpendicularity checks
        // below would let through.
        EXPECT_NEAR(Case.M.RotDeterminant(), 1.0, 1e-12);
        FVector X, Y, Z;
        Case.M.GetScaledAxes(X, Y, Z);
        EXPECT_NEAR(X | Y, 0.0, 1e-12);
        EXPECT_NEAR(Y | Z, 0.0, 1e-12);
        EXPECT_NEAR(X | Z, 0.0, 1e-12);
        // The first nine rows are built from Primary. The last one uses another vector, so only
        // its shape is checked, and a new row built from Primary has to go before it and raise
        // this limit.
        if (Index < 9)
        {
            ExpectVectorNear(Case.M.GetScaledAxis(Case.PrimaryAxis), Primary, 1e-12);
        }
        if (Case.HintAxis != EAxis::None)
        {
            // The second axis is the hint made perpendicular to the first.
            ExpectVectorNear(Case.M.GetScaledAxis(Case.HintAxis),
                             (Hint - Primary * (Hint | Primary)).GetSafeNormal(), 1e-12);
        }
    }
    // The engine's idiom: the rotator that faces along a direction.
    EXPECT_TRUE(
        FRotationMatrix::MakeFromX(FVector(0.0, 1.0, 1.0)).Rotator().Equals(FRotator(45.0, 90.0, 0.0), 1e-9));
}
