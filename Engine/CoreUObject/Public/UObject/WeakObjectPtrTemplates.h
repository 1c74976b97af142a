/*
 * Wraps FWeakObjectPtr with a static type: constructors and assignment convert to T and then to
 * UObject before storing, and Get casts back on the way out. Nothing is cached here, so each read
 * asks the untyped reference again whether the object still lives.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

#include <cstddef>
#include <functional>
#include <type_traits>

// A typed weak reference (see FWeakObjectPtr).
template <typename T>
class TWeakObjectPtr
{
public:
    using ElementType = T;

    TWeakObjectPtr() = default;
    TWeakObjectPtr(std::nullptr_t) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> TWeakObjectPtr(U* Object) : Weak(ToObject(static_cast<T*>(Object)))
    {
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> TWeakObjectPtr(const TObjectPtr<U>& Object)
        : Weak(ToObject(static_cast<T*>(Object.Get())))
    {
    }
    // Copies slot and serial number without resolving the object, so a stale reference stays stale
    // instead of turning into an explicit null.
    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
        TWeakObjectPtr(const TWeakObjectPtr<U>& Other)
        : Weak(Other.GetWeak())
    {
    }

    TWeakObjectPtr& operator=(std::nullptr_t)
    {
        Weak.Reset();
        return *this;
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> TWeakObjectPtr& operator=(U* Object)
    {
        Weak.Reset(ToObject(static_cast<T*>(Object)));
        return *this;
    }

    T* Get(bool bEvenIfGarbage = false) const { return static_cast<T*>(Weak.Get(bEvenIfGarbage)); }
    bool IsValid(bool bEvenIfGarbage = false) const { return Weak.IsValid(bEvenIfGarbage); }
    bool IsStale() const { return Weak.IsStale(); }
    bool IsExplicitlyNull() const { return Weak.IsExplicitlyNull(); }
    void Reset() { Weak.Reset(); }

    T* operator->() const { return Get(); }
    // Needs a live object: Get returns null for a stale or garbage one, so check IsValid first.
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsValid(); }

    bool operator==(const TWeakObjectPtr& Other) const { return Weak == Other.Weak; }
    // Compares the resolved pointer, so a stale reference equals a null T*, whereas the overload
    // above still tells it apart from an empty reference.
    bool operator==(const T* Other) const { return Get() == Other; }

    const FWeakObjectPtr& GetWeak() const { return Weak; }

private:
    static const UObject* ToObject(T* Object) { return Object; }

    FWeakObjectPtr Weak;
};

template <typename T>
struct std::hash<TWeakObjectPtr<T>>
{
    // Passing true keeps the hash unchanged while the object is only marked as garbage.
    size_t operator()(const TWeakObjectPtr<T>& Ptr) const { return std::hash<const void*>()(Ptr.Get(true)); }
};
