#pragma once

namespace ulvo::platform
{

// Mesa's software rasteriser starts a thread for every core, but past about eight it draws no
// faster, and tests and builds running beside the game want the other cores. The cap applies to
// drivers loaded after the call, through LP_NUM_THREADS, and only when the environment does not
// already choose a number. Both kinds of GL context call it before they load the driver.
inline constexpr int MaxRasteriserThreads = 8;
void CapRasteriserThreads();

} // namespace ulvo::platform
