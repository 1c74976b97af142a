#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

// Asset look-ups made in constructors. Game code keeps the finder in a function-local static, so the path
// is resolved once per class and every instance shares the result:
//     static ConstructorHelpers::FObjectFinder<UStaticMesh> Cube(TEXT("/Engine/BasicShapes/Cube.Cube"));
struct ConstructorHelpers
{
    template <class T>
    struct FObjectFinder
    {
        T* Object = nullptr;

        explicit FObjectFinder(const TCHAR* ObjectToFind) : Object(LoadObject<T>(nullptr, ObjectToFind)) {}
        bool Succeeded() const { return Object != nullptr; }
    };

    template <class T>
    struct FClassFinder
    {
        TSubclassOf<T> Class;

        explicit FClassFinder(const TCHAR* ClassToFind) : Class(LoadClass<T>(nullptr, ClassToFind)) {}
        bool Succeeded() const { return Class.Get() != nullptr; }
    };
};
