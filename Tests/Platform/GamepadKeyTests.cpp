// The gamepad's axes as digital keys: a trigger pulled or the left stick pushed down past its press
// point holds the key, which lets go only below the lower release point.
#include "GamepadInput.h"

#include <gtest/gtest.h>

using ulvo::platform::FGamepadInput;

namespace
{
// The left stick reads +1 up; pushed down it reads negative, and the key's direction is down.
bool StickDown(bool bWasHeld, float StickY)
{
    return FGamepadInput::DigitalHeld(bWasHeld, -StickY, FGamepadInput::StickDownPressThreshold,
                                      FGamepadInput::StickDownReleaseThreshold);
}
} // namespace

TEST(GamepadDigitalKeys, TheLeftStickHoldsDownPastItsPressPointAndLetsGoBelowTheReleasePoint)
{
    EXPECT_FALSE(StickDown(false, -0.5f)); // at the press point: not yet
    EXPECT_TRUE(StickDown(false, -0.51f));
    EXPECT_FALSE(StickDown(false, 0.9f)); // pushed up
    EXPECT_TRUE(StickDown(true, -0.35f)); // still held between the two points
    EXPECT_TRUE(StickDown(true, -0.4f));
    EXPECT_FALSE(StickDown(true, -0.34f));
    EXPECT_FALSE(StickDown(true, 0.f));
}

TEST(GamepadDigitalKeys, TriggersKeepTheirThresholds)
{
    const float Press = FGamepadInput::TriggerPressThreshold;
    const float Release = FGamepadInput::TriggerReleaseThreshold;
    EXPECT_TRUE(FGamepadInput::DigitalHeld(false, 0.6f, Press, Release));
    EXPECT_FALSE(FGamepadInput::DigitalHeld(false, 0.45f, Press, Release));
    EXPECT_TRUE(FGamepadInput::DigitalHeld(true, 0.4f, Press, Release));
    EXPECT_FALSE(FGamepadInput::DigitalHeld(true, 0.3f, Press, Release));
}
