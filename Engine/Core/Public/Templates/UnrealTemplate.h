/*
 * Compile-time helpers for moving, copying, swapping and counting that add little beyond casts and
 * forwarding to the standard library.
 */
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

// The engine's spellings of the standard move/forward helpers.

template <typename T>
constexpr std::remove_reference_t<T>&& MoveTemp(T&& Obj) noexcept
{
    // A const object cannot bind to a move constructor, so the move would quietly turn into a
    // copy; this stops the build instead.
    static_assert(!std::is_const_v<std::remove_reference_t<T>>, "MoveTemp on a const object copies it");
    return static_cast<std::remove_reference_t<T>&&>(Obj);
}

template <typename T>
constexpr T CopyTemp(const T& Val)
{
    return Val;
}

template <typename T>
constexpr T&& Forward(std::remove_reference_t<T>& Obj) noexcept
{
    return static_cast<T&&>(Obj);
}

template <typename T>
constexpr T&& Forward(std::remove_reference_t<T>&& Obj) noexcept
{
    return static_cast<T&&>(Obj);
}

template <typename T>
constexpr void Swap(T& A, T& B) noexcept(std::is_nothrow_move_constructible_v<T>)
{
    T Temp = static_cast<T&&>(A);
    A = static_cast<T&&>(B);
    B = static_cast<T&&>(Temp);
}

template <typename T, typename U = T>
constexpr T Exchange(T& Value, U&& NewValue)
{
    return std::exchange(Value, std::forward<U>(NewValue));
}

// Binds to real arrays only, so a decayed pointer fails to compile instead of giving a wrong
// count.
template <typename T, std::size_t N>
constexpr std::size_t GetNum(const T (&)[N])
{
    return N;
}
