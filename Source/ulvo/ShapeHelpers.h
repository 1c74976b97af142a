#pragma once

#include "CoreMinimal.h"

class AActor;
class UClass;
class UMaterialInterface;
class USceneComponent;
class UStaticMesh;
class UStaticMeshComponent;

// Every solid visual of the game is a basic shape tinted through its own dynamic material instance.
// Both helpers work in game and editor worlds: in an editor world the new component is transient and
// marked as made by construction, so rebuilding a preview drops it instead of saving it.

// A registered, non-colliding static-mesh shape named from "Shape", attached to Parent at the given
// relative transform. With a Material, element 0 holds a dynamic instance whose "Color" is Color.
// Owner is required; without one nothing is made and null is returned.
UStaticMeshComponent* AddShape(AActor* Owner, USceneComponent* Parent, UStaticMesh* Mesh,
                               UMaterialInterface* Material, const FVector& Location, const FQuat& Rotation,
                               const FVector& Scale, const FLinearColor& Color);

// A bare pivot to hang shapes on, named from Name ("Part" when none); unattached when Parent is null.
// Owner is required; without one nothing is made and null is returned.
USceneComponent* AddPart(AActor* Owner, USceneComponent* Parent, FName Name = NAME_None);

// A registered, movable scene component of Class (USceneComponent or a subclass) named from BaseName,
// attached to Parent (unattached when null), such as a light among the shapes. Null without an Owner or a
// scene component class.
USceneComponent* AddSceneComponent(AActor* Owner, USceneComponent* Parent, UClass* Class, FName BaseName);

template <class T>
T* AddSceneComponent(AActor* Owner, USceneComponent* Parent, FName BaseName)
{
    return static_cast<T*>(AddSceneComponent(Owner, Parent, T::StaticClass(), BaseName));
}

// Sets "Color" on the shape's element 0 when that is a dynamic material instance; nothing otherwise, and
// nothing without a shape.
void SetShapeColor(UStaticMeshComponent* Shape, const FLinearColor& Color);
