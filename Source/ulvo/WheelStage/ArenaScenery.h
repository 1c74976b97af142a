#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "ArenaScenery.generated.h"

class UMaterialInterface;
class USceneComponent;
class UStaticMesh;
struct FArenaBridge;

// The stage's dressing: a dark wall far behind the wheels with a moon and a row of spires, and between
// the first two wheels a bridge deck on pillars with three torches. Nothing collides with it; the deck is
// drawn to match the walkable bridge box. Built once at the start of play, and in editor worlds on every
// construction so that it shows there.
UCLASS()
class AArenaScenery : public AActor
{
    GENERATED_BODY()

public:
    AArenaScenery();

    void BeginPlay() override;
    void OnConstruction(const FTransform& Transform) override;

    // Builds everything from the world's current wheels; earlier shapes stay.
    void BuildScenery();

    // Kept for the editor's button; the construction script already rebuilds.
    UFUNCTION()
    void Rebuild();

    // The wall, the moon and the spires.
    UPROPERTY(EditAnywhere)
    bool bBackdrop;
    UPROPERTY(EditAnywhere)
    bool bTorches;
    // Intensity of each torch light.
    UPROPERTY(EditAnywhere)
    float TorchBrightness;

protected:
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<USceneComponent> SceneRoot;
    UPROPERTY()
    TObjectPtr<UStaticMesh> CubeMesh;
    UPROPERTY()
    TObjectPtr<UStaticMesh> SphereMesh;
    UPROPERTY()
    TObjectPtr<UStaticMesh> CylinderMesh;
    UPROPERTY()
    TObjectPtr<UMaterialInterface> ShapeMaterial;

private:
    void BuildBackdrop(const FVector& Middle);
    void BuildBridge(const FArenaBridge& Bridge);
    void BuildTorch(double X, double Top);
    // A shape at a world location, however the actor stands.
    void AddWorldShape(UStaticMesh* Mesh, const FVector& At, const FVector& Scale, const FLinearColor& Color);
    FVector GetOrigin() const;
};
