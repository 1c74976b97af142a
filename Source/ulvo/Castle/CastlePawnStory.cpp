#include "Castle/CastleLevel.h"
#include "Castle/CastleMotion.h"
#include "Castle/CastlePawn.h"
#include "Kismet/GameplayStatics.h"

using CastleMotion::MoveToward;

namespace
{
// A story text fades in over its first FadeIn seconds and out over its last FadeOut.
constexpr float FadeInFactor = 1.6666666f;
constexpr float FadeOutFactor = 0.8333333f;
} // namespace

float ACastlePawn::GetStoryTextAlpha() const
{
    if (StoryTextTime <= 0.f)
    {
        return 0.f;
    }
    const float In = (StoryTextDuration - StoryTextTime) * FadeInFactor;
    const float Out = StoryTextTime * FadeOutFactor;
    return FMath::Clamp(FMath::Min(In, Out), 0.f, 1.f);
}

void ACastlePawn::SetStoryText(const TCHAR* Text, float Seconds)
{
    StoryText = Text;
    StoryTextTime = Seconds;
    StoryTextDuration = Seconds;
}

namespace
{
// The ceremony's timeline in undilated seconds: the walk stops at WalkEnd, the flash at Flash, the
// ceremony ends at End.
constexpr float CeremonyWalkEnd = 1.9f;
constexpr float CeremonyFlashTime = 3.4f;
constexpr float CeremonyEnd = 6.4f;
constexpr float CrossTextDelay = 1.8f;
constexpr float SlowMotionSeconds = 0.9f;
constexpr float SlowMotionDilation = 0.3f;
constexpr float FlashDecayFactor = 0.7692308f;
// The ceremony walk: a third of the input, stopping this near the cross.
constexpr float CeremonyWalkAxis = 0.33f;
constexpr double CeremonyStopDistance = 70.0;
// Framing and bars ease in and out at these rates.
constexpr float FramingIn = 0.7f;
constexpr float FramingOut = 0.35f;
constexpr float LetterboxRate = 1.1f;
// The demonstration runs right from RunStart and takes its shots at these times.
constexpr float DemoRunStart = 0.5f;
constexpr float DemoShotTimes[] = {1.0f, 3.0f, 4.4f, 5.4f, 5.9f, 7.0f, 10.0f};
// The castle ends by travelling to the wheel stage after EndTravelDelay left of the finale.
constexpr float FinaleStartX = 30000.f;
constexpr float EndTravelDelay = 9.f;
constexpr float EndTravelSpent = -1000.f;
const TCHAR* const WheelStageMap = TEXT("/Game/NewMap/WheelArena");
} // namespace

void ACastlePawn::RunCeremonyClock(float Undilated)
{
    if (CeremonyTime >= 0.f)
    {
        // Runs on for ever as the time since the ceremony began.
        CeremonyTime += Undilated;
    }
    if (bCeremony)
    {
        if (!bCeremonyFlashDone && CeremonyTime >= CeremonyFlashTime)
        {
            CeremonyFlash();
        }
        if (CeremonyTime >= CeremonyEnd)
        {
            bCeremony = false;
        }
    }
    FlashAmount = FMath::Max(FlashAmount - Undilated * FlashDecayFactor, 0.f);
    if (SlowMoTimer > 0.f)
    {
        SlowMoTimer -= Undilated;
        if (SlowMoTimer <= 0.f)
        {
            UGameplayStatics::SetGlobalTimeDilation(this, 1.f);
        }
    }
    if (HorosTextTimer >= 0.f)
    {
        HorosTextTimer -= Undilated;
        if (HorosTextTimer < 0.f)
        {
            SetStoryText(TEXT("You carry Horos as though it were a tool. The boundary does not mind."), 7.f);
        }
    }
}

void ACastlePawn::CeremonyFlash()
{
    bCeremonyFlashDone = true;
    if (!bHasCross)
    {
        CrossTime = 0.f;
        GiveCross();
        HorosTextTimer = CrossTextDelay;
        RespawnPoint = CastlePos;
    }
    FlashAmount = 1.f;
    SlowMoTimer = SlowMotionSeconds;
    UGameplayStatics::SetGlobalTimeDilation(this, SlowMotionDilation);
}

void ACastlePawn::BlendCeremonyFraming(float DeltaSeconds, float Undilated)
{
    CeremonyBlend = bCeremony ? MoveToward(CeremonyBlend, 1.f, FramingIn * DeltaSeconds)
                              : MoveToward(CeremonyBlend, 0.f, FramingOut * DeltaSeconds);
    LetterboxAmount = MoveToward(LetterboxAmount, bCeremony ? 1.f : 0.f, LetterboxRate * Undilated);
}

void ACastlePawn::WalkToCross(FCastleInput& Input)
{
    if (!bCeremony)
    {
        return;
    }
    const double Gap = CeremonyTarget.X - CastlePos.X;
    Input.bJumpPressed = false;
    Input.bJumpHeld = false;
    Input.bWheelPressed = false;
    Input.Axis = 0.f;
    if (CeremonyTime < CeremonyWalkEnd)
    {
        if (Gap > CeremonyStopDistance)
        {
            Input.Axis = CeremonyWalkAxis;
        }
        else if (Gap < -CeremonyStopDistance)
        {
            Input.Axis = -CeremonyWalkAxis;
        }
    }
    Facing = Gap >= 0.0 ? 1.f : -1.f;
}

void ACastlePawn::RunDemo(float DeltaSeconds, FCastleInput& Input)
{
    if (!bCastleDemo)
    {
        return;
    }
    DemoTime += DeltaSeconds;
    if (DemoTime >= DemoRunStart)
    {
        Input.Axis = 1.f;
    }
    if (DemoShotIndex < static_cast<int32>(UE_ARRAY_COUNT(DemoShotTimes)) &&
        DemoTime >= DemoShotTimes[DemoShotIndex])
    {
        RequestShot(TEXT("HighResShot 1280x720 filename=CastleDemo_%d"), DemoShotIndex);
        DemoShotIndex += 1;
    }
}

void ACastlePawn::ReadNarration()
{
    const TArray<FCastleNarration>& Lines = Level->Narration;
    if (StoryTextTime > 0.f || NextNarration >= Lines.Num() || CastlePos.X < Lines[NextNarration].TriggerX)
    {
        return;
    }
    // Lines passed while another text showed are skipped, not queued: only the last of them speaks.
    int32 Line = NextNarration;
    while (Line + 1 < Lines.Num() && CastlePos.X >= Lines[Line + 1].TriggerX)
    {
        ++Line;
    }
    SetStoryText(*Lines[Line].Text, Lines[Line].Seconds);
    NextNarration = Line + 1;
}

bool ACastlePawn::UpdateEnd(float DeltaSeconds)
{
    if (!bReachedEnd && CastlePos.X >= Level->EndX)
    {
        bReachedEnd = true;
        SetStoryText(TEXT("The cat keeps no hour. You have simply arrived inside it."), 8.f);
    }
    if (!bReachedEnd || CastlePos.X >= FinaleStartX)
    {
        return false;
    }
    EndTravelTimer += DeltaSeconds;
    if (EndTravelTimer < EndTravelDelay)
    {
        return false;
    }
    EndTravelTimer = EndTravelSpent;
    UGameplayStatics::OpenLevel(this, FName(WheelStageMap), true, FString());
    return true;
}
