// The canvas's default texture and the triangles drawn with it, and the engine's debug lines over it.
#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/Texture.h"
#include "GameTestWorld.h"
#include "Render/RenderScene.h"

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

namespace
{
bool CanvasShows(const FGameTestWorld& Game, const std::string& Text)
{
    ulvo::render::FRenderScene Scene;
    Game.Engine()->BuildRenderScene(Scene);
    for (const ulvo::render::FCanvasItem& Item : Scene.Canvas)
    {
        if (Item.Kind == ulvo::render::FCanvasItem::EKind::Text && Item.Text == Text)
        {
            return true;
        }
    }
    return false;
}
} // namespace

// The engine's debug lines are drawn over the HUD until the console hides them; hidden, they still
// count down their time, and the console brings back whatever is left.
TEST(ScreenMessages, TheConsoleHidesAndShowsThemWhileTheyKeepTheirTime)
{
    FGameTestWorld Game;
    ASSERT_EQ(GEngine, Game.Engine());
    GEngine->AddOnScreenDebugMessage(1, 1.f, FColor::Cyan, TEXT("walk into the boxes"));
    Game.Tick(1, 0.25f);
    EXPECT_TRUE(CanvasShows(Game, "walk into the boxes"));

    // Console commands run at the end of the frame that queued them; the next frame draws without.
    Game.Engine()->QueueConsoleCommand(TEXT("DisableAllScreenMessages"));
    Game.Tick(2, 0.25f);
    EXPECT_FALSE(Game.Engine()->AreScreenMessagesEnabled());
    EXPECT_FALSE(CanvasShows(Game, "walk into the boxes"));
    ASSERT_EQ(GEngine->GetOnScreenMessages().Num(), 1);
    EXPECT_FLOAT_EQ(GEngine->GetOnScreenMessages()[0].TimeToDisplay, 0.25f);

    Game.Engine()->QueueConsoleCommand(TEXT("enableallscreenmessages"));
    Game.Tick(1, 0.125f);
    Game.Tick(1, 0.f);
    EXPECT_TRUE(CanvasShows(Game, "walk into the boxes"));
    // Its second runs out while shown again: the frame it ends in still draws it, the next does not.
    Game.Tick(1, 0.125f);
    EXPECT_TRUE(GEngine->GetOnScreenMessages().IsEmpty());
    Game.Tick(1, 0.f);
    EXPECT_FALSE(CanvasShows(Game, "walk into the boxes"));
}
