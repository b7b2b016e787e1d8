#pragma once
// Gives the button on the same object its click: each press plays one of the first four clips,
// drawn uniformly at random, on the sound player, which the scene keeps at the sound-effect
// volume (silent while sounds are off). The draw is made on every press, heard or not, so a
// seeded run draws the same sequence with sound or without.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class AudioClip;
class AudioSource;

class ButtonClick : public Component {
  public:
    Ref<AudioSource> soundPlayer;
    std::vector<std::shared_ptr<const AudioClip>> sounds;

    void Awake() override;
    void PlayButtonSound();
};

}  // namespace dw
