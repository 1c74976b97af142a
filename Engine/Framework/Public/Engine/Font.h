#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

// The canvas font. There is one bundled face with fixed metrics; Size scales it.
class UFont : public UObject
{
    DECLARE_CLASS_INTRINSIC(UFont, UObject, CLASS_None, "/Script/Engine")

public:
    float Size = 1.f;
    float GetMaxCharHeight() const;
};
