#pragma once

#include "CoreMinimal.h"
#include "GameFramework/HUD.h"

#include "HamsterHUD.generated.h"

class ABossBase;
class AHamsterGameMode;
class AHamsterPawn;

// The wheel stage's heads-up display: the hero's hearts and air at the top left, the current boss's name,
// health and hints (or the door hint) at the top centre, the hero's messages and the end texts in the
// middle, and the keys at the bottom. It keeps no state; every frame it reads the hero, the stage rules
// and one boss. Lengths scale with the canvas height from 1080 pixels up.
UCLASS(config = Game)
class AHamsterHUD : public AHUD
{
    GENERATED_BODY()

public:
    void DrawHUD() override;

    // Text centred across the canvas at Y, with a shadow 3 pixels down and right.
    void DrawCenteredText(const FString& Text, float Y, float Scale, const FLinearColor& Color);

private:
    void DrawHeroBlock(const AHamsterPawn& Hero, float S);
    void DrawAir(const AHamsterPawn& Hero, float S);
    void DrawBossPanel(const ABossBase& Boss, float S);
    void DrawBossHint(const ABossBase& Boss, float S);
    void DrawMessage(const AHamsterPawn& Hero, float S);
    void DrawEndTexts(const AHamsterGameMode* Rules, const AHamsterPawn* Hero, float S);
    // The boss the panel shows: the twin from the checkpoint on, else the cat; none without the rules.
    static const ABossBase* ChoosePanelBoss(const AHamsterGameMode* Rules);
    static bool IsPanelShown(const AHamsterGameMode& Rules, const ABossBase* Boss);
};
