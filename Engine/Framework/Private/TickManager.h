#pragma once

#include "Engine/EngineBaseTypes.h"

// Runs a world's tick functions: group by group, in registration order, prerequisites first.
class FTickManager
{
public:
    void Register(FTickFunction* Function);
    void Unregister(FTickFunction* Function);
    void RunTicks(float DeltaSeconds, ELevelTick TickType, uint64 Frame);
    int32 Num() const { return Registered.Num(); }
    // How long each group took in the last RunTicks, in milliseconds, for the frame profile.
    double GetLastGroupMs(int32 Group) const { return LastGroupMs[Group]; }

private:
    void Visit(FTickFunction* Function, ETickingGroup Group, float DeltaSeconds, ELevelTick TickType,
               uint64 Frame);

    TArray<FTickFunction*> Registered;
    // This frame's functions by group, kept between frames to reuse their storage.
    TArray<FTickFunction*> Groups[TG_LastDemotable + 1];
    double LastGroupMs[TG_LastDemotable + 1] = {};
    uint64 NextOrder = 0;
};
