/*
 * Turns presses and releases into lasting held states and one-frame edges, which the Input
 * functions read from the current engine. Edges gather until EndFrame clears them, so it has to
 * run after the game has read the frame.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace dw {

void InputState::KeyDown(KeyCode key) {
    int i = Index(key);
    // None and codes outside the table are dropped before they can touch the arrays or anyDown_.
    if (i <= 0 || i >= kKeys) return;
    // A repeated press of a held key gives no new down edge, though it still sets anyDown_.
    if (!held_[i]) down_[i] = true;
    held_[i] = true;
    anyDown_ = true;
}

void InputState::KeyUp(KeyCode key) {
    int i = Index(key);
    if (i <= 0 || i >= kKeys) return;
    // A press and release within one frame leave both edges set and the key not held.
    if (held_[i]) up_[i] = true;
    held_[i] = false;
}

void InputState::MouseButton(int button, bool down) {
    if (!Valid(button)) return;
    // Both edges compare with the previous state, so they must come before buttonHeld_ is
    // overwritten.
    if (down && !buttonHeld_[button]) buttonDown_[button] = true;
    if (!down && buttonHeld_[button]) buttonUp_[button] = true;
    buttonHeld_[button] = down;
    if (down) anyDown_ = mousePresent_ = true;
}

bool InputState::anyKey() const {
    return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }) ||
           std::any_of(buttonHeld_.begin(), buttonHeld_.end(), [](bool b) { return b; });
}

void InputState::EndFrame() {
    down_.fill(false);
    up_.fill(false);
    buttonDown_.fill(false);
    buttonUp_.fill(false);
    anyDown_ = false;
    wheel_ = 0;
    text_.clear();
    focusLostThisFrame_ = false;
}

void InputState::ReleaseAll() {
    // Going through KeyUp and MouseButton sets the up edges, so the game sees ordinary releases
    // until the next EndFrame. Touches simply vanish.
    for (int i = 0; i < kKeys; ++i)
        if (held_[i]) KeyUp(static_cast<KeyCode>(i));
    for (int b = 0; b < kButtons; ++b)
        if (buttonHeld_[b]) MouseButton(b, false);
    touches_.clear();
}

namespace Input {
static const InputState& In() {
    return Engine::Current().input();
}
bool GetKeyDown(KeyCode key) {
    return In().GetKeyDown(key);
}
bool GetKey(KeyCode key) {
    return In().GetKey(key);
}
bool GetKeyUp(KeyCode key) {
    return In().GetKeyUp(key);
}
bool anyKeyDown() {
    return In().anyKeyDown();
}
Vector2 mousePosition() {
    return In().mousePosition();
}
bool GetMouseButtonDown(int button) {
    return In().GetMouseButtonDown(button);
}
bool GetMouseButton(int button) {
    return In().GetMouseButton(button);
}
bool GetMouseButtonUp(int button) {
    return In().GetMouseButtonUp(button);
}
float mouseScrollDelta() {
    return In().mouseScrollDelta();
}
int touchCount() {
    return In().touchCount();
}
Touch GetTouch(int index) {
    return In().GetTouch(index);
}
}  // namespace Input

}  // namespace dw
