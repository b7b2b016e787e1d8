#pragma once

namespace dw {

// Keys the game reads. The backend maps its own key codes onto these; others are ignored
// except that they still count for "any key".
enum class KeyCode : int {
    None = 0,
    Escape,
    Delete,
    Backspace,
    Return,
    Space,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F11,
    LeftAlt,
    RightAlt,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Other,  // any key not listed
    Count
};

}  // namespace dw
