#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <cstddef>

// The untyped part of a soft reference: a path, plus a weak pointer to the object once it is loaded.
struct FSoftObjectPtr
{
    FSoftObjectPtr() = default;
    FSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
    FSoftObjectPtr(const UObject* Object);

    const FSoftObjectPath& GetPath() const { return Path; }
    UObject* Get() const;
    UObject* LoadSynchronous() const;
    bool IsNull() const { return Path.IsNull(); }
    bool IsPending() const { return !IsNull() && !Get(); }
    void Reset();

    bool operator==(const FSoftObjectPtr& Other) const { return Path == Other.Path; }

private:
    FSoftObjectPath Path;
    mutable FWeakObjectPtr Loaded;
};

// A reference to an asset by path that is only loaded when asked (`LoadSynchronous`).
template <typename T>
class TSoftObjectPtr
{
public:
    using ElementType = T;

    TSoftObjectPtr() = default;
    TSoftObjectPtr(std::nullptr_t) {}
    TSoftObjectPtr(const FSoftObjectPath& Path) : Soft(Path) {}
    TSoftObjectPtr(const T* Object) : Soft(static_cast<const UObject*>(Object)) {}

    TSoftObjectPtr& operator=(const FSoftObjectPath& Path)
    {
        Soft = FSoftObjectPtr(Path);
        return *this;
    }
    TSoftObjectPtr& operator=(std::nullptr_t)
    {
        Soft.Reset();
        return *this;
    }

    // The object if it is already loaded.
    T* Get() const { return static_cast<T*>(Soft.Get()); }
    // Loads the object if needed; null when the path is null or names nothing of type T.
    T* LoadSynchronous() const;

    const FSoftObjectPath& ToSoftObjectPath() const { return Soft.GetPath(); }
    FString ToString() const { return Soft.GetPath().ToString(); }
    FString GetLongPackageName() const { return Soft.GetPath().GetLongPackageName(); }
    FString GetAssetName() const { return Soft.GetPath().GetAssetName(); }

    bool IsNull() const { return Soft.IsNull(); }
    bool IsValid() const { return Get() != nullptr; }
    bool IsPending() const { return Soft.IsPending(); }
    void Reset() { Soft.Reset(); }

    T* operator->() const { return Get(); }
    bool operator==(const TSoftObjectPtr& Other) const { return Soft == Other.Soft; }

private:
    // Kept the only member: reflection reads it as an FSoftObjectPtr.
    FSoftObjectPtr Soft;
};

template <typename T>
T* TSoftObjectPtr<T>::LoadSynchronous() const
{
    UObject* Object = Soft.LoadSynchronous();
    return Object && Object->IsA(T::StaticClass()) ? static_cast<T*>(Object) : nullptr;
}

// A soft reference to a class deriving from T.
template <typename T>
class TSoftClassPtr
{
public:
    TSoftClassPtr() = default;
    TSoftClassPtr(const FSoftObjectPath& Path) : Soft(Path) {}

    UClass* Get() const;
    UClass* LoadSynchronous() const;
    const FSoftObjectPath& ToSoftObjectPath() const { return Soft.GetPath(); }
    FString ToString() const { return Soft.GetPath().ToString(); }
    bool IsNull() const { return Soft.IsNull(); }

private:
    FSoftObjectPtr Soft;
};

template <typename T>
UClass* TSoftClassPtr<T>::Get() const
{
    UClass* Class = Cast<UClass>(Soft.Get());
    return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr;
}

template <typename T>
UClass* TSoftClassPtr<T>::LoadSynchronous() const
{
    UClass* Class = Cast<UClass>(Soft.LoadSynchronous());
    return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr;
}
