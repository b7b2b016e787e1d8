#include "ui/button_click.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace dw {

void ButtonClick::Awake() {
    if (Button* b = gameObject().GetComponent<Button>())
        b->onClick.AddListener([this] { PlayClick(); });
}

void ButtonClick::PlayClick() {
    if (AudioSource* player = soundPlayer.Get(); player && clickSound)
        player->PlayOneShot(clickSound);
}

}  // namespace dw
