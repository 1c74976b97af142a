#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class UFont;
class UTexture;

struct FCanvasUVTri
{
    FVector2D V0_Pos = FVector2D::ZeroVector;
    FVector2D V0_UV = FVector2D::ZeroVector;
    FLinearColor V0_Color = FLinearColor::White;
    FVector2D V1_Pos = FVector2D::ZeroVector;
    FVector2D V1_UV = FVector2D::ZeroVector;
    FLinearColor V1_Color = FLinearColor::White;
    FVector2D V2_Pos = FVector2D::ZeroVector;
    FVector2D V2_UV = FVector2D::ZeroVector;
    FLinearColor V2_Color = FLinearColor::White;
};

// One recorded canvas call; the renderer draws them over the scene in order.
struct FCanvasDrawItem
{
    enum class EKind : uint8
    {
        Text,
        Rect,
        Triangle
    } Kind = EKind::Rect;
    FString Text;
    float X = 0.f, Y = 0.f, W = 0.f, H = 0.f;
    float Scale = 1.f;
    FLinearColor Color = FLinearColor::White;
    FVector2D Tri[3];
};

// The HUD's drawing surface for one frame, in pixels with the origin top left.
class UCanvas : public UObject
{
    DECLARE_CLASS_INTRINSIC(UCanvas, UObject, CLASS_None, "/Script/Engine")

public:
    float ClipX = 1280.f;
    float ClipY = 720.f;
    int32 SizeX = 1280;
    int32 SizeY = 720;
    // The white texture triangles are drawn with when they bring no texture of their own; made by Init.
    UTexture* DefaultTexture = nullptr;

    void Init(int32 InSizeX, int32 InSizeY);
    void Reset() { Items.Reset(); }

    void DrawText(const FString& Text, const FLinearColor& Color, float X, float Y, float Scale = 1.f);
    void DrawRect(const FLinearColor& Color, float X, float Y, float W, float H);
    void K2_DrawTriangle(UTexture* RenderTexture, const TArray<FCanvasUVTri>& Triangles);
    // Size of the text as drawn with the bundled font at that scale.
    void TextSize(const UFont* Font, const FString& Text, float& OutWidth, float& OutHeight,
                  float ScaleX = 1.f, float ScaleY = 1.f) const;

    const TArray<FCanvasDrawItem>& GetItems() const { return Items; }

private:
    TArray<FCanvasDrawItem> Items;
};
