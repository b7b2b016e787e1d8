#include "ui/button_click.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/random.h"
#include "platform/ui/button.h"

namespace dw {

namespace {
constexpr size_t kButtonClickChoices = 4;
}  // namespace

void ButtonClick::Awake() {
    // A press may open another scene before this listener runs: then the click is not heard.
    if (Button* b = gameObject().GetComponent<Button>())
        b->onClick.AddListener([self = Ref<ButtonClick>(this)] {
            if (ButtonClick* click = self.Get()) click->PlayButtonSound();
        });
}

void ButtonClick::PlayButtonSound() {
    const size_t choices = std::min(sounds.size(), kButtonClickChoices);
    if (choices == 0) return;
    const auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(choices)));
    if (AudioSource* player = soundPlayer.Get(); player && sounds[pick])
        player->PlayOneShot(sounds[pick]);
}

}  // namespace dw
