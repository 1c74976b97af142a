/*
 * Stores each element in a TOrderedHashTable with the element serving as its own key. Adds go
 * through the table's Emplace, which reports whether an equal element was present and overwrites
 * it or appends. The set operations are built from iteration, Contains and Add, so their results
 * follow the order of the set they are called on. Elements are handed out as const, because
 * changing one in its slot would put it at odds with the hash index.
 */
#pragma once

#include "Containers/Array.h"
#include "Containers/OrderedHashTable.h"

// A set of unique elements that iterates in insertion order.
template <typename InElementType>
class TSet
{
public:
    using ElementType = InElementType;

private:
    // The whole element is the key, so the table holds two copies of it, one in its slot and one
    // in the index.
    struct FKeyOf
    {
        static const ElementType& Get(const ElementType& Element) { return Element; }
    };
    using FTable = UE::Core::Private::TOrderedHashTable<ElementType, ElementType, FKeyOf>;

public:
    using TIterator = UE::Core::Private::TOrderedHashIterator<FTable, const ElementType>;
    using TConstIterator = UE::Core::Private::TOrderedHashIterator<const FTable, const ElementType>;

    TSet() = default;
    TSet(std::initializer_list<ElementType> Init)
    {
        for (const ElementType& Element : Init)
            Add(Element);
    }
    template <typename Allocator>
    explicit TSet(const TArray<ElementType, Allocator>& Array)
    {
        Append(Array);
    }

    int32 Num() const { return Table.Num(); }
    bool IsEmpty() const { return Table.Num() == 0; }
    void Empty(int32 ExpectedNumElements = 0) { Table.Empty(ExpectedNumElements); }
    void Reset() { Table.Reset(); }
    void Reserve(int32 Number) { Table.Reserve(Number); }

    // Adding an element that is already present replaces it in place.
    const ElementType& Add(const ElementType& Element, bool* bIsAlreadyInSet = nullptr)
    {
        // The flag, when given, is written on both outcomes: true if an equal element was
        // replaced, false if this one is new.
        return Table.Emplace(bIsAlreadyInSet, Element);
    }
    const ElementType& Add(ElementType&& Element, bool* bIsAlreadyInSet = nullptr)
    {
        return Table.Emplace(bIsAlreadyInSet, MoveTemp(Element));
    }
    // The element is built before the lookup, so the construction cost is paid even when an equal
    // one is already present.
    template <typename... ArgsType>
    const ElementType& Emplace(ArgsType&&... Args)
    {
        return Table.Emplace(nullptr, Forward<ArgsType>(Args)...);
    }
    template <typename Allocator>
    void Append(const TArray<ElementType, Allocator>& Elements)
    {
        for (const ElementType& Element : Elements)
            Add(Element);
    }
    void Append(const TSet& Other)
    {
        for (const ElementType& Element : Other)
            Add(Element);
    }

    bool Contains(const ElementType& Element) const { return Table.FindSlot(Element) != INDEX_NONE; }
    const ElementType* Find(const ElementType& Element) const { return Table.Find(Element); }
    // Returns how many elements went (0 or 1).
    int32 Remove(const ElementType& Element) { return Table.Remove(Element) ? 1 : 0; }

    TArray<ElementType> Array() const
    {
        TArray<ElementType> Result;
        Result.Reserve(Num());
        for (const ElementType& Element : *this)
            Result.Add(Element);
        return Result;
    }

    // Where both sets hold equal elements, Other's copy replaces this one's in place. With FString
    // elements, {a, b} and {B, c} give {a, B, c}.
    TSet Union(const TSet& Other) const
    {
        TSet Result = *this;
        Result.Append(Other);
        return Result;
    }
    // Walks this set, so the copies and the order come from here: {a, b} with {B, c} gives {b}.
    TSet Intersect(const TSet& Other) const
    {
        TSet Result;
        for (const ElementType& Element : *this)
        {
            if (Other.Contains(Element))
                Result.Add(Element);
        }
        return Result;
    }
    TSet Difference(const TSet& Other) const
    {
        TSet Result;
        for (const ElementType& Element : *this)
        {
            if (!Other.Contains(Element))
                Result.Add(Element);
        }
        return Result;
    }
    // True for an empty Other, since the loop then finds nothing missing.
    bool Includes(const TSet& Other) const
    {
        for (const ElementType& Element : Other)
        {
            if (!Contains(Element))
                return false;
        }
        return true;
    }

    template <typename Predicate>
    void Sort(Predicate Less)
    {
        Table.Sort(Less);
    }

    // Elements are const through this iterator too, but the table behind it is not, so
    // RemoveCurrent works here and not on the const iterator.
    TIterator CreateIterator() { return TIterator(Table, 0); }
    TConstIterator CreateConstIterator() const { return TConstIterator(Table, 0); }
    TIterator begin() { return TIterator(Table, 0); }
    TIterator end() { return TIterator(Table, Table.SlotCount()); }
    TConstIterator begin() const { return TConstIterator(Table, 0); }
    TConstIterator end() const { return TConstIterator(Table, Table.SlotCount()); }

private:
    FTable Table;
};
