// Polling a player's keys, shared by the game's pawns: each action has a few keys, and any one of
// them counts.
#pragma once

#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"

#include <initializer_list>

namespace InputKeys
{
inline bool AnyJustPressed(const APlayerController* Controller, std::initializer_list<FKey> Keys)
{
    for (const FKey& Key : Keys)
    {
        if (Controller->WasInputKeyJustPressed(Key))
        {
            return true;
        }
    }
    return false;
}

inline bool AnyDown(const APlayerController* Controller, std::initializer_list<FKey> Keys)
{
    for (const FKey& Key : Keys)
    {
        if (Controller->IsInputKeyDown(Key))
        {
            return true;
        }
    }
    return false;
}
} // namespace InputKeys
