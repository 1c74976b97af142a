#pragma once

#include "GameFramework/Actor.h"

class UCanvas;
class UFont;
class APlayerController;

// Draws over the world once per frame through its canvas.
class AHUD : public AActor
{
    DECLARE_CLASS_INTRINSIC_WITH_CONFIG(AHUD, AActor, CLASS_None, "/Script/Engine", "Game")

public:
    AHUD();

    UCanvas* Canvas = nullptr;
    APlayerController* PlayerOwner = nullptr;

    virtual void DrawHUD() {}
    // Called by the engine after the world's ticks: prepares the canvas and calls DrawHUD.
    void PostRender(UCanvas* InCanvas);

    void DrawText(const FString& Text, FLinearColor TextColor, float ScreenX, float ScreenY,
                  UFont* Font = nullptr, float Scale = 1.f, bool bScalePosition = false);
    void DrawRect(FLinearColor RectColor, float ScreenX, float ScreenY, float ScreenW, float ScreenH);
    void GetTextSize(const FString& Text, float& OutWidth, float& OutHeight, UFont* Font = nullptr,
                     float Scale = 1.f) const;

    APlayerController* GetOwningPlayerController() const { return PlayerOwner; }
    APawn* GetOwningPawn() const;
};
