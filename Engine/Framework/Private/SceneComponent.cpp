/*
 * Holds each component's relative transform, attachment and visibility, and keeps world transforms
 * in step with them. Setters write Transforms->Relative, the world-space ones after converting to
 * the parent's space, and UpdateComponentToWorld then has the pool recompute this component and
 * everything below it. The attachment tree exists twice, as pointers here and as index links in
 * the pool, and SetAttachParentInternal changes both together. That function recomputes nothing,
 * so attaching and detaching follow it with an update.
 */
#include "Components/SceneComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "SceneTransformPool.h"

IMPLEMENT_CLASS_INTRINSIC(USceneComponent)

const FAttachmentTransformRules
    FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld,
                                                                              false);
const FAttachmentTransformRules
    FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget, false);
const FAttachmentTransformRules
    FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);
// DetachFromComponent tests only for KeepWorld, so this rule takes its other branch, where the old
// offset from the parent becomes an offset from the world origin.
const FDetachmentTransformRules
    FDetachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, true);
const FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld,
                                                                              true);

// Transforms is looked up from TransformIndex, so the index must be declared first in the class:
// members are initialised in declaration order. The pointer can be kept for the component's whole
// life because the pool's blocks do not move.
USceneComponent::USceneComponent()
    : TransformIndex(FSceneTransformPool::Get().Allocate()),
      Transforms(FSceneTransformPool::Get().GetTransforms(TransformIndex))
{
}

USceneComponent::~USceneComponent()
{
    // Normally detached already (OnComponentDestroyed); a component freed without it still leaves no
    // dangling links behind.
    for (USceneComponent* Child : TArray<USceneComponent*>(AttachChildren))
    {
        // Each detach removes the child from AttachChildren, which is why the loop runs over a
        // copy of that array.
        Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
    }
    // This still writes to the entry's links in the pool, so it has to come before Free. After
    // Free the index may go to another component, and neither it nor Transforms may be used again.
    SetAttachParentInternal(nullptr);
    FSceneTransformPool::Get().Free(TransformIndex);
}

// Moves this component from one parent to another, in the pointer arrays and in the pool. A null
// parent leaves it unattached. Neither the relative nor the world transform changes here, so a
// caller that keeps using the component must update it afterwards.
void USceneComponent::SetAttachParentInternal(USceneComponent* NewParent)
{
    if (AttachParent)
    {
        // A component is listed once under its parent, so removing a single match is enough.
        AttachParent->AttachChildren.RemoveSingle(this);
    }
    AttachParent = NewParent;
    if (AttachParent)
    {
        AttachParent->AttachChildren.Add(this);
    }
    FSceneTransformPool::Get().SetParent(TransformIndex,
                                         AttachParent ? AttachParent->TransformIndex : INDEX_NONE);
}

// Attaches while keeping the relative transform, which from now on is read in the new parent's
// space, so the component usually moves in the world. InParent must not be a descendant of this
// component: a loop in the links would keep the pool's subtree walk from ending. AttachToComponent
// checks for that before calling.
void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
    if (InParent == this || InParent == AttachParent)
    {
        return;
    }
    SetAttachParentInternal(InParent);
    UpdateComponentToWorld();
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules,
                                        FName SocketName)
{
    // The walk starts at Parent itself, so attaching a component to itself is refused as well as
    // attaching it below one of its own descendants. A null Parent skips the loop and ends up
    // detaching the component with its relative transform kept.
    for (USceneComponent* Ancestor = Parent; Ancestor; Ancestor = Ancestor->AttachParent)
    {
        if (Ancestor == this)
        {
            return false;
        }
    }
    // Has to be read before SetupAttachment, which recomputes the world transform under the new
    // parent.
    const FTransform WorldBefore = GetComponentTransform();
    SetupAttachment(Parent, SocketName);
    // LocationRule chooses how the whole transform is treated. Under KeepWorld, a component at
    // world X 300 attached to an unrotated, unscaled parent at X 100 gets relative X 200 and stays
    // in place. KeepRelative needs no branch, since SetupAttachment has already done the work.
    if (Parent && Rules.LocationRule == EAttachmentRule::KeepWorld)
    {
        SetRelativeTransformInternal(RelativeFromWorld(WorldBefore));
    }
    else if (Parent && Rules.LocationRule == EAttachmentRule::SnapToTarget)
    {
        // Identity puts the component exactly on its parent. Its own relative scale is put back
        // unless the scale is to snap too.
        FTransform Snapped = FTransform::Identity;
        if (Rules.ScaleRule != EAttachmentRule::SnapToTarget)
        {
            Snapped.SetScale3D(GetRelativeScale3D());
        }
        SetRelativeTransformInternal(Snapped);
    }
    return true;
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& Rules)
{
    if (!AttachParent)
    {
        return;
    }
    // Taken while the parent is still linked; once detached, the stored relative transform no
    // longer says where the component was.
    const FTransform WorldBefore = GetComponentTransform();
    SetAttachParentInternal(nullptr);
    if (Rules.LocationRule == EAttachmentRule::KeepWorld)
    {
        // Without a parent, relative and world are the same thing, so storing the old world
        // transform as the relative one keeps the component in place.
        SetRelativeTransformInternal(WorldBefore);
    }
    else
    {
        // The relative transform is kept and now counts from the world origin: an offset of X 50
        // under a plain parent at X 100 moves the component from 150 to 50.
        UpdateComponentToWorld();
    }
}

// An index out of range, negative ones included, gives null.
USceneComponent* USceneComponent::GetChildComponent(int32 ChildIndex) const
{
    return AttachChildren.IsValidIndex(ChildIndex) ? AttachChildren[ChildIndex] : nullptr;
}

void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants,
                                            TArray<USceneComponent*>& Children) const
{
    // Earlier contents of the caller's array are dropped, not added to.
    Children.Reset();
    for (USceneComponent* Child : AttachChildren)
    {
        Children.Add(Child);
    }
    if (bIncludeAllDescendants)
    {
        // Children grows while it is walked, and Num is read afresh each time, so the array is its
        // own queue and comes out level by level. The loop must go by index, because Add may move
        // the array's storage.
        for (int32 Index = 0; Index < Children.Num(); ++Index)
        {
            for (USceneComponent* Grandchild : Children[Index]->AttachChildren)
            {
                Children.Add(Grandchild);
            }
        }
    }
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    Transforms->Relative.SetLocation(NewLocation);
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetRelativeRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // Normalised so that rounding or a rough input cannot leave a rotation that is not of unit
    // length, which would distort the transforms built from it.
    Transforms->Relative.SetRotation(NewRotation.GetNormalized());
    UpdateComponentToWorld();
}

void USceneComponent::AddRelativeRotation(const FQuat& DeltaRotation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // The delta stands on the left, so it applies after the current rotation, about the parent's
    // axes and not the component's own. A yaw added to a pitched component turns it about the
    // parent's up axis.
    SetRelativeRotation(DeltaRotation * Transforms->Relative.GetRotation(), bSweep, OutSweepHitResult,
                        Teleport);
}

void USceneComponent::AddRelativeRotation(const FRotator& DeltaRotation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    AddRelativeRotation(DeltaRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation,
                                                     bool bSweep, FHitResult* OutSweepHitResult,
                                                     ETeleportType Teleport)
{
    // Both parts are written before the one update, so the subtree is recomputed once instead of
    // twice.
    Transforms->Relative.SetLocation(NewLocation);
    Transforms->Relative.SetRotation(NewRotation.GetNormalized());
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                                     bool bSweep, FHitResult* OutSweepHitResult,
                                                     ETeleportType Teleport)
{
    SetRelativeLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult,
                                   Teleport);
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale3D)
{
    Transforms->Relative.SetScale3D(NewScale3D);
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep,
                                           FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetRelativeTransformInternal(NewTransform);
}

void USceneComponent::K2_SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult,
                                             bool bTeleport)
{
    // The caller's hit result is reset to a blank one, so nothing from an earlier call is left in
    // it. The other K2_ functions here do the same.
    SweepHitResult = FHitResult();
    SetRelativeLocation(NewLocation);
}

void USceneComponent::K2_SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult& SweepHitResult,
                                             bool bTeleport)
{
    SweepHitResult = FHitResult();
    SetRelativeRotation(NewRotation);
}

void USceneComponent::K2_AddRelativeRotation(FRotator DeltaRotation, bool bSweep, FHitResult& SweepHitResult,
                                             bool bTeleport)
{
    SweepHitResult = FHitResult();
    AddRelativeRotation(DeltaRotation);
}

void USceneComponent::K2_SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation,
                                                        bool bSweep, FHitResult& SweepHitResult,
                                                        bool bTeleport)
{
    SweepHitResult = FHitResult();
    SetRelativeLocationAndRotation(NewLocation, NewRotation);
}

void USceneComponent::K2_SetRelativeTransform(const FTransform& NewTransform, bool bSweep,
                                              FHitResult& SweepHitResult, bool bTeleport)
{
    SweepHitResult = FHitResult();
    SetRelativeTransformInternal(NewTransform);
}

void USceneComponent::K2_SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult,
                                          bool bTeleport)
{
    SweepHitResult = FHitResult();
    SetWorldLocation(NewLocation);
}

void USceneComponent::K2_SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                                     FHitResult& SweepHitResult, bool bTeleport)
{
    SweepHitResult = FHitResult();
    SetWorldLocationAndRotation(NewLocation, NewRotation.Quaternion());
}

FVector USceneComponent::GetForwardVector() const
{
    return GetComponentQuat().GetForwardVector();
}

FVector USceneComponent::GetRightVector() const
{
    return GetComponentQuat().GetRightVector();
}

FVector USceneComponent::GetUpVector() const
{
    return GetComponentQuat().GetUpVector();
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    FVector NewRelative = NewLocation;
    // An absolute location is already stored in world space and needs no conversion. Otherwise,
    // under an unrotated parent at X 100 with scale 2, world X 300 becomes relative X 100, as 100
    // * 2 + 100 = 300.
    if (AttachParent && !bAbsoluteLocation)
    {
        NewRelative = AttachParent->GetComponentTransform().InverseTransformPosition(NewLocation);
    }
    SetRelativeLocation(NewRelative);
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation, bool bSweep,
                                       FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    FQuat NewRelative = NewRotation;
    if (AttachParent && !bAbsoluteRotation)
    {
        // World rotation is parent times relative, so the parent's inverse goes on the left. With
        // a parent at yaw 30, a wanted yaw of 90 is stored as 60.
        NewRelative = AttachParent->GetComponentTransform().GetRotation().Inverse() * NewRotation;
    }
    SetRelativeRotation(NewRelative);
}

void USceneComponent::SetWorldScale3D(const FVector& NewScale)
{
    FVector NewRelative = NewScale;
    if (AttachParent && !bAbsoluteScale)
    {
        const FVector ParentScale = AttachParent->GetComponentTransform().GetScale3D();
        // Each axis is divided separately: a wanted 6 under a parent scale of 2 is stored as 3.
        // Where the parent's scale is 0 no relative scale could give the wanted size, so the value
        // is stored undivided to avoid dividing by zero.
        NewRelative.X = ParentScale.X != 0 ? NewScale.X / ParentScale.X : NewScale.X;
        NewRelative.Y = ParentScale.Y != 0 ? NewScale.Y / ParentScale.Y : NewScale.Y;
        NewRelative.Z = ParentScale.Z != 0 ? NewScale.Z / ParentScale.Z : NewScale.Z;
    }
    SetRelativeScale3D(NewRelative);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep,
                                        FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetRelativeTransformInternal(RelativeFromWorld(NewTransform));
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation,
                                                  bool bSweep, FHitResult* OutSweepHitResult,
                                                  ETeleportType Teleport)
{
    // Starting from the current world transform carries the world scale over, and going through
    // SetWorldTransform applies location and rotation in one update.
    FTransform NewWorld = GetComponentTransform();
    NewWorld.SetLocation(NewLocation);
    NewWorld.SetRotation(NewRotation);
    SetWorldTransform(NewWorld);
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
    SetVisibilityInternal(bNewVisibility, bPropagateToChildren);
}

void USceneComponent::ToggleVisibility(bool bPropagateToChildren)
{
    // Children that are included take this component's new value; they are not each toggled from
    // their own.
    SetVisibility(!bVisible, bPropagateToChildren);
}

// Propagation overwrites the flag of every descendant, so hiding and then showing a tree also
// shows parts that had been hidden on their own. Without it children stay visible under a hidden
// parent, because IsEffectivelyVisible does not look at parents.
void USceneComponent::SetVisibilityInternal(bool bNewVisibility, bool bPropagate)
{
    bVisible = bNewVisibility;
    if (bPropagate)
    {
        for (USceneComponent* Child : AttachChildren)
        {
            Child->SetVisibilityInternal(bNewVisibility, true);
        }
    }
}

// Works like SetVisibilityInternal, but on a separate flag that counts only in a game world.
void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
    bHiddenInGame = bNewHidden;
    if (bPropagateToChildren)
    {
        for (USceneComponent* Child : AttachChildren)
        {
            Child->SetHiddenInGame(bNewHidden, true);
        }
    }
}

bool USceneComponent::IsEffectivelyVisible() const
{
    if (!bVisible)
    {
        return false;
    }
    const UWorld* World = GetWorld();
    // With no world, or one that is not a game world, the hidden-in-game flag and the owner's
    // hidden state are ignored and bVisible alone decides.
    const bool bGame = World && World->IsGameWorld();
    if (bGame && bHiddenInGame)
    {
        return false;
    }
    const AActor* OwnerActor = GetOwner();
    return !(bGame && OwnerActor && OwnerActor->IsHidden());
}

void USceneComponent::OnRegister()
{
    Super::OnRegister();
    UpdateComponentToWorld();
}

void USceneComponent::OnComponentDestroyed()
{
    // Children stay where they are in the world, unattached.
    for (USceneComponent* Child : TArray<USceneComponent*>(AttachChildren))
    {
        Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
    }
    // The component leaves the tree before the base class does its part. The destructor later
    // repeats these steps and normally finds no links left to undo.
    SetAttachParentInternal(nullptr);
    Super::OnComponentDestroyed();
}

// Replaces location, rotation and scale together. Unlike SetRelativeRotation it does not
// normalise, so the rotation passed in should already be of unit length.
void USceneComponent::SetRelativeTransformInternal(const FTransform& NewTransform)
{
    Transforms->Relative = NewTransform;
    UpdateComponentToWorld();
}

// Switches parts of the relative transform between parent space and world space. The stored
// numbers are not converted, so making the location absolute moves a component at relative X 50
// under a plain parent at X 100 from world 150 to 50.
void USceneComponent::SetAbsolute(bool bNewAbsoluteLocation, bool bNewAbsoluteRotation,
                                  bool bNewAbsoluteScale)
{
    bAbsoluteLocation = bNewAbsoluteLocation;
    bAbsoluteRotation = bNewAbsoluteRotation;
    bAbsoluteScale = bNewAbsoluteScale;
    // The pool keeps its own copy of the flags for computing world transforms, while the ones here
    // steer the conversions from world to relative. The two must agree, or setting a world
    // transform would not give that transform back.
    FSceneTransformPool::Get().SetAbsolute(TransformIndex, bNewAbsoluteLocation, bNewAbsoluteRotation,
                                           bNewAbsoluteScale);
    UpdateComponentToWorld();
}

// The inverse of the pool's ComputeWorld: finds the relative transform that yields World under the
// current parent. Parts marked absolute are taken from World directly, matching how ComputeWorld
// reads them. The parent's world transform must be up to date when this is called.
FTransform USceneComponent::RelativeFromWorld(const FTransform& World) const
{
    if (!AttachParent)
    {
        return World;
    }
    FTransform Relative = World.GetRelativeTransform(AttachParent->GetComponentTransform());
    if (bAbsoluteLocation)
    {
        Relative.SetLocation(World.GetLocation());
    }
    if (bAbsoluteRotation)
    {
        Relative.SetRotation(World.GetRotation());
    }
    if (bAbsoluteScale)
    {
        Relative.SetScale3D(World.GetScale3D());
    }
    return Relative;
}

// Recomputes this component and all its descendants at once, so the cost of a setter grows with
// the size of the subtree below it.
void USceneComponent::UpdateComponentToWorld()
{
    FSceneTransformPool::Get().UpdateSubtree(TransformIndex);
}
