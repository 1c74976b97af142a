/*
 * Sorts ranges in place through the standard algorithms, which need random-access iterators.
 * Predicates must be strict, returning false for equal elements. Only the StableSort forms keep
 * equal elements in their previous order.
 */
#pragma once

#include <algorithm>
#include <iterator>

namespace Algo
{
// Sorts a range by operator< or a predicate; unlike TArray::Sort, pointers are compared as pointers.
template <typename RangeType>
void Sort(RangeType& Range)
{
    std::sort(std::begin(Range), std::end(Range));
}
template <typename RangeType, typename PredicateType>
void Sort(RangeType& Range, PredicateType Predicate)
{
    std::sort(std::begin(Range), std::end(Range), Predicate);
}
template <typename RangeType, typename ProjectionType>
void SortBy(RangeType& Range, ProjectionType Projection)
{
    // Projection runs twice per comparison, so it should be cheap and give the same key each time.
    std::sort(std::begin(Range), std::end(Range),
              [&Projection](const auto& A, const auto& B) { return Projection(A) < Projection(B); });
}
template <typename RangeType>
void StableSort(RangeType& Range)
{
    std::stable_sort(std::begin(Range), std::end(Range));
}
template <typename RangeType, typename PredicateType>
void StableSort(RangeType& Range, PredicateType Predicate)
{
    std::stable_sort(std::begin(Range), std::end(Range), Predicate);
}
} // namespace Algo
