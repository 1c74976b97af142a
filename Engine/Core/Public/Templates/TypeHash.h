#pragma once

#include "CoreTypes.h"

#include <functional>
#include <type_traits>

// Hashes for the built-in types, and the hasher the containers use: GetTypeHash found by argument-dependent
// lookup when a type provides one, std::hash otherwise.

inline uint32 HashCombine(uint32 A, uint32 C)
{
    // A cheap mix (boost-style) is plenty for our table sizes.
    return A ^ (C + 0x9e3779b9u + (A << 6) + (A >> 2));
}

inline uint32 HashCombineFast(uint32 A, uint32 B)
{
    return A ^ (B + 0x9e3779b9u + (A << 6) + (A >> 2));
}

template <typename T>
requires(std::is_integral_v<T> || std::is_enum_v<T>) constexpr uint32 GetTypeHash(T Value)
{
    if constexpr (sizeof(T) <= 4)
        return static_cast<uint32>(Value);
    else
        return static_cast<uint32>(static_cast<uint64>(Value)) ^
               static_cast<uint32>(static_cast<uint64>(Value) >> 32);
}

inline uint32 GetTypeHash(const void* Ptr)
{
    const UPTRINT Bits = reinterpret_cast<UPTRINT>(Ptr) >> 4; // allocations are 16-byte aligned
    return static_cast<uint32>(Bits) ^ static_cast<uint32>(static_cast<uint64>(Bits) >> 32);
}

inline uint32 GetTypeHash(float Value)
{
    return static_cast<uint32>(std::hash<float>{}(Value));
}

inline uint32 GetTypeHash(double Value)
{
    return static_cast<uint32>(std::hash<double>{}(Value));
}

namespace UE::Core::Private
{
template <typename T>
concept HasTypeHash = requires(const T& Value)
{
    {
        GetTypeHash(Value)
        } -> std::convertible_to<uint32>;
};
} // namespace UE::Core::Private

template <typename KeyType>
struct TDefaultHash
{
    size_t operator()(const KeyType& Key) const
    {
        if constexpr (std::is_pointer_v<KeyType>)
            return GetTypeHash(static_cast<const void*>(Key));
        else if constexpr (UE::Core::Private::HasTypeHash<KeyType>)
            return GetTypeHash(Key);
        else
            return std::hash<KeyType>{}(Key);
    }
};
