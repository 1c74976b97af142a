#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "TestParts.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "TestReferences.generated.h"

// A reference held by value inside a reflected struct.
USTRUCT()
struct FTestLink
{
    GENERATED_BODY()

    UPROPERTY()
    TObjectPtr<UTestPart> Target;

    UPROPERTY()
    float Weight = 1.f;
};

// References two struct levels down.
USTRUCT()
struct FTestRoute
{
    GENERATED_BODY()

    UPROPERTY()
    FTestLink First;

    UPROPERTY()
    TArray<FTestLink> Stops;
};

// Holds parts in every reflected form a reference can take.
UCLASS()
class UTestHolder : public UObject
{
    GENERATED_BODY()

public:
    UPROPERTY()
    TObjectPtr<UTestPart> Single;

    UPROPERTY()
    UTestPart* Raw = nullptr;

    UPROPERTY()
    TArray<TObjectPtr<UTestPart>> Many;

    UPROPERTY()
    FTestLink Link;

    UPROPERTY()
    TArray<FTestLink> Links;

    UPROPERTY()
    FTestRoute Route;

    UPROPERTY()
    TWeakObjectPtr<UTestPart> Weak;

    UPROPERTY()
    TSubclassOf<UTestPart> PartClass;
};

// A part whose memory is handed straight to the next one made after it is freed, so a test can put a
// new object exactly where an old one was (whatever the allocator or sanitizer would do).
UCLASS()
class UTestRecycledPart : public UTestPart
{
    GENERATED_BODY()

public:
    static void* operator new(size_t Size);
    static void operator delete(void* Memory);
};
