#pragma once

#include "Components/SceneComponent.h"

#include <vector>

// The storage of every scene component's transforms. Transforms sit in large blocks that never move
// (an actor's components, made together, side by side); the attachment tree is mirrored apart from
// them in a small array of links. Recomputing a moved subtree walks the links first, asks for the
// memory of every transform it will touch at once, and only then computes, so the waits for memory
// overlap instead of following one another down the tree.
class FSceneTransformPool
{
public:
    static FSceneTransformPool& Get();

    // A new entry (identity transforms, no parent) and where its transforms live.
    int32 Allocate();
    FSceneTransforms* GetTransforms(int32 Index) const;
    // Detaches the entry and its children (which keep their transforms) and frees it.
    void Free(int32 Index);

    // Links an entry under NewParent (INDEX_NONE: no parent), leaving transforms as they are.
    void SetParent(int32 Index, int32 NewParent);
    // Which parts of the entry's relative transform are world values (see USceneComponent::SetAbsolute).
    void SetAbsolute(int32 Index, bool bLocation, bool bRotation, bool bScale);
    // Recomputes the world transform of Top and of everything below it.
    void UpdateSubtree(int32 Top);

private:
    struct FLinks
    {
        int32 Parent = INDEX_NONE;
        int32 FirstChild = INDEX_NONE;
        int32 NextSibling = INDEX_NONE;
        bool bAbsoluteLocation = false;
        bool bAbsoluteRotation = false;
        bool bAbsoluteScale = false;
    };

    FSceneTransformPool() = default;

    void ComputeWorld(FSceneTransforms& Transforms, const FLinks& Link) const;

    std::vector<FSceneTransforms*> Blocks;
    std::vector<FLinks> Links;
    std::vector<int32> FreeIndices;
    // The subtree being recomputed, parents before children; kept to reuse its storage.
    std::vector<int32> Order;
};
