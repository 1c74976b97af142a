/*
 * Sets LP_NUM_THREADS from the core count. Since setenv is told not to overwrite, whichever of the
 * two public functions runs first decides the number.
 */
#include "Platform/RasteriserThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace ulvo::platform
{

namespace
{
int Cores()
{
    // hardware_concurrency may return 0 when the count is unknown; that becomes 1.
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

// Leaves a number the environment already chose alone.
void ChooseRasteriserThreads(int Threads)
{
    setenv("LP_NUM_THREADS", std::to_string(Threads).c_str(), 0);
}
} // namespace

void CapRasteriserThreads()
{
    ChooseRasteriserThreads(std::min(Cores(), MaxRasteriserThreads));
}

void UseEveryCoreForRasteriser()
{
    ChooseRasteriserThreads(Cores());
}

} // namespace ulvo::platform
