/*
 * Paints one frame of text and rectangles straight onto the canvas, in an order where later items
 * cover earlier ones. DrawHUD gathers the hero, the stage rules and one boss, works out the layout
 * scale S, and passes them to the drawing methods, which only read them. The parts are guarded
 * separately, so a missing hero, game mode or boss drops its own part while the key help stays.
 * Nothing is stored between frames: blinking comes from the real-time clock and fading from the
 * hero's message timer.
 */
#include "WheelStage/HamsterHUD.h"

#include "Bosses/BossBase.h"
#include "Bosses/CatBoss.h"
#include "Bosses/TwinCatBoss.h"
#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Hero/HamsterPawn.h"
#include "Kismet/GameplayStatics.h"
#include "WheelStage/HamsterGameMode.h"

#include <cmath>

namespace
{
const FLinearColor White(1.f, 1.f, 1.f, 1.f);
const FLinearColor HeartFull(0.95f, 0.1f, 0.2f, 1.f);
const FLinearColor HeartEmpty(0.2f, 0.05f, 0.08f, 1.f);
const FLinearColor GodModeColor(1.f, 0.85f, 0.2f, 1.f);
const FLinearColor AirLabelColor(0.6f, 0.9f, 1.f, 1.f);
const FLinearColor BarBackground(0.f, 0.f, 0.f, 0.6f);
const FLinearColor AirColor(0.3f, 0.8f, 1.f, 1.f);
const FLinearColor AirOutColor(1.f, 0.1f, 0.1f, 1.f);
const FLinearColor BossNameColor(1.f, 0.85f, 0.4f, 1.f);
const FLinearColor HealthBackground(0.f, 0.f, 0.f, 0.7f);
// Indexed by the boss's phase, counted from 0; the clamp in PhaseColor must match the number of
// entries.
const FLinearColor PhaseColors[] = {FLinearColor(0.6f, 0.1f, 0.6f, 1.f),
                                    FLinearColor(0.85f, 0.05f, 0.1f, 1.f),
                                    FLinearColor(1.f, 0.35f, 0.f, 1.f)};
const FLinearColor PhaseHintColor(1.f, 0.15f, 0.1f, 1.f);
const FLinearColor GrabHintColor(1.f, 0.6f, 0.2f, 1.f);
const FLinearColor DormantHintColor(0.8f, 0.7f, 1.f, 1.f);
const FLinearColor DoorHintColor(1.f, 0.9f, 0.5f, 1.f);
const FLinearColor VictoryColor(1.f, 0.9f, 0.3f, 1.f);
const FLinearColor GameOverColor(1.f, 0.2f, 0.2f, 1.f);
const FLinearColor HelpColor(0.8f, 0.8f, 0.8f, 0.8f);

// Canvas pixels, whatever the text's scale.
constexpr float ShadowOffset = 3.f;
// Layouts are drawn for a 1080-pixel-high canvas and never shrink below it.
constexpr float LayoutHeight = 1080.f;
// Below this share of breath the air bar shows.
constexpr float FullAir = 0.999f;
// With no air left the bar blinks with this period, red in its first half.
constexpr double AirBlinkPeriod = 0.3;
// A message stands still for the first 0.4 s of its 1 s, then fades out over 0.6 s while rising.
constexpr float MessageFadeRate = 1.6666666f;
// In layout units, so it is multiplied by S, unlike ShadowOffset.
constexpr float MessageRise = 40.f;

const TCHAR* const HelpLine =
    TEXT("A/D move   SPACE jump/paddle   J whip   K parry   SHIFT dash   R retry   G god mode");

// An inactive limb is skipped even if its state still reads Stunned, so it cannot bring up the
// whip prompt.
bool IsAnyActiveLimbStunned(const ABossBase& Boss)
{
    for (const FBossLimb& Limb : Boss.GetLimbs())
    {
        if (Limb.bActive && Limb.State == ELimbState::Stunned)
        {
            return true;
        }
    }
    return false;
}

// A phase outside 0 to 2 takes the nearest colour instead of reading past the array.
const FLinearColor& PhaseColor(int32 Phase)
{
    return PhaseColors[FMath::Clamp(Phase, 0, 2)];
}
} // namespace

void AHamsterHUD::DrawHUD()
{
    Super::DrawHUD();
    // The drawing methods use Canvas without checking it, so this guard has to come before them.
    if (!Canvas)
    {
        return;
    }
    AHamsterPawn* Hero = Cast<AHamsterPawn>(GetOwningPawn());
    const UWorld* World = GetWorld();
    // The engine keeps a game mode only on the server or in standalone play; on a network client
    // Rules is null and the parts that need it are left out.
    const AHamsterGameMode* Rules = World ? Cast<AHamsterGameMode>(World->AuthorityGameMode) : nullptr;
    const ABossBase* Boss = ChoosePanelBoss(Rules);
    // A 1440-pixel-high canvas gives S = 1.33; a 720-pixel one gives 1, so there the layout keeps
    // its full size and fills more of the screen.
    const float S = FMath::Max(Canvas->ClipY / LayoutHeight, 1.f);

    if (Hero)
    {
        DrawHeroBlock(*Hero, S);
    }
    if (Rules && IsPanelShown(*Rules, Boss))
    {
        DrawBossPanel(*Boss, S);
    }
    // The door hint stands where the hidden boss panel would.
    if (Rules && Rules->bDoor1Opened && !Rules->bCheckpointReached)
    {
        DrawCenteredText(TEXT("The wheel door is open!  Head right  -->"), 20.f * S, 1.4f * S, DoorHintColor);
    }
    if (Hero)
    {
        DrawMessage(*Hero, S);
    }
    DrawEndTexts(Rules, Hero, S);
    DrawCenteredText(HelpLine, Canvas->ClipY - 50.f * S, S, HelpColor);
}

// The width is measured with the font and scale used for drawing, or the text would sit off
// centre. The shadow goes first so that the text lies over it, and it takes the colour's alpha so
// that both fade together.
void AHamsterHUD::DrawCenteredText(const FString& Text, float Y, float Scale, const FLinearColor& Color)
{
    UFont* Font = GEngine ? GEngine->GetLargeFont() : nullptr;
    float Width = 0.f, Height = 0.f;
    GetTextSize(Text, Width, Height, Font, Scale);
    const float X = Canvas->ClipX / 2.f - Width / 2.f;
    DrawText(Text, FLinearColor(0.f, 0.f, 0.f, Color.A), X + ShadowOffset, Y + ShadowOffset, Font, Scale,
             false);
    DrawText(Text, Color, X, Y, Font, Scale, false);
}

void AHamsterHUD::DrawHeroBlock(const AHamsterPawn& Hero, float S)
{
    UFont* Font = GEngine ? GEngine->GetLargeFont() : nullptr;
    DrawText(TEXT("HAMSTER"), White, 40.f * S, 20.f * S, Font, 1.2f * S, false);
    for (int32 Index = 0; Index < Hero.MaxHearts; ++Index)
    {
        // Squares of 38 units every 48: with 5 hearts the last ends at 270, and the god mode label
        // starts at 290.
        DrawRect(Index < Hero.Hearts ? HeartFull : HeartEmpty, (40.f + 48.f * Index) * S, 50.f * S, 38.f * S,
                 38.f * S);
    }
    if (Hero.bGodMode)
    {
        DrawText(TEXT("GOD MODE  (G)"), GodModeColor, (48.f * Hero.MaxHearts + 50.f) * S, 54.f * S, Font,
                 1.2f * S, false);
    }
    DrawAir(Hero, S);
}

void AHamsterHUD::DrawAir(const AHamsterPawn& Hero, float S)
{
    // Keeps the division below from a zero maximum; such a hero shows no air bar.
    if (Hero.MaxBreath <= 0.f)
    {
        return;
    }
    const float Air = FMath::Clamp(Hero.Breath / Hero.MaxBreath, 0.f, 1.f);
    if (Air >= FullAir)
    {
        return;
    }
    UFont* Font = GEngine ? GEngine->GetLargeFont() : nullptr;
    DrawText(TEXT("AIR"), AirLabelColor, 40.f * S, 98.f * S, Font, S, false);
    DrawRect(BarBackground, 90.f * S, 102.f * S, 230.f * S, 16.f * S);
    if (Air > 0.f)
    {
        DrawRect(AirColor, 90.f * S, 102.f * S, 230.f * S * Air, 16.f * S);
        return;
    }
    // Real time ignores time dilation, so the blink keeps its pace during a hit-stop. At 0.4 s the
    // remainder is 0.1, below 0.15, so the bar is red; at 0.5 s it is 0.2, so blue. The bar is
    // drawn at full width because an empty one would show nothing.
    const double Blink = std::fmod(UGameplayStatics::GetRealTimeSeconds(this), AirBlinkPeriod);
    DrawRect(Blink >= AirBlinkPeriod / 2.0 ? AirColor : AirOutColor, 90.f * S, 102.f * S, 230.f * S,
             16.f * S);
}

void AHamsterHUD::DrawBossPanel(const ABossBase& Boss, float S)
{
    FString Name = Boss.GetBossName();
    if (IsAnyActiveLimbStunned(Boss))
    {
        Name += TEXT("   (STUNNED - WHIP IT!)");
    }
    DrawCenteredText(Name, 20.f * S, 1.2f * S, BossNameColor);

    const float W = Canvas->ClipX;
    // The 4-pixel border does not scale. On a 1920-pixel-wide canvas the full bar runs from 480 to
    // 1440 and its background from 476 to 1444.
    DrawRect(HealthBackground, W / 4.f - 4.f, 60.f * S - 4.f, W / 2.f + 8.f, 26.f * S + 8.f);
    DrawRect(PhaseColor(Boss.Phase), W / 4.f, 60.f * S, W / 2.f * Boss.GetHealthFraction(), 26.f * S);
    DrawBossHint(Boss, S);
}

// Shows at most one hint, the first that matches: a phase change hides the grab hint. During the
// change from Phase 0 the text reads PHASE 2.
void AHamsterHUD::DrawBossHint(const ABossBase& Boss, float S)
{
    const float Y = 0.2f * Canvas->ClipY;
    if (Boss.Mode == EBossMode::PhaseTransition)
    {
        // The coming phase, counted from 1.
        DrawCenteredText(FString::Printf(TEXT("PHASE %d"), Boss.Phase + 2), Y, 4.f * S, PhaseHintColor);
    }
    else if (Boss.IsGrabbing())
    {
        DrawCenteredText(TEXT("It's spinning the wheel!  Whip its paws!"), Y, 1.6f * S, GrabHintColor);
    }
    else if (Boss.Mode == EBossMode::Dormant)
    {
        DrawCenteredText(TEXT("Something stirs..."), Y, 1.8f * S, DormantHintColor);
    }
}

void AHamsterHUD::DrawMessage(const AHamsterPawn& Hero, float S)
{
    // With 0.3 s left Alpha is 0.5 and the text has risen 20 units; at zero nothing is drawn.
    const float Alpha = FMath::Clamp(Hero.MessageTimer * MessageFadeRate, 0.f, 1.f);
    if (Alpha > 0.f)
    {
        DrawCenteredText(Hero.Message, 0.3f * Canvas->ClipY - MessageRise * S * (1.f - Alpha), 3.f * S,
                         FLinearColor(1.f, 1.f, 0.6f, Alpha));
    }
}

// Victory is tested first, so a hero who is dead after the win still sees the victory text.
void AHamsterHUD::DrawEndTexts(const AHamsterGameMode* Rules, const AHamsterPawn* Hero, float S)
{
    const float Y = 0.42f * Canvas->ClipY;
    if (Rules && Rules->bVictory)
    {
        DrawCenteredText(TEXT("YOU ESCAPED THE WHEELS!"), Y, 4.f * S, VictoryColor);
        DrawCenteredText(TEXT("Backspace to play again"), Y + 80.f * S, 1.8f * S, White);
    }
    else if (Hero && Hero->bDead)
    {
        DrawCenteredText(TEXT("GAME OVER"), Y, 4.f * S, GameOverColor);
        DrawCenteredText(TEXT("R: retry from checkpoint     Backspace: start over"), Y + 80.f * S, 1.8f * S,
                         White);
    }
}

const ABossBase* AHamsterHUD::ChoosePanelBoss(const AHamsterGameMode* Rules)
{
    if (!Rules)
    {
        return nullptr;
    }
    // The start checkpoint counts too, so a play begun at the second one shows the twin even
    // before bCheckpointReached is set.
    if (Rules->bCheckpointReached || Rules->StartCheckpoint >= 2)
    {
        return Rules->Boss2;
    }
    return Rules->Boss1;
}

// Null is refused first, and DrawHUD relies on that when it dereferences the boss. A dormant boss
// passes, which lets DrawBossHint announce it.
bool AHamsterHUD::IsPanelShown(const AHamsterGameMode& Rules, const ABossBase* Boss)
{
    // Between the first door opening and the checkpoint the door hint takes the panel's place.
    return Boss && Boss->Mode != EBossMode::Defeated && !(Rules.bDoor1Opened && !Rules.bCheckpointReached);
}
