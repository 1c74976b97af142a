/*
 * Pairs a raw pointer with a count over memory that someone else owns, so copying a view copies no
 * elements, and the memory must stay alive and unmoved while the view is used.
 */
#pragma once

#include "Containers/Array.h"

#include <type_traits>

// A non-owning view of contiguous elements.
template <typename ElementType>
class TArrayView
{
public:
    TArrayView() = default;
    TArrayView(ElementType* InData, int32 InNum) : DataPtr(InData), ArrayNum(InNum) {}
    template <typename Allocator>
    TArrayView(TArray<std::remove_const_t<ElementType>, Allocator>& Array)
        : DataPtr(Array.GetData()), ArrayNum(Array.Num())
    {
    }
    // A const array can be viewed only with const elements; the constraint stops it from yielding
    // a writable view.
    template <typename Allocator>
    TArrayView(const TArray<std::remove_const_t<ElementType>, Allocator>& Array) requires
        std::is_const_v<ElementType> : DataPtr(Array.GetData()),
                                       ArrayNum(Array.Num())
    {
    }

    int32 Num() const { return ArrayNum; }
    bool IsEmpty() const { return ArrayNum == 0; }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < ArrayNum; }
    ElementType* GetData() const { return DataPtr; }
    // Constness is shallow: a const view still hands out writable elements unless ElementType
    // itself is const.
    ElementType& operator[](int32 Index) const
    {
        check(IsValidIndex(Index));
        return DataPtr[Index];
    }
    ElementType* begin() const { return DataPtr; }
    ElementType* end() const { return DataPtr + ArrayNum; }

private:
    ElementType* DataPtr = nullptr;
    int32 ArrayNum = 0;
};

template <typename ElementType>
using TConstArrayView = TArrayView<const ElementType>;
