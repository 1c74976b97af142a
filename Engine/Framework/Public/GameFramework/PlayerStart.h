#pragma once

#include "GameFramework/Actor.h"

// A spot where the default pawn spawns.
class APlayerStart : public AActor
{
    DECLARE_CLASS_INTRINSIC(APlayerStart, AActor, CLASS_None, "/Script/Engine")

public:
    APlayerStart();
};
