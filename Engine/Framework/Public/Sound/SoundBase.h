#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

#include <memory>

namespace ulvo::audio
{
struct FSoundData;
}

class USoundBase : public UObject
{
    DECLARE_CLASS_INTRINSIC(USoundBase, UObject, CLASS_Abstract, "/Script/Engine")

public:
    virtual float GetDuration() const { return Duration; }
    float Duration = 0.f;
};

// A sound loaded from the game's content; silent (no samples) when its file was missing.
class USoundWave : public USoundBase
{
    DECLARE_CLASS_INTRINSIC(USoundWave, USoundBase, CLASS_None, "/Script/Engine")

public:
    std::shared_ptr<const ulvo::audio::FSoundData> Data;
    FString SourceFile;
};
