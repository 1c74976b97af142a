// Tinted basic shapes and bare pivots, in game worlds and in editor worlds.
#include "CaseNames.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/Actor.h"
#include "GameTestWorld.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Checks AddShape, which hangs a tinted mesh on an actor, and AddPart, which adds a bare pivot for
// shapes to hang on. The fixture supplies a world, a cube and a material, and SpawnOwner gives an
// actor a root that is itself made with AddPart. The tests look at the components straight after
// the call, without a tick, so placing, registering and tinting must be done when the helper
// returns. The last, parameterised test repeats the calls in a game world and in an editor world,
// where the bookkeeping differs.
const FLinearColor Tint(0.3f, 0.6f, 0.9f);

class ShapeHelpers : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so component names start afresh. Members are
    // initialised in order, so this world is constructed before the two loads below.
    FGameTestWorld Game;
    // LoadObject gives null when the asset cannot be loaded; the first test asserts both assets.
    UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube"));
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(
        nullptr, TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));

    AActor* SpawnOwner(UWorld* World)
    {
        AActor* Owner =
            World->SpawnActor<AActor>(AActor::StaticClass(), FVector(100, 0, 50), FRotator::ZeroRotator);
        // A plain AActor has no root of its own. AddPart with a null parent makes one, which the
        // shapes can then be attached to.
        Owner->SetRootComponent(AddPart(Owner, nullptr, FName(TEXT("Root"))));
        return Owner;
    }
};

TEST_F(ShapeHelpers, AShapeIsPlacedTintedAndNeverCollides)
{
    ASSERT_NE(Cube, nullptr);
    ASSERT_NE(Material, nullptr);
    AActor* Owner = SpawnOwner(Game.World());
    USceneComponent* Root = Owner->GetRootComponent();
    // The actor had no root when it was spawned, so there was no component to hold the spawn
    // location. The test sets it on the new root.
    Root->SetRelativeLocation(FVector(100, 0, 50));
    // Minus 90 degrees about Y turns the forward axis from +X to +Z, which the check of the
    // forward vector below expects.
    const FQuat QuarterTurn(FVector(0, 1, 0), -1.5707963267948966);
    UStaticMeshComponent* Shape =
        AddShape(Owner, Root, Cube, Material, FVector(10, 20, 30), QuarterTurn, FVector(2, 1, 0.5), Tint);
    ASSERT_NE(Shape, nullptr);

    EXPECT_EQ(Shape->GetOwner(), Owner);
    EXPECT_EQ(Shape->GetAttachParent(), Root);
    EXPECT_TRUE(Shape->IsRegistered());
    EXPECT_TRUE(Shape->IsVisible());
    EXPECT_EQ(Shape->GetStaticMesh(), Cube);
    EXPECT_EQ(Shape->Mobility, EComponentMobility::Movable);
    EXPECT_EQ(Shape->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    EXPECT_FALSE(Shape->GetGenerateOverlapEvents());
    EXPECT_TRUE(Shape->GetRelativeLocation().Equals(FVector(10, 20, 30), 1e-9));
    EXPECT_TRUE(Shape->GetRelativeScale3D().Equals(FVector(2, 1, 0.5), 1e-9));
    EXPECT_TRUE(Shape->GetForwardVector().Equals(FVector(0, 0, 1), 1e-9)) << "placed at once, no tick";
    // The root is neither turned nor scaled, so the offsets add up: 100 + 10, 0 + 20, 50 + 30. The
    // shape's own turn and scale do not move its origin.
    EXPECT_TRUE(Shape->GetComponentLocation().Equals(FVector(110, 20, 80), 1e-9));

    // The cast gives null for a plain material, so this shows that the shape has a dynamic
    // instance of its own. Setting the colour there leaves the shared parent material alone.
    UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Shape->GetMaterial(0));
    ASSERT_NE(Instance, nullptr);
    EXPECT_EQ(Instance->Parent, Material);
    EXPECT_EQ(Instance->K2_GetVectorParameterValue(FName(TEXT("Color"))), Tint);

    // Moving the parent carries the shape.
    Root->SetRelativeLocation(FVector(0, 0, 0));
    // With the root at the origin, the shape's world location equals its relative one.
    EXPECT_TRUE(Shape->GetComponentLocation().Equals(FVector(10, 20, 30), 1e-9));
}

TEST_F(ShapeHelpers, NamesAreUniqueWithinTheOwner)
{
    AActor* Owner = SpawnOwner(Game.World());
    USceneComponent* Root = Owner->GetRootComponent();
    // The first name has no suffix and later ones count from 1. Objects under one owner need
    // distinct names, or a new one would clash with the one already there.
    const char* Expected[] = {"Shape", "Shape_1", "Shape_2"};
    for (const char* Name : Expected)
    {
        UStaticMeshComponent* Shape = AddShape(Owner, Root, Cube, Material, FVector::ZeroVector,
                                               FQuat::Identity, FVector::OneVector, Tint);
        EXPECT_EQ(Shape->GetName(), FString(Name));
    }
    EXPECT_EQ(AddPart(Owner, Root)->GetName(), FString("Part"));
    // NAME_None counts as no name given: it falls back to "Part" and shares the count with the
    // call above.
    EXPECT_EQ(AddPart(Owner, Root, NAME_None)->GetName(), FString("Part_1"));
    EXPECT_EQ(AddPart(Owner, Root, FName(TEXT("Jaw")))->GetName(), FString("Jaw"));
    EXPECT_EQ(AddPart(Owner, Root, FName(TEXT("Jaw")))->GetName(), FString("Jaw_1"));
}

TEST_F(ShapeHelpers, WithoutAMaterialTheShapeKeepsTheMeshsOwn)
{
    AActor* Owner = SpawnOwner(Game.World());
    UStaticMeshComponent* Shape = AddShape(Owner, Owner->GetRootComponent(), Cube, nullptr,
                                           FVector::ZeroVector, FQuat::Identity, FVector::OneVector, Tint);
    EXPECT_EQ(Cast<UMaterialInstanceDynamic>(Shape->GetMaterial(0)), nullptr);
    // Without a material there is no instance to carry the tint, so the colour passed in has no
    // effect.
    EXPECT_EQ(Shape->GetMaterial(0), Cube->GetMaterial(0));

    UStaticMeshComponent* Bare = AddShape(Owner, Owner->GetRootComponent(), nullptr, Material,
                                          FVector::ZeroVector, FQuat::Identity, FVector::OneVector, Tint);
    // A missing mesh does not stop the component from being made; it is just left without one.
    ASSERT_NE(Bare, nullptr);
    EXPECT_EQ(Bare->GetStaticMesh(), nullptr);
}

TEST_F(ShapeHelpers, APivotWithoutParentStaysUnattached)
{
    AActor* Owner = SpawnOwner(Game.World());
    USceneComponent* Loose = AddPart(Owner, nullptr, FName(TEXT("FeralRoot")));
    EXPECT_EQ(Loose->GetAttachParent(), nullptr);
    EXPECT_EQ(Loose->Mobility, EComponentMobility::Movable);
    EXPECT_TRUE(Loose->IsRegistered());
    USceneComponent* Held = AddPart(Owner, Loose);
    EXPECT_EQ(Held->GetAttachParent(), Loose);
}

// Hiding a pivot with propagation hides every shape hung on it.
TEST_F(ShapeHelpers, HidingAPivotWithPropagationHidesItsShapes)
{
    AActor* Owner = SpawnOwner(Game.World());
    USceneComponent* Pivot = AddPart(Owner, Owner->GetRootComponent());
    UStaticMeshComponent* Shape = AddShape(Owner, Pivot, Cube, Material, FVector::ZeroVector, FQuat::Identity,
                                           FVector::OneVector, Tint);
    // The second argument passes the change on to attached children. SetVisibility does not do so
    // by default.
    Pivot->SetVisibility(false, true);
    EXPECT_FALSE(Shape->IsVisible());
}

TEST_F(ShapeHelpers, WithoutAnOwnerNothingIsMade)
{
    // With no actor to own the component the result is null, even though the mesh and the material
    // are given.
    EXPECT_EQ(AddShape(nullptr, nullptr, Cube, Material, FVector::ZeroVector, FQuat::Identity,
                       FVector::OneVector, Tint),
              nullptr);
    EXPECT_EQ(AddPart(nullptr, nullptr, FName(TEXT("Jaw"))), nullptr);
}

// Game worlds record the new components with the actor's instance components; editor worlds mark them
// as made by construction (and transient) instead, so that rebuilding a preview drops them.
struct FWorldKindCase
{
    const char* Name;
    bool bEditor;
};

void PrintTo(const FWorldKindCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// WithParamInterface adds the parameter to the existing fixture, so this test keeps its world,
// assets and SpawnOwner.
class ShapeHelpersByWorld : public ShapeHelpers, public ::testing::WithParamInterface<FWorldKindCase>
{
};

TEST_P(ShapeHelpersByWorld, FlagAndRecordByWorldKind)
{
    const bool bEditor = GetParam().bEditor;
    UWorld* World = bEditor ? Game.EditorWorld() : Game.World();
    ASSERT_NE(World, nullptr);
    AActor* Owner = SpawnOwner(World);
    // The root came from AddPart too and may already be recorded, so the test compares counts
    // before and after.
    const int32 InstanceBefore = Owner->GetInstanceComponents().Num();
    UActorComponent* Made[] = {
        AddShape(Owner, Owner->GetRootComponent(), Cube, Material, FVector::ZeroVector, FQuat::Identity,
                 FVector::OneVector, Tint),
        AddPart(Owner, Owner->GetRootComponent(), FName(TEXT("Jaw"))),
    };
    for (UActorComponent* Component : Made)
    {
        SCOPED_TRACE(*Component->GetName());
        EXPECT_TRUE(Component->IsRegistered());
        // Comparing with bEditor tests both directions: the flag must be set in an editor world
        // and absent in a game world.
        EXPECT_EQ(Component->HasAnyFlags(RF_Transient), bEditor);
        EXPECT_EQ(Component->CreationMethod == EComponentCreationMethod::UserConstructionScript, bEditor);
        EXPECT_EQ(Owner->GetInstanceComponents().Contains(Component), !bEditor);
    }
    // A game world gains two entries, the shape and the pivot; an editor world gains none.
    EXPECT_EQ(Owner->GetInstanceComponents().Num() - InstanceBefore, bEditor ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeHelpersByWorld,
                         ::testing::Values(FWorldKindCase{"GameWorld", false},
                                           FWorldKindCase{"EditorWorld", true}),
                         FCaseName());
} // namespace
