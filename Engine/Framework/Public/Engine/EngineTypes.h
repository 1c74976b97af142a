/*
 * Supplies the small shared vocabulary of worlds, actors and components: enums for modes and
 * reasons, plus value structs for attaching, detaching and hit results. Nothing here acts by
 * itself; callers pass these values along and the receiving code interprets them. The enums are
 * one byte wide, and their values follow declaration order from 0.
 */
#pragma once

#include "CoreMinimal.h"

namespace EComponentMobility
{
// A plain enum inside a namespace keeps its values qualified, as in EComponentMobility::Movable,
// while still converting to integers implicitly, which an enum class would not.
enum Type : uint8
{
    Static,
    Stationary,
    Movable
};
}

namespace ECollisionEnabled
{
enum Type : uint8
{
    NoCollision,
    QueryOnly,
    PhysicsOnly,
    QueryAndPhysics
};
}

// How a component came to exist; construction-script components are rebuilt with the construction.
enum class EComponentCreationMethod : uint8
{
    Native,
    SimpleConstructionScript,
    UserConstructionScript,
    Instance
};

namespace EEndPlayReason
{
enum Type : uint8
{
    Destroyed,
    LevelTransition,
    EndPlayInEditor,
    RemovedFromWorld,
    Quit
};
}

// Undefined is what FActorSpawnParameters and SpawnActorDeferred carry unless the caller picks a
// method.
enum class ESpawnActorCollisionHandlingMethod : uint8
{
    Undefined,
    AlwaysSpawn,
    AdjustIfPossibleButAlwaysSpawn,
    AdjustIfPossibleButDontSpawnIfColliding,
    DontSpawnIfColliding
};

namespace EWorldType
{
// UWorld::IsGameWorld accepts Game and PIE, IsEditorWorld accepts Editor and EditorPreview. None,
// GamePreview and Inactive answer false to both, so "not a game world" does not imply an editor
// world.
enum Type : uint8
{
    None,
    Game,
    Editor,
    PIE,
    EditorPreview,
    GamePreview,
    Inactive
};
}

enum EViewTargetBlendFunction : uint8
{
    VTBlend_Linear,
    VTBlend_Cubic,
    VTBlend_EaseIn,
    VTBlend_EaseOut,
    VTBlend_EaseInOut,
    VTBlend_PreBlended
};

enum class ETeleportType : uint8
{
    None,
    TeleportPhysics,
    ResetPhysics
};

namespace EAutoReceiveInput
{
enum Type : uint8
{
    Disabled,
    Player0,
    Player1,
    Player2,
    Player3
};
}

enum EHorizTextAligment : uint8
{
    EHTA_Left,
    EHTA_Center,
    EHTA_Right
};

enum EVerticalTextAligment : uint8
{
    EVRTA_TextTop,
    EVRTA_TextCenter,
    EVRTA_TextBottom,
    EVRTA_QuadTop
};

enum class EAttachmentRule : uint8
{
    KeepRelative,
    KeepWorld,
    SnapToTarget
};

struct FAttachmentTransformRules
{
    EAttachmentRule LocationRule;
    EAttachmentRule RotationRule;
    EAttachmentRule ScaleRule;
    bool bWeldSimulatedBodies;

    // Applies one rule to location, rotation and scale alike; a mixed set, such as snapping all
    // but scale, needs its fields changed afterwards.
    FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeld)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeld)
    {
    }

    static const FAttachmentTransformRules KeepRelativeTransform;
    static const FAttachmentTransformRules KeepWorldTransform;
    static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
    static const FAttachmentTransformRules SnapToTargetIncludingScale;
};

struct FDetachmentTransformRules
{
    EAttachmentRule LocationRule;
    EAttachmentRule RotationRule;
    EAttachmentRule ScaleRule;
    bool bCallModify;

    FDetachmentTransformRules(EAttachmentRule InRule, bool bInCallModify)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bCallModify(bInCallModify)
    {
    }

    static const FDetachmentTransformRules KeepRelativeTransform;
    static const FDetachmentTransformRules KeepWorldTransform;
};

// There is no engine collision here; sweeps never hit, so a hit result stays empty.
struct FHitResult
{
    // Starts false, so a result nobody fills in reads as no hit, and the zero vectors then carry
    // no position.
    bool bBlockingHit = false;
    FVector Location = FVector::ZeroVector;
    FVector ImpactNormal = FVector::ZeroVector;
};
