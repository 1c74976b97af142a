#pragma once

#include "Commandlets/Commandlet.h"
#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "TestParts.generated.h"

// A small part that the test shapes own as a default subobject.
UCLASS()
class UTestPart : public UObject
{
    GENERATED_BODY()

public:
    UTestPart();

    UPROPERTY(EditAnywhere)
    float Size = 1.f;

    // Set by the constructor from the object under construction, to show names are known that early.
    FString NameSeenInConstructor;
};

// A part that owns a part of its own: subobjects of subobjects.
UCLASS()
class UTestNestedPart : public UTestPart
{
    GENERATED_BODY()

public:
    UTestNestedPart();

    UPROPERTY()
    TObjectPtr<UTestPart> Inner;
};

// Runs from RunCommandlet("TestEcho", ...): returns the number of switches plus 40.
UCLASS()
class UTestEchoCommandlet : public UCommandlet
{
    GENERATED_BODY()

public:
    int32 Main(const FString& Params) override;
};
