#pragma once

#include "Engine/EngineBaseTypes.h"

// Runs a world's tick functions: group by group, in registration order, prerequisites first.
// Registering and unregistering cost the same however many functions there are: an unregistered
// function leaves a gap that the next frame closes in one pass.
class FTickManager
{
public:
    void Register(FTickFunction* Function);
    void Unregister(FTickFunction* Function);
    void RunTicks(float DeltaSeconds, ELevelTick TickType, uint64 Frame);
    int32 Num() const { return Registered.Num() - NumGaps; }
    // How long each group took in the last RunTicks, in milliseconds, for the frame profile.
    double GetLastGroupMs(int32 Group) const { return LastGroupMs[Group]; }

private:
    void CloseGaps();
    void Visit(FTickFunction* Function, ETickingGroup Group, float DeltaSeconds, ELevelTick TickType,
               uint64 Frame);

    // In registration order; null where a function was unregistered since the last frame.
    TArray<FTickFunction*> Registered;
    int32 NumGaps = 0;
    // This frame's functions by group, kept between frames to reuse their storage.
    TArray<FTickFunction*> Groups[TG_LastDemotable + 1];
    double LastGroupMs[TG_LastDemotable + 1] = {};
    uint64 NextOrder = 0;
};
