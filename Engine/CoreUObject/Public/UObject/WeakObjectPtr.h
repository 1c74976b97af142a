#pragma once

#include "CoreMinimal.h"

class UObject;

// A reference that reads as null once its object is destroyed (or marked as garbage). It keeps the
// object's registry slot and serial number, so a new object in the same slot or at the same address is
// not mistaken for the old one, and reading it never touches a freed object.
struct FWeakObjectPtr
{
    FWeakObjectPtr() = default;
    FWeakObjectPtr(const UObject* Object) { Reset(Object); }

    void Reset(const UObject* Object = nullptr);
    UObject* Get(bool bEvenIfGarbage = false) const;
    bool IsValid(bool bEvenIfGarbage = false) const { return Get(bEvenIfGarbage) != nullptr; }
    // Was set to an object that no longer lives.
    bool IsStale() const;
    bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }

    bool operator==(const FWeakObjectPtr& Other) const
    {
        return ObjectIndex == Other.ObjectIndex && SerialNumber == Other.SerialNumber;
    }

private:
    int32 ObjectIndex = INDEX_NONE;
    uint64 SerialNumber = 0;
};
