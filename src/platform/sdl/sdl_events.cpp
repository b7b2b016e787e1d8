/*
 * Translates SDL events into engine input, focus changes and window updates. Pump drains the queue
 * and passes each event to Handle, which maps keys, buttons and positions to the game's own terms
 * before telling the engine's InputState. Pointer and touch positions end up as screen pixels with
 * y counted from the bottom, where SDL counts from the top. Fingers that are down are remembered
 * in fingers_ between events, because each touch update hands over the full set. The window may be
 * null; positions are then unscaled and window actions are skipped.
 */
#include "platform/sdl/sdl_events.h"

#include <algorithm>
#include <vector>

#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/sdl/sdl_window.h"

namespace dw::sdl {

// Named keys go through the switch, while digits, letters and F1 to F10 are mapped by their
// distance from the first of the run. Keys without a mapping all share KeyCode::Other.
KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            break;
    }
    // These runs need KeyCode to list its digits, letters and function keys in the same unbroken
    // order as SDL: SDLK_c lies 2 after SDLK_a, so it becomes the code 2 after KeyCode::A.
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_F1 && key <= SDLK_F10)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    if (key == SDLK_F12) return KeyCode::F12;
    return KeyCode::Other;
}

namespace {

// Screen pixels (bottom-left origin) of a window point.
Vector2 ToScreen(float x, float y, SdlWindow* window) {
    // On high-density displays a window point covers several pixels. With 2 pixels per point and a
    // screen 1200 high, the point (100, 50) becomes (200, 1100).
    float sx = window ? window->PixelsPerPointX() : 1;
    float sy = window ? window->PixelsPerPointY() : 1;
    return {x * sx, static_cast<float>(Application::ScreenHeight()) - y * sy};
}

// SDL numbers the middle button before the right one, so the order is mapped by hand; -1 marks
// buttons the game does not use.
int ButtonIndex(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void SdlEvents::Pump(Engine& engine, SdlWindow* window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, engine, window);
}

// SDL gives finger positions as fractions of the window from the top left. On an 800x600 screen a
// finger at (0.25, 0.25) is published at (200, 450). The mask keeps the id's low 31 bits, so it is
// never negative as an int.
void SdlEvents::PublishTouches(Engine& engine, SdlWindow* /*window*/) {
    std::vector<Touch> touches;
    float w = static_cast<float>(Application::ScreenWidth());
    float h = static_cast<float>(Application::ScreenHeight());
    for (const Finger& f : fingers_)
        touches.push_back({static_cast<int>(f.id & 0x7fffffff), {f.x * w, (1 - f.y) * h}});
    engine.input().SetTouches(std::move(touches));
}

void SdlEvents::Handle(const SDL_Event& e, Engine& engine, SdlWindow* window) {
    InputState& in = engine.input();
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    if (window) {
                        window->UpdateDrawableSize();
                        window->NotePlacement();
                    }
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    if (window) window->NotePlacement();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // Repeats are left out so that holding the keys does not flip the window back and
            // forth. The key press still goes on to the input state below.
            if (!e.key.repeat && window &&
                (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER)))) {
                window->ToggleFullscreen();
                window->UpdateDrawableSize();
            }
            // Holding a key counts as one press here; repeated characters arrive separately as
            // SDL_TEXTINPUT.
            if (!e.key.repeat) in.KeyDown(MapKey(k));
            break;
        }
        case SDL_KEYUP:
            in.KeyUp(MapKey(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            in.TextInput(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            in.MouseMove(
                ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), window));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The pointer is moved first, so the press or release is registered where it happened
            // even if no motion event came before it.
            in.MouseMove(
                ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), window));
            int b = ButtonIndex(e.button.button);
            if (b >= 0) in.MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            float notches = static_cast<float>(e.wheel.y);
            // A flipped wheel reports the opposite sign; negating it gives the same direction on
            // both settings, so -1 becomes 1.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            in.Wheel(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION: {
            auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const Finger& f) { return f.id == e.tfinger.fingerId; });
            // A motion from a finger not yet known adds it, just as a touch down does.
            if (it == fingers_.end()) fingers_.push_back({e.tfinger.fingerId, 0, 0});
            // Looked up again because push_back may have moved the storage, and the earlier
            // iterator was the end in that case.
            it = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const Finger& f) { return f.id == e.tfinger.fingerId; });
            it->x = e.tfinger.x;
            it->y = e.tfinger.y;
            PublishTouches(engine, window);
            break;
        }
        case SDL_FINGERUP:
            // The finger is dropped before publishing, so the new set no longer holds it; lifting
            // the last one publishes an empty set.
            std::erase_if(fingers_, [&](const Finger& f) { return f.id == e.tfinger.fingerId; });
            PublishTouches(engine, window);
            break;
        default:
            break;
    }
}

}  // namespace dw::sdl
