#include "HeroTestStage.h"

// The wheel-stage rules over a world that holds only what the test spawns: the start of play makes no
// wheels, bosses, backdrop, lights or travel camera. Everything else is the real rules.
class ABareHamsterGameMode : public AHamsterGameMode
{
    DECLARE_CLASS_INTRINSIC(ABareHamsterGameMode, AHamsterGameMode, CLASS_None, "/Script/HeroTests")

public:
    void StartPlay() override { AGameModeBase::StartPlay(); }
};

IMPLEMENT_CLASS_INTRINSIC(ABareHamsterGameMode)
