#pragma once
// SDL's events turned into the engine's input: mouse (y flipped to the bottom-left origin,
// scaled to drawable pixels), touches, keys mapped to KeyCode, wheel notches, typed text,
// focus changes, window moves and resizes (noted for the window to remember), and the
// fullscreen switch (F11, Alt+Enter). Closing the window asks the application to quit.

#include <SDL.h>

#include <vector>

#include "platform/input/key_code.h"

namespace dw {
class Engine;
}

namespace dw::sdl {

class SdlWindow;

// The engine's key for an SDL key; KeyCode::Other for keys the game does not name.
KeyCode MapKey(SDL_Keycode key);

class SdlEvents {
  public:
    // Handles every pending event; `window` may be null (headless runs).
    void Pump(Engine& engine, SdlWindow* window);
    // One event (tests feed synthetic ones).
    void Handle(const SDL_Event& e, Engine& engine, SdlWindow* window);

  private:
    struct Finger {
        SDL_FingerID id;
        float x, y;  // normalised, y down
    };
    void PublishTouches(Engine& engine, SdlWindow* window);
    std::vector<Finger> fingers_;
};

}  // namespace dw::sdl
