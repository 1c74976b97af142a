// The new-player handling every game mode of the game shares: each mode's HandleStartingNewPlayer
// override is one call of this.
#pragma once

class AGameModeBase;
class APlayerController;

namespace NewPlayerHandling
{
// The engine's own handling first (it spawns and possesses the default pawn), then, for a player, the
// mouse cursor hidden and input going to the game only: the game is played on keys and pads alone.
void StartNewPlayer(AGameModeBase& Mode, APlayerController* NewPlayer);
} // namespace NewPlayerHandling
