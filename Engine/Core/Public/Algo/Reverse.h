#pragma once

#include <algorithm>
#include <iterator>

namespace Algo
{
// Reverses a container (TArray, C array) in place.
template <typename RangeType>
void Reverse(RangeType& Range)
{
    std::reverse(std::begin(Range), std::end(Range));
}
} // namespace Algo
