#pragma once

#include "Commandlets/Commandlet.h"
#include "CoreMinimal.h"
#include "BuildHamsterArenaCommandlet.generated.h"

// Kept registered so the command line knows it; the arena is built at run time instead.
UCLASS()
class UBuildHamsterArenaCommandlet : public UCommandlet
{
    GENERATED_BODY()

public:
    int32 Main(const FString& Params) override;
};
