/*
 * Declares the link between a controller and the one pawn it drives. Outside code calls Possess
 * and UnPossess, while subclasses customise through the protected OnPossess and OnUnPossess.
 */
#pragma once

#include "GameFramework/Actor.h"

class APawn;

class AController : public AActor
{
    DECLARE_CLASS_INTRINSIC(AController, AActor, CLASS_None, "/Script/Engine")

public:
    virtual void Possess(APawn* InPawn);
    virtual void UnPossess();
    APawn* GetPawn() const { return Pawn; }
    template <class T>
    T* GetPawn() const
    {
        // Null when nothing is possessed or the pawn is not a T, so test the result.
        return Cast<T>(Pawn);
    }
    // The actor the player looks through; the possessed pawn unless told otherwise.
    virtual AActor* GetViewTarget() const;

    FRotator GetControlRotation() const { return ControlRotation; }
    void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }

protected:
    virtual void OnPossess(APawn* InPawn);
    virtual void OnUnPossess();

    APawn* Pawn = nullptr;
    FRotator ControlRotation = FRotator::ZeroRotator;
};
