#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>

namespace ulvo::platform
{

// The engine's key name for a keyboard key (by its layout-mapped keycode), or null for keys the
// engine does not name.
const char* KeyNameFromKeycode(SDL_Keycode Key);

// "LeftMouseButton", ... for SDL_BUTTON_LEFT, ...; null for others.
const char* KeyNameFromMouseButton(Uint8 Button);

} // namespace ulvo::platform
