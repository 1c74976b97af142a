// The castle's heads-up display, read back from the canvas it draws on, at 1920 x 1080 (scale 1).
#include "CaseNames.h"
#include "Castle/Abraxas.h"
#include "Castle/CastleGameMode.h"
#include "Castle/CastlePawn.h"
#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "GameTestWorld.h"
#include "Kismet/GameplayStatics.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
const FString HelpLine = TEXT("A/D move   SPACE jump   R restart");
const FLinearColor Black(0.f, 0.f, 0.f, 1.f);

FMapEntry CastleMap()
{
    FMapEntry Map;
    Map.LongName = TEXT("/Game/Maps/Castle");
    Map.GameMode = TEXT("CastleGameMode");
    return Map;
}

TArray<FCanvasDrawItem> ItemsOf(const TArray<FCanvasDrawItem>& Items, FCanvasDrawItem::EKind Kind)
{
    TArray<FCanvasDrawItem> Found;
    for (const FCanvasDrawItem& Item : Items)
    {
        if (Item.Kind == Kind)
        {
            Found.Add(Item);
        }
    }
    return Found;
}

void ExpectColor(const FLinearColor& Actual, const FLinearColor& Expected, const FString& What)
{
    EXPECT_NEAR(Actual.R, Expected.R, 1e-5) << *What;
    EXPECT_NEAR(Actual.G, Expected.G, 1e-5) << *What;
    EXPECT_NEAR(Actual.B, Expected.B, 1e-5) << *What;
    EXPECT_NEAR(Actual.A, Expected.A, 1e-5) << *What;
}

void ExpectRect(const FCanvasDrawItem& Rect, float X, float Y, float W, float H, const FLinearColor& Color,
                const FString& What)
{
    EXPECT_NEAR(Rect.X, X, 1e-3) << *What;
    EXPECT_NEAR(Rect.Y, Y, 1e-3) << *What;
    EXPECT_NEAR(Rect.W, W, 1e-3) << *What;
    EXPECT_NEAR(Rect.H, H, 1e-3) << *What;
    ExpectColor(Rect.Color, Color, What);
}

// The castle started from its map, with the pawn's screen state cleared so a test sets only its own.
class CastleHUD : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game.Tick();
        Pawn = Cast<ACastlePawn>(Game.Player()->GetPawn());
        ASSERT_NE(Pawn, nullptr);
        for (TActorIterator<AAbraxas> It(Game.World()); It; ++It)
        {
            Figure = *It;
        }
        ASSERT_NE(Figure, nullptr);
        Figure->bShown = false;
        Pawn->LetterboxAmount = Pawn->FlashAmount = Pawn->LightningFlash = Pawn->Darkness = 0.f;
        Pawn->StoryTextTime = 0.f;
        Pawn->bCeremony = Pawn->bCharging = Pawn->bRiding = Pawn->bReachedEnd = Pawn->bDevControls = false;
    }

    TArray<FCanvasDrawItem> Draw(int32 Width = 1920, int32 Height = 1080, bool bDefaultTexture = true) const
    {
        UCanvas* Canvas = NewObject<UCanvas>();
        Canvas->Init(Width, Height);
        if (!bDefaultTexture)
        {
            Canvas->DefaultTexture = nullptr;
        }
        HUD()->PostRender(Canvas);
        return Canvas->GetItems();
    }

    ACastleHUD* HUD() const { return Game.Player()->GetHUD<ACastleHUD>(); }

    // The figure shown with its speech point Offset from the pawn, and where that lands on the screen.
    FVector2D ShowFigure(const FVector& Offset)
    {
        Figure->bShown = true;
        Figure->SpeechPoint = Pawn->GetActorLocation() + Offset;
        FVector2D Point;
        EXPECT_TRUE(Game.Player()->ProjectWorldLocationToScreen(Figure->SpeechPoint, Point, false));
        return Point;
    }

    static float WidthOf(const FString& Text, float Scale, float* OutHeight = nullptr)
    {
        float Width = 0.f, Height = 0.f;
        GetDefault<ACastleHUD>()->GetTextSize(Text, Width, Height, GEngine->GetLargeFont(), Scale);
        if (OutHeight)
        {
            *OutHeight = Height;
        }
        return Width;
    }

    // A text centred at Y over its shadow, 2 pixels down and right in 0.8 of its alpha.
    static void ExpectCentred(const FCanvasDrawItem& Shadow, const FCanvasDrawItem& Text,
                              const FString& String, float Y, float Scale, const FLinearColor& Color)
    {
        const float X = 960.f - WidthOf(String, Scale) / 2.f;
        EXPECT_EQ(Text.Text, String);
        EXPECT_EQ(Shadow.Text, String);
        EXPECT_NEAR(Text.X, X, 1e-3) << *String;
        EXPECT_NEAR(Text.Y, Y, 1e-3) << *String;
        EXPECT_NEAR(Text.Scale, Scale, 1e-5) << *String;
        ExpectColor(Text.Color, Color, String);
        EXPECT_NEAR(Shadow.X, X + 2.f, 1e-3) << *String;
        EXPECT_NEAR(Shadow.Y, Y + 2.f, 1e-3) << *String;
        ExpectColor(Shadow.Color, FLinearColor(0.f, 0.f, 0.f, 0.8f * Color.A), String);
    }

    FGameTestWorld Game{CastleMap(), FString()};
    ACastlePawn* Pawn = nullptr;
    AAbraxas* Figure = nullptr;
};
} // namespace

// Half-way into the ceremony: bars of 0.12 x 1080 x (3 - 1) x 0.25 = 64.8, a flash of 0.9 x 0.25, the
// lightning at 0.3 x 0.5, the dark's black at 10 x 0.05, and no help line.
TEST_F(CastleHUD, CeremonyDrawsTheLetterboxAndFlashesWithoutTheHelpLine)
{
    Pawn->bCeremony = true;
    Pawn->LetterboxAmount = 0.5f;
    Pawn->FlashAmount = 0.5f;
    Pawn->LightningFlash = 0.5f;
    Pawn->Darkness = 0.95f;
    const TArray<FCanvasDrawItem> Items = Draw();
    ASSERT_EQ(Items.Num(), 5) << "five rectangles and nothing else";
    const TArray<FCanvasDrawItem> Rects = ItemsOf(Items, FCanvasDrawItem::EKind::Rect);
    ASSERT_EQ(Rects.Num(), 5);
    ExpectRect(Rects[0], 0.f, 0.f, 1920.f, 64.8f, Black, TEXT("top bar"));
    ExpectRect(Rects[1], 0.f, 1015.2f, 1920.f, 64.8f, Black, TEXT("bottom bar"));
    ExpectRect(Rects[2], 0.f, 0.f, 1920.f, 1080.f, FLinearColor(1.f, 0.92f, 0.7f, 0.225f), TEXT("flash"));
    ExpectRect(Rects[3], 0.f, 0.f, 1920.f, 1080.f, FLinearColor(0.7f, 0.8f, 1.f, 0.15f), TEXT("lightning"));
    ExpectRect(Rects[4], 0.f, 0.f, 1920.f, 1080.f, FLinearColor(0.f, 0.f, 0.f, 0.5f), TEXT("darkness"));

    // At full strength each bar is 0.12 of the height.
    Pawn->LetterboxAmount = 1.f;
    Pawn->FlashAmount = Pawn->LightningFlash = Pawn->Darkness = 0.f;
    const TArray<FCanvasDrawItem> Full = Draw();
    ASSERT_EQ(Full.Num(), 2);
    ExpectRect(Full[1], 0.f, 950.4f, 1920.f, 129.6f, Black, TEXT("full bottom bar"));
}

// With the figure not shown the story is centred in lavender at 0.8 H, over the plain help line. Past
// 62 characters it splits at the space nearest its middle (index 31 of 63, looking right first), the
// second line 30 pixels lower; a longer text without a space stays whole. In full dark the lines turn
// gold and are drawn over the black.
TEST_F(CastleHUD, StoryLineWithoutTheFigureIsCentredAndSplitAtItsMiddle)
{
    const FString Dashes63 = FString::ChrN(63, TEXT('-'));
    struct FCase
    {
        FString Text, First, Second;
        float Darkness = 0.f;
    };
    const FCase Cases[] = {
        // 32 + 1 + 30: the space is at 32, one right of the middle.
        {TEXT("The castle remembers each of you that climbed its walls, alone."),
         TEXT("The castle remembers each of you"), TEXT("that climbed its walls, alone.")},
        // 62 characters fit one line.
        {TEXT("The castle remembers each of you that climbed its walls alone."),
         TEXT("The castle remembers each of you that climbed its walls alone."), FString()},
        {Dashes63, Dashes63, FString()},
        {TEXT("Dark."), TEXT("Dark."), FString(), 1.f},
    };
    Pawn->StoryTextDuration = 4.f;
    Pawn->StoryTextTime = 2.f;
    for (const FCase& Case : Cases)
    {
        Pawn->StoryText = Case.Text;
        Pawn->Darkness = Case.Darkness;
        const FLinearColor Color = Case.Darkness > 0.f ? FLinearColor(1.f, 0.85f, 0.45f, 1.f)
                                                       : FLinearColor(0.78f, 0.7f, 0.95f, 1.f);
        const TArray<FCanvasDrawItem> Items = Draw();
        EXPECT_EQ(Items[0].Kind,
                  Case.Darkness > 0.f ? FCanvasDrawItem::EKind::Rect : FCanvasDrawItem::EKind::Text);
        const TArray<FCanvasDrawItem> Texts = ItemsOf(Items, FCanvasDrawItem::EKind::Text);
        const int32 Lines = Case.Second.IsEmpty() ? 1 : 2;
        ASSERT_EQ(Texts.Num(), 2 * Lines + 2) << *Case.Text;
        ExpectCentred(Texts[0], Texts[1], Case.First, 864.f, 1.15f, Color);
        if (Lines == 2)
        {
            ExpectCentred(Texts[2], Texts[3], Case.Second, 894.f, 1.15f, Color);
        }
        ExpectCentred(Texts[2 * Lines], Texts[2 * Lines + 1], HelpLine, 1036.f, 0.8f,
                      FLinearColor(0.75f, 0.75f, 0.8f, 0.6f));
    }
}

// Set 0.5 s ago, the line fades in at 0.5 / 0.6 and types its first 38 x 0.5 = 19 characters into the
// bubble above the figure's speech point; no centred line is drawn.
TEST_F(CastleHUD, StoryLineWithTheFigureTypesIntoTheBubbleAboveIt)
{
    const FVector2D P = ShowFigure(FVector(0.0, 0.0, 150.0));
    const FString Line = TEXT("Hello there, small traveller");
    Pawn->StoryText = Line;
    Pawn->StoryTextDuration = 4.f;
    Pawn->StoryTextTime = 3.5f;
    const float Alpha = 0.5f / 0.6f;
    const TArray<FCanvasDrawItem> Items = Draw();

    float LineH = 0.f;
    const float BW = WidthOf(Line, 0.95f, &LineH) + 32.f;
    const float BH = 1.15f * LineH + 32.f;
    const float BX = FMath::Max(24.f, FMath::Min(static_cast<float>(P.X) - BW / 2.f, 1920.f - BW - 24.f));
    const float BY = FMath::Max(24.f, FMath::Min(static_cast<float>(P.Y) - 26.f - BH, 1080.f - BH - 24.f));
    const TArray<FCanvasDrawItem> Rects = ItemsOf(Items, FCanvasDrawItem::EKind::Rect);
    ASSERT_EQ(Rects.Num(), 3);
    ExpectRect(Rects[0], BX + 4.f, BY + 5.f, BW, BH, FLinearColor(0.f, 0.f, 0.f, 0.35f * Alpha),
               TEXT("shadow"));
    ExpectRect(Rects[1], BX - 2.f, BY - 2.f, BW + 4.f, BH + 4.f,
               FLinearColor(0.78f, 0.7f, 0.95f, 0.9f * Alpha), TEXT("border"));
    ExpectRect(Rects[2], BX, BY, BW, BH, FLinearColor(0.03f, 0.025f, 0.06f, 0.82f * Alpha), TEXT("fill"));

    const TArray<FCanvasDrawItem> Tail = ItemsOf(Items, FCanvasDrawItem::EKind::Triangle);
    ASSERT_EQ(Tail.Num(), 2);
    const float Bottom = BY + BH;
    const float TX = FMath::Clamp(static_cast<float>(P.X), BX + 22.f, BX + BW - 22.f);
    const float TY = FMath::Max(Bottom + 6.f, FMath::Min(static_cast<float>(P.Y) - 4.f, 1080.f));
    EXPECT_NEAR(Tail[0].Tri[0].X, TX - 14.f, 1e-3);
    EXPECT_NEAR(Tail[0].Tri[1].Y, Bottom + 2.f, 1e-3);
    EXPECT_NEAR(Tail[0].Tri[2].X, P.X, 1e-3);
    EXPECT_NEAR(Tail[0].Tri[2].Y, TY, 1e-3);
    ExpectColor(Tail[0].Color, FLinearColor(0.78f, 0.7f, 0.95f, 0.9f * Alpha), TEXT("tail border"));
    EXPECT_NEAR(Tail[1].Tri[0].X, TX - 11.f, 1e-3);
    EXPECT_NEAR(Tail[1].Tri[2].Y, TY - 4.f, 1e-3);
    ExpectColor(Tail[1].Color, FLinearColor(0.03f, 0.025f, 0.06f, 0.82f * Alpha), TEXT("tail fill"));

    const TArray<FCanvasDrawItem> Texts = ItemsOf(Items, FCanvasDrawItem::EKind::Text);
    ASSERT_EQ(Texts.Num(), 4) << "the typed part over its shadow, then the help line";
    EXPECT_EQ(Texts[1].Text, TEXT("Hello there, small "));
    EXPECT_NEAR(Texts[1].X, BX + 16.f, 1e-3);
    EXPECT_NEAR(Texts[1].Y, BY + 16.f, 1e-3);
    ExpectColor(Texts[1].Color, FLinearColor(0.97f, 0.95f, 1.f, Alpha), TEXT("typed"));
    EXPECT_NEAR(Texts[0].X, BX + 18.f, 1e-3);
    ExpectColor(Texts[0].Color, FLinearColor(0.f, 0.f, 0.f, 0.8f * Alpha), TEXT("typed shadow"));
    EXPECT_EQ(Texts[3].Text, HelpLine);
}

// The bar is 0.34 x 1920 = 652.8 wide from x 633.6 at 0.88 x 1080 = 950.4; its fill runs from orange to
// red, and "RELEASE!" shows 46 pixels above it only past a charge of 0.82.
TEST_F(CastleHUD, ChargingShowsThePromptTheBarAndReleaseWhenFull)
{
    struct FCase
    {
        float Charge;
        FLinearColor Fill;
        bool bRelease;
    };
    const FCase Cases[] = {
        {0.5f, FLinearColor(1.f, 0.425f, 0.15f, 1.f), false},
        {0.82f, FLinearColor(1.f, 0.249f, 0.118f, 1.f), false},
        {1.f, FLinearColor(1.f, 0.15f, 0.1f, 1.f), true},
    };
    Pawn->bCharging = true;
    for (const FCase& Case : Cases)
    {
        Pawn->ChargeAmount = Case.Charge;
        const TArray<FCanvasDrawItem> Items = Draw();
        const TArray<FCanvasDrawItem> Rects = ItemsOf(Items, FCanvasDrawItem::EKind::Rect);
        ASSERT_EQ(Rects.Num(), 2) << Case.Charge;
        ExpectRect(Rects[0], 629.6f, 946.4f, 660.8f, 30.f, FLinearColor(0.f, 0.f, 0.f, 0.7f), TEXT("frame"));
        ExpectRect(Rects[1], 633.6f, 950.4f, 652.8f * Case.Charge, 22.f, Case.Fill, TEXT("fill"));
        const TArray<FCanvasDrawItem> Texts = ItemsOf(Items, FCanvasDrawItem::EKind::Text);
        ASSERT_EQ(Texts.Num(), Case.bRelease ? 6 : 4) << Case.Charge;
        ExpectCentred(Texts[0], Texts[1], TEXT("Hold  S  to charge   -   release to launch"), 216.f, 1.1f,
                      FLinearColor(1.f, 0.85f, 0.45f, 1.f));
        if (Case.bRelease)
        {
            const float T = static_cast<float>(UGameplayStatics::GetTimeSeconds(Game.World()));
            ExpectCentred(Texts[2], Texts[3], TEXT("RELEASE!"), 904.4f, 1.6f,
                          FLinearColor(1.f, 0.35f, 0.2f, 0.6f + 0.4f * std::sin(20.f * T)));
        }
    }
}

// Near the left edge the box keeps 24 pixels from it while the tail's tip still points at the figure;
// without a default texture the tail is left out.
TEST_F(CastleHUD, BubbleNearTheLeftEdgeStaysOnTheScreen)
{
    const FVector2D P = ShowFigure(FVector(-3000.0, 0.0, 150.0));
    ASSERT_LT(P.X, 100.0) << "the point must lie near or past the left edge";
    Pawn->StoryText = TEXT("Over here.");
    Pawn->StoryTextDuration = 4.f;
    Pawn->StoryTextTime = 2.f;
    const TArray<FCanvasDrawItem> Items = Draw();
    const TArray<FCanvasDrawItem> Rects = ItemsOf(Items, FCanvasDrawItem::EKind::Rect);
    ASSERT_EQ(Rects.Num(), 3);
    EXPECT_FLOAT_EQ(Rects[2].X, 24.f);
    const TArray<FCanvasDrawItem> Tail = ItemsOf(Items, FCanvasDrawItem::EKind::Triangle);
    ASSERT_EQ(Tail.Num(), 2);
    EXPECT_NEAR(Tail[0].Tri[0].X, 24.f + 22.f - 14.f, 1e-3) << "the tail's base stays on the box";
    EXPECT_NEAR(Tail[0].Tri[2].X, P.X, 1e-3);

    const TArray<FCanvasDrawItem> Untextured = Draw(1920, 1080, false);
    EXPECT_EQ(ItemsOf(Untextured, FCanvasDrawItem::EKind::Triangle).Num(), 0);
    EXPECT_EQ(ItemsOf(Untextured, FCanvasDrawItem::EKind::Rect).Num(), 3);
}

// The anchor starts at the figure, follows it at 12 per second over the last frame (1/60 s, so a fifth
// of the way), and starts afresh after a frame without the bubble.
TEST_F(CastleHUD, BubbleAnchorFollowsTheFigureAndRestartsAfterAGap)
{
    const FVector2D First = ShowFigure(FVector(0.0, 0.0, 150.0));
    Pawn->StoryText = TEXT("Follow me.");
    Pawn->StoryTextDuration = 4.f;
    Pawn->StoryTextTime = 2.f;
    Draw();
    EXPECT_TRUE(HUD()->bBubbleAnchorValid);
    EXPECT_EQ(HUD()->BubbleAnchor, First);

    const FVector2D Second = ShowFigure(FVector(200.0, 0.0, 150.0));
    Draw();
    EXPECT_NEAR(HUD()->BubbleAnchor.X, First.X + 0.2 * (Second.X - First.X), 1e-3);
    EXPECT_NEAR(HUD()->BubbleAnchor.Y, First.Y + 0.2 * (Second.Y - First.Y), 1e-3);

    Figure->bShown = false;
    EXPECT_EQ(ItemsOf(Draw(), FCanvasDrawItem::EKind::Triangle).Num(), 0);
    EXPECT_FALSE(HUD()->bBubbleAnchorValid);
    Figure->bShown = true;
    Draw();
    EXPECT_EQ(HUD()->BubbleAnchor, Second);
}

struct FScaleCase
{
    const char* Name;
    int32 Width, Height;
    float S;
};

void PrintTo(const FScaleCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CastleHUDScale : public CastleHUD, public ::testing::WithParamInterface<FScaleCase>
{
};

// Sizes follow S = max(H / 1080, 1): the full letterbox bar is 0.12 H, the bar 22 S high at 0.88 H, the
// developer's help line 44 S above the bottom at 0.8 S.
TEST_P(CastleHUDScale, SizesFollowTheCanvasHeightFrom1080Up)
{
    const FScaleCase& Case = GetParam();
    Pawn->LetterboxAmount = 1.f;
    Pawn->bCharging = true;
    Pawn->ChargeAmount = 0.5f;
    Pawn->bDevControls = true;
    const float W = static_cast<float>(Case.Width);
    const float H = static_cast<float>(Case.Height);
    const TArray<FCanvasDrawItem> Items = Draw(Case.Width, Case.Height);
    const TArray<FCanvasDrawItem> Rects = ItemsOf(Items, FCanvasDrawItem::EKind::Rect);
    ASSERT_EQ(Rects.Num(), 4);
    ExpectRect(Rects[1], 0.f, 0.88f * H, W, 0.12f * H, Black, TEXT("bottom bar"));
    ExpectRect(Rects[3], 0.33f * W, 0.88f * H, 0.17f * W, 22.f * Case.S,
               FLinearColor(1.f, 0.425f, 0.15f, 1.f), TEXT("fill"));
    const TArray<FCanvasDrawItem> Texts = ItemsOf(Items, FCanvasDrawItem::EKind::Text);
    ASSERT_EQ(Texts.Num(), 4);
    EXPECT_NEAR(Texts[1].Scale, 1.1f * Case.S, 1e-5);
    const FString DevLine = TEXT("A/D move   SPACE jump   E / SHIFT wheel (dev)   R restart");
    EXPECT_EQ(Texts[3].Text, DevLine);
    EXPECT_NEAR(Texts[3].Y, H - 44.f * Case.S, 1e-3);
    EXPECT_NEAR(Texts[3].Scale, 0.8f * Case.S, 1e-5);
    EXPECT_NEAR(Texts[3].X, 0.5f * W - 0.5f * WidthOf(DevLine, 0.8f * Case.S), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Canvases, CastleHUDScale,
                         ::testing::Values(FScaleCase{"full HD", 1920, 1080, 1.f},
                                           FScaleCase{"smaller never shrinks", 1280, 720, 1.f},
                                           FScaleCase{"2160 lines doubles", 3840, 2160, 2.f}),
                         FCaseName());

// "BOSS CHAMBER" and its line stand over the screen once the end is reached, short of x 30000.
TEST_F(CastleHUD, EndTitlesShowOnceTheEndIsReached)
{
    struct FCase
    {
        bool bReachedEnd;
        double X;
        bool bTitles;
    };
    const FCase Cases[] = {{false, 22000.0, false}, {true, 22800.0, true}, {true, 30000.0, false}};
    for (const FCase& Case : Cases)
    {
        Pawn->bReachedEnd = Case.bReachedEnd;
        Pawn->CastlePos = FVector2D(Case.X, 100.0);
        const TArray<FCanvasDrawItem> Texts = ItemsOf(Draw(), FCanvasDrawItem::EKind::Text);
        ASSERT_EQ(Texts.Num(), Case.bTitles ? 6 : 2) << Case.X;
        if (Case.bTitles)
        {
            ExpectCentred(Texts[0], Texts[1], TEXT("BOSS CHAMBER"), 324.f, 3.f,
                          FLinearColor(1.f, 0.2f, 0.3f, 1.f));
            ExpectCentred(Texts[2], Texts[3], TEXT("The cat is waiting..."), 394.f, 1.2f,
                          FLinearColor(0.85f, 0.85f, 0.9f, 1.f));
        }
    }
}

// Two words (the empty piece of a double space dropped) that fit the 560-pixel wrap alone but not
// together take a line each; a second after the text was set 38 characters show: the first line's 20,
// the break, and 17 of the second.
TEST_F(CastleHUD, BubbleWrapsAtItsWidthAndTypesAcrossTheLines)
{
    ShowFigure(FVector(0.0, 0.0, 150.0));
    const FString Word = TEXT("MMMMMMMMMMMMMMMMMMMM");
    ASSERT_LT(WidthOf(Word, 0.95f), 560.f);
    ASSERT_GT(WidthOf(Word + TEXT(" ") + Word, 0.95f), 560.f);
    Pawn->StoryText = Word + TEXT("  ") + Word;
    Pawn->StoryTextDuration = 4.f;
    Pawn->StoryTextTime = 3.f;
    const TArray<FCanvasDrawItem> Items = Draw();
    const TArray<FCanvasDrawItem> Texts = ItemsOf(Items, FCanvasDrawItem::EKind::Text);
    ASSERT_EQ(Texts.Num(), 6) << "two typed lines over their shadows, then the help line";
    EXPECT_EQ(Texts[1].Text, Word);
    EXPECT_EQ(Texts[3].Text, Word.Left(17));
    float LineH = 0.f;
    WidthOf(Word, 0.95f, &LineH);
    EXPECT_NEAR(Texts[3].Y - Texts[1].Y, 1.15f * LineH, 1e-3);
    const TArray<FCanvasDrawItem> Rects = ItemsOf(Items, FCanvasDrawItem::EKind::Rect);
    ASSERT_EQ(Rects.Num(), 3);
    EXPECT_NEAR(Rects[2].W, WidthOf(Word, 0.95f) + 32.f, 1e-3);
    EXPECT_NEAR(Rects[2].H, 2.f * 1.15f * LineH + 32.f, 1e-3);
}
