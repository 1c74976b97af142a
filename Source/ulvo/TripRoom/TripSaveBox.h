#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "TripSaveBox.generated.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
class UPointLightComponent;
class UStaticMeshComponent;
class UTextRenderComponent;

// A spinning, bobbing coloured cube with a floating label and a light of its own. The player's pawn
// walking into it starts the pawn's trip: a plain one that only says "SAVED!" (nothing is saved), or
// one that teleports the pawn at its peak. Standing inside starts one trip; the box re-arms once the
// pawn has stepped out again.
UCLASS()
class ATripSaveBox : public AActor
{
    GENERATED_BODY()

public:
    ATripSaveBox();

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    UPROPERTY(EditAnywhere)
    FString Label;
    // Of the cube, its light and its label.
    UPROPERTY(EditAnywhere)
    FLinearColor Color;
    // Half extents in X and Z of the trigger rectangle around the root.
    UPROPERTY(EditAnywhere)
    FVector2D HalfSize;
    UPROPERTY(EditAnywhere)
    bool bTeleport;
    UPROPERTY(EditAnywhere)
    FVector TeleportDestination;

    UPROPERTY(VisibleAnywhere)
    TObjectPtr<USceneComponent> SceneRoot;
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<UStaticMeshComponent> Cube;
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<UTextRenderComponent> Text;
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<UPointLightComponent> Light;

protected:
    UPROPERTY()
    TObjectPtr<UMaterialInterface> BoxMaterial;
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> MID;

public:
    // Run-time state.
    bool bPawnInside = false;
    // The spin and bob's clock.
    float AnimTime = 0.f;
    // While positive, seconds until the label comes back.
    float LabelRestoreTimer = 0.f;

protected:
    // The tick's steps, in order.
    void SpinAndBob(float DeltaSeconds);
    void RestoreLabel(float DeltaSeconds);
    void WatchForPawn();
    // The pawn just came in: its trip starts, if it has one and none runs.
    void Trigger(APawn* Pawn);
};
