/*
 * Hands out transform entries by index and recomputes the world transforms of a moved subtree. One
 * index selects both an element of Links and a slot in Blocks, and freed indices are reused before
 * new ones are made. SetParent threads each parent's children through Links as a singly linked
 * list, which UpdateSubtree flattens into Order before ComputeWorld runs on each entry. Nothing
 * here locks, and Order is shared between updates, so calls must not overlap.
 */
#include "SceneTransformPool.h"

#include "HAL/PlatformMemory.h"

#include <new>

namespace
{
// Rounds down to whole entries, so none straddles two blocks.
constexpr int32 EntriesPerBlock = int32(FPlatformMemory::LargeBlockSize / sizeof(FSceneTransforms));

// Asks for the (at most three) cache lines of an entry, without waiting for them.
void Prefetch(const FSceneTransforms* Transforms)
{
    const char* Bytes = reinterpret_cast<const char*>(Transforms);
    for (size_t Offset = 0; Offset < sizeof(FSceneTransforms); Offset += 64)
    {
        __builtin_prefetch(Bytes + Offset);
    }
    // An entry that starts partway into a cache line can end in a line the steps above did not
    // touch; its last byte covers that one.
    __builtin_prefetch(Bytes + sizeof(FSceneTransforms) - 1);
}
} // namespace

FSceneTransformPool& FSceneTransformPool::Get()
{
    // Never destroyed: components that outlive static destruction still own valid entries.
    static FSceneTransformPool* Pool = new FSceneTransformPool();
    return *Pool;
}

int32 FSceneTransformPool::Allocate()
{
    int32 Index = INDEX_NONE;
    if (!FreeIndices.empty())
    {
        Index = FreeIndices.back();
        FreeIndices.pop_back();
    }
    else
    {
        Index = int32(Links.size());
        Links.emplace_back();
        // New indices go up by one, so a single extra block is always enough.
        if (Index / EntriesPerBlock >= int32(Blocks.size()))
        {
            Blocks.push_back(static_cast<FSceneTransforms*>(FPlatformMemory::AllocateLargeBlock()));
        }
    }
    // A reused index still carries its former owner's links and transforms, so both are reset.
    Links[Index] = FLinks();
    new (GetTransforms(Index)) FSceneTransforms();
    return Index;
}

FSceneTransforms* FSceneTransformPool::GetTransforms(int32 Index) const
{
    // With 100 entries per block, index 250 would be slot 50 of block 2.
    return Blocks[Index / EntriesPerBlock] + Index % EntriesPerBlock;
}

void FSceneTransformPool::Free(int32 Index)
{
    SetParent(Index, INDEX_NONE);
    // Each call unlinks the current first child and moves FirstChild on to the next, until none is
    // left.
    while (Links[Index].FirstChild != INDEX_NONE)
    {
        SetParent(Links[Index].FirstChild, INDEX_NONE);
    }
    FreeIndices.push_back(Index);
}

void FSceneTransformPool::SetParent(int32 Index, int32 NewParent)
{
    const int32 OldParent = Links[Index].Parent;
    if (OldParent == NewParent)
    {
        return;
    }
    if (OldParent != INDEX_NONE)
    {
        // Following a pointer to the link itself lets the first child and later ones be unlinked
        // alike. Index must be in its parent's list, or the search would run off the end.
        int32* Link = &Links[OldParent].FirstChild;
        while (*Link != Index)
        {
            Link = &Links[*Link].NextSibling;
        }
        *Link = Links[Index].NextSibling;
    }
    Links[Index].Parent = NewParent;
    Links[Index].NextSibling = INDEX_NONE;
    if (NewParent != INDEX_NONE)
    {
        // New children go to the front, so linking takes constant time.
        Links[Index].NextSibling = Links[NewParent].FirstChild;
        Links[NewParent].FirstChild = Index;
    }
}

void FSceneTransformPool::SetAbsolute(int32 Index, bool bLocation, bool bRotation, bool bScale)
{
    Links[Index].bAbsoluteLocation = bLocation;
    Links[Index].bAbsoluteRotation = bRotation;
    Links[Index].bAbsoluteScale = bScale;
}

void FSceneTransformPool::UpdateSubtree(int32 Top)
{
    // 1. The subtree, breadth first (every parent before its children), from the links alone.
    Order.clear();
    Order.push_back(Top);
    for (size_t Next = 0; Next < Order.size(); ++Next)
    {
        for (int32 Child = Links[Order[Next]].FirstChild; Child != INDEX_NONE;
             Child = Links[Child].NextSibling)
        {
            Order.push_back(Child);
        }
    }
    // 2. Every transform involved is asked for at once.
    const int32 TopParent = Links[Top].Parent;
    if (TopParent != INDEX_NONE)
    {
        Prefetch(GetTransforms(TopParent));
    }
    for (const int32 Index : Order)
    {
        Prefetch(GetTransforms(Index));
    }
    // 3. Parents before children.
    for (const int32 Index : Order)
    {
        ComputeWorld(*GetTransforms(Index), Links[Index]);
    }
}

void FSceneTransformPool::ComputeWorld(FSceneTransforms& Transforms, const FLinks& Link) const
{
    if (Link.Parent == INDEX_NONE)
    {
        Transforms.World = Transforms.Relative;
        return;
    }
    // The parent's World is read as it stands, so it must have been computed already.
    Transforms.World = Transforms.Relative * GetTransforms(Link.Parent)->World;
    // Absolute parts are world values already.
    if (Link.bAbsoluteLocation)
    {
        Transforms.World.SetLocation(Transforms.Relative.GetLocation());
    }
    if (Link.bAbsoluteRotation)
    {
        Transforms.World.SetRotation(Transforms.Relative.GetRotation());
    }
    if (Link.bAbsoluteScale)
    {
        Transforms.World.SetScale3D(Transforms.Relative.GetScale3D());
    }
}
