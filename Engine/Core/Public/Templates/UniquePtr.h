/*
 * Renames the std::unique_ptr operations and adds a converting move, so a pointer to a derived
 * type can pass into one to its base.
 */
#pragma once

#include <memory>
#include <utility>

// Sole ownership, with the engine's IsValid/Get/Reset/Release spellings on top of std::unique_ptr.
template <typename T, typename Deleter = std::default_delete<T>>
class TUniquePtr : public std::unique_ptr<T, Deleter>
{
public:
    using std::unique_ptr<T, Deleter>::unique_ptr;
    TUniquePtr() = default;
    template <typename U, typename E>
    TUniquePtr(std::unique_ptr<U, E>&& Other) : std::unique_ptr<T, Deleter>(std::move(Other))
    {
    }

    bool IsValid() const { return this->get() != nullptr; }
    T* Get() const { return this->get(); }
    void Reset(T* NewPtr = nullptr) { this->reset(NewPtr); }
    // Gives up ownership without deleting; the caller must now free the object.
    T* Release() { return this->release(); }
};

template <typename T, typename... Args>
TUniquePtr<T> MakeUnique(Args&&... InArgs)
{
    return TUniquePtr<T>(new T(std::forward<Args>(InArgs)...));
}
