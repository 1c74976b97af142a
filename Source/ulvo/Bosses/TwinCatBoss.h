#pragma once

#include "Bosses/BossBase.h"
#include "CoreMinimal.h"

#include "TwinCatBoss.generated.h"

class USceneComponent;
class UStaticMeshComponent;

// The last boss, in the second wheel, the one with water. First a two-headed cat: a dark head and a pale
// one that bite, and two paws that slam and sweep. Then the heads merge into one vampire lion-cat head with
// bat wings that bites, fires twin eye beams and summons bats while the water rises faster. Last the lion
// turns feral, bigger and horned, and its paws grab the rim and spin the wheel.
UCLASS()
class ATwinCatBoss : public ABossBase
{
    GENERATED_BODY()

public:
    ATwinCatBoss();

    FString GetBossName() const override;

    // Bounds of a telegraph time, seconds.
    UPROPERTY(EditAnywhere)
    float TelegraphMin;
    UPROPERTY(EditAnywhere)
    float TelegraphMax;
    // Bounds of the pause between choices.
    UPROPERTY(EditAnywhere)
    float ThinkMin;
    UPROPERTY(EditAnywhere)
    float ThinkMax;
    // Seconds between bat summons.
    UPROPERTY(EditAnywhere)
    float SummonCooldown;
    // Multiplies the wheel's water rise rate when the lion appears.
    UPROPERTY(EditAnywhere)
    float Phase2WaterRiseMultiplier;
    // The lion head's scale once it is feral.
    UPROPERTY(EditAnywhere)
    float FeralScale;
    // Seconds of one grab of the rim.
    UPROPERTY(EditAnywhere)
    float GrabDuration;
    // Seconds after a grab before the next may start.
    UPROPERTY(EditAnywhere)
    float GrabCooldown;
    // Spin speeds a grab drives the wheel to, rad/s.
    UPROPERTY(EditAnywhere)
    float GrabSpinMin;
    UPROPERTY(EditAnywhere)
    float GrabSpinMax;
    // The two heads' eyes: the left head's two first.
    UPROPERTY(Transient)
    TArray<TObjectPtr<UStaticMeshComponent>> TwinEyes;
    UPROPERTY(Transient)
    TArray<TObjectPtr<UStaticMeshComponent>> LionEyes;
    // The two wings, hidden until the lion appears.
    UPROPERTY(Transient)
    TArray<TObjectPtr<UStaticMeshComponent>> LionExtras;
    // Under the lion head: the horns and spikes of the feral lion.
    UPROPERTY(Transient)
    TObjectPtr<USceneComponent> FeralRoot;

    int32 HeadLIndex = -1;
    int32 HeadRIndex = -1;
    int32 PawLIndex = -1;
    int32 PawRIndex = -1;
    int32 LionHeadIndex = -1;
    // Seconds until the next attack choice.
    float ThinkTimer = 1.f;
    // Seconds until a bat summon is due.
    float SummonTimer = 4.f;
    // Seconds until a grab may start.
    float GrabTimer = 2.f;
    // Seconds until a grab changes the spin speed.
    float SpinChangeTimer = 0.f;
    // The twin heads have given way to the lion head.
    bool bLionForm = false;
    // The horns and spikes are out.
    bool bFeral = false;

protected:
    void BuildBody() override;
    void Think(float DeltaSeconds) override;
    void OnPhaseChanged(int32 NewPhase) override;
    void UpdateVisuals(float DeltaSeconds) override;

    // A telegraph time between the bounds, shorter with anger and in the last phase.
    float RollTelegraphTime();
    // The free paw (head) on that side, else the other one if it is free, else -1.
    int32 PickPaw(float Side) const;
    int32 PickHead(float Side) const;
    // The attack choice of the two-headed cat, and of the lion.
    void ChooseTwinHeadAttack();
    void ChooseLionCatAttack();
    // The last phase's grab of the rim and its changes of spin.
    void UpdateGrab(float DeltaSeconds);
    void StartGrab(int32 LimbIndex, const FVector& Target, float Duration);
    // Shows and wakes a limb, or hides it and sends it home.
    void SetLimbActive(int32 LimbIndex, bool bActive);
    // The cat heads go, the lion head and its wings come.
    void EnterLionForm();
    // Builds one head under a pivot named Name and returns the pivot; hands back the head sphere and the jaw
    // pivot, and appends the two eyes to EyeList. The lion's head has a mane, long ears, brows and long
    // fangs.
    USceneComponent* BuildCatHead(FName Name, const FLinearColor& FurColor, const FLinearColor& EyeColor,
                                  float Scale, bool bLion, UStaticMeshComponent*& FlashMesh,
                                  USceneComponent*& Jaw, TArray<TObjectPtr<UStaticMeshComponent>>& EyeList);

private:
    // The fight (TwinCatBoss.cpp).
    int32 CountBusy() const;
    void StartSideBite(const FVector2D& Target, float HeroSide);
    void StartSlamCombo(const FVector2D& Target, float HeroSide);
    void StartSlamWithFlankingBite(const FVector2D& Target, float HeroSide);
    void StartDoubleSweep(const FVector2D& Target);
    void StartDoubleBite(const FVector2D& Target);
    bool TrySummonBats();
    void StartLionBite(const FVector2D& Target);
    void StartFarSweep(const FVector2D& Target, float HeroSide);
    void FireTwinLasers(const FVector2D& Target, float HeroSide, float Roll);
    void ChangeGrabSpin();
    void StartRimGrab();
    // The hero's side of the centre: +1 right of it, else -1.
    float HeroSideOf(const FVector2D& Target) const;
    // Shows the horns and spikes once feral, while the lion head shows.
    void ShowFeralParts();
    void MakeFeral();

    // The body (TwinCatBossBody.cpp).
    void BuildCatEarsAndFace(USceneComponent* Root, float Scale, double Side, const FLinearColor& FurColor);
    void BuildLionEarsAndFace(USceneComponent* Root, float Scale, double Side, const FLinearColor& FurColor);
    void BuildMane(USceneComponent* Root, float Scale);
    USceneComponent* BuildHeadJaw(USceneComponent* Root, float Scale, const FLinearColor& FurColor);
    void BuildHeadEyes(USceneComponent* Root, float Scale, bool bLion, const FLinearColor& EyeColor,
                       TArray<TObjectPtr<UStaticMeshComponent>>& EyeList);
    void BuildWings();
    void AddTwinHead(bool bLeft);
    void AddPaw(bool bLeft);
    void AddLionHead();
    void BuildFeralParts(USceneComponent* LionRoot);
    void ColorEyes();
    void MergeHeadsIntoLion(float Progress);
    void TurnFeral(float Progress);
};
