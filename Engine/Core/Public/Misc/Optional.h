/*
 * Wraps std::optional so that reading an absent value stops the program through checkf instead of
 * being undefined behaviour. The dereference and arrow operators go through GetValue and share its
 * check, while Get and GetPtrOrNull handle the unset case themselves. Get returns a reference, so
 * a temporary passed as Default must not be used after the full expression ends.
 */
#pragma once

#include "Misc/AssertionMacros.h"

#include <optional>
#include <utility>

// A value that may be absent, with the engine's method names.
template <typename OptionalType>
class TOptional
{
public:
    TOptional() = default;
    TOptional(const OptionalType& InValue) : Value(InValue) {}
    TOptional(OptionalType&& InValue) : Value(std::move(InValue)) {}

    bool IsSet() const { return Value.has_value(); }
    // Tells whether a value is present, not what it is: an optional bool holding false converts to
    // true.
    explicit operator bool() const { return Value.has_value(); }

    const OptionalType& GetValue() const
    {
        checkf(IsSet(), "GetValue() on an unset TOptional");
        return *Value;
    }
    OptionalType& GetValue()
    {
        checkf(IsSet(), "GetValue() on an unset TOptional");
        return *Value;
    }
    // The value, or Default when unset.
    const OptionalType& Get(const OptionalType& Default) const { return IsSet() ? *Value : Default; }
    const OptionalType* GetPtrOrNull() const { return IsSet() ? &*Value : nullptr; }
    OptionalType* GetPtrOrNull() { return IsSet() ? &*Value : nullptr; }

    const OptionalType& operator*() const { return GetValue(); }
    OptionalType& operator*() { return GetValue(); }
    const OptionalType* operator->() const { return &GetValue(); }
    OptionalType* operator->() { return &GetValue(); }

    // Destroys the value already held before building the new one, so earlier references and
    // pointers to it become invalid.
    template <typename... ArgTypes>
    OptionalType& Emplace(ArgTypes&&... Args)
    {
        return Value.emplace(std::forward<ArgTypes>(Args)...);
    }
    void Reset() { Value.reset(); }

    // Two unset optionals are equal, and a set one differs from an unset one.
    bool operator==(const TOptional& Other) const { return Value == Other.Value; }
    bool operator!=(const TOptional& Other) const { return !(*this == Other); }

private:
    std::optional<OptionalType> Value;
};
