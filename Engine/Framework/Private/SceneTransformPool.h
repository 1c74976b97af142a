#pragma once

#include "Components/SceneComponent.h"

#include <memory>
#include <vector>

// The storage of every scene component's transforms: slots in blocks of fixed size that never move, so
// the transforms of components made together (an actor's) sit side by side, and recomputing a moved
// subtree walks slots only, not the component objects.
class FSceneTransformPool
{
public:
    static FSceneTransformPool& Get();

    FSceneTransformSlot* Allocate();
    void Free(FSceneTransformSlot* Slot);

    // Links Slot under NewParent (null: no parent), leaving its transforms as they are.
    static void SetParent(FSceneTransformSlot* Slot, FSceneTransformSlot* NewParent);
    // Recomputes the world transform of Top and of everything below it.
    static void UpdateSubtree(FSceneTransformSlot* Top);

private:
    static constexpr size_t SlotsPerBlock = 1024;

    std::vector<std::unique_ptr<FSceneTransformSlot[]>> Blocks;
    // Slots handed out from the newest block so far.
    size_t UsedInLastBlock = SlotsPerBlock;
    // Freed slots, linked through NextSibling.
    FSceneTransformSlot* FirstFree = nullptr;
};
