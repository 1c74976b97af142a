/*
 * Wraps a mesh component in an actor; the pointer is private, so subclasses too go through the
 * getter.
 */
#pragma once

#include "GameFramework/Actor.h"

class UStaticMeshComponent;

class AStaticMeshActor : public AActor
{
    DECLARE_CLASS_INTRINSIC(AStaticMeshActor, AActor, CLASS_None, "/Script/Engine")

public:
    AStaticMeshActor();
    UStaticMeshComponent* GetStaticMeshComponent() const { return StaticMeshComponent; }

private:
    UStaticMeshComponent* StaticMeshComponent = nullptr;
};
