#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace UE::Core::Private
{
// Storage shared by TMap and TSet: elements in insertion order, found through a hash index.
// Removal leaves an empty slot, so pointers to other elements survive it and an iterator may remove the
// element it stands on; holes are squeezed out when an add finds more holes than elements.
template <typename ElementType, typename KeyType, typename KeyOf>
class TOrderedHashTable
{
public:
    int32 Num() const { return NumElements; }

    int32 FindSlot(const KeyType& Key) const
    {
        const auto It = IndexByKey.find(Key);
        return It != IndexByKey.end() ? It->second : INDEX_NONE;
    }

    ElementType* Find(const KeyType& Key)
    {
        const int32 Slot = FindSlot(Key);
        return Slot != INDEX_NONE ? &*Slots[Slot] : nullptr;
    }
    const ElementType* Find(const KeyType& Key) const
    {
        const int32 Slot = FindSlot(Key);
        return Slot != INDEX_NONE ? &*Slots[Slot] : nullptr;
    }

    // Adds an element, or replaces the equal one in place so it keeps its position.
    template <typename... ArgsType>
    ElementType& Emplace(bool* bOutReplaced, ArgsType&&... Args)
    {
        ElementType Element(Forward<ArgsType>(Args)...);
        const int32 Existing = FindSlot(KeyOf::Get(Element));
        if (bOutReplaced)
            *bOutReplaced = Existing != INDEX_NONE;
        if (Existing != INDEX_NONE)
        {
            Slots[Existing].emplace(MoveTemp(Element));
            return *Slots[Existing];
        }
        CompactIfSparse();
        const int32 Slot = static_cast<int32>(Slots.size());
        Slots.emplace_back(MoveTemp(Element));
        IndexByKey.emplace(KeyOf::Get(*Slots[Slot]), Slot);
        ++NumElements;
        return *Slots[Slot];
    }

    bool Remove(const KeyType& Key)
    {
        const int32 Slot = FindSlot(Key);
        if (Slot == INDEX_NONE)
            return false;
        RemoveSlot(Slot);
        return true;
    }

    void RemoveSlot(int32 Slot)
    {
        IndexByKey.erase(KeyOf::Get(*Slots[Slot]));
        Slots[Slot].reset();
        --NumElements;
        // Trailing holes cost nothing to drop and keep the common remove-last pattern compact.
        while (!Slots.empty() && !Slots.back())
            Slots.pop_back();
    }

    void Empty(int32 Slack = 0)
    {
        Slots.clear();
        Slots.shrink_to_fit();
        IndexByKey.clear();
        Reserve(Slack);
        NumElements = 0;
    }
    void Reset()
    {
        Slots.clear();
        IndexByKey.clear();
        NumElements = 0;
    }
    void Reserve(int32 Number)
    {
        Slots.reserve(Number);
        IndexByKey.reserve(Number);
    }

    // Reorders the elements; later iteration follows the new order.
    template <typename Predicate>
    void Sort(Predicate Less)
    {
        // Sorted as plain elements: the comparator never sees an empty slot.
        std::vector<ElementType> Elements;
        Elements.reserve(NumElements);
        for (std::optional<ElementType>& Slot : Slots)
        {
            if (Slot)
                Elements.push_back(MoveTemp(*Slot));
        }
        std::stable_sort(Elements.begin(), Elements.end(), Less);
        Slots.clear();
        for (ElementType& Element : Elements)
            Slots.emplace_back(MoveTemp(Element));
        RebuildIndex();
    }

    int32 SlotCount() const { return static_cast<int32>(Slots.size()); }
    bool IsLiveSlot(int32 Slot) const { return Slot >= 0 && Slot < SlotCount() && Slots[Slot].has_value(); }
    ElementType& SlotElement(int32 Slot) { return *Slots[Slot]; }
    const ElementType& SlotElement(int32 Slot) const { return *Slots[Slot]; }

    int32 NextLiveSlot(int32 Slot) const
    {
        while (Slot < SlotCount() && !Slots[Slot])
            ++Slot;
        return Slot;
    }

private:
    void CompactIfSparse()
    {
        const int32 Holes = SlotCount() - NumElements;
        if (Holes > 8 && Holes > NumElements)
            Compact();
    }

    void Compact()
    {
        if (SlotCount() == NumElements)
            return;
        auto NewEnd =
            std::remove_if(Slots.begin(), Slots.end(),
                           [](const std::optional<ElementType>& Slot) { return !Slot.has_value(); });
        Slots.erase(NewEnd, Slots.end());
        RebuildIndex();
    }

    void RebuildIndex()
    {
        IndexByKey.clear();
        for (int32 Slot = 0; Slot < SlotCount(); ++Slot)
            IndexByKey.emplace(KeyOf::Get(*Slots[Slot]), Slot);
    }

    std::vector<std::optional<ElementType>> Slots;
    std::unordered_map<KeyType, int32, TDefaultHash<KeyType>> IndexByKey;
    int32 NumElements = 0;
};

// Walks the live slots of a table in order; range-for and the engine's explicit iterator share it.
template <typename TableType, typename ElementType>
class TOrderedHashIterator
{
public:
    TOrderedHashIterator(TableType& InTable, int32 InSlot)
        : Table(&InTable), Slot(InTable.NextLiveSlot(InSlot))
    {
    }

    ElementType& operator*() const { return Table->SlotElement(Slot); }
    ElementType* operator->() const { return &Table->SlotElement(Slot); }
    TOrderedHashIterator& operator++()
    {
        Slot = Table->NextLiveSlot(Slot + 1);
        return *this;
    }
    explicit operator bool() const { return !AtEnd(); }
    // Removing the current element during a range-for may shrink the table; every position past the last
    // slot counts as the end.
    bool operator==(const TOrderedHashIterator& Other) const
    {
        return (AtEnd() && Other.AtEnd()) || Slot == Other.Slot;
    }
    bool operator!=(const TOrderedHashIterator& Other) const { return !(*this == Other); }

    // Removes the element under the iterator; ++ then moves on to the next one.
    void RemoveCurrent() { Table->RemoveSlot(Slot); }

protected:
    bool AtEnd() const { return Slot >= Table->SlotCount(); }

    TableType* Table;
    int32 Slot;
};
} // namespace UE::Core::Private
