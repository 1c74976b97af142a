#pragma once

#include "CoreMinimal.h"

#include <cstdint>
#include <vector>

class UObject;

// A flat hash table from object addresses to numbers (registry slots): one probe of a contiguous array
// per look-up in the common case, and no allocation per entry. Linear probing, at most half full;
// removal shifts the following entries back, so no tombstones build up.
class FObjectAddressTable
{
public:
    // The value for Address, or INDEX_NONE.
    int32 Find(const UObject* Address) const
    {
        if (Num == 0)
        {
            return INDEX_NONE;
        }
        for (size_t Slot = SlotOf(Address);; Slot = (Slot + 1) & Mask)
        {
            const FEntry& Entry = Entries[Slot];
            if (Entry.Address == Address)
            {
                return Entry.Value;
            }
            if (!Entry.Address)
            {
                return INDEX_NONE;
            }
        }
    }
    bool Contains(const UObject* Address) const { return Find(Address) != INDEX_NONE; }

    // Adds Address (not null) or replaces its value; false when it was already there.
    bool Add(const UObject* Address, int32 Value)
    {
        if ((Num + 1) * 2 > Entries.size())
        {
            Grow();
        }
        size_t Slot = SlotOf(Address);
        for (; Entries[Slot].Address; Slot = (Slot + 1) & Mask)
        {
            if (Entries[Slot].Address == Address)
            {
                Entries[Slot].Value = Value;
                return false;
            }
        }
        Entries[Slot] = FEntry{Address, Value};
        ++Num;
        return true;
    }

    void Remove(const UObject* Address)
    {
        if (Num == 0)
        {
            return;
        }
        size_t Slot = SlotOf(Address);
        while (Entries[Slot].Address != Address)
        {
            if (!Entries[Slot].Address)
            {
                return;
            }
            Slot = (Slot + 1) & Mask;
        }
        // Move back every following entry that would otherwise no longer be found from its home slot.
        for (size_t Next = (Slot + 1) & Mask; Entries[Next].Address; Next = (Next + 1) & Mask)
        {
            const size_t Home = SlotOf(Entries[Next].Address);
            const bool bCanMove = ((Next - Home) & Mask) >= ((Next - Slot) & Mask);
            if (bCanMove)
            {
                Entries[Slot] = Entries[Next];
                Slot = Next;
            }
        }
        Entries[Slot] = FEntry();
        --Num;
    }

    void Reserve(size_t Count)
    {
        while (Count * 2 > Entries.size())
        {
            Grow();
        }
    }
    size_t Size() const { return Num; }
    bool IsEmpty() const { return Num == 0; }

private:
    struct FEntry
    {
        const UObject* Address = nullptr;
        int32 Value = INDEX_NONE;
    };

    size_t SlotOf(const UObject* Address) const
    {
        // Fibonacci hashing spreads aligned heap addresses over the whole table.
        const uint64_t Bits = reinterpret_cast<uintptr_t>(Address);
        return size_t((Bits * 0x9E3779B97F4A7C15ull) >> Shift);
    }

    void Grow()
    {
        std::vector<FEntry> Old = std::move(Entries);
        const size_t NewSize = Old.empty() ? 64 : Old.size() * 2;
        Entries.assign(NewSize, FEntry());
        Mask = NewSize - 1;
        Shift = 64;
        for (size_t Size = NewSize; Size > 1; Size >>= 1)
        {
            --Shift;
        }
        Num = 0;
        for (const FEntry& Entry : Old)
        {
            if (Entry.Address)
            {
                Add(Entry.Address, Entry.Value);
            }
        }
    }

    std::vector<FEntry> Entries;
    size_t Mask = 0;
    int32 Shift = 64;
    size_t Num = 0;
};
