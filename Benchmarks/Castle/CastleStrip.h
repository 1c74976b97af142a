// A strip of castle as long as a benchmark asks: stretches of a floor, a slope up from it, a ledge and
// a rideable wall, 1000 units each.
#pragma once

#include "Castle/CastleLevel.h"
#include "GameTestWorld.h"

inline constexpr int32 SolidsPerStretch = 4;
inline constexpr double StretchLength = 1000.0;

inline ACastleLevel* SpawnStrip(FGameTestWorld& Game, int32 SolidCount)
{
    ACastleLevel* Level = Game.Spawn<ACastleLevel>();
    Level->LoadShapeAssets();
    const FLinearColor Stone(0.16f, 0.15f, 0.19f, 1.f);
    for (int32 Index = 0; Level->Solids.Num() < SolidCount; ++Index)
    {
        const float X = static_cast<float>(Index * StretchLength);
        const int32 Kind = Level->Solids.Num() % SolidsPerStretch;
        if (Kind == 0)
        {
            Level->AddFloor(X, X + 1000, -500, 0, Stone);
        }
        else if (Kind == 1)
        {
            Level->AddRamp(X + 200, 0, X + 500, 120, 200, Stone);
        }
        else if (Kind == 2)
        {
            Level->AddFloor(X + 500, X + 800, 120, 180, Stone);
        }
        else
        {
            Level->AddFloor(X + 900, X + 1000, 0, 1200, Stone, true);
        }
    }
    return Level;
}

// How far the strip of SolidCount solids runs.
inline double StripLength(int32 SolidCount)
{
    return (SolidCount / SolidsPerStretch) * StretchLength;
}
