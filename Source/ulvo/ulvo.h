#pragma once

#include "CoreMinimal.h"

// Keys of the cross's two sensed pulse sources.
extern const FName NAME_Threat;
extern const FName NAME_Secret;
