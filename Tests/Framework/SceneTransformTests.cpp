// Scene component transforms: attachment rules, chains, and what a destroyed parent leaves behind.
#include "CaseNames.h"
#include "Components/SceneComponent.h"
#include "GameTestWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
class ASceneTestActor : public AActor
{
    DECLARE_CLASS_INTRINSIC(ASceneTestActor, AActor, CLASS_None, "/Script/EngineTests")

public:
    ASceneTestActor() { RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root")); }
};

IMPLEMENT_CLASS_INTRINSIC(ASceneTestActor)

USceneComponent* AddPart(AActor* Actor, USceneComponent* Parent)
{
    USceneComponent* Part = NewObject<USceneComponent>(Actor);
    Part->SetupAttachment(Parent);
    Part->RegisterComponent();
    return Part;
}

void ExpectNear(const FVector& Actual, const FVector& Expected)
{
    // Quarter turns go through single-precision pi, good to a few millionths over these distances.
    EXPECT_TRUE(Actual.Equals(Expected, 1e-4)) << *Actual.ToString() << " != " << *Expected.ToString();
}

// A part at (10, 0, 20) with scale 3, not attached, joins a root at (100, 0, 0) with scale 2; then the
// root moves to the origin.
struct FAttachCase
{
    const char* Name;
    const FAttachmentTransformRules* Rules;
    FVector WorldAfterAttach;
    FVector WorldScaleAfterAttach;
    FVector RelativeAfterAttach;
    FVector WorldAfterParentMoves;
};

void PrintTo(const FAttachCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FAttachCase AttachCases[] = {
    {"keep relative", &FAttachmentTransformRules::KeepRelativeTransform, FVector(120, 0, 40),
     FVector(6, 6, 6), FVector(10, 0, 20), FVector(20, 0, 40)},
    {"keep world", &FAttachmentTransformRules::KeepWorldTransform, FVector(10, 0, 20), FVector(3, 3, 3),
     FVector(-45, 0, 10), FVector(-90, 0, 20)},
    {"snap to target including scale", &FAttachmentTransformRules::SnapToTargetIncludingScale,
     FVector(100, 0, 0), FVector(2, 2, 2), FVector(0, 0, 0), FVector(0, 0, 0)},
};

class SceneAttachment : public ::testing::TestWithParam<FAttachCase>
{
};
} // namespace

TEST_P(SceneAttachment, KeepsWhatTheRuleSaysAndFollowsTheParentAfterwards)
{
    const FAttachCase& Case = GetParam();
    FGameTestWorld Game;
    ASceneTestActor* Actor = Game.Spawn<ASceneTestActor>(FVector(100, 0, 0));
    USceneComponent* Root = Actor->GetRootComponent();
    Root->SetRelativeScale3D(FVector(2, 2, 2));
    USceneComponent* Part = AddPart(Actor, nullptr);
    Part->SetRelativeLocation(FVector(10, 0, 20));
    Part->SetRelativeScale3D(FVector(3, 3, 3));

    ASSERT_TRUE(Part->AttachToComponent(Root, *Case.Rules));
    EXPECT_EQ(Part->GetAttachParent(), Root);
    ExpectNear(Part->GetComponentLocation(), Case.WorldAfterAttach);
    ExpectNear(Part->GetComponentScale(), Case.WorldScaleAfterAttach);
    ExpectNear(Part->GetRelativeLocation(), Case.RelativeAfterAttach);

    Actor->SetActorLocation(FVector::ZeroVector);
    ExpectNear(Part->GetComponentLocation(), Case.WorldAfterParentMoves);
}

INSTANTIATE_TEST_SUITE_P(Rules, SceneAttachment, ::testing::ValuesIn(AttachCases), FCaseName());

TEST(SceneChain, WorldTransformsAreCurrentAfterEverySetterAndADestroyedLinkLeavesItsChildInPlace)
{
    FGameTestWorld Game;
    ASceneTestActor* Actor = Game.Spawn<ASceneTestActor>();
    USceneComponent* Root = Actor->GetRootComponent();
    USceneComponent* Mid = AddPart(Actor, Root);
    USceneComponent* Tip = AddPart(Actor, Mid);
    Mid->SetRelativeLocation(FVector(100, 0, 0));
    Tip->SetRelativeLocation(FVector(0, 0, 50));

    // A quarter turn about +Y takes +X to -Z and +Z to +X.
    Root->SetRelativeRotation(FQuat(FVector(0, 1, 0), UE_HALF_PI));
    ExpectNear(Mid->GetComponentLocation(), FVector(0, 0, -100));
    ExpectNear(Tip->GetComponentLocation(), FVector(50, 0, -100));

    // Placing the tip in the world goes back through both turned parents.
    Tip->SetWorldLocation(FVector::ZeroVector);
    ExpectNear(Tip->GetRelativeLocation(), FVector(-100, 0, 0));
    ExpectNear(Tip->GetComponentLocation(), FVector::ZeroVector);

    // The middle link goes: the tip stays where it is in the world and no longer follows the root.
    Mid->DestroyComponent();
    EXPECT_EQ(Tip->GetAttachParent(), nullptr);
    ExpectNear(Tip->GetComponentLocation(), FVector::ZeroVector);
    Game.Tick();
    Root->SetRelativeLocation(FVector(0, 0, 300));
    ExpectNear(Tip->GetComponentLocation(), FVector::ZeroVector);
    EXPECT_EQ(Root->GetAttachChildren().Num(), 0);

    // Attached again, it follows the root from where its relative transform puts it.
    ASSERT_TRUE(Tip->AttachToComponent(Root, FAttachmentTransformRules::KeepRelativeTransform));
    ExpectNear(Tip->GetComponentLocation(), FVector(0, 0, 300));
    Tip->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
    Root->SetRelativeLocation(FVector::ZeroVector);
    ExpectNear(Tip->GetComponentLocation(), FVector(0, 0, 300));
}

// Turning on top of what is there: a part already turned a quarter about +Y and then by a further
// quarter about +X carries its X axis where the second turn, applied after the first, takes it.
TEST(SceneRotationAdd, AppliesTheDeltaAfterTheRelativeRotation)
{
    FGameTestWorld Game;
    ASceneTestActor* Actor = Game.Spawn<ASceneTestActor>();
    ASSERT_NE(Actor, nullptr);
    USceneComponent* Part = AddPart(Actor, Actor->GetRootComponent());
    FHitResult Hit;
    // A quarter turn about +Y carries X to -Z; a quarter about +X then carries -Z to +Y.
    Part->SetRelativeRotation(FQuat(FVector(0, 1, 0), UE_HALF_PI));
    Part->K2_AddRelativeRotation(FQuat(FVector(1, 0, 0), UE_HALF_PI).Rotator(), false, Hit, false);
    ExpectNear(Part->GetRelativeTransform().GetRotation().RotateVector(FVector(1, 0, 0)), FVector(0, 1, 0));
    // Two additions of a turn about Y add up as angles: 0.3 + 0.4 rad about +Y.
    Part->SetRelativeRotation(FQuat::Identity);
    Part->AddRelativeRotation(FQuat(FVector(0, 1, 0), 0.3));
    Part->AddRelativeRotation(FQuat(FVector(0, 1, 0), 0.4));
    ExpectNear(Part->GetRelativeTransform().GetRotation().RotateVector(FVector(1, 0, 0)),
               FVector(FMath::Cos(0.7), 0, -FMath::Sin(0.7)));
    ExpectNear(Part->GetComponentTransform().GetRotation().RotateVector(FVector(1, 0, 0)),
               FVector(FMath::Cos(0.7), 0, -FMath::Sin(0.7)));
}
