#pragma once
// The match's keyboard: the keys of the bindings (ui/key_bindings.h) reach the same operations
// as the buttons they stand for, by pressing those buttons or calling the shop button's
// purchase, and only where the pointer could reach the button: not while a screen (the pause
// menu, a prompt, the end screens, the chest, the journal, the key help) covers the match, nor
// while a text field takes the keyboard.
//
// The play, upgrade, pause and sell keys are read where they always were (the interface's and
// the match controller's frame steps), through the same bindings; this class reads the others.

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "ui/key_bindings.h"

namespace dw {

class UI;

class MatchHotkeys {
  public:
    explicit MatchHotkeys(UI& ui) : ui_(ui) {}
    MatchHotkeys(const MatchHotkeys&) = delete;
    MatchHotkeys& operator=(const MatchHotkeys&) = delete;

    // The match's keys, read when the match is built.
    KeyBindings bindings;
    // The overlay that lists the keys (content's BuildKeyHelp).
    Ref<GameObject> keyHelp;

    // One frame of the keys this class reads.
    void Update();

    void ToggleKeyHelp();
    // Hides the key help; true when it was shown.
    bool CloseKeyHelp();
    bool KeyHelpShown() const { return Shown(keyHelp); }
    // A screen over the match hides its buttons from the pointer, so from the keys as well.
    bool MatchCovered() const;

  private:
    UI& ui_;
};

}  // namespace dw
