#pragma once

#include "CoreMinimal.h"
#include "Engine/RunRecord.h"

#include <string>

class UCanvas;
class UWorld;

// The world dump: JSON of the world's actors with their reflected properties and components, the
// last frame's HUD draw list and the run record, for tests, demos and outside checks.
class FWorldDump
{
public:
    static std::string MakeJson(const UWorld* World, int64 Frame, const UCanvas* Canvas,
                                const FRunRecord& Record);
    // A plain file name goes under SavedDir; any other path is taken as given. The error names
    // the file and the reason.
    static bool Write(const FString& Path, const FString& SavedDir, const std::string& Json,
                      FString& OutError);
};
