// The short interface sounds: four button clicks that differ enough that a run of presses does
// not sound like a machine, the main menu's three soft effects (heard when a volume slider is
// let go, so the player hears the new volume) and the groan of a tapped menu mummy.

#include <string>
#include <utility>
#include <vector>

#include "content/game_sounds.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace dw {

namespace {

using synth::Wave;

// A click: a short falling blip over a breath of noise, peak about 0.25.
std::vector<float> MenuClick(Wave wave, float fromHz, float toHz, float seconds, uint32_t seed) {
    auto tone = synth::Tone(wave, fromHz, toHz, seconds, 0.2f);
    synth::Envelope(tone, 0.001f, seconds);
    auto tap = synth::Noise(0.02f, 0.12f, 0.3f, seed);
    synth::Envelope(tap, 0.0005f, 0.02f);
    synth::MixInto(tone, tap);
    return synth::Peak(std::move(tone), 0.25f);
}

// A soft wooden knock, two notes close together.
std::vector<float> MenuEffect(float hz, float second, uint32_t seed) {
    auto body = synth::Tone(Wave::Triangle, hz, hz * 0.9f, 0.12f, 0.3f);
    synth::Envelope(body, 0.002f, 0.12f);
    auto echo = synth::Tone(Wave::Sine, hz * second, hz * second, 0.1f, 0.2f);
    synth::Envelope(echo, 0.002f, 0.1f);
    synth::MixInto(body, echo, 0.05f);
    auto grain = synth::Noise(0.03f, 0.08f, 0.6f, seed);
    synth::Envelope(grain, 0.001f, 0.03f);
    synth::MixInto(body, grain);
    return synth::Peak(std::move(body), 0.3f);
}

// A muffled "oof": a low, falling, buzzy tone under dusty noise.
std::vector<float> MummyGroan() {
    auto voice = synth::Tone(Wave::Saw, 190, 110, 0.35f, 0.3f);
    synth::LowPass(voice, 0.85f);
    synth::Envelope(voice, 0.02f, 0.35f);
    auto dust = synth::Noise(0.25f, 0.12f, 0.8f, 907);
    synth::Envelope(dust, 0.005f, 0.25f);
    synth::MixInto(voice, dust);
    return synth::Peak(std::move(voice), 0.4f);
}

}  // namespace

void AddClickSounds() {
    AudioClip::Synthesize("click1", MenuClick(Wave::Square, 900, 600, 0.05f, 11));
    AudioClip::Synthesize("click2", MenuClick(Wave::Square, 1100, 760, 0.045f, 12));
    AudioClip::Synthesize("click3", MenuClick(Wave::Triangle, 760, 520, 0.06f, 13));
    AudioClip::Synthesize("click4", MenuClick(Wave::Triangle, 1250, 980, 0.04f, 14));
    AudioClip::Synthesize("menu_effect1", MenuEffect(520, 1.5f, 21));
    AudioClip::Synthesize("menu_effect2", MenuEffect(440, 1.25f, 22));
    AudioClip::Synthesize("menu_effect3", MenuEffect(600, 1.335f, 23));
    AudioClip::Synthesize("mummy_bullied", MummyGroan());
}

std::vector<std::shared_ptr<const AudioClip>> ButtonClickSounds() {
    return {GameSound("click1"), GameSound("click2"), GameSound("click3"), GameSound("click4")};
}

}  // namespace dw
