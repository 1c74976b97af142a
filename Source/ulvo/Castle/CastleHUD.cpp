/*
 * Draws the flat layer over the castle: screen overlays first, then story text, end titles, launch
 * prompt and help line, so that text stays readable over flashes and blackout. DrawHUD checks for
 * a canvas and a castle pawn, and the drawing methods it calls rely on that check. What they show
 * comes from the pawn's fields, with sizes multiplied by one layout scale. Story text goes into a
 * speech bubble beside a figure in the world, or into centred lines when the bubble cannot be
 * placed. Between frames the speech code keeps the figure it found and a smoothed bubble anchor.
 */
#include "Castle/Abraxas.h"
#include "Castle/CastleGameMode.h"
#include "Castle/CastlePawn.h"
#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMathLibrary.h"

#include <cmath>

namespace
{
// Layouts are drawn for a 1080-line canvas and never shrink below it.
constexpr float LayoutHeight = 1080.f;
const FLinearColor Black(0.f, 0.f, 0.f, 1.f);

// The letterbox bars grow to this share of the height each, eased in and out.
constexpr float LetterboxShare = 0.12f;
const FLinearColor CeremonyFlashColor(1.f, 0.92f, 0.7f, 1.f);
const FLinearColor LightningColor(0.7f, 0.8f, 1.f, 1.f);
// Darkness covers the screen only in its last tenth, fully black at 1.
constexpr float BlackoutStart = 0.9f;

// Story lines: lavender in the light, gold in the dark.
const FLinearColor StoryLight(0.78f, 0.7f, 0.95f, 1.f);
const FLinearColor StoryDark(1.f, 0.85f, 0.45f, 1.f);
// Counted in characters, not pixels.
constexpr int32 MaxCentredLine = 62;
constexpr float StoryLineY = 0.8f;
constexpr float StoryLineStep = 30.f;
constexpr float StoryScale = 1.15f;

// The strip's solids end at x 27800 and the finale's floor starts at 39500, so this bound keeps
// the end titles off the finale and the end room.
constexpr double EndTitlesBeforeX = 30000.0;
const FLinearColor EndTitleColor(1.f, 0.2f, 0.3f, 1.f);
const FLinearColor EndSubtitleColor(0.85f, 0.85f, 0.9f, 1.f);

const FLinearColor PromptColor(1.f, 0.85f, 0.45f, 1.f);
// "RELEASE!" shows above this charge, pulsing at 20 radians a second.
constexpr float ReleaseCharge = 0.82f;
constexpr float ReleasePulse = 20.f;

const FLinearColor HelpColor(0.75f, 0.75f, 0.8f, 0.6f);
const TCHAR* const DevHelpLine = TEXT("A/D move   SPACE jump   E / SHIFT wheel (dev)   R restart");
const TCHAR* const HelpLine = TEXT("A/D move   SPACE jump   R restart");

// The bubble, in layout pixels: wrap width, padding, screen margin, the gap above the anchor, the tail.
constexpr float BubbleTextScale = 0.95f;
constexpr float BubbleWrapWidth = 560.f;
constexpr float BubblePadding = 16.f;
constexpr float BubbleMargin = 24.f;
constexpr float BubbleLift = 26.f;
// Unlike its neighbours this is a factor of the tallest line's measured height, which already
// includes the layout scale.
constexpr float BubbleLineStep = 1.15f;
constexpr float TailInset = 22.f;
// An interpolation rate: at 60 frames a second the anchor covers 12/60, a fifth, of the remaining
// distance each frame.
constexpr float AnchorFollowSpeed = 12.f;
// The typewriter's characters per second.
constexpr float RevealRate = 38.f;
const FLinearColor BubbleFill(0.03f, 0.025f, 0.06f, 0.82f);
const FLinearColor BubbleTextColor(0.97f, 0.95f, 1.f, 1.f);

UFont* LargeFont()
{
    return GEngine ? GEngine->GetLargeFont() : nullptr;
}

FLinearColor WithAlpha(const FLinearColor& Color, float Alpha)
{
    return FLinearColor(Color.R, Color.G, Color.B, Alpha);
}

// A text longer than one centred line splits at the space nearest its middle, looking right first.
void SplitStoryText(const FString& Text, FString& OutFirst, FString& OutSecond)
{
    // The whole text is the default result, so a short text, or one with no space to split at,
    // stays on the first line.
    OutFirst = Text;
    OutSecond.Empty();
    if (Text.Len() <= MaxCentredLine)
    {
        return;
    }
    const int32 Middle = Text.Len() / 2;
    // For 70 characters the indices tried are 35, 35, 36, 34, 37, 33 and so on outwards. There is
    // one split at most, so a very long text still gives two long lines.
    for (int32 Offset = 0; Offset < Middle; ++Offset)
    {
        for (const int32 At : {Middle + Offset, Middle - Offset})
        {
            if (At >= 0 && At < Text.Len() && Text[At] == TEXT(' '))
            {
                OutFirst = Text.Left(At);
                // The space at the split belongs to neither half, which keeps both lines truly
                // centred.
                OutSecond = Text.Mid(At + 1);
                return;
            }
        }
    }
}

// Words (split at single spaces, empty pieces dropped) gathered into lines no wider than WrapWidth; a
// word wider than that alone stands on a line of its own.
TArray<FString> WrapWords(const AHUD& HUD, const FString& Text, UFont* Font, float TextScale, float WrapWidth)
{
    TArray<FString> Words;
    Text.ParseIntoArray(Words, TEXT(" "), true);
    TArray<FString> Lines;
    FString Current;
    for (const FString& Word : Words)
    {
        const FString Candidate = Current.IsEmpty() ? Word : Current + TEXT(" ") + Word;
        float Width = 0.f, Height = 0.f;
        HUD.GetTextSize(Candidate, Width, Height, Font, TextScale);
        // Without the second test, a too-wide first word would add an empty line ahead of itself.
        if (Width > WrapWidth && !Current.IsEmpty())
        {
            Lines.Add(Current);
            Current = Word;
        }
        else
        {
            Current = Candidate;
        }
    }
    // The loop stores a line when the next word overflows it, so the last one is still pending
    // here.
    if (!Current.IsEmpty())
    {
        Lines.Add(Current);
    }
    return Lines;
}

FCanvasUVTri SolidTriangle(const FVector2D& A, const FVector2D& B, const FVector2D& C,
                           const FLinearColor& Color)
{
    FCanvasUVTri Tri;
    Tri.V0_Pos = A;
    Tri.V1_Pos = B;
    Tri.V2_Pos = C;
    Tri.V0_Color = Tri.V1_Color = Tri.V2_Color = Color;
    return Tri;
}
} // namespace

void ACastleHUD::DrawHUD()
{
    Super::DrawHUD();
    ACastlePawn* Pawn = Cast<ACastlePawn>(GetOwningPawn());
    if (!Canvas || !Pawn)
    {
        return;
    }
    // A canvas 1440 high gives 1.33, and one 720 high stays at 1.
    const float S = FMath::Max(Canvas->ClipY / LayoutHeight, 1.f);
    DrawOverlays(*Pawn);
    DrawStory(*Pawn, S);
    DrawEndTitles(*Pawn, S);
    DrawLaunchPrompt(*Pawn, S);
    DrawHelpLine(*Pawn, S);
}

// The blackout comes last so that it also covers the bars and both flashes.
void ACastleHUD::DrawOverlays(const ACastlePawn& Pawn)
{
    const float W = Canvas->ClipX;
    const float H = Canvas->ClipY;
    const float A = Pawn.LetterboxAmount;
    if (A > 0.01f)
    {
        // A smoothstep, flat at both ends: on a 1080-high canvas an amount of 0.5 gives bars of
        // 64.8 pixels and 1 gives 129.6.
        const float Bar = LetterboxShare * H * (3.f - 2.f * A) * A * A;
        DrawRect(Black, 0.f, 0.f, W, Bar);
        DrawRect(Black, 0.f, H - Bar, W, Bar);
    }
    const float F = Pawn.FlashAmount;
    if (F > 0.01f)
    {
        // Squaring makes the flash fall off fast: 1 gives an opacity of 0.9, but 0.5 only 0.225.
        DrawRect(WithAlpha(CeremonyFlashColor, FMath::Clamp(0.9f * F * F, 0.f, 1.f)), 0.f, 0.f, W, H);
    }
    const float G = Pawn.LightningFlash;
    if (G > 0.01f)
    {
        DrawRect(WithAlpha(LightningColor, FMath::Clamp(0.3f * G, 0.f, 1.f)), 0.f, 0.f, W, H);
    }
    const float D = Pawn.Darkness;
    if (D > BlackoutStart)
    {
        // The factor 10 stretches the last tenth over the full range, so a darkness of 0.95 is
        // half opaque.
        DrawRect(WithAlpha(Black, FMath::Clamp(10.f * (D - BlackoutStart), 0.f, 1.f)), 0.f, 0.f, W, H);
    }
}

void ACastleHUD::DrawStory(ACastlePawn& Pawn, float S)
{
    const float Alpha = Pawn.GetStoryTextAlpha();
    if (Alpha <= 0.f)
    {
        return;
    }
    // A copy, because it is emptied below once the bubble has taken the line; the pawn's own text
    // must stay.
    FString Text = Pawn.StoryText;
    const FLinearColor Color =
        UKismetMathLibrary::LinearColorLerpUsingHSV(StoryLight, StoryDark, Pawn.Darkness);
    // True means the bubble has dealt with the text. Emptying the copy leaves both halves empty,
    // so the line is not shown twice.
    if (DrawAbraxasSpeech(&Pawn, Text, Alpha, Color, S))
    {
        Text.Empty();
    }
    FString Lines[2];
    SplitStoryText(Text, Lines[0], Lines[1]);
    const float Y = StoryLineY * Canvas->ClipY;
    for (int32 Index = 0; Index < 2; ++Index)
    {
        if (!Lines[Index].IsEmpty())
        {
            DrawCenteredText(Lines[Index], Y + Index * StoryLineStep * S, StoryScale * S,
                             WithAlpha(Color, Alpha));
        }
    }
}

void ACastleHUD::DrawEndTitles(const ACastlePawn& Pawn, float S)
{
    if (!Pawn.bReachedEnd || Pawn.CastlePos.X >= EndTitlesBeforeX)
    {
        return;
    }
    const float H = Canvas->ClipY;
    DrawCenteredText(TEXT("BOSS CHAMBER"), 0.3f * H, 3.f * S, EndTitleColor);
    DrawCenteredText(TEXT("The cat is waiting..."), 0.3f * H + 70.f * S, 1.2f * S, EndSubtitleColor);
}

void ACastleHUD::DrawLaunchPrompt(const ACastlePawn& Pawn, float S)
{
    // The second test keeps the bar up during a charge even if a new one could not be started.
    if (!Pawn.CanCharge() && !Pawn.bCharging)
    {
        return;
    }
    const float W = Canvas->ClipX;
    const float H = Canvas->ClipY;
    const float V = Pawn.ChargeAmount;
    DrawCenteredText(TEXT("Hold  S  to charge   -   release to launch"), 0.2f * H, 1.1f * S, PromptColor);
    // The bar fills orange turning red.
    const float BarW = 0.34f * W;
    const float BarH = 22.f * S;
    const float X0 = 0.5f * W - 0.5f * BarW;
    const float Y0 = 0.88f * H;
    // The backdrop reaches 4 canvas pixels past the bar on each side and is drawn first, so the
    // unfilled part stays visible.
    DrawRect(FLinearColor(0.f, 0.f, 0.f, 0.7f), X0 - 4.f, Y0 - 4.f, BarW + 8.f, BarH + 8.f);
    // Charge sets both width and colour: green falls from 0.7 to 0.15 and blue from 0.2 to 0.1 as
    // it goes from 0 to 1.
    DrawRect(FLinearColor(1.f, 0.7f - 0.55f * V, 0.2f - 0.1f * V, 1.f), X0, Y0, BarW * V, BarH);
    if (V > ReleaseCharge)
    {
        const float T = static_cast<float>(UGameplayStatics::GetTimeSeconds(this));
        // Opacity swings between 0.2 and 1, about three times a second, on the world's clock, so
        // the pulse halts while the game is paused.
        DrawCenteredText(TEXT("RELEASE!"), Y0 - 46.f * S, 1.6f * S,
                         FLinearColor(1.f, 0.35f, 0.2f, 0.6f + 0.4f * std::sin(ReleasePulse * T)));
    }
}

void ACastleHUD::DrawHelpLine(const ACastlePawn& Pawn, float S)
{
    if (!Pawn.bCeremony)
    {
        DrawCenteredText(Pawn.bDevControls ? DevHelpLine : HelpLine, Canvas->ClipY - 44.f * S, 0.8f * S,
                         HelpColor);
    }
}

// Y is the top of the text, not its middle; only the horizontal position is centred, from the
// measured width.
void ACastleHUD::DrawCenteredText(const FString& Text, float Y, float Scale, const FLinearColor& Color)
{
    UFont* Font = LargeFont();
    float Width = 0.f, Height = 0.f;
    GetTextSize(Text, Width, Height, Font, Scale);
    const float X = Canvas->ClipX / 2.f - Width / 2.f;
    // The shadow goes down first and takes its opacity from the text, so both fade together.
    DrawText(Text, FLinearColor(0.f, 0.f, 0.f, 0.8f * Color.A), X + 2.f, Y + 2.f, Font, Scale, false);
    DrawText(Text, Color, X, Y, Font, Scale, false);
}

// Keeps the first figure the world's iterator yields. Until one is found, each call searches
// again, so a figure spawned late is still picked up.
AAbraxas* ACastleHUD::FindAbraxas()
{
    if (!Abraxas)
    {
        if (UWorld* World = GetWorld())
        {
            for (TActorIterator<AAbraxas> It(World); It; ++It)
            {
                Abraxas = *It;
                break;
            }
        }
    }
    return Abraxas;
}

// Returns false when the figure cannot be pointed at, which sends the caller back to centred
// lines.
bool ACastleHUD::DrawAbraxasSpeech(ACastlePawn* Pawn, const FString& Text, float Alpha,
                                   const FLinearColor& Color, float Scale)
{
    const AAbraxas* Figure = FindAbraxas();
    const APlayerController* PC = GetOwningPlayerController();
    FVector2D Point;
    if (!Pawn || !Figure || !PC || !Figure->bShown ||
        !PC->ProjectWorldLocationToScreen(Figure->SpeechPoint, Point, false))
    {
        // Forgetting the anchor makes the next bubble start at the figure instead of gliding in
        // from where the last one stood.
        bBubbleAnchorValid = false;
        return false;
    }
    if (!bBubbleAnchorValid)
    {
        BubbleAnchor = Point;
        bBubbleAnchorValid = true;
    }
    BubbleAnchor = UKismetMathLibrary::Vector2DInterpTo(
        BubbleAnchor, Point, static_cast<float>(UGameplayStatics::GetWorldDeltaSeconds(this)),
        AnchorFollowSpeed);

    UFont* Font = LargeFont();
    const float TextScale = BubbleTextScale * Scale;
    const TArray<FString> Lines = WrapWords(*this, Text, Font, TextScale, BubbleWrapWidth * Scale);
    // Text without words draws no bubble but still counts as handled.
    if (Lines.IsEmpty())
    {
        return true;
    }

    // The box is sized from the complete lines, not the revealed part, so it keeps its size while
    // the text is typed out.
    float MaxW = 0.f, MaxH = 0.f;
    for (const FString& Line : Lines)
    {
        float LineW = 0.f, LineH = 0.f;
        GetTextSize(Line, LineW, LineH, Font, TextScale);
        MaxW = FMath::Max(MaxW, LineW);
        MaxH = FMath::Max(MaxH, LineH);
    }
    const float Pad = BubblePadding * Scale;
    const float LineStep = BubbleLineStep * MaxH;
    const float Margin = BubbleMargin * Scale;
    const float BW = MaxW + 2.f * Pad;
    const float BH = Lines.Num() * LineStep + 2.f * Pad;
    const float W = Canvas->ClipX;
    const float H = Canvas->ClipY;
    // The outer Max lets the left margin win if the bubble is too wide for both. With an anchor at
    // 100 and a width of 400, the centred left edge of -100 becomes 24.
    const float BX =
        FMath::Max(Margin, FMath::Min(static_cast<float>(BubbleAnchor.X) - BW / 2.f, W - BW - Margin));
    const float BY = FMath::Max(
        Margin, FMath::Min(static_cast<float>(BubbleAnchor.Y) - BubbleLift * Scale - BH, H - BH - Margin));
    // The box must come before the tail, whose fill paints over part of the box's lower border.
    DrawBubbleBox(BX, BY, BW, BH, Color, Alpha, Scale);
    DrawBubbleTail(BX, BY, BW, BH, Color, Alpha, Scale);

    // The typewriter: characters revealed since the text was set.
    const int32 Shown = FMath::Clamp(
        FMath::FloorToInt(RevealRate * (Pawn->StoryTextDuration - Pawn->StoryTextTime)), 0, Text.Len());
    // With a duration of 6 and a time of 5, one second has passed and 38 characters are shown.
    DrawTypedLines(Lines, Shown, BX + Pad, BY + Pad, LineStep, TextScale, Alpha);
    return true;
}

void ACastleHUD::DrawTypedLines(const TArray<FString>& Lines, int32 Shown, float X, float Y, float LineStep,
                                float TextScale, float Alpha)
{
    // The reveal runs across the lines, the space between two lines counting as one character.
    UFont* Font = LargeFont();
    for (int32 Index = 0; Index < Lines.Num() && Shown > 0; ++Index)
    {
        const int32 Count = FMath::Min(Lines[Index].Len(), Shown);
        if (Count >= 1)
        {
            const FString Part = Lines[Index].Left(Count);
            const float LineY = Y + Index * LineStep;
            DrawText(Part, FLinearColor(0.f, 0.f, 0.f, 0.8f * Alpha), X + 2.f, LineY + 2.f, Font, TextScale,
                     false);
            DrawText(Part, WithAlpha(BubbleTextColor, Alpha), X, LineY, Font, TextScale, false);
        }
        // With lines of 20 and 15 characters and 25 to show, the first takes 21 including its
        // space, leaving 4 for the second.
        Shown -= Lines[Index].Len() + 1;
    }
}

// Painted back to front: offset shadow, a coloured rectangle 2 layout pixels larger on each side,
// then the dark fill, which leaves the colour as a border.
void ACastleHUD::DrawBubbleBox(float BX, float BY, float BW, float BH, const FLinearColor& Color, float Alpha,
                               float Scale)
{
    DrawRect(FLinearColor(0.f, 0.f, 0.f, 0.35f * Alpha), BX + 4.f * Scale, BY + 5.f * Scale, BW, BH);
    DrawRect(WithAlpha(Color, 0.9f * Alpha), BX - 2.f * Scale, BY - 2.f * Scale, BW + 4.f * Scale,
             BH + 4.f * Scale);
    DrawRect(WithAlpha(BubbleFill, BubbleFill.A * Alpha), BX, BY, BW, BH);
}

void ACastleHUD::DrawBubbleTail(float BX, float BY, float BW, float BH, const FLinearColor& Color,
                                float Alpha, float Scale)
{
    // Triangles need a texture to draw with; without one the bubble simply has no tail.
    if (!Canvas->DefaultTexture)
    {
        return;
    }
    const float Bottom = BY + BH;
    const float AnchorX = static_cast<float>(BubbleAnchor.X);
    // The base stays clear of the box's corners while the tip keeps the unclamped anchor x, so the
    // tail leans when the box is held at a screen edge.
    const float TX = FMath::Clamp(AnchorX, BX + TailInset * Scale, BX + BW - TailInset * Scale);
    // The tip stops 4 layout pixels short of the anchor and above the canvas's lower edge, but the
    // outer Max takes priority and keeps it at least 6 below the box.
    const float TY = FMath::Max(Bottom + 6.f * Scale,
                                FMath::Min(static_cast<float>(BubbleAnchor.Y) - 4.f * Scale, Canvas->ClipY));
    const TArray<FCanvasUVTri> Border = {SolidTriangle(FVector2D(TX - 14.f * Scale, Bottom + 2.f * Scale),
                                                       FVector2D(TX + 14.f * Scale, Bottom + 2.f * Scale),
                                                       FVector2D(AnchorX, TY),
                                                       WithAlpha(Color, 0.9f * Alpha))};
    Canvas->K2_DrawTriangle(Canvas->DefaultTexture, Border);
    // The fill starts just inside the box and crosses its lower border, opening the box into the
    // tail. Its narrower base and shorter tip leave the coloured triangle showing as an outline.
    const TArray<FCanvasUVTri> Fill = {SolidTriangle(
        FVector2D(TX - 11.f * Scale, Bottom - Scale), FVector2D(TX + 11.f * Scale, Bottom - Scale),
        FVector2D(AnchorX, TY - 4.f * Scale), WithAlpha(BubbleFill, BubbleFill.A * Alpha))};
    Canvas->K2_DrawTriangle(Canvas->DefaultTexture, Fill);
}
