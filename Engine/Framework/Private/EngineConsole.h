#pragma once

#include "CoreMinimal.h"
#include "Engine/RunRecord.h"

class FScreenshotQueue;
class UGameEngine;

// The console. Commands queued during a frame run together near its end, in the order they came;
// each one run goes into the run record. A command that cannot do what it was asked says why.
//   HighResShot [WxH] [filename=NAME]   a screenshot of the next finished frame
//   ShowFlag.EyeAdaptation 0|1, open MAP, RestartLevel, slomo DILATION, quit (or exit)
class FEngineConsole
{
public:
    FEngineConsole(UGameEngine& Engine, FScreenshotQueue& Screenshots, FRunRecord& Record);

    void Queue(const FString& Command) { Pending.Add(Command); }
    void RunQueued();

private:
    void Execute(const FString& Command);
    void HighResShot(const FString& Arguments);
    void Open(const TArray<FString>& Words);
    void Slomo(const TArray<FString>& Words);

    UGameEngine& Engine;
    FScreenshotQueue& Screenshots;
    FRunRecord& Record;
    TArray<FString> Pending;
};
