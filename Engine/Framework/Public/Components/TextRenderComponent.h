#pragma once

#include "Components/PrimitiveComponent.h"

// World-space text in the component's local Y/Z plane: it faces local +X, reads along local -Y and
// stands along +Z, so a camera on the +X side looking back along -X reads it the right way round.
class UTextRenderComponent : public UPrimitiveComponent
{
    DECLARE_CLASS_INTRINSIC(UTextRenderComponent, UPrimitiveComponent, CLASS_None, "/Script/Engine")

public:
    void SetText(const FText& Value) { Text = Value; }
    void SetText(const FString& Value) { Text = FText::FromString(Value); }
    void K2_SetText(const FText& Value) { Text = Value; }
    void SetTextRenderColor(FColor Value) { TextRenderColor = Value; }
    void SetWorldSize(float Value) { WorldSize = Value; }
    void SetHorizontalAlignment(EHorizTextAligment Value) { HorizontalAlignment = Value; }
    void SetVerticalAlignment(EVerticalTextAligment Value) { VerticalAlignment = Value; }
    void SetXScale(float Value) { XScale = Value; }
    void SetYScale(float Value) { YScale = Value; }

    FText Text;
    FColor TextRenderColor = FColor::White;
    float WorldSize = 26.f;
    float XScale = 1.f;
    float YScale = 1.f;
    EHorizTextAligment HorizontalAlignment = EHTA_Left;
    EVerticalTextAligment VerticalAlignment = EVRTA_TextBottom;
};
