#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

// Hand-registered classes, as the engine's own are: no header tool, a config name, one property added
// by hand.
class UTestIntrinsicBase : public UObject
{
    DECLARE_CLASS_INTRINSIC_WITH_CONFIG(UTestIntrinsicBase, UObject, CLASS_None, "/Script/TestEngine",
                                        "Engine")

public:
    UTestIntrinsicBase() = default;

    float Brightness = 0.75f;
    int32 NotReflected = 0;
};

class UTestIntrinsicChild : public UTestIntrinsicBase
{
    DECLARE_CLASS_INTRINSIC(UTestIntrinsicChild, UTestIntrinsicBase, CLASS_Abstract, "/Script/TestEngine")

public:
    UTestIntrinsicChild() = default;
};
