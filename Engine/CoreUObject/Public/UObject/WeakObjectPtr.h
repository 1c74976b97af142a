#pragma once

#include "CoreMinimal.h"

class UObject;

// A reference that reads as null once its object is destroyed (or marked as garbage). It keeps the
// object's serial number, so a new object at the same address is not mistaken for the old one.
struct FWeakObjectPtr
{
    FWeakObjectPtr() = default;
    FWeakObjectPtr(const UObject* Object) { Reset(Object); }

    void Reset(const UObject* Object = nullptr);
    UObject* Get(bool bEvenIfGarbage = false) const;
    bool IsValid(bool bEvenIfGarbage = false) const { return Get(bEvenIfGarbage) != nullptr; }
    // Was set to an object that no longer lives.
    bool IsStale() const;
    bool IsExplicitlyNull() const { return Object == nullptr; }

    bool operator==(const FWeakObjectPtr& Other) const
    {
        return Object == Other.Object && SerialNumber == Other.SerialNumber;
    }

private:
    const UObject* Object = nullptr;
    uint64 SerialNumber = 0;
};
