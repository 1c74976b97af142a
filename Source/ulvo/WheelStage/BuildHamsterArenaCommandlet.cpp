/*
 * Ignores its parameters, does no work and returns exit code 1.
 */
#include "WheelStage/BuildHamsterArenaCommandlet.h"

int32 UBuildHamsterArenaCommandlet::Main(const FString& Params)
{
    return 1;
}
