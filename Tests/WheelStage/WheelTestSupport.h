#pragma once

#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "GameTestWorld.h"
#include "UObject/UnrealType.h"
#include "WheelStage/WheelArena.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

// A reflected member of an object, read the way the editor and the world dump reach it.
template <class T>
T& ReflectedMember(UObject* Object, const TCHAR* Name)
{
    FProperty* Property = Object->GetClass()->FindPropertyByName(FName(Name));
    if (!Property)
    {
        ADD_FAILURE() << "no reflected member " << Name;
        static T Missing{};
        return Missing;
    }
    return *Property->ContainerPtrToValuePtr<T>(Object);
}

inline TArray<TObjectPtr<UStaticMeshComponent>>& DoorSegmentsOf(AWheelArena* Wheel)
{
    return ReflectedMember<TArray<TObjectPtr<UStaticMeshComponent>>>(Wheel, TEXT("DoorSegments"));
}

inline TArray<TObjectPtr<UStaticMeshComponent>>& WaterSlicesOf(AWheelArena* Wheel)
{
    return ReflectedMember<TArray<TObjectPtr<UStaticMeshComponent>>>(Wheel, TEXT("WaterSlices"));
}

inline UStaticMeshComponent* WaterSurfaceOf(AWheelArena* Wheel)
{
    return ReflectedMember<TObjectPtr<UStaticMeshComponent>>(Wheel, TEXT("WaterSurface"));
}

template <class T>
T* ComponentNamed(AActor* Actor, const TCHAR* Name)
{
    for (UActorComponent* Component : Actor->GetOwnedComponents())
    {
        if (Component->GetFName() == FName(Name))
        {
            return Cast<T>(Component);
        }
    }
    return nullptr;
}

// Every static-mesh shape the actor owns.
inline TArray<UStaticMeshComponent*> ShapesOf(AActor* Actor)
{
    TArray<UStaticMeshComponent*> Shapes;
    Actor->GetComponents(Shapes);
    return Shapes;
}

// A wheel whose tuning is set before it builds (deferred spawn), in the given world.
inline AWheelArena* SpawnWheel(UWorld* World, const FVector& Location,
                               const std::function<void(AWheelArena&)>& Tune = {})
{
    AWheelArena* Wheel =
        World->SpawnActorDeferred<AWheelArena>(AWheelArena::StaticClass(), FTransform(Location));
    if (Wheel && Tune)
    {
        Tune(*Wheel);
    }
    if (Wheel)
    {
        Wheel->FinishSpawning(FTransform(Location));
    }
    return Wheel;
}

// The wheel stage's usual placement: centre 1500 units up.
inline const FVector WheelCentre(0.0, 0.0, 1500.0);
