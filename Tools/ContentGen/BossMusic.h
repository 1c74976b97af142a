#pragma once

#include "Clip.h"

namespace ulvo::contentgen
{

// The boss fight's theme: D minor, 150 bpm, 32 bars (51.2 s), stereo at 22050 Hz. It is written
// round a circle, so the last bar flows into the first and the track loops without a seam.
FClip MakeBossMusic();

} // namespace ulvo::contentgen
