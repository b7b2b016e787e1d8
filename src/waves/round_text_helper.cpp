/*
 * Both sounds go through PlayOnce, which plays the clip as a one-shot on the match controller's
 * sound player and stays silent when controller, player or clip is missing.
 */
#include "waves/round_text_helper.h"

#include "match/game_controller.h"
#include "platform/audio/audio_source.h"

namespace dw {

void RoundTextHelper::PlayOnce(const std::shared_ptr<const AudioClip>& clip) {
    GameController* gc = gameController.Get();
    if (gc && gc->soundPlayer && clip) gc->soundPlayer->PlayOneShot(clip);
}

void RoundTextHelper::PlayNewRecordCountingSound() {
    PlayOnce(newRecordCountingSound);
}
void RoundTextHelper::PlayNewRecordSound() {
    PlayOnce(newRecordSound);
}

}  // namespace dw
