/*
 * Keeps key-value pairs in a TOrderedHashTable and gives it an interface in terms of keys and
 * values. Adding builds a whole pair and passes it to the table's Emplace, which looks up the key
 * and then either overwrites the pair in its slot or appends a new one. Find and FindChecked go
 * through the hash index and point straight into the slots. Such pointers survive the removal of
 * other keys, but an add may reallocate or compact the slots and a sort moves the pairs, so look
 * them up again afterwards.
 */
#pragma once

#include "Containers/Array.h"
#include "Containers/OrderedHashTable.h"
#include "Templates/Tuple.h"

// Associative container that iterates in insertion order. Adding an existing key replaces its value in
// place; a removed key that comes back goes to the end.
template <typename InKeyType, typename InValueType>
class TMap
{
public:
    using KeyType = InKeyType;
    using ValueType = InValueType;
    using ElementType = TPair<KeyType, ValueType>;

private:
    // Tells the table which part of a pair to hash and compare; the value plays no part in finding
    // a slot.
    struct FKeyOf
    {
        static const KeyType& Get(const ElementType& Pair) { return Pair.Key; }
    };
    using FTable = UE::Core::Private::TOrderedHashTable<ElementType, KeyType, FKeyOf>;

public:
    class TIterator : public UE::Core::Private::TOrderedHashIterator<FTable, ElementType>
    {
        using Super = UE::Core::Private::TOrderedHashIterator<FTable, ElementType>;

    public:
        using Super::Super;
        // The index holds its own copy of the key, so a key edited through this reference must
        // still hash and compare as it did before.
        KeyType& Key() const { return (**this).Key; }
        ValueType& Value() const { return (**this).Value; }
    };
    class TConstIterator : public UE::Core::Private::TOrderedHashIterator<const FTable, const ElementType>
    {
        using Super = UE::Core::Private::TOrderedHashIterator<const FTable, const ElementType>;

    public:
        using Super::Super;
        const KeyType& Key() const { return (**this).Key; }
        const ValueType& Value() const { return (**this).Value; }
    };

    TMap() = default;
    // Pairs go in one by one, so a repeated key keeps its first position and takes its last value:
    // {a,1}, {b,2}, {a,3} gives a=3, b=2.
    TMap(std::initializer_list<ElementType> Init)
    {
        for (const ElementType& Pair : Init)
            Add(Pair.Key, Pair.Value);
    }

    int32 Num() const { return Table.Num(); }
    bool IsEmpty() const { return Table.Num() == 0; }
    // Gives the slot storage back and then reserves room for the expected count, whereas Reset
    // keeps the slot capacity for refilling.
    void Empty(int32 ExpectedNumElements = 0) { Table.Empty(ExpectedNumElements); }
    void Reset() { Table.Reset(); }
    void Reserve(int32 Number) { Table.Reserve(Number); }

    // The table copies the pair before it touches its slots, so Key and Value may refer to
    // elements of this same map.
    ValueType& Add(const KeyType& Key, const ValueType& Value)
    {
        return Table.Emplace(nullptr, Key, Value).Value;
    }
    ValueType& Add(const KeyType& Key, ValueType&& Value)
    {
        return Table.Emplace(nullptr, Key, MoveTemp(Value)).Value;
    }
    ValueType& Add(KeyType&& Key, ValueType&& Value)
    {
        return Table.Emplace(nullptr, MoveTemp(Key), MoveTemp(Value)).Value;
    }
    // An existing key has its value overwritten with a default one; use FindOrAdd to keep what is
    // there.
    ValueType& Add(const KeyType& Key) { return Table.Emplace(nullptr, Key, ValueType()).Value; }
    template <typename K, typename... ValueArgs>
    ValueType& Emplace(K&& Key, ValueArgs&&... Args)
    {
        return Table.Emplace(nullptr, Forward<K>(Key), ValueType(Forward<ValueArgs>(Args)...)).Value;
    }

    ValueType* Find(const KeyType& Key)
    {
        ElementType* Pair = Table.Find(Key);
        return Pair ? &Pair->Value : nullptr;
    }
    const ValueType* Find(const KeyType& Key) const
    {
        const ElementType* Pair = Table.Find(Key);
        return Pair ? &Pair->Value : nullptr;
    }
    // A copy of the value, or a default-constructed value when the key is missing.
    ValueType FindRef(const KeyType& Key) const
    {
        const ValueType* Value = Find(Key);
        return Value ? *Value : ValueType();
    }
    ValueType FindRef(const KeyType& Key, const ValueType& Default) const
    {
        const ValueType* Value = Find(Key);
        return Value ? *Value : Default;
    }
    // Calls Add only after a miss, so an existing value is returned unchanged.
    ValueType& FindOrAdd(const KeyType& Key)
    {
        ValueType* Value = Find(Key);
        return Value ? *Value : Add(Key);
    }
    ValueType& FindOrAdd(const KeyType& Key, const ValueType& Default)
    {
        ValueType* Value = Find(Key);
        return Value ? *Value : Add(Key, Default);
    }
    ValueType& FindChecked(const KeyType& Key)
    {
        ValueType* Value = Find(Key);
        check(Value != nullptr);
        return *Value;
    }
    const ValueType& FindChecked(const KeyType& Key) const
    {
        const ValueType* Value = Find(Key);
        check(Value != nullptr);
        return *Value;
    }
    // Values are not indexed, so this scans the pairs in order and returns the first match, or
    // null when there is none.
    const KeyType* FindKey(const ValueType& Value) const
    {
        for (const ElementType& Pair : *this)
        {
            if (Pair.Value == Value)
                return &Pair.Key;
        }
        return nullptr;
    }
    bool Contains(const KeyType& Key) const { return Table.FindSlot(Key) != INDEX_NONE; }

    ValueType& operator[](const KeyType& Key) { return FindChecked(Key); }
    const ValueType& operator[](const KeyType& Key) const { return FindChecked(Key); }

    // Returns how many pairs went (0 or 1).
    int32 Remove(const KeyType& Key) { return Table.Remove(Key) ? 1 : 0; }
    bool RemoveAndCopyValue(const KeyType& Key, ValueType& OutValue)
    {
        ValueType* Value = Find(Key);
        if (!Value)
            return false;
        // Only the value is moved from; the stored key stays intact, which the Remove below needs
        // to find and erase the index entry.
        OutValue = MoveTemp(*Value);
        Table.Remove(Key);
        return true;
    }
    ValueType FindAndRemoveChecked(const KeyType& Key)
    {
        ValueType Result = MoveTemp(FindChecked(Key));
        Table.Remove(Key);
        return Result;
    }

    void Append(const TMap& Other)
    {
        for (const ElementType& Pair : Other)
            Add(Pair.Key, Pair.Value);
    }

    template <typename Allocator>
    int32 GetKeys(TArray<KeyType, Allocator>& OutKeys) const
    {
        OutKeys.Reset(Num());
        for (const ElementType& Pair : *this)
            OutKeys.Add(Pair.Key);
        return OutKeys.Num();
    }
    template <typename Allocator>
    int32 GenerateKeyArray(TArray<KeyType, Allocator>& OutKeys) const
    {
        return GetKeys(OutKeys);
    }
    template <typename Allocator>
    int32 GenerateValueArray(TArray<ValueType, Allocator>& OutValues) const
    {
        OutValues.Reset(Num());
        for (const ElementType& Pair : *this)
            OutValues.Add(Pair.Value);
        return OutValues.Num();
    }

    template <typename Predicate>
    void KeySort(Predicate Less)
    {
        Table.Sort([&Less](const ElementType& A, const ElementType& B) { return Less(A.Key, B.Key); });
    }
    // The sort is stable and happens once: a=2, b=1, c=2 sorted ascending becomes b, a, c, and
    // pairs added later still go to the end.
    template <typename Predicate>
    void ValueSort(Predicate Less)
    {
        Table.Sort([&Less](const ElementType& A, const ElementType& B) { return Less(A.Value, B.Value); });
    }

    template <typename Predicate>
    TMap FilterByPredicate(Predicate Pred) const
    {
        TMap Result;
        for (const ElementType& Pair : *this)
        {
            if (Pred(Pair))
                Result.Add(Pair.Key, Pair.Value);
        }
        return Result;
    }

    TIterator CreateIterator() { return TIterator(Table, 0); }
    TConstIterator CreateConstIterator() const { return TConstIterator(Table, 0); }

    TIterator begin() { return TIterator(Table, 0); }
    // The end is counted in slots, not pairs. With three slots and the middle one emptied, Num is
    // 2 but the last pair sits in slot 2, so stopping at Num would miss it.
    TIterator end() { return TIterator(Table, Table.SlotCount()); }
    TConstIterator begin() const { return TConstIterator(Table, 0); }
    TConstIterator end() const { return TConstIterator(Table, Table.SlotCount()); }

    // Equal when both hold the same pairs, whatever their order.
    bool OrderIndependentCompareEqual(const TMap& Other) const
    {
        // Keys are unique, so once the counts match, finding each of this map's keys in Other
        // proves that Other has no extra ones.
        if (Num() != Other.Num())
            return false;
        for (const ElementType& Pair : *this)
        {
            const ValueType* OtherValue = Other.Find(Pair.Key);
            if (!OtherValue || !(*OtherValue == Pair.Value))
                return false;
        }
        return true;
    }

private:
    FTable Table;
};
