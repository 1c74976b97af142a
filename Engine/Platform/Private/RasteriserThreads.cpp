#include "Platform/RasteriserThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace ulvo::platform
{

void CapRasteriserThreads()
{
    const int Cores = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
    const std::string Threads = std::to_string(std::min(Cores, MaxRasteriserThreads));
    setenv("LP_NUM_THREADS", Threads.c_str(), 0);
}

} // namespace ulvo::platform
