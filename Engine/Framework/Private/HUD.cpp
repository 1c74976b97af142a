/*
 * Records 2D drawing as a list of canvas items instead of drawing straight away. PostRender hands
 * the HUD its canvas and calls DrawHUD; the HUD's draw helpers then forward to that canvas, which
 * appends items in call order. Text is measured with one shared set of font metrics, and a font
 * contributes just its Size as a multiplier, with a null font counting as 1.
 */
#include "GameFramework/HUD.h"

#include "Engine/Canvas.h"
#include "Engine/Font.h"
#include "Engine/Texture.h"
#include "GameFramework/PlayerController.h"
#include "Render/FontMetrics.h"

IMPLEMENT_CLASS_INTRINSIC(AHUD)
IMPLEMENT_CLASS_INTRINSIC(UCanvas)
IMPLEMENT_CLASS_INTRINSIC(UFont)
IMPLEMENT_CLASS_INTRINSIC(UTexture)

float UFont::GetMaxCharHeight() const
{
    return ulvo::render::FFontMetrics::Large().LineHeight() * Size;
}

void UCanvas::Init(int32 InSizeX, int32 InSizeY)
{
    SizeX = InSizeX;
    SizeY = InSizeY;
    // The clip area starts out as the full canvas.
    ClipX = static_cast<float>(InSizeX);
    ClipY = static_cast<float>(InSizeY);
    // Created once and kept, so calling Init again for a new size does not make another texture.
    if (!DefaultTexture)
    {
        DefaultTexture = NewObject<UTexture>(this, UTexture::StaticClass(), FName(TEXT("DefaultTexture")));
    }
}

void UCanvas::DrawText(const FString& Text, const FLinearColor& Color, float X, float Y, float Scale)
{
    FCanvasDrawItem Item;
    Item.Kind = FCanvasDrawItem::EKind::Text;
    Item.Text = Text;
    Item.Color = Color;
    Item.X = X;
    Item.Y = Y;
    Item.Scale = Scale;
    // The null font means a factor of 1, because AHUD::DrawText has already multiplied the font
    // size into Scale. Passing a font here would apply its size twice.
    TextSize(nullptr, Text, Item.W, Item.H, Scale, Scale);
    Items.Add(Item);
}

void UCanvas::DrawRect(const FLinearColor& Color, float X, float Y, float W, float H)
{
    FCanvasDrawItem Item;
    Item.Kind = FCanvasDrawItem::EKind::Rect;
    Item.Color = Color;
    Item.X = X;
    Item.Y = Y;
    Item.W = W;
    Item.H = H;
    Items.Add(Item);
}

void UCanvas::K2_DrawTriangle(UTexture* RenderTexture, const TArray<FCanvasUVTri>& Triangles)
{
    for (const FCanvasUVTri& Triangle : Triangles)
    {
        FCanvasDrawItem Item;
        Item.Kind = FCanvasDrawItem::EKind::Triangle;
        // An item holds a single colour, so the first vertex's colour stands for the whole
        // triangle.
        Item.Color = Triangle.V0_Color;
        Item.Tri[0] = Triangle.V0_Pos;
        Item.Tri[1] = Triangle.V1_Pos;
        Item.Tri[2] = Triangle.V2_Pos;
        Items.Add(Item);
    }
}

void UCanvas::TextSize(const UFont* Font, const FString& Text, float& OutWidth, float& OutHeight,
                       float ScaleX, float ScaleY) const
{
    const float FontScale = Font ? Font->Size : 1.f;
    float Width = 0.f, Height = 0.f;
    ulvo::render::FFontMetrics::Large().Measure(Text.ToStdString(), FontScale, Width, Height);
    OutWidth = Width * ScaleX;
    OutHeight = Height * ScaleY;
}

AHUD::AHUD()
{
    // The HUD is driven by PostRender and not by ticking.
    PrimaryActorTick.bCanEverTick = false;
}

void AHUD::PostRender(UCanvas* InCanvas)
{
    // Stored even when null, which turns the HUD's DrawText and DrawRect into no-ops until a
    // canvas is supplied.
    Canvas = InCanvas;
    if (Canvas)
    {
        DrawHUD();
    }
}

void AHUD::DrawText(const FString& Text, FLinearColor TextColor, float ScreenX, float ScreenY, UFont* Font,
                    float Scale, bool bScalePosition)
{
    if (!Canvas)
    {
        return;
    }
    const float FontScale = Font ? Font->Size : 1.f;
    // Scale moves the position only on request: X 100 at Scale 2 becomes 200. The font size never
    // affects the position, just the glyph scale passed below.
    const float X = bScalePosition ? ScreenX * Scale : ScreenX;
    const float Y = bScalePosition ? ScreenY * Scale : ScreenY;
    Canvas->DrawText(Text, TextColor, X, Y, Scale * FontScale);
}

void AHUD::DrawRect(FLinearColor RectColor, float ScreenX, float ScreenY, float ScreenW, float ScreenH)
{
    if (Canvas)
    {
        Canvas->DrawRect(RectColor, ScreenX, ScreenY, ScreenW, ScreenH);
    }
}

void AHUD::GetTextSize(const FString& Text, float& OutWidth, float& OutHeight, UFont* Font, float Scale) const
{
    const float FontScale = Font ? Font->Size : 1.f;
    float Width = 0.f, Height = 0.f;
    // Uses the same product of font size and Scale as DrawText, so the measured size fits text
    // drawn with the same arguments. No canvas is needed.
    ulvo::render::FFontMetrics::Large().Measure(Text.ToStdString(), FontScale * Scale, Width, Height);
    OutWidth = Width;
    OutHeight = Height;
}

APawn* AHUD::GetOwningPawn() const
{
    return PlayerOwner ? PlayerOwner->GetPawn() : nullptr;
}
