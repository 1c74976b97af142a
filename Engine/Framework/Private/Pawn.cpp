/*
 * Keeps the link between a controller and its pawn, which each side stores as a pointer to the
 * other. Possess and UnPossess check the state, then OnPossess and OnUnPossess change both
 * pointers together.
 */
#include "GameFramework/Pawn.h"

#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_CLASS_INTRINSIC(APawn)
IMPLEMENT_CLASS_INTRINSIC(AController)

APawn::APawn()
{
    PrimaryActorTick.bCanEverTick = true;
}

bool APawn::IsPlayerControlled() const
{
    return Cast<APlayerController>(Controller) != nullptr;
}

void APawn::PossessedBy(AController* NewController)
{
    Controller = NewController;
}

void APawn::UnPossessed()
{
    Controller = nullptr;
}

void AController::Possess(APawn* InPawn)
{
    // A null pawn is ignored and does not release the current one; call UnPossess for that.
    if (!InPawn || InPawn == Pawn)
    {
        return;
    }
    if (Pawn)
    {
        UnPossess();
    }
    // The previous controller lets go before the new link is made, because its UnPossess clears
    // the pawn's Controller and would otherwise wipe out the new one.
    if (AController* Previous = InPawn->GetController())
    {
        Previous->UnPossess();
    }
    OnPossess(InPawn);
}

void AController::UnPossess()
{
    if (Pawn)
    {
        OnUnPossess();
    }
}

void AController::OnPossess(APawn* InPawn)
{
    Pawn = InPawn;
    Pawn->PossessedBy(this);
}

void AController::OnUnPossess()
{
    // The pawn is told first, while the pointer to it is still there. UnPossess has checked that
    // it is not null.
    Pawn->UnPossessed();
    Pawn = nullptr;
}

AActor* AController::GetViewTarget() const
{
    return Pawn ? static_cast<AActor*>(Pawn) : const_cast<AController*>(this);
}
