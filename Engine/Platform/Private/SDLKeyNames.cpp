/*
 * Maps SDL keycodes and mouse buttons to the engine's key names. Keys whose codes are consecutive
 * are found by subtracting the first code and indexing a name array, and the remaining ones by a
 * linear search of OtherKeys. The results are string literals, so callers may keep the pointers
 * and must not free them; null means the key has no name.
 */
#include "SDLKeyNames.h"

#include <array>

namespace ulvo::platform
{
namespace
{

struct FNamedKey
{
    SDL_Keycode Key;
    const char* Name;
};

constexpr std::array<const char*, 26> LetterNames{"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                  "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                  "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::array<const char*, 10> DigitNames{"Zero", "One", "Two",   "Three", "Four",
                                                 "Five", "Six", "Seven", "Eight", "Nine"};
// Ordered from zero like DigitNames, although SDL's keypad codes run from 1 to 9 and then 0; the
// lookup makes up for the difference.
constexpr std::array<const char*, 10> NumPadNames{"NumPadZero",  "NumPadOne",  "NumPadTwo", "NumPadThree",
                                                  "NumPadFour",  "NumPadFive", "NumPadSix", "NumPadSeven",
                                                  "NumPadEight", "NumPadNine"};
constexpr std::array<const char*, 12> FunctionNames{"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                    "F7", "F8", "F9", "F10", "F11", "F12"};

// Two keycodes may share a name: the main Return key and the keypad's both give "Enter".
constexpr FNamedKey OtherKeys[] = {
    {SDLK_SPACE, "SpaceBar"},
    {SDLK_BACKSPACE, "BackSpace"},
    {SDLK_RETURN, "Enter"},
    {SDLK_KP_ENTER, "Enter"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_TAB, "Tab"},
    {SDLK_LSHIFT, "LeftShift"},
    {SDLK_RSHIFT, "RightShift"},
    {SDLK_LCTRL, "LeftControl"},
    {SDLK_RCTRL, "RightControl"},
    {SDLK_LALT, "LeftAlt"},
    {SDLK_RALT, "RightAlt"},
    {SDLK_CAPSLOCK, "CapsLock"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_INSERT, "Insert"},
    {SDLK_DELETE, "Delete"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PageUp"},
    {SDLK_PAGEDOWN, "PageDown"},
    {SDLK_COMMA, "Comma"},
    {SDLK_PERIOD, "Period"},
    {SDLK_SLASH, "Slash"},
    {SDLK_BACKSLASH, "Backslash"},
    {SDLK_SEMICOLON, "Semicolon"},
    {SDLK_QUOTE, "Apostrophe"},
    {SDLK_MINUS, "Hyphen"},
    {SDLK_EQUALS, "Equals"},
    {SDLK_LEFTBRACKET, "LeftBracket"},
    {SDLK_RIGHTBRACKET, "RightBracket"},
    {SDLK_BACKQUOTE, "Tilde"},
    {SDLK_KP_MULTIPLY, "Multiply"},
    {SDLK_KP_PLUS, "Add"},
    {SDLK_KP_MINUS, "Subtract"},
    {SDLK_KP_PERIOD, "Decimal"},
    {SDLK_KP_DIVIDE, "Divide"},
};

} // namespace

const char* KeyNameFromKeycode(SDL_Keycode Key)
{
    // SDL's letter keycodes are the lower-case ASCII values, whether or not Shift is held: SDLK_c
    // - SDLK_a is 2, which gives "C".
    if (Key >= SDLK_a && Key <= SDLK_z)
    {
        return LetterNames[Key - SDLK_a];
    }
    if (Key >= SDLK_0 && Key <= SDLK_9)
    {
        return DigitNames[Key - SDLK_0];
    }
    // The range ends at F12 because FunctionNames has twelve entries and SDL's codes for F13 and
    // up lie elsewhere.
    if (Key >= SDLK_F1 && Key <= SDLK_F12)
    {
        return FunctionNames[Key - SDLK_F1];
    }
    if (Key >= SDLK_KP_1 && Key <= SDLK_KP_9)
    {
        // The + 1 skips "NumPadZero": for SDLK_KP_7 the difference is 6, so index 7 gives
        // "NumPadSeven".
        return NumPadNames[Key - SDLK_KP_1 + 1];
    }
    // SDL numbers keypad 0 after keypad 9, outside the range above, so it needs its own test.
    if (Key == SDLK_KP_0)
    {
        return NumPadNames[0];
    }
    for (const FNamedKey& Entry : OtherKeys)
    {
        if (Entry.Key == Key)
        {
            return Entry.Name;
        }
    }
    return nullptr;
}

const char* KeyNameFromMouseButton(Uint8 Button)
{
    switch (Button)
    {
    case SDL_BUTTON_LEFT:
        return "LeftMouseButton";
    case SDL_BUTTON_RIGHT:
        return "RightMouseButton";
    case SDL_BUTTON_MIDDLE:
        return "MiddleMouseButton";
    case SDL_BUTTON_X1:
        return "ThumbMouseButton";
    case SDL_BUTTON_X2:
        return "ThumbMouseButton2";
    default:
        return nullptr;
    }
}

} // namespace ulvo::platform
