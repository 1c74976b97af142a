#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

// A texture as the canvas sees it. The only one there is, the canvas's plain white default, leaves
// canvas items their own colours.
class UTexture : public UObject
{
    DECLARE_CLASS_INTRINSIC(UTexture, UObject, CLASS_None, "/Script/Engine")
};
