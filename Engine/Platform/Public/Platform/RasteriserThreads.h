#pragma once

namespace ulvo::platform
{

// Mesa's software rasteriser starts a thread for every core. Tests, benchmarks and builds run side by
// side and want the other cores, so their contexts cap it at eight; the game itself draws with every
// core (the castle's frame in about two thirds of the time eight take). Both choices go through
// LP_NUM_THREADS, apply to drivers loaded after the call, and only when the environment does not
// already choose a number. Both kinds of GL context cap it before they load the driver; the launcher
// asks for every core before that.
inline constexpr int MaxRasteriserThreads = 8;
void CapRasteriserThreads();
void UseEveryCoreForRasteriser();

} // namespace ulvo::platform
