#pragma once

#include "Components/ActorComponent.h"

// A scene component's transforms, kept by the engine's transform pool in blocks that never move while
// their component lives.
struct FSceneTransforms
{
    FTransform Relative = FTransform::Identity;
    FTransform World = FTransform::Identity;
};

// A component with a transform, attached in a tree under its actor's root.
// Relative transforms are kept as given; the world transform is recomputed for the subtree on every change,
// so it is current as soon as a setter returns.
class USceneComponent : public UActorComponent
{
    DECLARE_CLASS_INTRINSIC(USceneComponent, UActorComponent, CLASS_None, "/Script/Engine")

public:
    USceneComponent();
    ~USceneComponent() override;

    // Attachment
    void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules,
                           FName SocketName = NAME_None);
    void DetachFromComponent(const FDetachmentTransformRules& Rules);
    USceneComponent* GetAttachParent() const { return AttachParent; }
    const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
    void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;
    int32 GetNumChildrenComponents() const { return AttachChildren.Num(); }
    // The directly attached child at ChildIndex, in attachment order; null when there is none there.
    USceneComponent* GetChildComponent(int32 ChildIndex) const;

    // Relative transform
    FVector GetRelativeLocation() const { return Transforms->Relative.GetLocation(); }
    FRotator GetRelativeRotation() const { return Transforms->Relative.Rotator(); }
    FVector GetRelativeScale3D() const { return Transforms->Relative.GetScale3D(); }
    const FTransform& GetRelativeTransform() const { return Transforms->Relative; }

    void SetRelativeLocation(const FVector& NewLocation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FRotator& NewRotation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation,
                                        bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                        ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                        bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                        ETeleportType Teleport = ETeleportType::None);
    // Turns by DeltaRotation on top of the relative rotation: the delta applies after what is there.
    void AddRelativeRotation(const FQuat& DeltaRotation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddRelativeRotation(const FRotator& DeltaRotation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeScale3D(const FVector& NewScale3D);
    void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false,
                              FHitResult* OutSweepHitResult = nullptr,
                              ETeleportType Teleport = ETeleportType::None);

    // The blueprint-style forms the game code calls.
    void K2_SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
    void K2_SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult& SweepHitResult,
                                bool bTeleport);
    void K2_SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                           FHitResult& SweepHitResult, bool bTeleport);
    void K2_AddRelativeRotation(FRotator DeltaRotation, bool bSweep, FHitResult& SweepHitResult,
                                bool bTeleport);
    void K2_SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult& SweepHitResult,
                                 bool bTeleport);
    void K2_SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
    void K2_SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                        FHitResult& SweepHitResult, bool bTeleport);

    // World transform
    const FTransform& GetComponentTransform() const { return Transforms->World; }
    FVector GetComponentLocation() const { return Transforms->World.GetLocation(); }
    FVector K2_GetComponentLocation() const { return GetComponentLocation(); }
    FRotator GetComponentRotation() const { return Transforms->World.Rotator(); }
    FQuat GetComponentQuat() const { return Transforms->World.GetRotation(); }
    FVector GetComponentScale() const { return Transforms->World.GetScale3D(); }
    FVector GetForwardVector() const;
    FVector GetRightVector() const;
    FVector GetUpVector() const;
    void SetWorldLocation(const FVector& NewLocation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FRotator& NewRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldScale3D(const FVector& NewScale);
    void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false,
                           FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation,
                                     bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);

    // Visibility is each component's own flag; a hidden parent hides its children only when the call
    // propagates.
    void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
    void ToggleVisibility(bool bPropagateToChildren = false);
    bool IsVisible() const { return bVisible; }
    void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
    bool bHiddenInGame = false;
    // Own flag, not hidden in game, and the owning actor not hidden.
    bool IsEffectivelyVisible() const;

    // Absolute parts of the relative transform are taken as world values: the parent then carries the
    // component's other parts only (particles that live in world space under a moving actor, say).
    void SetAbsolute(bool bNewAbsoluteLocation = false, bool bNewAbsoluteRotation = false,
                     bool bNewAbsoluteScale = false);
    bool IsUsingAbsoluteLocation() const { return bAbsoluteLocation; }
    bool IsUsingAbsoluteRotation() const { return bAbsoluteRotation; }
    bool IsUsingAbsoluteScale() const { return bAbsoluteScale; }

    void SetMobility(EComponentMobility::Type NewMobility) { Mobility = NewMobility; }
    EComponentMobility::Type Mobility = EComponentMobility::Movable;

    void OnRegister() override;
    void OnComponentDestroyed() override;

    // Recomputes this component's world transform and its descendants'.
    void UpdateComponentToWorld();

private:
    void SetRelativeTransformInternal(const FTransform& NewTransform);
    // The relative transform that puts this component at World under its parent, absolute parts kept.
    FTransform RelativeFromWorld(const FTransform& World) const;
    // Changes the parent in both the component tree and the transform pool; transforms are left as they are.
    void SetAttachParentInternal(USceneComponent* NewParent);
    void SetVisibilityInternal(bool bNewVisibility, bool bPropagate);

    USceneComponent* AttachParent = nullptr;
    TArray<USceneComponent*> AttachChildren;
    // The entry in the transform pool, and where its transforms live.
    int32 TransformIndex = INDEX_NONE;
    FSceneTransforms* Transforms = nullptr;
    bool bVisible = true;
    bool bAbsoluteLocation = false;
    bool bAbsoluteRotation = false;
    bool bAbsoluteScale = false;
};
