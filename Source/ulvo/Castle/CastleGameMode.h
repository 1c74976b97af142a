#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"

#include "CastleGameMode.generated.h"

class AAbraxas;
class ACastleLevel;
class ACastlePawn;

// The rules of the castle: the castle pawn and HUD for the player, and the castle built in code when
// play starts. It keeps nothing it spawns; the pawn finds the level and the HUD the figure.
UCLASS(config = Game)
class ACastleGameMode : public AGameModeBase
{
    GENERATED_BODY()

public:
    ACastleGameMode();

    void HandleStartingNewPlayer(APlayerController* NewPlayer) override;
    // The level and the figure are made before the engine starts play, so the pawn's first tick finds
    // the solids, checkpoints and narration already there.
    void StartPlay() override;

    // Maps named like "CandleHall", in any letter case and anywhere in the name, get the small hall.
    static bool IsCandleHallMap(const FString& MapName);

private:
    void BuildCastle(ACastleLevel& Level, bool bCandleHall);
    void SpawnFigure();
};

// Everything of the castle that is not in the world: the ceremony's letterbox and flash, lightning, the
// black of a deep darkness, the story texts in a speech bubble over the figure (or centred when the
// figure cannot be shown), the end titles, the launch prompt with its charge bar and a help line. It
// reads all of it from the castle pawn; sizes scale with the canvas height from 1080 lines up.
UCLASS(config = Game)
class ACastleHUD : public AHUD
{
    GENERATED_BODY()

public:
    void DrawHUD() override;

    // Text centred across the canvas at Y, with a shadow 2 pixels down and right.
    void DrawCenteredText(const FString& Text, float Y, float Scale, const FLinearColor& Color);
    // The story text typed into a bubble over the figure; false when the figure cannot carry it.
    bool DrawAbraxasSpeech(ACastlePawn* Pawn, const FString& Text, float Alpha, const FLinearColor& Color,
                           float Scale);

    // Smoothed screen point of the bubble's tail tip, valid while the bubble shows frame after frame.
    FVector2D BubbleAnchor = FVector2D(0.0, 0.0);
    bool bBubbleAnchorValid = false;

private:
    void DrawOverlays(const ACastlePawn& Pawn);
    void DrawStory(ACastlePawn& Pawn, float S);
    void DrawEndTitles(const ACastlePawn& Pawn, float S);
    void DrawLaunchPrompt(const ACastlePawn& Pawn, float S);
    void DrawHelpLine(const ACastlePawn& Pawn, float S);
    void DrawTypedLines(const TArray<FString>& Lines, int32 Shown, float X, float Y, float LineStep,
                        float TextScale, float Alpha);
    void DrawBubbleBox(float BX, float BY, float BW, float BH, const FLinearColor& Color, float Alpha,
                       float Scale);
    void DrawBubbleTail(float BX, float BY, float BW, float BH, const FLinearColor& Color, float Alpha,
                        float Scale);
    // Finds the figure once it exists, then keeps it.
    AAbraxas* FindAbraxas();

    UPROPERTY()
    TObjectPtr<AAbraxas> Abraxas;
};
