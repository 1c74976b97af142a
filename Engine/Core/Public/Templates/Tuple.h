/*
 * A two-field aggregate whose parts are reached by name or by compile-time index, with MakeTuple
 * to deduce the field types.
 */
#pragma once

#include <type_traits>
#include <utility>

// A key/value pair with the engine's member names; TMap iterates over these.
template <typename KeyType, typename ValueType>
struct TPair
{
    KeyType Key{};
    ValueType Value{};

    TPair() = default;
    template <typename K, typename V>
    TPair(K&& InKey, V&& InValue) : Key(std::forward<K>(InKey)), Value(std::forward<V>(InValue))
    {
    }

    bool operator==(const TPair& Other) const { return Key == Other.Key && Value == Other.Value; }
    bool operator!=(const TPair& Other) const { return !(*this == Other); }

    template <int Index>
    auto& Get()
    {
        // Must be if constexpr: auto& can deduce one return type only, and Key and Value may
        // differ. An Index other than 0 gives Value.
        if constexpr (Index == 0)
            return Key;
        else
            return Value;
    }
    template <int Index>
    const auto& Get() const
    {
        if constexpr (Index == 0)
            return Key;
        else
            return Value;
    }
};

// Decay makes the pair hold values, not references: MakeTuple("a", 1) gives TPair<const char*,
// int>.
template <typename K, typename V>
TPair<std::decay_t<K>, std::decay_t<V>> MakeTuple(K&& Key, V&& Value)
{
    return TPair<std::decay_t<K>, std::decay_t<V>>(std::forward<K>(Key), std::forward<V>(Value));
}
