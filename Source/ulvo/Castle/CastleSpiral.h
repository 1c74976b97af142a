#pragma once

#include "Castle/CastleProp.h"
#include "CoreMinimal.h"

#include "CastleSpiral.generated.h"

class UInstancedStaticMeshComponent;
class UMaterialInstanceDynamic;

// The launch path as a sculpture of glowing beads: a dense line of gold beads along the spiral the
// charged launch flies, and around it rings of beads that run from gold through amber to crimson along
// the path and shrink toward both ends. Built once when play begins; it never changes afterwards.
UCLASS()
class ACastleSpiral : public ACastleProp
{
    GENERATED_BODY()

public:
    ACastleSpiral();

    void BeginPlay() override;

    static constexpr int32 RingCount = 79;
    static constexpr int32 BeadsPerRing = 14;
    static constexpr int32 PathBeadCount = 521;

    // The path line and the first rings.
    UPROPERTY(VisibleAnywhere)
    UInstancedStaticMeshComponent* Gold;
    UPROPERTY(VisibleAnywhere)
    UInstancedStaticMeshComponent* Amber;
    UPROPERTY(VisibleAnywhere)
    UInstancedStaticMeshComponent* Crimson;

protected:
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> GoldMID;
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> AmberMID;
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> CrimsonMID;

    void AddRing(int32 Ring);
    void AddPathLine();
};
