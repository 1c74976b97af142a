// The canvas's default texture and the triangles drawn with it.
#include "Engine/Canvas.h"
#include "Engine/Texture.h"
#include "GameTestWorld.h"

#include <gtest/gtest.h>

TEST(Canvas, InitMakesOneDefaultTextureThatTrianglesDrawWithInTheirOwnColour)
{
    FGameTestWorld::InitProcess();
    UCanvas* Canvas = NewObject<UCanvas>();
    EXPECT_EQ(Canvas->DefaultTexture, nullptr);
    Canvas->Init(1920, 1080);
    UTexture* Texture = Canvas->DefaultTexture;
    ASSERT_NE(Texture, nullptr);
    EXPECT_TRUE(Texture->IsA(UTexture::StaticClass()));
    Canvas->Init(640, 360);
    EXPECT_EQ(Canvas->DefaultTexture, Texture) << "a second Init keeps the texture";

    FCanvasUVTri Tri;
    Tri.V0_Pos = FVector2D(10, 20);
    Tri.V1_Pos = FVector2D(40, 20);
    Tri.V2_Pos = FVector2D(25, 50);
    Tri.V0_Color = Tri.V1_Color = Tri.V2_Color = FLinearColor(0.2f, 0.4f, 0.6f, 0.5f);
    Canvas->K2_DrawTriangle(Canvas->DefaultTexture, {Tri});
    const TArray<FCanvasDrawItem>& Items = Canvas->GetItems();
    ASSERT_EQ(Items.Num(), 1);
    EXPECT_EQ(Items[0].Kind, FCanvasDrawItem::EKind::Triangle);
    EXPECT_EQ(Items[0].Color, FLinearColor(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(Items[0].Tri[2], FVector2D(25, 50));
}
