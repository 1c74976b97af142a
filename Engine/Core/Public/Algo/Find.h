/*
 * Linear searches and tests over ranges that std::begin and std::end accept. The find functions
 * return a pointer into the range itself, so it lasts only as long as that element stays in place.
 * The predicate tests take the range as const and stop as soon as the answer is known, except
 * CountIf, which visits each element.
 */
#pragma once

#include <algorithm>
#include <iterator>

namespace Algo
{
// A pointer to the first element equal to Value, or nullptr.
template <typename RangeType, typename ValueType>
auto Find(RangeType& Range, const ValueType& Value) -> decltype(&*std::begin(Range))
{
    auto It = std::find(std::begin(Range), std::end(Range), Value);
    // The end iterator must not be dereferenced, so a miss is turned into nullptr first.
    return It != std::end(Range) ? &*It : nullptr;
}
template <typename RangeType, typename PredicateType>
auto FindByPredicate(RangeType& Range, PredicateType Predicate) -> decltype(&*std::begin(Range))
{
    auto It = std::find_if(std::begin(Range), std::end(Range), Predicate);
    return It != std::end(Range) ? &*It : nullptr;
}
template <typename RangeType, typename PredicateType>
bool AnyOf(const RangeType& Range, PredicateType Predicate)
{
    return std::any_of(std::begin(Range), std::end(Range), Predicate);
}
template <typename RangeType, typename PredicateType>
bool AllOf(const RangeType& Range, PredicateType Predicate)
{
    // An empty range gives true here and in NoneOf, but false in AnyOf.
    return std::all_of(std::begin(Range), std::end(Range), Predicate);
}
template <typename RangeType, typename PredicateType>
bool NoneOf(const RangeType& Range, PredicateType Predicate)
{
    return std::none_of(std::begin(Range), std::end(Range), Predicate);
}
template <typename RangeType, typename PredicateType>
int CountIf(const RangeType& Range, PredicateType Predicate)
{
    return static_cast<int>(std::count_if(std::begin(Range), std::end(Range), Predicate));
}
} // namespace Algo
