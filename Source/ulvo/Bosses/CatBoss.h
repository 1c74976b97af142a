#pragma once

#include "Bosses/BossBase.h"
#include "CoreMinimal.h"

#include "CatBoss.generated.h"

class UStaticMeshComponent;

// The first boss: a big grey-blue cat behind the first wheel. Its head bites out of depth and its one
// white paw slams or sweeps from either side; in its second phase it darkens, hurries and bites too.
UCLASS()
class ACatBoss : public ABossBase
{
    GENERATED_BODY()

public:
    ACatBoss();

    FString GetBossName() const override;
    void OnPhaseChanged(int32 NewPhase) override;

    // Telegraph time at anger 0 and at anger 1.
    UPROPERTY(EditAnywhere)
    float TelegraphTimeCalm;
    UPROPERTY(EditAnywhere)
    float TelegraphTimeAngry;
    // Pause between attacks at anger 0 and at anger 1.
    UPROPERTY(EditAnywhere)
    float IdleTimeCalm;
    UPROPERTY(EditAnywhere)
    float IdleTimeAngry;
    // Multiplies telegraph and pause times from the second phase on.
    UPROPERTY(EditAnywhere)
    float Phase2SpeedFactor;
    UPROPERTY(Transient)
    TObjectPtr<UStaticMeshComponent> LeftEye;
    UPROPERTY(Transient)
    TObjectPtr<UStaticMeshComponent> RightEye;
    // Recoloured at the second phase.
    UPROPERTY(Transient)
    TArray<TObjectPtr<UStaticMeshComponent>> FurParts;

    int32 PawIndex = -1;
    int32 HeadIndex = -1;
    // Seconds until the next attack choice.
    float IdleTimer = 0.f;
    // While positive, seconds until a bite that follows a slam.
    float PendingBiteTimer = -1.f;

protected:
    void BuildBody() override;
    void Think(float DeltaSeconds) override;
    void UpdateVisuals(float DeltaSeconds) override;

    // The choice of attacks at the given anger (Think passes the boss's own).
    void ChooseAttack(float DeltaSeconds, float Anger);
    // A slam of the paw at the target point, coming from the hero's side.
    void StartPawSlam(float TelegraphTime, int32 Repeats);
    // A sweep of the paw across the wheel at the hero's height, from the side away from the hero.
    void StartPawSweep(float TelegraphTime);

private:
    // Body (CatBossBody.cpp).
    USceneComponent* BuildHead();
    void BuildEars(USceneComponent* HeadRoot, double Side);
    void BuildFace(USceneComponent* HeadRoot, double Side);
    USceneComponent* BuildJaw(USceneComponent* HeadRoot);
    void BuildEyes(USceneComponent* HeadRoot);
    void AddHeadLimb(USceneComponent* HeadRoot, UStaticMeshComponent* HeadSphere, USceneComponent* Jaw);
    void BuildPaw();
    UStaticMeshComponent* AddFurShape(USceneComponent* Parent, UStaticMesh* Mesh, const FVector& Location,
                                      const FQuat& Rotation, const FVector& Scale);
    void ColorEyes();
    void MoveHead();

    // The fight.
    void StartFollowUpBite(float DeltaSeconds, float TelegraphTime);
    void ChooseFirstPhaseAttack(float Roll, float Anger, float TelegraphTime);
    void ChooseSecondPhaseAttack(float Roll, float TelegraphTime);
    void StartBite(float TelegraphTime);
};
