/*
 * Builds components on a live actor and tints meshes through one material parameter. AddShape and
 * AddSceneComponent take the same path: test the owner's world, create a uniquely named object
 * with flags to match, attach it, then register it according to that same test. AddPart is
 * AddSceneComponent with the plain scene class. SetShapeColor later finds the dynamic instance
 * AddShape left on element 0 and writes the same parameter.
 */
#include "ShapeHelpers.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
const FName ShapeBaseName(TEXT("Shape"));
const FName PartBaseName(TEXT("Part"));
const FName ColorParameter(TEXT("Color"));

// Play-in-editor counts as a game world, and an owner with no world also gets false, so it takes
// the game path.
bool IsInEditorWorld(const AActor* Owner)
{
    const UWorld* World = Owner->GetWorld();
    return World && !World->IsGameWorld();
}

template <class T>
T* NewOwnedComponent(AActor* Owner, FName BaseName, bool bEditorWorld)
{
    // Many shapes share one base name under one owner, and NewObject must not be given a name
    // already taken there.
    const FName Name = MakeUniqueObjectName(Owner, T::StaticClass(), BaseName);
    return NewObject<T>(Owner, Name, bEditorWorld ? RF_Transient : RF_NoFlags);
}

// Construction-made components are dropped when an editor preview is rebuilt; game-world ones are
// recorded with the actor's instance components instead.
void RegisterWithOwner(AActor* Owner, UActorComponent* Component, bool bEditorWorld)
{
    if (bEditorWorld)
    {
        Component->CreationMethod = EComponentCreationMethod::UserConstructionScript;
        Component->RegisterComponent();
    }
    else
    {
        Component->RegisterComponent();
        Owner->AddInstanceComponent(Component);
    }
}
} // namespace

UStaticMeshComponent* AddShape(AActor* Owner, USceneComponent* Parent, UStaticMesh* Mesh,
                               UMaterialInterface* Material, const FVector& Location, const FQuat& Rotation,
                               const FVector& Scale, const FLinearColor& Color)
{
    if (!Owner)
    {
        return nullptr;
    }
    const bool bEditorWorld = IsInEditorWorld(Owner);
    UStaticMeshComponent* Shape = NewOwnedComponent<UStaticMeshComponent>(Owner, ShapeBaseName, bEditorWorld);
    Shape->SetMobility(EComponentMobility::Movable);
    Shape->SetStaticMesh(Mesh);
    // All game collision is the game's own; shapes are only seen.
    Shape->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Shape->SetGenerateOverlapEvents(false);
    // SetupAttachment is for components not yet registered, so it has to stay ahead of
    // RegisterWithOwner.
    Shape->SetupAttachment(Parent);
    FHitResult Hit;
    Shape->K2_SetRelativeTransform(FTransform(Rotation, Location, Scale), false, Hit, false);
    RegisterWithOwner(Owner, Shape, bEditorWorld);
    if (Material)
    {
        // Each shape gets its own instance, so recolouring one leaves the others alone. Without a
        // Material the mesh keeps its own and Color goes unused.
        if (UMaterialInstanceDynamic* Instance =
                Shape->CreateAndSetMaterialInstanceDynamicFromMaterial(0, Material))
        {
            Instance->SetVectorParameterValue(ColorParameter, Color);
        }
    }
    return Shape;
}

USceneComponent* AddSceneComponent(AActor* Owner, USceneComponent* Parent, UClass* Class, FName BaseName)
{
    // IsChildOf also accepts USceneComponent itself, which AddPart relies on.
    if (!Owner || !Class || !Class->IsChildOf(USceneComponent::StaticClass()))
    {
        return nullptr;
    }
    const bool bEditorWorld = IsInEditorWorld(Owner);
    const FName Name = MakeUniqueObjectName(Owner, Class, BaseName);
    USceneComponent* Component =
        NewObject<USceneComponent>(Owner, Class, Name, bEditorWorld ? RF_Transient : RF_NoFlags);
    Component->SetMobility(EComponentMobility::Movable);
    if (Parent)
    {
        Component->SetupAttachment(Parent);
    }
    RegisterWithOwner(Owner, Component, bEditorWorld);
    return Component;
}

USceneComponent* AddPart(AActor* Owner, USceneComponent* Parent, FName Name)
{
    return AddSceneComponent(Owner, Parent, USceneComponent::StaticClass(),
                             Name.IsNone() ? PartBaseName : Name);
}

void SetShapeColor(UStaticMeshComponent* Shape, const FLinearColor& Color)
{
    if (!Shape)
    {
        return;
    }
    // The cast yields null for an empty slot or a plain material, so a shared material asset is
    // never tinted.
    if (UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Shape->GetMaterial(0)))
    {
        Instance->SetVectorParameterValue(ColorParameter, Color);
    }
}
