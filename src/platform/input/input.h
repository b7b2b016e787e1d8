#pragma once
// The player's input as the game reads it, fed by the window backend from its events or by a
// test script. Screen positions are in pixels with the origin at the bottom left (y up), so
// that angles computed on screen match angles in the world.

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace dw {

struct Touch {
    int fingerId = 0;
    Vector2 position;
};

class InputState {
  public:
    static constexpr float kWheelNotch = 0.1f;  // what one notch of the wheel reads

    // Feeding, by the backend or a test.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void MouseMove(Vector2 screenPosition) {
        mouse_ = screenPosition;
        mousePresent_ = true;
    }
    void MouseButton(int button, bool down);
    void Wheel(float notches) { wheel_ += notches * kWheelNotch; }
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void TextInput(const std::string& utf8) { text_ += utf8; }
    void Focus(bool hasFocus) { focusLostThisFrame_ = focusLostThisFrame_ || !hasFocus; }
    // Clears what only lasts one frame (went down, went up, wheel, typed text).
    void EndFrame();
    // Releases everything held (used when the window loses focus).
    void ReleaseAll();

    // Reading.
    bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
    bool anyKeyDown() const { return anyDown_; }
    bool anyKey() const;
    Vector2 mousePosition() const { return mouse_; }
    // The mouse has reported a position or a button: until then there is no mouse pointer.
    bool mousePresent() const { return mousePresent_; }
    bool GetMouseButtonDown(int button) const { return Valid(button) && buttonDown_[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && buttonHeld_[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && buttonUp_[button]; }
    // Wheel movement this frame: 0.1 per notch, positive away from the player.
    float mouseScrollDelta() const { return wheel_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const { return touches_.at(index); }
    const std::string& inputString() const { return text_; }
    bool focusLostThisFrame() const { return focusLostThisFrame_; }

  private:
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    static constexpr int kButtons = 3;
    static int Index(KeyCode k) { return static_cast<int>(k); }
    static bool Valid(int b) { return b >= 0 && b < kButtons; }
    std::array<bool, kKeys> down_{}, held_{}, up_{};
    std::array<bool, kButtons> buttonDown_{}, buttonHeld_{}, buttonUp_{};
    bool anyDown_ = false;
    Vector2 mouse_;
    bool mousePresent_ = false;
    float wheel_ = 0;
    std::vector<Touch> touches_;
    std::string text_;
    bool focusLostThisFrame_ = false;
};

// The current engine's input, for game code.
namespace Input {
bool GetKeyDown(KeyCode key);
bool GetKey(KeyCode key);
bool GetKeyUp(KeyCode key);
bool anyKeyDown();
Vector2 mousePosition();
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
float mouseScrollDelta();
int touchCount();
Touch GetTouch(int index);
}  // namespace Input

}  // namespace dw
