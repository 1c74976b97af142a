#pragma once

#include "CoreMinimal.h"

class UObject;

// The registry of live objects. Every object enters it when its constructor starts and leaves it when it
// is destroyed, so a stale pointer can be checked without touching the memory it points to. Each object
// also gets a serial number that is never reused, which weak pointers compare against.
class FUObjectArray
{
public:
    bool IsLive(const UObject* Object) const;
    // The object's serial number, or 0 when the pointer is not a live object.
    uint64 GetSerialNumber(const UObject* Object) const;
    // Number of live objects.
    int32 Num() const;
    // Every live object, in creation order.
    void GetAllObjects(TArray<UObject*>& OutObjects) const;
};

extern FUObjectArray GUObjects;
