/*
 * Provides an int32-indexed dynamic array over a single std::vector, with checked access and
 * engine-style calls. Elements go in as Storage and are read back through GetData, which views the
 * buffer as ElementType. Add, Push and AddUnique funnel into Emplace, single-item Insert into
 * EmplaceAt, and equality searches from the front into IndexOfByKey, so a change there reaches
 * them all. Adding, inserting or removing can move elements, so pointers and references taken
 * earlier must be fetched again.
 */
#pragma once

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <vector>

// Allocator tags are accepted so engine-style declarations compile; every TArray stores a std::vector.
struct FDefaultAllocator
{
};

// Shrinking is the allocator's business here; the argument is accepted and ignored.
enum class EAllowShrinking : uint8
{
    No,
    Yes,
    // An alias of Yes rather than a third state.
    Default = Yes,
};
// NumInlineElements has no effect on layout; the elements still live in the vector's own buffer.
template <uint32 NumInlineElements>
struct TInlineAllocator
{
};

namespace UE::Core::Private
{
// std::vector<bool> packs bits and hands out proxies; a one-byte slot keeps TArray<bool> a real array of
// bool.
struct FBoolSlot
{
    // Must stay the sole member: GetData casts an array of these to bool, which relies on equal
    // size and the value at offset zero.
    bool Value;
};
// Takes either spelling of the shrink flag: a bool or EAllowShrinking.
struct FShrinkArg
{
    // Both constructors are implicit so a call can pass false or EAllowShrinking::No directly; a
    // scoped enum would not convert to bool by itself.
    FShrinkArg(bool) {}
    FShrinkArg(EAllowShrinking) {}
};

template <typename T>
using TArrayStorage = std::conditional_t<std::is_same_v<T, bool>, FBoolSlot, T>;

// The engine's Sort on an array of pointers compares the pointees; a predicate written for the pointee
// therefore receives dereferenced elements.
template <typename T, typename Pred>
auto MakeElementLess(Pred&& Less)
{
    // The first branch is taken when Less can be called with two dereferenced elements. In an
    // array of int*, a predicate on (int, int) gets *A and *B, while one on (int*, int*) gets the
    // pointers. In the dereferencing form the array must hold no null. Both lambdas keep Less by
    // reference, so it must outlive them; Sort and StableSort ensure that with their own Pred
    // parameter.
    if constexpr (std::is_pointer_v<T> && std::is_invocable_r_v<bool, Pred&, decltype(*std::declval<T>()),
                                                                decltype(*std::declval<T>())>)
        return [&Less](const T A, const T B) { return Less(*A, *B); };
    else
        return [&Less](const T& A, const T& B) { return Less(A, B); };
}

template <typename T>
auto MakeDefaultLess()
{
    // Pointers whose pointees have no operator<, void pointers included, use the second branch and
    // are ordered by address.
    if constexpr (std::is_pointer_v<T> && requires(T A) { *A < *A; })
        return [](const T A, const T B) { return *A < *B; };
    else
        return [](const T& A, const T& B) { return A < B; };
}
} // namespace UE::Core::Private

// Iterator with the engine's shape: `for (auto It = A.CreateIterator(); It; ++It)`, with RemoveCurrent.
template <typename ContainerType, typename ElementType>
class TIndexedContainerIterator
{
public:
    // Keeps a reference and a position instead of an element pointer, so growth of the container
    // doesn't invalidate it, but the container must outlive it.
    TIndexedContainerIterator(ContainerType& InContainer, int32 StartIndex = 0)
        : Container(InContainer), Index(StartIndex)
    {
    }

    TIndexedContainerIterator& operator++()
    {
        ++Index;
        return *this;
    }
    // Validity is tested against the current size each time, so a loop stays correct when elements
    // are removed on the way.
    explicit operator bool() const { return Container.IsValidIndex(Index); }
    ElementType& operator*() const { return Container[Index]; }
    ElementType* operator->() const { return &Container[Index]; }
    int32 GetIndex() const { return Index; }
    // Goes back to the first element even when the iterator was created with another StartIndex.
    void Reset() { Index = 0; }
    // Removes the element under the iterator; the next ++ visits the element that followed it.
    void RemoveCurrent()
    {
        Container.RemoveAt(Index);
        // Removing element 0 leaves Index at -1, where the bool test is false, so advance with ++
        // before testing or dereferencing again.
        --Index;
    }
    void RemoveCurrentSwap()
    {
        // The gap is filled from the end, so stepping back makes the next ++ visit the element
        // that was moved in.
        Container.RemoveAtSwap(Index);
        --Index;
    }

private:
    ContainerType& Container;
    int32 Index;
};

// InAllocatorType changes the type but not the storage. Arrays with different tags are unrelated
// classes, and elements cross between them through the explicit constructor or Append.
template <typename InElementType, typename InAllocatorType = FDefaultAllocator>
class TArray
{
    using Storage = UE::Core::Private::TArrayStorage<InElementType>;

public:
    using ElementType = InElementType;
    using SizeType = int32;
    using TIterator = TIndexedContainerIterator<TArray, ElementType>;
    using TConstIterator = TIndexedContainerIterator<const TArray, const ElementType>;

    TArray() = default;
    TArray(std::initializer_list<ElementType> Init) { Append(Init); }
    TArray(const ElementType* Ptr, int32 Count) { Append(Ptr, Count); }
    // A template is never a copy constructor, so copies between identical types still use the
    // implicit one.
    template <typename OtherAllocator>
    explicit TArray(const TArray<ElementType, OtherAllocator>& Other)
    {
        Append(Other.GetData(), Other.Num());
    }

    // --- Size and access -------------------------------------------------------------------------

    int32 Num() const { return static_cast<int32>(Data.size()); }
    int32 Max() const { return static_cast<int32>(Data.capacity()); }
    bool IsEmpty() const { return Data.empty(); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
    SIZE_T GetTypeSize() const { return sizeof(ElementType); }
    // Counts reserved slots, not just used ones, and leaves out memory that the elements own
    // themselves.
    SIZE_T GetAllocatedSize() const { return Data.capacity() * sizeof(Storage); }

    ElementType* GetData() { return reinterpret_cast<ElementType*>(Data.data()); }
    const ElementType* GetData() const { return reinterpret_cast<const ElementType*>(Data.data()); }

    ElementType& operator[](int32 Index)
    {
        checkf(IsValidIndex(Index), "Array index out of bounds: %d from an array of size %d", Index, Num());
        return GetData()[Index];
    }
    const ElementType& operator[](int32 Index) const
    {
        checkf(IsValidIndex(Index), "Array index out of bounds: %d from an array of size %d", Index, Num());
        return GetData()[Index];
    }

    // Counts back from the end: with 5 elements, Last(1) is index 3. On an empty array Last() asks
    // for index -1, which operator[] checks for.
    ElementType& Last(int32 IndexFromTheEnd = 0) { return (*this)[Num() - IndexFromTheEnd - 1]; }
    const ElementType& Last(int32 IndexFromTheEnd = 0) const { return (*this)[Num() - IndexFromTheEnd - 1]; }
    ElementType& Top() { return Last(); }
    const ElementType& Top() const { return Last(); }

    ElementType* begin() { return GetData(); }
    ElementType* end() { return GetData() + Num(); }
    const ElementType* begin() const { return GetData(); }
    const ElementType* end() const { return GetData() + Num(); }

    TIterator CreateIterator() { return TIterator(*this); }
    // The iterator's removal methods need a mutable container; they compile for the const form
    // only because template members are instantiated on use.
    TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

    // --- Adding ----------------------------------------------------------------------------------

    int32 Add(const ElementType& Item) { return Emplace(Item); }
    int32 Add(ElementType&& Item) { return Emplace(MoveTemp(Item)); }
    // Indexing happens after the add, so the reference points into the buffer as it stands after
    // any growth.
    ElementType& Add_GetRef(const ElementType& Item) { return (*this)[Add(Item)]; }
    ElementType& Add_GetRef(ElementType&& Item) { return (*this)[Add(MoveTemp(Item))]; }

    template <typename... ArgsType>
    int32 Emplace(ArgsType&&... Args)
    {
        // The size before the push is the index the new element will have.
        const int32 Index = Num();
        // FBoolSlot is filled from an explicit bool, so convertible arguments work and an empty
        // argument list gives false.
        if constexpr (std::is_same_v<ElementType, bool>)
            Data.push_back(Storage{bool(Forward<ArgsType>(Args)...)});
        else
            Data.emplace_back(Forward<ArgsType>(Args)...);
        return Index;
    }
    template <typename... ArgsType>
    ElementType& Emplace_GetRef(ArgsType&&... Args)
    {
        return (*this)[Emplace(Forward<ArgsType>(Args)...)];
    }
    template <typename... ArgsType>
    void EmplaceAt(int32 Index, ArgsType&&... Args)
    {
        CheckInsertIndex(Index);
        // The element is built as a temporary before the insert shifts anything, so an argument
        // that refers into this array is read while still in place.
        Data.insert(Data.begin() + Index, Storage{ElementType(Forward<ArgsType>(Args)...)});
    }

    // Returns the index of the existing equal element, or of the newly added one.
    int32 AddUnique(const ElementType& Item)
    {
        // A linear scan on each call, so filling a large array this way takes quadratic time.
        const int32 Existing = Find(Item);
        return Existing != INDEX_NONE ? Existing : Add(Item);
    }

    void Push(const ElementType& Item) { Add(Item); }
    void Push(ElementType&& Item) { Add(MoveTemp(Item)); }

    ElementType Pop(UE::Core::Private::FShrinkArg = true)
    {
        check(Num() > 0);
        // Moved out before pop_back destroys the slot; returning a reference to it would dangle.
        ElementType Result = MoveTemp(Last());
        Data.pop_back();
        return Result;
    }

    // Value-initialised elements: zero for arithmetic and pointer types.
    int32 AddZeroed(int32 Count = 1) { return AddDefaulted(Count); }
    // The elements are value-initialised here too, because the vector's resize never leaves them
    // raw.
    int32 AddUninitialized(int32 Count = 1) { return AddDefaulted(Count); }
    int32 AddDefaulted(int32 Count = 1)
    {
        check(Count >= 0);
        // Returns the index of the first new element: with 3 elements, AddDefaulted(2) returns 3
        // and the size becomes 5.
        const int32 Index = Num();
        Data.resize(Data.size() + Count);
        return Index;
    }
    ElementType& AddDefaulted_GetRef() { return (*this)[AddDefaulted()]; }

    int32 Insert(const ElementType& Item, int32 Index)
    {
        EmplaceAt(Index, Item);
        return Index;
    }
    int32 Insert(ElementType&& Item, int32 Index)
    {
        EmplaceAt(Index, MoveTemp(Item));
        return Index;
    }
    int32 Insert(const TArray& Items, int32 Index)
    {
        CheckInsertIndex(Index);
        // One range insert shifts the tail once, where inserting the items singly would shift it
        // for each.
        Data.insert(Data.begin() + Index, Items.Data.begin(), Items.Data.end());
        return Index;
    }
    void InsertZeroed(int32 Index, int32 Count = 1) { InsertDefaulted(Index, Count); }
    void InsertDefaulted(int32 Index, int32 Count = 1)
    {
        CheckInsertIndex(Index);
        Data.insert(Data.begin() + Index, Count, Storage{});
    }

    template <typename OtherAllocator>
    void Append(const TArray<ElementType, OtherAllocator>& Source)
    {
        // With another tag, Source is a different class whose Data is private, so the copy goes
        // through its public pointer and count.
        Append(Source.GetData(), Source.Num());
    }
    void Append(TArray&& Source)
    {
        Data.reserve(Data.size() + Source.Data.size());
        for (Storage& Item : Source.Data)
            Data.push_back(MoveTemp(Item));
        // The moved-from elements are destroyed, leaving Source empty, though clear keeps its
        // capacity.
        Source.Data.clear();
    }
    void Append(const ElementType* Ptr, int32 Count)
    {
        check(Count >= 0);
        Data.reserve(Data.size() + Count);
        for (int32 Index = 0; Index < Count; ++Index)
            Data.push_back(Storage{Ptr[Index]});
    }
    void Append(std::initializer_list<ElementType> Init)
    {
        Append(Init.begin(), static_cast<int32>(Init.size()));
    }

    TArray& operator+=(const TArray& Other)
    {
        Append(Other);
        return *this;
    }
    TArray& operator+=(TArray&& Other)
    {
        // Other is an lvalue once named, so without MoveTemp the copying Append would be chosen.
        Append(MoveTemp(Other));
        return *this;
    }

    // --- Size management -------------------------------------------------------------------------

    void Reset(int32 NewSize = 0)
    {
        // clear keeps the capacity, which makes Reset the choice for an array that is refilled
        // repeatedly; reserve then only ever grows it.
        Data.clear();
        Data.reserve(NewSize);
    }
    void Empty(int32 Slack = 0)
    {
        // Swapping with a temporary hands the old buffer over to be freed, which clear alone would
        // not do.
        std::vector<Storage>().swap(Data);
        Data.reserve(Slack);
    }
    void Reserve(int32 Number) { Data.reserve(Number); }
    void Shrink() { Data.shrink_to_fit(); }
    void SetNum(int32 NewNum, UE::Core::Private::FShrinkArg = true)
    {
        check(NewNum >= 0);
        // Growing adds value-initialised elements and shrinking destroys the tail, but a smaller
        // size does not release capacity; that takes Shrink or Empty.
        Data.resize(NewNum);
    }
    void SetNumZeroed(int32 NewNum, UE::Core::Private::FShrinkArg = true) { SetNum(NewNum); }
    void SetNumUninitialized(int32 NewNum, UE::Core::Private::FShrinkArg = true) { SetNum(NewNum); }
    // Element is copied into a temporary first, so it may refer to an element that assign
    // overwrites.
    void Init(const ElementType& Element, int32 Number) { Data.assign(Number, Storage{Element}); }

    // --- Removing --------------------------------------------------------------------------------

    void RemoveAt(int32 Index, int32 Count = 1, UE::Core::Private::FShrinkArg = true)
    {
        // Index may equal Num() when Count is 0, in which case nothing is erased.
        checkf(Count >= 0 && Index >= 0 && Index + Count <= Num(), "RemoveAt(%d, %d) on an array of size %d",
               Index, Count, Num());
        Data.erase(Data.begin() + Index, Data.begin() + Index + Count);
    }

    // Fills the gap from the end: O(Count), but the order of the remaining elements changes.
    void RemoveAtSwap(int32 Index, int32 Count = 1, UE::Core::Private::FShrinkArg = true)
    {
        checkf(Count >= 0 && Index >= 0 && Index + Count <= Num(),
               "RemoveAtSwap(%d, %d) on an array of size %d", Index, Count, Num());
        for (int32 Offset = 0; Offset < Count; ++Offset)
        {
            const int32 Target = Index + Offset;
            const int32 Source = Num() - 1;
            // A source inside the removed span must not be moved in, so it is just popped.
            // Removing 3 at index 1 from [0,1,2,3,4] moves 4 into slot 1, then pops twice more,
            // leaving [0,4].
            if (Target < Source && Source >= Index + Count)
                Data[Target] = MoveTemp(Data[Source]);
            Data.pop_back();
        }
    }

    // Removes every element equal to Item; returns how many went.
    int32 Remove(const ElementType& Item)
    {
        // Copy first: Item may live inside this array.
        const ElementType Value = Item;
        return RemoveAll([&Value](const ElementType& Element) { return Element == Value; });
    }
    int32 RemoveSingle(const ElementType& Item)
    {
        // No copy of Item is needed as in Remove, because it isn't used once the index is known.
        const int32 Index = Find(Item);
        if (Index == INDEX_NONE)
            return 0;
        RemoveAt(Index);
        return 1;
    }
    int32 RemoveSwap(const ElementType& Item)
    {
        // Item may refer to a slot that a swap overwrites, which would change the value being
        // searched for midway.
        const ElementType Value = Item;
        return RemoveAllSwap([&Value](const ElementType& Element) { return Element == Value; });
    }
    int32 RemoveSingleSwap(const ElementType& Item)
    {
        const int32 Index = Find(Item);
        if (Index == INDEX_NONE)
            return 0;
        RemoveAtSwap(Index);
        return 1;
    }
    template <typename Predicate>
    int32 RemoveAll(Predicate Pred)
    {
        const int32 OldNum = Num();
        // remove_if moves the kept elements forward in order, and the resize cuts off the
        // leftovers: dropping even numbers from [1,2,3,4] gives [1,3] and returns 2. Because of
        // resize, ElementType must be default-constructible.
        auto NewEnd =
            std::remove_if(begin(), end(), [&Pred](const ElementType& Element) { return Pred(Element); });
        Data.resize(NewEnd - begin());
        return OldNum - Num();
    }
    template <typename Predicate>
    int32 RemoveAllSwap(Predicate Pred)
    {
        int32 Removed = 0;
        for (int32 Index = 0; Index < Num();)
        {
            // Index stays put after a removal so that the element swapped in is tested too.
            // Dropping even numbers from [1,2,3,4] puts 4 in slot 1, then 3, and ends with [1,3].
            if (Pred((*this)[Index]))
            {
                RemoveAtSwap(Index);
                ++Removed;
            }
            else
            {
                ++Index;
            }
        }
        return Removed;
    }

    // --- Searching -------------------------------------------------------------------------------

    int32 Find(const ElementType& Item) const { return IndexOfByKey(Item); }
    bool Find(const ElementType& Item, int32& OutIndex) const
    {
        OutIndex = Find(Item);
        return OutIndex != INDEX_NONE;
    }
    int32 FindLast(const ElementType& Item) const
    {
        // The signed index matters: an empty array starts at -1 and skips the loop.
        for (int32 Index = Num() - 1; Index >= 0; --Index)
        {
            if ((*this)[Index] == Item)
                return Index;
        }
        return INDEX_NONE;
    }
    bool FindLast(const ElementType& Item, int32& OutIndex) const
    {
        OutIndex = FindLast(Item);
        return OutIndex != INDEX_NONE;
    }
    template <typename Predicate>
    int32 FindLastByPredicate(Predicate Pred) const
    {
        for (int32 Index = Num() - 1; Index >= 0; --Index)
        {
            if (Pred((*this)[Index]))
                return Index;
        }
        return INDEX_NONE;
    }

    // KeyType need only be comparable with an element by ==, so a search can use a plain key
    // without building a whole element.
    template <typename KeyType>
    int32 IndexOfByKey(const KeyType& Key) const
    {
        for (int32 Index = 0; Index < Num(); ++Index)
        {
            if ((*this)[Index] == Key)
                return Index;
        }
        return INDEX_NONE;
    }
    template <typename Predicate>
    int32 IndexOfByPredicate(Predicate Pred) const
    {
        for (int32 Index = 0; Index < Num(); ++Index)
        {
            if (Pred((*this)[Index]))
                return Index;
        }
        return INDEX_NONE;
    }

    template <typename KeyType>
    ElementType* FindByKey(const KeyType& Key)
    {
        const int32 Index = IndexOfByKey(Key);
        // The miss must be handled before indexing, since INDEX_NONE would fail the check in
        // operator[].
        return Index != INDEX_NONE ? &(*this)[Index] : nullptr;
    }
    template <typename KeyType>
    const ElementType* FindByKey(const KeyType& Key) const
    {
        const int32 Index = IndexOfByKey(Key);
        return Index != INDEX_NONE ? &(*this)[Index] : nullptr;
    }
    template <typename Predicate>
    ElementType* FindByPredicate(Predicate Pred)
    {
        const int32 Index = IndexOfByPredicate(Pred);
        return Index != INDEX_NONE ? &(*this)[Index] : nullptr;
    }
    template <typename Predicate>
    const ElementType* FindByPredicate(Predicate Pred) const
    {
        const int32 Index = IndexOfByPredicate(Pred);
        return Index != INDEX_NONE ? &(*this)[Index] : nullptr;
    }

    template <typename KeyType>
    bool Contains(const KeyType& Key) const
    {
        return IndexOfByKey(Key) != INDEX_NONE;
    }
    template <typename Predicate>
    bool ContainsByPredicate(Predicate Pred) const
    {
        return IndexOfByPredicate(Pred) != INDEX_NONE;
    }

    template <typename Predicate>
    TArray FilterByPredicate(Predicate Pred) const
    {
        // Matches are copied in their original order and this array is left unchanged.
        TArray Result;
        for (const ElementType& Element : *this)
        {
            if (Pred(Element))
                Result.Add(Element);
        }
        return Result;
    }

    // --- Ordering --------------------------------------------------------------------------------

    void Sort() { std::sort(begin(), end(), UE::Core::Private::MakeDefaultLess<ElementType>()); }
    template <typename Predicate>
    void Sort(Predicate Pred)
    {
        // Pred must return false for equal elements; one written with <= breaks what std::sort
        // requires.
        std::sort(begin(), end(), UE::Core::Private::MakeElementLess<ElementType>(Pred));
    }
    // Equal elements keep their order here, which Sort doesn't promise.
    void StableSort() { std::stable_sort(begin(), end(), UE::Core::Private::MakeDefaultLess<ElementType>()); }
    template <typename Predicate>
    void StableSort(Predicate Pred)
    {
        std::stable_sort(begin(), end(), UE::Core::Private::MakeElementLess<ElementType>(Pred));
    }

    void Swap(int32 A, int32 B)
    {
        // Indexing Data directly bypasses the check in operator[], so both indices are checked
        // here.
        check(IsValidIndex(A) && IsValidIndex(B));
        std::swap(Data[A], Data[B]);
    }

    bool operator==(const TArray& Other) const
    {
        // Passing both ends makes arrays of different lengths unequal instead of reading past the
        // shorter one.
        return std::equal(begin(), end(), Other.begin(), Other.end());
    }
    bool operator!=(const TArray& Other) const { return !(*this == Other); }

private:
    void CheckInsertIndex(int32 Index) const
    {
        // Index may equal Num(), which inserts at the end; operator[] would refuse that same
        // value.
        checkf(Index >= 0 && Index <= Num(), "Insert index %d outside an array of size %d", Index, Num());
    }

    // Sizes and indices are handed out as int32, so the element count must stay within that range.
    std::vector<Storage> Data;
};
