// The wheel stage's heads-up display, read back from the canvas it draws on.
#include "Bosses/CatBoss.h"
#include "Bosses/TwinCatBoss.h"
#include "CaseNames.h"
#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "GameFramework/PlayerController.h"
#include "WheelStage/HamsterHUD.h"
#include "WheelStageTestSupport.h"
#include "WheelTestSupport.h"

#include <functional>

namespace
{
// Runs the stage's HUD against a canvas that records what is drawn, then checks the recorded items
// instead of pixels. A test builds an FHudStage, writes fields of the hero, the rules or a boss
// directly, and calls Draw, which plays no frame, so the HUD sees those values as written.
// TextsOf, FindText and RectsOf pick items out of the list. They keep drawing order, and the
// checks depend on it: hearts are the first rectangles, a bar's background precedes its fill, and
// a centred text's shadow sits directly before the text.
const char* const HelpLine =
    "A/D move   SPACE jump/paddle   J whip   K parry   SHIFT dash   R retry   G god mode";
const FLinearColor White(1.f, 1.f, 1.f, 1.f);

// The stage at its start, drawn on a canvas of the size a case asks for.
struct FHudStage : FWheelStageWorld
{
    using FWheelStageWorld::FWheelStageWorld;

    // Goes through the player controller and not the hero, so the HUD can still be reached after
    // the case without a hero has unpossessed it.
    AHamsterHUD* HUD() const { return Game.Player()->GetHUD<AHamsterHUD>(); }

    // Plays no frame: timers, bosses and rules stay as the caller left them. The list comes back
    // by value, so the pointers FindText gives lead into the caller's own array.
    TArray<FCanvasDrawItem> Draw(int32 Width = 1920, int32 Height = 1080) const
    {
        // A new canvas per call keeps items of an earlier draw out of the result, which matters to
        // tests that draw twice.
        UCanvas* Canvas = NewObject<UCanvas>();
        Canvas->Init(Width, Height);
        HUD()->PostRender(Canvas);
        return Canvas->GetItems();
    }

    // The width of Text as the HUD measures it, in the canvas font at Scale.
    float WidthOf(const FString& Text, float Scale) const
    {
        float Width = 0.f, Height = 0.f;
        // Measuring through the HUD keeps font metrics out of the expected numbers. GetTextSize
        // fills both sizes, and the height is dropped.
        HUD()->GetTextSize(Text, Width, Height, GEngine->GetLargeFont(), Scale);
        return Width;
    }
};

// The texts in drawing order, each once: a centred text's shadow comes just before it.
TArray<FString> TextsOf(const TArray<FCanvasDrawItem>& Items)
{
    TArray<FString> Texts;
    for (const FCanvasDrawItem& Item : Items)
    {
        // Compares with the last text kept, not with the whole list: A, A, B, A gives A, B, A.
        // Rectangles between two equal texts do not separate them. The IsEmpty test must come
        // first, as Last needs an element.
        if (Item.Kind == FCanvasDrawItem::EKind::Text && (Texts.IsEmpty() || Texts.Last() != Item.Text))
        {
            Texts.Add(Item.Text);
        }
    }
    return Texts;
}

// The last item drawing Text (the text itself, over its shadow).
const FCanvasDrawItem* FindText(const TArray<FCanvasDrawItem>& Items, const FString& Text)
{
    // The loop runs to the end without a break, so a later match replaces an earlier one and the
    // text wins over its shadow. The result points into Items and is good just as long as that
    // array lives unchanged; it is null when the text was not drawn.
    const FCanvasDrawItem* Found = nullptr;
    for (const FCanvasDrawItem& Item : Items)
    {
        if (Item.Kind == FCanvasDrawItem::EKind::Text && Item.Text == Text)
        {
            Found = &Item;
        }
    }
    return Found;
}

// Copies the rectangles in drawing order, which gives the indices their meaning: 0 to 4 are the
// hearts, and the bars follow.
TArray<FCanvasDrawItem> RectsOf(const TArray<FCanvasDrawItem>& Items)
{
    TArray<FCanvasDrawItem> Rects;
    for (const FCanvasDrawItem& Item : Items)
    {
        if (Item.Kind == FCanvasDrawItem::EKind::Rect)
        {
            Rects.Add(Item);
        }
    }
    return Rects;
}

// Uses expectations and not assertions, so one run reports each wrong side of a rectangle. The
// colour is compared exactly, as these colours are fixed values and not computed ones.
void ExpectRect(const FCanvasDrawItem& Rect, float X, float Y, float W, float H, const FLinearColor& Color,
                const char* What)
{
    EXPECT_FLOAT_EQ(Rect.X, X) << What;
    EXPECT_FLOAT_EQ(Rect.Y, Y) << What;
    EXPECT_FLOAT_EQ(Rect.W, W) << What;
    EXPECT_FLOAT_EQ(Rect.H, H) << What;
    EXPECT_EQ(Rect.Color, Color) << What;
}

void ExpectColor(const FLinearColor& Actual, const FLinearColor& Expected, const TCHAR* What)
{
    EXPECT_NEAR(Actual.R, Expected.R, 1e-6) << What;
    EXPECT_NEAR(Actual.G, Expected.G, 1e-6) << What;
    EXPECT_NEAR(Actual.B, Expected.B, 1e-6) << What;
    EXPECT_NEAR(Actual.A, Expected.A, 1e-6) << What;
}

// A centred text and its shadow, drawn last among the items of that text.
void ExpectCentred(const FHudStage& Stage, const TArray<FCanvasDrawItem>& Items, const FString& Text, float W,
                   float Y, float Scale, const FLinearColor& Color)
{
    const FCanvasDrawItem* Item = FindText(Items, Text);
    // A failed assertion leaves this helper alone; the calling test goes on with its next check.
    ASSERT_NE(Item, nullptr) << *Text;
    // The shadow is read at Item - 1, so an item at the start of the array would have nothing
    // before it.
    ASSERT_GT(Item, Items.GetData()) << *Text;
    const FCanvasDrawItem& Shadow = *(Item - 1);
    // For a text 400 wide on a canvas of 1920 this gives 960 - 200 = 760, with the shadow at 763.
    const float X = W / 2.f - Stage.WidthOf(Text, Scale) / 2.f;
    EXPECT_FLOAT_EQ(Item->X, X) << *Text;
    EXPECT_FLOAT_EQ(Item->Y, Y) << *Text;
    EXPECT_FLOAT_EQ(Item->Scale, Scale) << *Text;
    ExpectColor(Item->Color, Color, *Text);
    EXPECT_EQ(Shadow.Text, Text);
    // The shadow's offset is 3 pixels at scale 1 and at scale 2 alike; it does not grow with the
    // canvas.
    EXPECT_FLOAT_EQ(Shadow.X, X + 3.f) << *Text;
    EXPECT_FLOAT_EQ(Shadow.Y, Y + 3.f) << *Text;
    // The shadow is black with the text's own alpha, so the two fade together.
    ExpectColor(Shadow.Color, FLinearColor(0.f, 0.f, 0.f, Color.A), *Text);
}

struct FLayoutCase
{
    const char* Name;
    int32 Width;
    int32 Height;
    // The scale expected for this height, written out in the table so that the test does not
    // repeat the HUD's formula.
    float S;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the case.
void PrintTo(const FLayoutCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HamsterHUDLayout : public ::testing::TestWithParam<FLayoutCase>
{
};

// At the start: the hero with five full hearts and full breath, the cat asleep.
TEST_P(HamsterHUDLayout, ScalesWithTheCanvasHeightFrom1080Up)
{
    const FLayoutCase& Case = GetParam();
    const float S = Case.S;
    const float W = static_cast<float>(Case.Width);
    const float H = static_cast<float>(Case.Height);
    FHudStage Stage;
    // Taken from the boss, so changing the cat's name does not break the layout checks.
    const FString CatName = Stage.Rules()->Boss1->GetBossName();
    const TArray<FCanvasDrawItem> Items = Stage.Draw(Case.Width, Case.Height);
    EXPECT_EQ(TextsOf(Items),
              (TArray<FString>{TEXT("HAMSTER"), CatName, TEXT("Something stirs..."), HelpLine}));

    const FCanvasDrawItem* Name = FindText(Items, TEXT("HAMSTER"));
    ASSERT_NE(Name, nullptr);
    EXPECT_FLOAT_EQ(Name->X, 40.f * S);
    EXPECT_FLOAT_EQ(Name->Y, 20.f * S);
    EXPECT_FLOAT_EQ(Name->Scale, 1.2f * S);
    EXPECT_EQ(Name->Color, White);

    const TArray<FCanvasDrawItem> Rects = RectsOf(Items);
    // Five hearts, then the health bar's background and fill. Full breath adds no air bar, which
    // would shift the indices used below. Asserted because those indices need seven entries.
    ASSERT_EQ(Rects.Num(), 5 + 2);
    for (int32 Heart = 0; Heart < 5; ++Heart)
    {
        // Hearts are 38 wide and 48 apart, leaving gaps of 10. At scale 1 the fifth starts at 40 +
        // 48 x 4 = 232; at scale 2 it starts at 464.
        ExpectRect(Rects[Heart], (40.f + 48.f * Heart) * S, 50.f * S, 38.f * S, 38.f * S,
                   FLinearColor(0.95f, 0.1f, 0.2f, 1.f), "heart");
    }
    // The health bar across the middle half, full, in the first phase's purple.
    ExpectRect(Rects[5], W / 4.f - 4.f, 60.f * S - 4.f, W / 2.f + 8.f, 26.f * S + 8.f,
               FLinearColor(0.f, 0.f, 0.f, 0.7f), "health background");
    // On a canvas 1920 wide the bar starts at 480 and is 960 long. The background reaches 4 pixels
    // past it on each side, a margin that stays 4 at scale 2.
    ExpectRect(Rects[6], W / 4.f, 60.f * S, W / 2.f, 26.f * S, FLinearColor(0.6f, 0.1f, 0.6f, 1.f), "health");

    ExpectCentred(Stage, Items, CatName, W, 20.f * S, 1.2f * S, FLinearColor(1.f, 0.85f, 0.4f, 1.f));
    // The hint's height follows the canvas and not the scale: 216 at 1080 pixels, but 144 at 720,
    // although the scale is 1 in both.
    ExpectCentred(Stage, Items, TEXT("Something stirs..."), W, 0.2f * H, 1.8f * S,
                  FLinearColor(0.8f, 0.7f, 1.f, 1.f));
    // Anchored to the bottom edge: y is 1030 at 1080 pixels, 670 at 720 and 2060 at 2160.
    ExpectCentred(Stage, Items, HelpLine, W, H - 50.f * S, S, FLinearColor(0.8f, 0.8f, 0.8f, 0.8f));
}

// The case of 720 pixels shows the lower limit: plain proportion would give a scale of 720 / 1080
// = 0.667, while the HUD stays at 1.
INSTANTIATE_TEST_SUITE_P(Cases, HamsterHUDLayout,
                         ::testing::Values(FLayoutCase{"1080 pixels high at scale 1", 1920, 1080, 1.f},
                                           FLayoutCase{"720 pixels high still at scale 1", 1280, 720, 1.f},
                                           FLayoutCase{"2160 pixels high at scale 2", 3840, 2160, 2.f}),
                         FCaseName());

struct FStateCase
{
    const char* Name;
    // Changes a freshly built stage. No frame follows before the drawing, so a case must set each
    // field its texts depend on.
    std::function<void(FHudStage&)> Arrange;
    // The texts after the hero's name, with the cat's name as "CAT".
    TArray<FString> Texts;
};

void PrintTo(const FStateCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HamsterHUDStates : public ::testing::TestWithParam<FStateCase>
{
};

TEST_P(HamsterHUDStates, ShowWhatTheHeroTheRulesAndTheBossAreDoing)
{
    const FStateCase& Case = GetParam();
    FHudStage Stage;
    Case.Arrange(Stage);
    // Read even when the cat is beaten, so Boss1 has to exist after Arrange in each case.
    const FString CatName = Stage.Rules()->Boss1->GetBossName();
    TArray<FString> Expected;
    for (const FString& Text : Case.Texts)
    {
        // Replaces the letters wherever they stand, so "CAT   (STUNNED - WHIP IT!)" keeps its
        // tail. Another text in the table that held those letters would be changed too.
        Expected.Add(Text.Replace(TEXT("CAT"), *CatName));
    }
    // The help line closes the list in each case, including game over, victory and a missing hero.
    Expected.Add(HelpLine);
    EXPECT_EQ(TextsOf(Stage.Draw()), Expected) << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HamsterHUDStates,
    ::testing::Values(
        FStateCase{"a stunned paw",
                   [](FHudStage& Stage)
                   {
                       ACatBoss* Cat = Stage.Rules()->Boss1;
                       // Leaving the dormant mode takes the "Something stirs..." hint away; with
                       // no paw stunned, the same mode shows the bare name.
                       Cat->Mode = EBossMode::Fighting;
                       // Limbs is looked up by its property name, so the string has to follow a
                       // rename of that member. PawIndex picks the paw among the limbs.
                       ReflectedMember<TArray<FBossLimb>>(Cat, TEXT("Limbs"))[Cat->PawIndex].State =
                           ELimbState::Stunned;
                   },
                   {TEXT("HAMSTER"), TEXT("CAT   (STUNNED - WHIP IT!)")}},
        FStateCase{"the cat fighting",
                   [](FHudStage& Stage) { Stage.Rules()->Boss1->Mode = EBossMode::Fighting; },
                   {TEXT("HAMSTER"), TEXT("CAT")}},
        FStateCase{"the cat between its phases",
                   [](FHudStage& Stage) { Stage.Rules()->Boss1->Mode = EBossMode::PhaseTransition; },
                   {TEXT("HAMSTER"), TEXT("CAT"), TEXT("PHASE 2")}},
        FStateCase{"the cat beaten",
                   [](FHudStage& Stage) { Stage.Rules()->Boss1->Mode = EBossMode::Defeated; },
                   {TEXT("HAMSTER")}},
        FStateCase{"the first door open",
                   [](FHudStage& Stage)
                   {
                       Stage.Rules()->bDoor1Opened = true;
                       // The cat is set fighting to show which state wins: with the first door
                       // open, the door's line stands where its name would be.
                       Stage.Rules()->Boss1->Mode = EBossMode::Fighting;
                   },
                   {TEXT("HAMSTER"), TEXT("The wheel door is open!  Head right  -->")}},
        FStateCase{"god mode",
                   [](FHudStage& Stage) { Stage.Hero()->bGodMode = true; },
                   {TEXT("HAMSTER"), TEXT("GOD MODE  (G)"), TEXT("CAT"), TEXT("Something stirs...")}},
        FStateCase{"drowning",
                   [](FHudStage& Stage) { Stage.Hero()->Breath = 0.f; },
                   {TEXT("HAMSTER"), TEXT("AIR"), TEXT("CAT"), TEXT("Something stirs...")}},
        FStateCase{"a message",
                   [](FHudStage& Stage)
                   {
                       Stage.Hero()->Message = TEXT("CHECKPOINT");
                       // The message needs time left as well as a text, since at a timer of zero
                       // it is not drawn.
                       Stage.Hero()->MessageTimer = 1.f;
                   },
                   {TEXT("HAMSTER"), TEXT("CAT"), TEXT("Something stirs..."), TEXT("CHECKPOINT")}},
        FStateCase{"game over",
                   [](FHudStage& Stage) { Stage.Hero()->bDead = true; },
                   {TEXT("HAMSTER"), TEXT("CAT"), TEXT("Something stirs..."), TEXT("GAME OVER"),
                    TEXT("R: retry from checkpoint     Backspace: start over")}},
        FStateCase{"victory over a fallen hero",
                   [](FHudStage& Stage)
                   {
                       // Dead and victorious at once: the victory texts appear and GAME OVER does
                       // not. The cat is set beaten so that its name drops out.
                       Stage.Hero()->bDead = true;
                       Stage.Rules()->bVictory = true;
                       Stage.Rules()->Boss1->Mode = EBossMode::Defeated;
                   },
                   {TEXT("HAMSTER"), TEXT("YOU ESCAPED THE WHEELS!"), TEXT("Backspace to play again")}},
        FStateCase{"no hero",
                   [](FHudStage& Stage) { Stage.Game.Player()->UnPossess(); },
                   {TEXT("CAT"), TEXT("Something stirs...")}}),
    FCaseName());
} // namespace

TEST(HamsterHUD, ShowsHeartsLeftAndTheGodModeTagAfterThem)
{
    FHudStage Stage;
    AHamsterPawn* Hero = Stage.Hero();
    Hero->Hearts = 2;
    Hero->bGodMode = true;
    const TArray<FCanvasDrawItem> Items = Stage.Draw(3840, 2160);
    const TArray<FCanvasDrawItem> Rects = RectsOf(Items);
    for (int32 Heart = 0; Heart < 5; ++Heart)
    {
        // Lost hearts are drawn dark in their places and not left out. With 2 left, indices 0 and
        // 1 are bright and 2 to 4 are dark.
        EXPECT_EQ(Rects[Heart].Color,
                  Heart < 2 ? FLinearColor(0.95f, 0.1f, 0.2f, 1.f) : FLinearColor(0.2f, 0.05f, 0.08f, 1.f));
    }
    // 48 x 5 + 50 = 290, at scale 2.
    const FCanvasDrawItem* Tag = FindText(Items, TEXT("GOD MODE  (G)"));
    ASSERT_NE(Tag, nullptr);
    EXPECT_FLOAT_EQ(Tag->X, 580.f);
    // At scale 2 this is 54 x 2, and the text scale below is 1.2 x 2.
    EXPECT_FLOAT_EQ(Tag->Y, 108.f);
    EXPECT_FLOAT_EQ(Tag->Scale, 2.4f);
    EXPECT_EQ(Tag->Color, FLinearColor(1.f, 0.85f, 0.2f, 1.f));
}

namespace
{
struct FAirCase
{
    const char* Name;
    float Breath;
    // Frames of 1/64 s played first, moving the real clock.
    int32 Frames;
    // When false, FillWidth and Fill are not looked at, as the test ends once the label is known
    // to be absent.
    bool bShown;
    // Out of a full width of 230 pixels.
    float FillWidth;
    FLinearColor Fill;
};

void PrintTo(const FAirCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HamsterHUDAir : public ::testing::TestWithParam<FAirCase>
{
};

// Of 3 s of breath.
TEST_P(HamsterHUDAir, ShowsTheAirLeftAndBlinksWhenItIsOut)
{
    const FAirCase& Case = GetParam();
    FHudStage Stage;
    Stage.Run(Case.Frames);
    AHamsterPawn* Hero = Stage.Hero();
    // The table's widths and limits are worked out for 3 s, so another maximum would make them
    // meaningless.
    ASSERT_FLOAT_EQ(Hero->MaxBreath, 3.f);
    // Written after the frames have run, so the drawing sees exactly the case's value and not one
    // the frames have changed.
    Hero->Breath = Case.Breath;
    const TArray<FCanvasDrawItem> Items = Stage.Draw();
    const FCanvasDrawItem* Label = FindText(Items, TEXT("AIR"));
    ASSERT_EQ(Label != nullptr, Case.bShown) << Case.Name;
    if (!Case.bShown)
    {
        return;
    }
    EXPECT_FLOAT_EQ(Label->X, 40.f);
    EXPECT_FLOAT_EQ(Label->Y, 98.f);
    EXPECT_EQ(Label->Color, FLinearColor(0.6f, 0.9f, 1.f, 1.f));
    // Right after the hearts: the bar's background, then its fill.
    const TArray<FCanvasDrawItem> Rects = RectsOf(Items);
    // The air bar takes places 5 and 6, which belong to the boss's health bar in the layout test
    // when breath is full.
    ExpectRect(Rects[5], 90.f, 102.f, 230.f, 16.f, FLinearColor(0.f, 0.f, 0.f, 0.6f), "air background");
    ExpectRect(Rects[6], 90.f, 102.f, Case.FillWidth, 16.f, Case.Fill, "air");
}

// Also the colour of the second half of the blink, so an empty bar alternates between this and
// AirOut.
const FLinearColor Air(0.3f, 0.8f, 1.f, 1.f);
const FLinearColor AirOut(1.f, 0.1f, 0.1f, 1.f);

// Half the breath gives 1.5 / 3 x 230 = 115, and 2.997 / 3 = 0.999 is the fraction still hidden.
// With no breath left the bar is drawn at its full 230 and not at zero width, so that the blink
// can be seen.
INSTANTIATE_TEST_SUITE_P(
    Cases, HamsterHUDAir,
    ::testing::Values(FAirCase{"full breath hides it", 3.f, 0, false, 0.f, Air},
                      FAirCase{"at 0.999 of it still hidden", 2.997f, 0, false, 0.f, Air},
                      FAirCase{"half of it shows half a bar", 1.5f, 0, true, 115.f, Air},
                      // Real time 0: in the first half of the 0.3 s blink.
                      FAirCase{"none left blinks red first", 0.f, 0, true, 230.f, AirOut},
                      // 10 frames: 0.15625 s, in the second half.
                      FAirCase{"none left then blue", 0.f, 10, true, 230.f, Air},
                      // 20 frames: 0.3125 s, 0.0125 into the next period.
                      FAirCase{"none left red again", 0.f, 20, true, 230.f, AirOut},
                      FAirCase{"below none counts as none", -0.5f, 0, true, 230.f, AirOut}),
    FCaseName());

struct FMessageCase
{
    const char* Name;
    float Timer;
    // Zero means that the text is not drawn at all, not that it is drawn transparent.
    float Alpha;
};

void PrintTo(const FMessageCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HamsterHUDMessage : public ::testing::TestWithParam<FMessageCase>
{
};

// Alpha = clamp(timer x 1.6666666, 0, 1), rising by 40 S as it fades; at 1080 pixels from y = 324.
TEST_P(HamsterHUDMessage, StandsStillThenFadesWhileRising)
{
    const FMessageCase& Case = GetParam();
    FHudStage Stage;
    Stage.Hero()->Message = TEXT("VICTORY!");
    Stage.Hero()->MessageTimer = Case.Timer;
    const TArray<FCanvasDrawItem> Items = Stage.Draw();
    if (Case.Alpha <= 0.f)
    {
        EXPECT_EQ(FindText(Items, TEXT("VICTORY!")), nullptr) << Case.Name;
        return;
    }
    // Half faded, the text stands at 324 - 40 x 0.5 = 304. Fresh or at 0.6 s left it has not moved
    // from 324.
    ExpectCentred(Stage, Items, TEXT("VICTORY!"), 1920.f, 324.f - 40.f * (1.f - Case.Alpha), 3.f,
                  FLinearColor(1.f, 1.f, 0.6f, Case.Alpha));
}

INSTANTIATE_TEST_SUITE_P(Cases, HamsterHUDMessage,
                         ::testing::Values(FMessageCase{"fresh", 1.f, 1.f},
                                           FMessageCase{"still at 0.6 s left", 0.6f, 1.f},
                                           FMessageCase{"half faded at 0.3 s left", 0.3f, 0.5f},
                                           FMessageCase{"gone at zero", 0.f, 0.f}),
                         FCaseName());
} // namespace

namespace
{
const FLinearColor PhaseRed(0.85f, 0.05f, 0.1f, 1.f);
const FLinearColor PhaseOrange(1.f, 0.35f, 0.f, 1.f);
} // namespace

TEST(HamsterHUD, ShowsTheTwinFromTheCheckpointOn)
{
    FHudStage Stage;
    ATwinCatBoss* Twin = Stage.Rules()->Boss2;
    ASSERT_NE(Twin, nullptr);
    Stage.Rules()->bDoor1Opened = true;
    // The door flag alone would show the line about the open door; the checkpoint flag makes the
    // HUD turn to the twin.
    Stage.Rules()->bCheckpointReached = true;
    EXPECT_EQ(TextsOf(Stage.Draw()), (TArray<FString>{TEXT("HAMSTER"), TEXT("CERBERCAT, THE TWIN-HEADED"),
                                                      TEXT("Something stirs..."), HelpLine}));
}

TEST(HamsterHUD, OnAStartAtTheSecondCheckpointShowsTheTwinFromTheFirstFrame)
{
    // The twin must show although the door flag is still false, so the HUD cannot rely on that
    // flag alone for this start.
    FHudStage Stage(TEXT("?Checkpoint=2"));
    // Before its first frame the rules have not yet put the first half in its finished state.
    EXPECT_FALSE(Stage.Rules()->bDoor1Opened);
    EXPECT_EQ(TextsOf(Stage.Draw()), (TArray<FString>{TEXT("HAMSTER"), TEXT("CERBERCAT, THE TWIN-HEADED"),
                                                      TEXT("Something stirs..."), HelpLine}));
}

// During the twin's second transition the hint names the coming third phase while the bar keeps the second
// phase's red; the third phase turns it orange.
TEST(HamsterHUD, NamesTheComingPhaseWhileTheBarKeepsThePhasesColour)
{
    FHudStage Stage(TEXT("?Checkpoint=2"));
    // The first frame lets the rules set up the late start before the fields below are
    // overwritten.
    Stage.Run();
    ATwinCatBoss* Twin = Stage.Rules()->Boss2;
    Stage.Rules()->bCheckpointReached = true;
    // Phases count from 0: 1 is the second phase, and the hint names the one after it, 3.
    Twin->Phase = 1;
    Twin->Mode = EBossMode::PhaseTransition;
    TArray<FCanvasDrawItem> Items = Stage.Draw();
    EXPECT_NE(FindText(Items, TEXT("PHASE 3")), nullptr);
    // The boss's health fill is the last rectangle drawn, so Last finds it without counting hearts
    // or an air bar.
    EXPECT_EQ(RectsOf(Items).Last().Color, PhaseRed);
    // Stands at 0.2 x 1080 = 216, the same height as the sleeping hint, but at scale 4 instead of
    // 1.8.
    ExpectCentred(Stage, Items, TEXT("PHASE 3"), 1920.f, 216.f, 4.f, FLinearColor(1.f, 0.15f, 0.1f, 1.f));

    Twin->Phase = 2;
    Twin->Mode = EBossMode::Fighting;
    Items = Stage.Draw();
    EXPECT_EQ(FindText(Items, TEXT("PHASE 3")), nullptr);
    EXPECT_EQ(RectsOf(Items).Last().Color, PhaseOrange);
    // FindText compares whole strings, so this has to be a text of its own and not part of the
    // name line.
    EXPECT_NE(FindText(Items, TEXT("NOSFERATU UNLEASHED")), nullptr);
}
