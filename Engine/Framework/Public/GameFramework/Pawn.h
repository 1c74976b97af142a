/*
 * Declares the pawn's side of possession: a controller pointer that is null until one is set,
 * virtual calls for gaining and losing it, and a setting for automatic possession by a player.
 */
#pragma once

#include "GameFramework/Actor.h"

class AController;

// An actor a controller can possess.
class APawn : public AActor
{
    DECLARE_CLASS_INTRINSIC_WITH_CONFIG(APawn, AActor, CLASS_None, "/Script/Engine", "Game")

public:
    APawn();

    EAutoReceiveInput::Type AutoPossessPlayer = EAutoReceiveInput::Disabled;

    AController* GetController() const { return Controller; }
    template <class T>
    T* GetController() const
    {
        return Cast<T>(Controller);
    }
    bool IsPlayerControlled() const;

    virtual void PossessedBy(AController* NewController);
    virtual void UnPossessed();

protected:
    AController* Controller = nullptr;
};
