#pragma once

#include "Clip.h"

namespace ulvo::contentgen
{

// The game's one-shot sounds, mono at the mixer's own rate so they play without resampling.
FClip MakeBossRoar();    // big cat roar, about 1.2 s
FClip MakeDamageThump(); // the hero getting hit, about 0.3 s
FClip MakeWhipCrack();   // the hero's attack, about 0.25 s

} // namespace ulvo::contentgen
