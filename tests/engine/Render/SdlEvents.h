#pragma once

#include <SDL.h>
#include <cstdio>

namespace EngineTests {

// The events SDL would report for a key or for an input method's composition.
inline SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE, bool repeat = false)
{
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

inline SDL_Event CompositionEvent(const char* utf8)
{
    SDL_Event event {};
    event.type = SDL_TEXTEDITING;
    std::snprintf(event.edit.text, sizeof event.edit.text, "%s", utf8);
    return event;
}

}
