#include "SceneTransformPool.h"

FSceneTransformPool& FSceneTransformPool::Get()
{
    // Never destroyed: components that outlive static destruction still own valid slots.
    static FSceneTransformPool* Pool = new FSceneTransformPool();
    return *Pool;
}

FSceneTransformSlot* FSceneTransformPool::Allocate()
{
    FSceneTransformSlot* Slot = FirstFree;
    if (Slot)
    {
        FirstFree = Slot->NextSibling;
    }
    else
    {
        if (UsedInLastBlock == SlotsPerBlock)
        {
            Blocks.push_back(std::make_unique<FSceneTransformSlot[]>(SlotsPerBlock));
            UsedInLastBlock = 0;
        }
        Slot = &Blocks.back()[UsedInLastBlock++];
    }
    *Slot = FSceneTransformSlot();
    return Slot;
}

void FSceneTransformPool::Free(FSceneTransformSlot* Slot)
{
    SetParent(Slot, nullptr);
    // Children left behind keep their transforms, unattached.
    while (FSceneTransformSlot* Child = Slot->FirstChild)
    {
        SetParent(Child, nullptr);
    }
    Slot->NextSibling = FirstFree;
    FirstFree = Slot;
}

void FSceneTransformPool::SetParent(FSceneTransformSlot* Slot, FSceneTransformSlot* NewParent)
{
    if (Slot->Parent == NewParent)
    {
        return;
    }
    if (FSceneTransformSlot* OldParent = Slot->Parent)
    {
        FSceneTransformSlot** Link = &OldParent->FirstChild;
        while (*Link != Slot)
        {
            Link = &(*Link)->NextSibling;
        }
        *Link = Slot->NextSibling;
    }
    Slot->Parent = NewParent;
    Slot->NextSibling = nullptr;
    if (NewParent)
    {
        Slot->NextSibling = NewParent->FirstChild;
        NewParent->FirstChild = Slot;
    }
}

namespace
{
// The world transform of a slot under its parent's; absolute parts are taken from the relative one.
void ComputeWorld(FSceneTransformSlot* Slot)
{
    const FSceneTransformSlot* Parent = Slot->Parent;
    if (!Parent)
    {
        Slot->World = Slot->Relative;
        return;
    }
    Slot->World = Slot->Relative * Parent->World;
    if (Slot->bAbsoluteLocation)
    {
        Slot->World.SetLocation(Slot->Relative.GetLocation());
    }
    if (Slot->bAbsoluteRotation)
    {
        Slot->World.SetRotation(Slot->Relative.GetRotation());
    }
    if (Slot->bAbsoluteScale)
    {
        Slot->World.SetScale3D(Slot->Relative.GetScale3D());
    }
}

// Asks for a slot's memory ahead of its use, so that it arrives while the slot before it is computed.
void Prefetch(const FSceneTransformSlot* Slot)
{
    if (Slot)
    {
        const char* Bytes = reinterpret_cast<const char*>(Slot);
        for (size_t Offset = 0; Offset < sizeof(FSceneTransformSlot); Offset += 64)
        {
            __builtin_prefetch(Bytes + Offset);
        }
    }
}
} // namespace

void FSceneTransformPool::UpdateSubtree(FSceneTransformSlot* Top)
{
    Prefetch(Top->FirstChild);
    ComputeWorld(Top);
    // Depth first through the child links; each child after its parent.
    FSceneTransformSlot* Node = Top->FirstChild;
    while (Node)
    {
        Prefetch(Node->FirstChild ? Node->FirstChild : Node->NextSibling);
        ComputeWorld(Node);
        if (Node->FirstChild)
        {
            Node = Node->FirstChild;
            continue;
        }
        while (Node != Top && !Node->NextSibling)
        {
            Node = Node->Parent;
        }
        Node = Node == Top ? nullptr : Node->NextSibling;
    }
}
