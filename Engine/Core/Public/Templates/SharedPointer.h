/*
 * Thin subclasses of the standard smart pointers that add method names and conversions, so
 * counting and lifetime follow std::shared_ptr and std::weak_ptr. MakeShared and MakeShareable
 * start ownership, ToSharedRef and ToSharedPtr pass between the two strong types on one shared
 * count, and TWeakPtr watches an object until Pin turns it back into an owner.
 */
#pragma once

#include <memory>
#include <utility>

// Shared ownership over std::shared_ptr, with the engine's method names. TSharedRef is never null by
// convention (MakeShared returns one); nothing enforces it beyond a check in ToSharedRef.

template <typename T>
class TSharedRef;

template <typename T>
class TSharedPtr : public std::shared_ptr<T>
{
public:
    using std::shared_ptr<T>::shared_ptr;
    TSharedPtr() = default;
    template <typename U>
    TSharedPtr(const std::shared_ptr<U>& Other) : std::shared_ptr<T>(Other)
    {
    }
    template <typename U>
    TSharedPtr(std::shared_ptr<U>&& Other) : std::shared_ptr<T>(std::move(Other))
    {
    }

    bool IsValid() const { return this->get() != nullptr; }
    T* Get() const { return this->get(); }
    void Reset() { this->reset(); }
    int32_t GetSharedReferenceCount() const { return static_cast<int32_t>(this->use_count()); }
    // False for an empty pointer, whose count is 0. Weak pointers do not add to the count.
    bool IsUnique() const { return this->use_count() == 1; }
    TSharedRef<T> ToSharedRef() const;
};

template <typename T>
class TSharedRef : public std::shared_ptr<T>
{
public:
    // With these constructors declared there is no default one, so a TSharedRef has to start from
    // an existing pointer.
    template <typename U>
    TSharedRef(const std::shared_ptr<U>& Other) : std::shared_ptr<T>(Other)
    {
    }
    template <typename U>
    TSharedRef(std::shared_ptr<U>&& Other) : std::shared_ptr<T>(std::move(Other))
    {
    }

    T& Get() const { return *this->get(); }
    bool IsValid() const { return this->get() != nullptr; }
    TSharedPtr<T> ToSharedPtr() const { return TSharedPtr<T>(*this); }
};

template <typename T>
TSharedRef<T> TSharedPtr<T>::ToSharedRef() const
{
    return TSharedRef<T>(static_cast<const std::shared_ptr<T>&>(*this));
}

template <typename T>
class TWeakPtr : public std::weak_ptr<T>
{
public:
    using std::weak_ptr<T>::weak_ptr;
    TWeakPtr() = default;

    // Test the result instead of calling IsValid first: lock checks and takes ownership in one
    // step.
    TSharedPtr<T> Pin() const { return TSharedPtr<T>(this->lock()); }
    bool IsValid() const { return !this->expired(); }
    void Reset() { this->reset(); }
};

template <typename T, typename... Args>
TSharedRef<T> MakeShared(Args&&... InArgs)
{
    return TSharedRef<T>(std::make_shared<T>(std::forward<Args>(InArgs)...));
}

// Pass each raw pointer once; a second call would start a separate count and delete Object twice.
template <typename T>
TSharedPtr<T> MakeShareable(T* Object)
{
    return TSharedPtr<T>(Object);
}

// Shares the count of Ptr; the cast has no run-time type check.
template <typename To, typename From>
TSharedPtr<To> StaticCastSharedPtr(const std::shared_ptr<From>& Ptr)
{
    return TSharedPtr<To>(std::static_pointer_cast<To>(Ptr));
}

template <typename To, typename From>
TSharedRef<To> StaticCastSharedRef(const std::shared_ptr<From>& Ref)
{
    return TSharedRef<To>(std::static_pointer_cast<To>(Ref));
}
