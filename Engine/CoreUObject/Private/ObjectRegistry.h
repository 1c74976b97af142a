#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// The bookkeeping behind every object: the live set (with never-reused serial numbers), each outer's
// name table, and the construction context of the objects being built on this thread.
class FObjectRegistry
{
public:
    static FObjectRegistry& Get();

    // Construction. The object being built claims the innermost unclaimed initializer.
    void PushInitializer(FObjectInitializer& Initializer);
    void PopInitializer();
    FObjectInitializer* GetCurrentInitializer() const;
    void OnObjectConstructed(UObject* Object);
    void OnObjectDestructed(UObject* Object);

    // Live set
    bool IsLive(const UObject* Object) const { return Live.count(Object) != 0; }
    uint64 GetSerialNumber(const UObject* Object) const;
    int32 Num() const { return int32(Live.size()); }
    void GetAllObjects(TArray<UObject*>& OutObjects) const;

    // Names within an outer (null outer: packages). Look-ups are case-insensitive, as names are.
    UObject* FindInner(const UObject* Outer, FName Name) const;
    bool IsNameTaken(const UObject* Outer, FName Name) const { return FindInner(Outer, Name) != nullptr; }
    FName MakeUniqueName(const UObject* Outer, const std::string& Base, int32 FirstNumber);
    const std::vector<UObject*>* GetInners(const UObject* Outer) const;
    // Moves an object to another outer/name (both updated in the tables).
    void SetOuterAndName(UObject* Object, UObject* NewOuter, FName NewName);
    // Objects built by the reflection bootstrap get their class once it exists.
    static void SetClass(UObject* Object, UClass* Class) { Object->ClassPrivate = Class; }

    // Destruction in progress (guards re-entrant DestroyObject calls).
    bool BeginDestroying(UObject* Object);
    void EndDestroying(UObject* Object);

private:
    FObjectRegistry() = default;

    struct FOuterTable
    {
        std::unordered_map<std::string, UObject*> ByName;
        std::vector<UObject*> Inners;
        // Next number to try per base name, so numbering does not rescan taken names.
        std::unordered_map<std::string, int32> NextNumber;
    };

    void AddToOuter(UObject* Object);
    void RemoveFromOuter(UObject* Object);

    std::unordered_map<const UObject*, uint64> Live;
    std::map<uint64, UObject*> CreationOrder;
    std::unordered_map<const UObject*, FOuterTable> Outers;
    std::unordered_map<const UObject*, bool> Destroying;
    uint64 NextSerial = 1;
};

// Case-folded key for a name.
std::string NameKey(FName Name);
std::string NameKey(const std::string& Name);
