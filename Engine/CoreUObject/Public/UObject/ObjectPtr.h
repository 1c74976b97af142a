/*
 * Wraps one object address in a typed class, with free functions that let it stand in for a T* in
 * validity checks, raw-pointer conversion and hashing. Nothing here owns or tracks the object:
 * copying copies the address, and destroying a wrapper leaves the object alone. Both hash
 * functions hash the address alone, so wrappers that compare equal also hash equally.
 */
#pragma once

#include "CoreMinimal.h"

#include <cstddef>
#include <functional>
#include <type_traits>

class UObject;
bool IsValid(const UObject* Test);

// A reflected, non-owning object reference: one pointer, read and written like T*. It works with a
// forward-declared T; conversions to base pointers need T complete, as with raw pointers.
template <typename T>
class TObjectPtr
{
public:
    using ElementType = T;

    TObjectPtr() = default;
    TObjectPtr(std::nullptr_t) {}
    TObjectPtr(T* InObject) : Object(InObject) {}
    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) TObjectPtr(const TObjectPtr<U>& Other)
        : Object(Other.Get())
    {
    }

    TObjectPtr& operator=(std::nullptr_t)
    {
        Object = nullptr;
        return *this;
    }
    TObjectPtr& operator=(T* InObject)
    {
        Object = InObject;
        return *this;
    }

    T* Get() const { return Object; }
    operator T*() const { return Object; }
    template <typename U>
    requires(std::is_convertible_v<T*, U*> && !std::is_same_v<U, T>) explicit operator U*() const
    {
        return Object;
    }
    T* operator->() const { return Object; }
    T& operator*() const { return *Object; }
    explicit operator bool() const { return Object != nullptr; }

    friend bool operator==(const TObjectPtr& A, const TObjectPtr& B) { return A.Object == B.Object; }
    friend bool operator==(const TObjectPtr& A, std::nullptr_t) { return A.Object == nullptr; }
    friend bool operator==(const TObjectPtr& A, const T* B) { return A.Object == B; }

private:
    // Must stay the only member: FObjectProperty reads and writes this storage as a bare UObject*.
    T* Object = nullptr;
};

template <typename T>
bool IsValid(const TObjectPtr<T>& Test)
{
    // This conversion needs T to be complete and derived from UObject. It selects the non-template
    // IsValid.
    const UObject* Object = Test.Get();
    return IsValid(Object);
}

template <typename T>
T* ToRawPtr(const TObjectPtr<T>& Ptr)
{
    return Ptr.Get();
}

// Lets generic code call ToRawPtr without knowing which pointer form it holds.
template <typename T>
T* ToRawPtr(T* Ptr)
{
    return Ptr;
}

template <typename T>
uint32 GetTypeHash(const TObjectPtr<T>& Ptr)
{
    return uint32(std::hash<const void*>()(Ptr.Get()));
}

template <typename T>
struct std::hash<TObjectPtr<T>>
{
    size_t operator()(const TObjectPtr<T>& Ptr) const { return std::hash<const void*>()(Ptr.Get()); }
};
