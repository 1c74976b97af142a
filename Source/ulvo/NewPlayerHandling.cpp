/*
 * Base engine start first, then cursor and input mode for a non-null controller.
 */
#include "NewPlayerHandling.h"

#include "Blueprint/WidgetBlueprintLibrary.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"

namespace NewPlayerHandling
{
void StartNewPlayer(AGameModeBase& Mode, APlayerController* NewPlayer)
{
    // The qualified call bypasses virtual dispatch, so a mode's override can call this without
    // recursing.
    Mode.AGameModeBase::HandleStartingNewPlayer(NewPlayer);
    if (!NewPlayer)
    {
        return;
    }
    NewPlayer->bShowMouseCursor = false;
    UWidgetBlueprintLibrary::SetInputMode_GameOnly(NewPlayer);
}
} // namespace NewPlayerHandling
