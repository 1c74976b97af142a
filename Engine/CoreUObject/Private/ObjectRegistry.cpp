/*
 * Gives each object a slot, a serial number, a place in its outer's list of inners and an entry in
 * its outer's name table. An initializer is pushed, the UObject constructor calls
 * OnObjectConstructed, which claims it and copies its identity into the object, and the
 * initializer is popped afterwards. The destructor calls OnObjectDestructed, which empties the
 * object, unlinks it and frees the slot. Lists are linked by slot index rather than by pointer, so
 * they survive growth of the slot array.
 */
#include "ObjectRegistry.h"

#include "CoreUObjectLog.h"
#include "ReferenceSchema.h"
#include "StringConv.h"

#include <algorithm>
#include <cctype>

namespace
{
// Objects under construction on this thread, innermost last.
thread_local std::vector<FObjectInitializer*> GConstructionStack;
} // namespace

bool EqualsIgnoreCase(const std::string& A, const std::string& B)
{
    // Sizes are compared first, because this form of std::equal reads as many characters from B as
    // A has.
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                              [](char X, char Y) {
                                                  // tolower is undefined for negative values, which
                                                  // plain char can hold for non-ASCII bytes, hence the
                                                  // casts.
                                                  return std::tolower(static_cast<unsigned char>(X)) ==
                                                         std::tolower(static_cast<unsigned char>(Y));
                                              });
}

bool StartsWithIgnoreCase(const std::string& Text, const std::string& Prefix)
{
    return Text.size() >= Prefix.size() && EqualsIgnoreCase(Text.substr(0, Prefix.size()), Prefix);
}

std::string ToLowerAscii(std::string Text)
{
    for (char& C : Text)
    {
        // Bytes outside A to Z pass through, so multi-byte characters are left intact.
        if (C >= 'A' && C <= 'Z')
        {
            C = char(C - 'A' + 'a');
        }
    }
    return Text;
}

std::string NameKey(FName Name)
{
    return ToLowerAscii(ToStd(Name));
}

std::string NameKey(const std::string& Name)
{
    return ToLowerAscii(Name);
}

FObjectRegistry& FObjectRegistry::Get()
{
    // Never destroyed: objects still alive at exit stay reachable rather than dangling.
    static FObjectRegistry* Registry = new FObjectRegistry();
    return *Registry;
}

void FObjectRegistry::PushInitializer(FObjectInitializer& Initializer)
{
    // The pointer is stored, not a copy, so the initializer must stay alive until its matching
    // PopInitializer. Popping an empty stack is undefined.
    GConstructionStack.push_back(&Initializer);
}

void FObjectRegistry::PopInitializer()
{
    GConstructionStack.pop_back();
}

FObjectInitializer* FObjectRegistry::GetCurrentInitializer() const
{
    return GConstructionStack.empty() ? nullptr : GConstructionStack.back();
}

void FObjectRegistry::OnObjectConstructed(UObject* Object)
{
    FObjectInitializer* Initializer = GetCurrentInitializer();
    int32 Index = INDEX_NONE;
    // Freed slots are reused before the array grows, the most recently freed one first.
    if (!FreeIndices.empty())
    {
        Index = FreeIndices.back();
        FreeIndices.pop_back();
    }
    else
    {
        Index = int32(Items.size());
        Items.emplace_back();
    }
    FItem& Item = Items[Index];
    Item = FItem();
    Item.Object = Object;
    Item.SerialNumber = NextSerial++;
    Object->InternalIndex = Index;
    ByAddress.Add(Object, Index);
    // The class is not examined here; GetObjectsWithReferences does that later, using the serial
    // number to detect a slot that has changed hands.
    NotYetSorted.emplace_back(Index, Item.SerialNumber);

    // An initializer serves one object. Another object constructed with plain new while it is
    // still on top finds it claimed and takes the error path below.
    if (Initializer && !Initializer->bClaimed)
    {
        Initializer->bClaimed = true;
        Initializer->Obj = Object;
        Object->NamePrivate = Initializer->Name;
        Object->OuterPrivate = Initializer->Outer;
        Object->ClassPrivate = Initializer->Class;
        Object->ObjectFlags = Initializer->Flags;
        Item.Class = Initializer->Class;
        // With deferral, the object has its name and outer but is not yet in the outer's table or
        // list, so FindInner does not find it.
        if (!Initializer->bDeferNameRegistration)
        {
            AddToOuter(Object);
        }
        return;
    }

    // Made with plain new, outside NewObject: it works as an object but has no name or outer.
    UE_LOG(LogUObject, Error, TEXT("An object was constructed outside NewObject; it has no name or outer"));
    Object->ClassPrivate = UObject::StaticClass();
    Item.Class = Object->ClassPrivate;
}

void FObjectRegistry::OnObjectDestructed(UObject* Object)
{
    // An object that is no longer in the live set is ignored, so a repeated call does no harm to
    // the slot's next occupant.
    if (!IsLive(Object))
    {
        return;
    }
    // Whatever is still inside goes with it (DestroyObject has normally emptied it already).
    while (UObject* Inner = GetLastInner(Object))
    {
        // Deleting an inner unlinks it through this same method. One that is already being
        // destroyed further up the call stack is just detached; otherwise GetLastInner would
        // return it again and the loop would not end.
        if (BeginDestroying(Inner))
        {
            delete Inner;
        }
        else
        {
            RemoveFromOuter(Inner);
        }
    }
    // Must come before the slot is reset, as it needs the list links stored there.
    RemoveFromOuter(Object);
    const int32 Index = Object->InternalIndex;
    if (const int32 Slot = Items[Index].ReferencingSlot; Slot != INDEX_NONE)
    {
        // Removes by moving the last entry into the gap. With slots 4, 7, 9 listed, removing 7
        // leaves 4, 9, and slot 9 now records position 1.
        WithReferences[Slot] = WithReferences.back();
        Items[WithReferences[Slot]].ReferencingSlot = Slot;
        WithReferences.pop_back();
    }
    // Resets the serial number to 0 and drops the object's name table, which makes older weak
    // references to the slot fail.
    Items[Index] = FItem();
    FreeIndices.push_back(Index);
    ByAddress.Remove(Object);
    Object->InternalIndex = INDEX_NONE;
}

uint64 FObjectRegistry::GetSerialNumber(const UObject* Object) const
{
    const int32 Index = IndexOf(Object);
    return Index != INDEX_NONE ? Items[Index].SerialNumber : 0;
}

UObject* FObjectRegistry::GetIfSerialMatches(int32 Index, uint64 SerialNumber) const
{
    // The range check lets callers pass INDEX_NONE. A free slot asked for with serial 0 still
    // yields null, as its Object is null.
    if (Index < 0 || Index >= int32(Items.size()) || Items[Index].SerialNumber != SerialNumber)
    {
        return nullptr;
    }
    return Items[Index].Object;
}

void FObjectRegistry::GetAllObjects(TArray<UObject*>& OutObjects) const
{
    // Slots are reused, so creation order is the order of serial numbers.
    std::vector<const FItem*> Live;
    Live.reserve(ByAddress.Size());
    for (const FItem& Item : Items)
    {
        if (Item.Object)
        {
            Live.push_back(&Item);
        }
    }
    std::sort(Live.begin(), Live.end(),
              [](const FItem* A, const FItem* B) { return A->SerialNumber < B->SerialNumber; });
    OutObjects.Reset(int32(Live.size()));
    for (const FItem* Item : Live)
    {
        OutObjects.Add(Item->Object);
    }
}

const std::vector<int32>& FObjectRegistry::GetObjectsWithReferences()
{
    // Looking at a class can build types not built yet, and so make objects: those wait for next time.
    const std::vector<std::pair<int32, uint64>> Sorting = std::move(NotYetSorted);
    NotYetSorted.clear();
    for (const auto& [Index, SerialNumber] : Sorting)
    {
        // The object may have been destroyed since. If slot 3 held serial 10 and now holds 15, the
        // entry (3, 10) is dropped and (3, 15) decides, so the slot is listed once.
        UClass* Class = Items[Index].SerialNumber == SerialNumber ? Items[Index].Class : nullptr;
        if (Class && !FReferenceSchema::Get(Class).IsEmpty())
        {
            Items[Index].ReferencingSlot = int32(WithReferences.size());
            WithReferences.push_back(Index);
        }
    }
    // This is the registry's own list, not a copy: destroying an object can reorder or shorten it
    // while a caller walks it.
    return WithReferences;
}

const FObjectRegistry::FNameTable* FObjectRegistry::FindNames(const UObject* Outer) const
{
    if (!Outer)
    {
        return &Root.Names;
    }
    // The outer is found by address, so a stale outer pointer is never followed.
    const int32 Index = IndexOf(Outer);
    return Index != INDEX_NONE ? Items[Index].Names.get() : nullptr;
}

FObjectRegistry::FNameTable& FObjectRegistry::FindOrAddNames(const UObject* Outer)
{
    if (!Outer)
    {
        return Root.Names;
    }
    // The outer must be live, because ItemOf reads the slot index from the object. The table is
    // allocated separately, so a reference to it stays valid when Items grows.
    std::unique_ptr<FNameTable>& Names = ItemOf(Outer).Names;
    if (!Names)
    {
        Names = std::make_unique<FNameTable>();
    }
    return *Names;
}

int32 FObjectRegistry::FirstInnerOf(const UObject* Outer) const
{
    if (!Outer)
    {
        return Root.FirstInner;
    }
    const int32 Index = IndexOf(Outer);
    return Index != INDEX_NONE ? Items[Index].FirstInner : INDEX_NONE;
}

UObject* FObjectRegistry::FindInner(const UObject* Outer, FName Name) const
{
    const FNameTable* Names = FindNames(Outer);
    if (!Names)
    {
        return nullptr;
    }
    auto Found = Names->ByName.find(NameKey(Name));
    return Found != Names->ByName.end() ? Found->second : nullptr;
}

FName FObjectRegistry::MakeUniqueName(const UObject* Outer, const std::string& Base, int32 FirstNumber)
{
    FNameTable& Names = FindOrAddNames(Outer);
    // The counter is kept per base name. For base "Cube" from 0 with Cube_0 taken, the loop
    // returns Cube_1 and leaves the counter at 2.
    int32& Next = Names.NextNumber[NameKey(Base)];
    Next = std::max(Next, FirstNumber);
    for (;; ++Next)
    {
        const std::string Candidate = Base + "_" + std::to_string(Next);
        if (!Names.ByName.count(NameKey(Candidate)))
        {
            // Moves past the returned number, so another call gives a different name even if this
            // one has not been registered yet.
            ++Next;
            return FName(Candidate.c_str());
        }
    }
}

void FObjectRegistry::GetInners(const UObject* Outer, std::vector<UObject*>& OutInners) const
{
    // Fills a separate list, so the caller can destroy or move inners while going through it.
    OutInners.clear();
    for (int32 Index = FirstInnerOf(Outer); Index != INDEX_NONE; Index = Items[Index].NextInner)
    {
        OutInners.push_back(Items[Index].Object);
    }
}

UObject* FObjectRegistry::GetLastInner(const UObject* Outer) const
{
    int32 Last = Root.LastInner;
    if (Outer)
    {
        const int32 Index = IndexOf(Outer);
        Last = Index != INDEX_NONE ? Items[Index].LastInner : INDEX_NONE;
    }
    return Last != INDEX_NONE ? Items[Last].Object : nullptr;
}

void FObjectRegistry::SetOuterAndName(UObject* Object, UObject* NewOuter, FName NewName)
{
    // Must run while the object still carries its old outer and name, which are the keys used to
    // find its entries.
    RemoveFromOuter(Object);
    Object->OuterPrivate = NewOuter;
    Object->NamePrivate = NewName;
    AddToOuter(Object);
}

void FObjectRegistry::SetClass(UObject* Object, UClass* Class)
{
    // The class is held both in the object and in its slot; the two have to change together.
    Object->ClassPrivate = Class;
    ItemOf(Object).Class = Class;
}

bool FObjectRegistry::BeginDestroying(UObject* Object)
{
    FItem& Item = ItemOf(Object);
    if (Item.bDestroying)
    {
        return false;
    }
    Item.bDestroying = true;
    return true;
}

void FObjectRegistry::EndDestroying(UObject* Object)
{
    ItemOf(Object).bDestroying = false;
}

void FObjectRegistry::AddToOuter(UObject* Object)
{
    UObject* Outer = Object->OuterPrivate;
    // An existing entry under the same key is replaced without a check, so callers look for a
    // clash beforehand.
    FindOrAddNames(Outer).ByName[NameKey(Object->NamePrivate)] = Object;
    const int32 Index = Object->InternalIndex;
    int32& Last = LastInnerOf(Outer);
    FItem& Item = Items[Index];
    Item.bInOuter = true;
    // Appends at the tail, which keeps creation order. Adding slot 8 after 2 and 5 links 5 to 8 in
    // both directions; in an empty list, 8 becomes both ends.
    Item.PrevInner = Last;
    Item.NextInner = INDEX_NONE;
    (Last != INDEX_NONE ? Items[Last].NextInner : FirstInnerOf(Outer)) = Index;
    Last = Index;
}

void FObjectRegistry::RemoveFromOuter(UObject* Object)
{
    FItem& Item = ItemOf(Object);
    // Covers objects whose registration was deferred or that were already detached.
    if (!Item.bInOuter)
    {
        return;
    }
    UObject* Outer = Object->OuterPrivate;
    FNameTable& Names = FindOrAddNames(Outer);
    auto Named = Names.ByName.find(NameKey(Object->NamePrivate));
    // The entry is erased only if it still points to this object, since another may have taken
    // over the name.
    if (Named != Names.ByName.end() && Named->second == Object)
    {
        Names.ByName.erase(Named);
    }
    (Item.PrevInner != INDEX_NONE ? Items[Item.PrevInner].NextInner : FirstInnerOf(Outer)) = Item.NextInner;
    (Item.NextInner != INDEX_NONE ? Items[Item.NextInner].PrevInner : LastInnerOf(Outer)) = Item.PrevInner;
    // The neighbours, or the list's ends where there is no neighbour, now bypass this slot, so its
    // own links can be cleared.
    Item.PrevInner = INDEX_NONE;
    Item.NextInner = INDEX_NONE;
    Item.bInOuter = false;
}
