#pragma once

#include "CoreMinimal.h"
#include "ObjectAddressTable.h"
#include "UObject/Object.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The bookkeeping behind every object: a slot per live object (with a serial number that is never
// reused), each outer's name table and inners, and the construction context of the objects being built
// on this thread. Adding and removing an object costs the same however many objects there are.
class FObjectRegistry
{
public:
    // The names used inside one outer.
    struct FNameTable
    {
        std::unordered_map<std::string, UObject*> ByName;
        // Next number to try per base name, so numbering does not rescan taken names.
        std::unordered_map<std::string, int32> NextNumber;
    };

    // One live object. Slots of destroyed objects are reused; the serial number tells the occupants apart.
    struct FItem
    {
        UObject* Object = nullptr;
        // Kept beside the object, so walks over every object need not touch objects of no interest.
        UClass* Class = nullptr;
        // 0 while the slot is free.
        uint64 SerialNumber = 0;
        // This object's inners in creation order, linked through their slots.
        int32 FirstInner = INDEX_NONE;
        int32 LastInner = INDEX_NONE;
        // The neighbours in the outer's list.
        int32 PrevInner = INDEX_NONE;
        int32 NextInner = INDEX_NONE;
        // Made when the first name is claimed inside this object.
        std::unique_ptr<FNameTable> Names;
        // Position in the list of objects whose class holds object references, if it is there.
        int32 ReferencingSlot = INDEX_NONE;
        bool bInOuter = false;
        bool bDestroying = false;
    };

    static FObjectRegistry& Get();

    // Construction. The object being built claims the innermost unclaimed initializer.
    void PushInitializer(FObjectInitializer& Initializer);
    void PopInitializer();
    FObjectInitializer* GetCurrentInitializer() const;
    void OnObjectConstructed(UObject* Object);
    void OnObjectDestructed(UObject* Object);

    // Live set. Look-ups by address never touch the object, so stale pointers can be checked.
    bool IsLive(const UObject* Object) const { return IndexOf(Object) != INDEX_NONE; }
    int32 IndexOf(const UObject* Object) const { return ByAddress.Find(Object); }
    uint64 GetSerialNumber(const UObject* Object) const;
    // The object in a slot if its serial number still matches, else null.
    UObject* GetIfSerialMatches(int32 Index, uint64 SerialNumber) const;
    int32 Num() const { return int32(ByAddress.Size()); }
    void GetAllObjects(TArray<UObject*>& OutObjects) const;
    // Every slot, free ones included (Object null); for walks over all objects.
    const std::vector<FItem>& GetItems() const { return Items; }
    // The slots of the live objects whose class holds strong object references (the only ones a
    // reference can be cleared in), brought up to date first.
    const std::vector<int32>& GetObjectsWithReferences();

    // Names within an outer (null outer: packages). Look-ups are case-insensitive, as names are.
    UObject* FindInner(const UObject* Outer, FName Name) const;
    bool IsNameTaken(const UObject* Outer, FName Name) const { return FindInner(Outer, Name) != nullptr; }
    FName MakeUniqueName(const UObject* Outer, const std::string& Base, int32 FirstNumber);
    // The inners of Outer in creation order.
    void GetInners(const UObject* Outer, std::vector<UObject*>& OutInners) const;
    // The newest inner of Outer, or null.
    UObject* GetLastInner(const UObject* Outer) const;
    // Moves an object to another outer/name (both updated in the tables).
    void SetOuterAndName(UObject* Object, UObject* NewOuter, FName NewName);
    // Objects built by the reflection bootstrap get their class once it exists.
    void SetClass(UObject* Object, UClass* Class);

    // Destruction in progress (guards re-entrant DestroyObject calls).
    bool BeginDestroying(UObject* Object);
    void EndDestroying(UObject* Object);

private:
    FObjectRegistry() = default;

    // The objects with no outer (packages) hang from a root of their own.
    struct FRoot
    {
        int32 FirstInner = INDEX_NONE;
        int32 LastInner = INDEX_NONE;
        FNameTable Names;
    };

    FItem& ItemOf(const UObject* Object) { return Items[Object->InternalIndex]; }
    // The name table inside Outer (a live object or null); null when none was made yet.
    const FNameTable* FindNames(const UObject* Outer) const;
    FNameTable& FindOrAddNames(const UObject* Outer);
    // The ends of Outer's list of inners.
    int32& FirstInnerOf(const UObject* Outer) { return Outer ? ItemOf(Outer).FirstInner : Root.FirstInner; }
    int32& LastInnerOf(const UObject* Outer) { return Outer ? ItemOf(Outer).LastInner : Root.LastInner; }
    int32 FirstInnerOf(const UObject* Outer) const;
    void AddToOuter(UObject* Object);
    void RemoveFromOuter(UObject* Object);

    std::vector<FItem> Items;
    std::vector<int32> FreeIndices;
    // Objects made since the last look at which ones hold references (slot and serial number): their
    // classes are looked at later, out of construction, when every type is fully registered.
    std::vector<std::pair<int32, uint64>> NotYetSorted;
    std::vector<int32> WithReferences;
    FObjectAddressTable ByAddress;
    FRoot Root;
    uint64 NextSerial = 1;
};

// Case-folded key for a name.
std::string NameKey(FName Name);
std::string NameKey(const std::string& Name);
