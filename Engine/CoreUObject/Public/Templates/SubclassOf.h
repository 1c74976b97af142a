#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

#include <cstddef>
#include <type_traits>

// A class reference limited to T and its subclasses. Assigning a class that does not derive from T
// leaves it null.
template <class T>
class TSubclassOf
{
public:
    using ElementType = T;

    TSubclassOf() = default;
    TSubclassOf(std::nullptr_t) {}
    TSubclassOf(UClass* From) : Class(Filter(From)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> TSubclassOf(const TSubclassOf<U>& Other) : Class(Other.Get()) {}

    TSubclassOf& operator=(UClass* From)
    {
        Class = Filter(From);
        return *this;
    }
    TSubclassOf& operator=(std::nullptr_t)
    {
        Class = nullptr;
        return *this;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> TSubclassOf& operator=(const TSubclassOf<U>& Other)
    {
        Class = Other.Get();
        return *this;
    }

    UClass* Get() const { return Class; }
    UClass* operator*() const { return Class; }
    UClass* operator->() const { return Class; }
    operator UClass*() const { return Class; }
    explicit operator bool() const { return Class != nullptr; }

    // The default object of the referenced class, typed as T.
    T* GetDefaultObject() const { return Class ? static_cast<T*>(Class->GetDefaultObject()) : nullptr; }

    bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }
    bool operator==(const UClass* Other) const { return Class == Other; }

private:
    static UClass* Filter(UClass* From) { return From && From->IsChildOf(T::StaticClass()) ? From : nullptr; }

    // Kept a single class pointer: reflection reads it as a UClass*.
    UClass* Class = nullptr;
};
