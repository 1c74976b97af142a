#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"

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
