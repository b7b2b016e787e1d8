#pragma once
// Plays the two sounds of the animated round text; its animation calls these at the moments
// its clips set.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class GameController;
class AudioClip;

class RoundTextHelper : public Component {
  public:
    Ref<GameController> gameController;
    std::shared_ptr<const AudioClip> newRecordSound, newRecordCountingSound;

    void PlayNewRecordCountingSound();
    void PlayNewRecordSound();

  private:
    void PlayOnce(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace dw
