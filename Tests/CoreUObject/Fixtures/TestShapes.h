/*
 * Declares reflected types that cover many kinds of property: numbers, names, strings, an enum,
 * structs, arrays, and object, class and soft references. The classes form a chain from an
 * abstract shape through UTestThing to UTestLater, which lets tests check casts, construction
 * order and class filters. Some defaults are written here and others are set in the constructors,
 * so a full default value needs both places.
 */
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "TestParts.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"

#include "TestShapes.generated.h"

// UTestThing holds a pointer to this class, which can only be defined after UTestThing because it
// derives from it.
class UTestLater;

UENUM(BlueprintType)
enum class ETestMood : uint8
{
    Calm,
    Curious UMETA(DisplayName = "Very Curious"),
    Angry
};

USTRUCT(BlueprintType)
struct FTestPlatform
{
    GENERATED_BODY()

    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float AngleDegrees = 0.f;

    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float Width = 120.f;

    UPROPERTY(EditAnywhere)
    FString Label;
};

UCLASS(Abstract)
class UTestAbstractShape : public UObject
{
    GENERATED_BODY()

public:
    UPROPERTY(EditAnywhere)
    int32 Sides = 0;
};

UCLASS(config = Game)
class UTestThing : public UTestAbstractShape
{
    GENERATED_BODY()

public:
    UTestThing();

    // Radius has no initialiser here, so each constructor path must set it: UTestThing gives 42.5
    // and UTestLater then changes it to 5.
    UPROPERTY(EditAnywhere, Category = "Movement", meta = (ClampMin = "0"))
    float Radius;

    UPROPERTY(EditAnywhere, BlueprintReadOnly)
    bool bShiny = true;

    UPROPERTY(VisibleAnywhere)
    TObjectPtr<UTestPart> Part;

    UPROPERTY(EditAnywhere)
    ETestMood Mood = ETestMood::Curious;

    UPROPERTY(EditAnywhere)
    FVector Offset = FVector(1.0, 2.0, 3.0);

    UPROPERTY(EditAnywhere)
    FLinearColor Tint = FLinearColor(1.f, 0.5f, 0.25f, 1.f);

    UPROPERTY(EditAnywhere)
    FName Tag;

    UPROPERTY(EditAnywhere)
    FString Title;

    UPROPERTY(EditAnywhere)
    double Precise = 0.0;

    UPROPERTY(EditAnywhere)
    int64 Big = 0;

    UPROPERTY(EditAnywhere)
    uint8 Small = 0;

    UPROPERTY(EditAnywhere)
    TArray<float> Weights;

    UPROPERTY(EditAnywhere)
    TArray<FTestPlatform> Platforms;

    UPROPERTY(EditAnywhere)
    TSubclassOf<UTestAbstractShape> ShapeClass;

    UPROPERTY(EditAnywhere)
    TSoftObjectPtr<UTestPart> SoftPart;

    UPROPERTY(Transient)
    TArray<TObjectPtr<UTestPart>> Extras;

    UPROPERTY()
    TObjectPtr<UTestLater> Later;

    UFUNCTION(BlueprintCallable)
    void Poke() { ++PokeCount; }

    // Carries no UPROPERTY, unlike the fields above, so it is plain C++ state.
    int32 PokeCount = 0;
    int32 GetSecretCount() const { return SecretCount; }

protected:
    // A protected raw pointer and a private counter put reflected properties behind C++ access
    // control.
    UPROPERTY()
    UTestPart* RawPart = nullptr;

private:
    UPROPERTY()
    int32 SecretCount = 7;

    UFUNCTION()
    void ResetSecret();
};

// Several classes share one header (one registration unit); this one is only forward-declared above.
UCLASS(Transient)
class UTestLater : public UTestThing
{
    GENERATED_BODY()

public:
    UTestLater();
};
