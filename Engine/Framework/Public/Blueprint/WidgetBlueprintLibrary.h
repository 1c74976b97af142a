/*
 * Offers a static call that takes a player controller and an optional flush flag, so callers need
 * no instance.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class APlayerController;

class UWidgetBlueprintLibrary : public UObject
{
    DECLARE_CLASS_INTRINSIC(UWidgetBlueprintLibrary, UObject, CLASS_None, "/Script/UMG")

public:
    static void SetInputMode_GameOnly(APlayerController* PlayerController, bool bFlushInput = false);
};
