#pragma once
// Gives the button on the same object its click: each press plays the click clip on the sound
// player, which the match keeps at the sound-effect volume (silent while sounds are off).

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class AudioClip;
class AudioSource;

class ButtonClick : public Component {
  public:
    Ref<AudioSource> soundPlayer;
    std::shared_ptr<const AudioClip> clickSound;

    void Awake() override;
    void PlayClick();
};

}  // namespace dw
