#include "content/game_sounds.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace dw {

namespace {
using synth::Wave;

// Semitones above the root of the scale the music is written in: a double-harmonic scale,
// which gives the desert colour (root, flat second, third, fourth, fifth, flat sixth, seventh).
constexpr int kScale[] = {0, 1, 4, 5, 7, 8, 11, 12, 13, 16};

float Hz(float root, int step) {
    return root * std::pow(2.0f, kScale[step] / 12.0f);
}

std::vector<float> Pluck(float hz, float seconds, float volume) {
    auto body = synth::Tone(Wave::Triangle, hz, hz, seconds, volume);
    auto edge = synth::Tone(Wave::Saw, hz * 2, hz * 2, seconds * 0.4f, volume * 0.18f);
    synth::Envelope(edge, 0.002f, seconds * 0.3f);
    synth::MixInto(body, edge);
    synth::Envelope(body, 0.004f, seconds);
    return body;
}

std::vector<float> Drum(float hz, float seconds, float volume, uint32_t seed) {
    auto thump = synth::Tone(Wave::Sine, hz * 1.6f, hz, seconds, volume);
    synth::Envelope(thump, 0.001f, seconds);
    auto skin = synth::Noise(seconds * 0.5f, volume * 0.35f, 0.6f, seed);
    synth::Envelope(skin, 0.001f, seconds * 0.4f);
    synth::MixInto(thump, skin);
    return thump;
}

std::vector<float> Music(float root, float beat, const std::vector<int>& melody, bool driving) {
    std::vector<float> out;
    const float length = beat * static_cast<float>(melody.size());
    auto drone = synth::Tone(Wave::Sine, root / 2, root / 2, length, 0.10f);
    auto fifth = synth::Tone(Wave::Sine, root * 0.75f, root * 0.75f, length, 0.05f);
    synth::MixInto(out, drone);
    synth::MixInto(out, fifth);
    for (size_t i = 0; i < melody.size(); ++i) {
        float t = beat * static_cast<float>(i);
        if (melody[i] >= 0)
            synth::MixInto(out, Pluck(Hz(root * 2, melody[i]), beat * 1.8f, 0.22f), t);
        bool strong = i % 4 == 0;
        if (strong || driving)
            synth::MixInto(out, Drum(70, beat * 0.9f, strong ? 0.30f : 0.16f, 7 + i), t);
        if (i % 4 == 2) synth::MixInto(out, Drum(140, beat * 0.5f, 0.12f, 99 + i), t);
    }
    // Fade the last beat so the loop point does not click.
    const size_t fade = static_cast<size_t>(beat * synth::kRate);
    for (size_t i = 0; i < fade && i < out.size(); ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    return out;
}

// The main menu's theme, a loop: slower and wider than the match's. The melody is plucked over
// the drone as in the match, a soft harp plays the chord of the root in eighths under it, and a
// frame drum marks only the start of each bar of eight, so it waits rather than marches.
std::vector<float> MenuMusic(float root, float beat, const std::vector<int>& melody) {
    std::vector<float> out;
    const float length = beat * static_cast<float>(melody.size());
    synth::MixInto(out, synth::Tone(Wave::Sine, root / 2, root / 2, length, 0.09f));
    synth::MixInto(out, synth::Tone(Wave::Sine, root * 0.75f, root * 0.75f, length, 0.04f));
    constexpr int kHarp[] = {0, 2, 4, 7, 4, 2};
    for (size_t i = 0; i < melody.size(); ++i) {
        float t = beat * static_cast<float>(i);
        if (melody[i] >= 0)
            synth::MixInto(out, Pluck(Hz(root * 2, melody[i]), beat * 2.4f, 0.2f), t);
        for (int half = 0; half < 2; ++half) {
            int step = kHarp[(2 * i + half) % std::size(kHarp)];
            synth::MixInto(out, Pluck(Hz(root, step), beat * 1.5f, 0.06f),
                           t + beat * 0.5f * static_cast<float>(half));
        }
        if (i % 8 == 0) synth::MixInto(out, Drum(60, beat * 1.2f, 0.26f, 13 + i), t);
        if (i % 8 == 5) synth::MixInto(out, Drum(120, beat * 0.6f, 0.1f, 57 + i), t);
    }
    out.resize(static_cast<size_t>(length * synth::kRate));
    // Fade the last beat so the loop point does not click.
    const size_t fade = static_cast<size_t>(beat * synth::kRate);
    for (size_t i = 0; i < fade && i < out.size(); ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    return out;
}

// The sandstorm's wind, a loop: two bands of noise, a low roar and a hiss, swelling in gusts,
// and a thin whistle that wavers. Every swell and waver repeats a whole number of times over the
// clip, and its first quarter second is blended with what would follow its end, so the loop
// point is not heard.
std::vector<float> Wind() {
    constexpr float kSeconds = 6, kBlend = 0.25f, kTwoPi = 6.2831853f;
    auto roar = synth::Noise(kSeconds + kBlend, 0.5f, 0.97f, 311);
    auto hiss = synth::Noise(kSeconds + kBlend, 0.12f, 0.55f, 577);
    std::vector<float> raw(roar.size());
    double phase = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        float t = static_cast<float>(i) / synth::kRate;
        float gust = 0.55f + 0.45f * std::sin(kTwoPi * t / 3) * std::sin(kTwoPi * t / 2);
        float swell = std::sin(kTwoPi * t / (2 * kSeconds));
        phase += (620 + 140 * std::sin(kTwoPi * t / 1.5f)) / synth::kRate;
        float whistle = std::sin(kTwoPi * static_cast<float>(phase - std::floor(phase)));
        raw[i] = roar[i] * gust + hiss[i] * (0.4f + 0.6f * gust) +
                 whistle * 0.025f * swell * swell * gust;
    }
    const size_t length = static_cast<size_t>(kSeconds * synth::kRate);
    const size_t blend = static_cast<size_t>(kBlend * synth::kRate);
    std::vector<float> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
    for (size_t i = 0; i < blend && length + i < raw.size(); ++i) {
        float in = static_cast<float>(i) / static_cast<float>(blend);
        out[i] = raw[i] * in + raw[length + i] * (1 - in);
    }
    return synth::Peak(std::move(out), 0.6f);
}

// A leaf of the journal turning: a bright rustle of paper that swells and falls as the leaf
// sweeps over, a darker brush of the leaf on the page under it, and the soft flap it lands with.
// `length` and `brightness` tell the three leaves apart.
std::vector<float> PageTurn(float length, float brightness, uint32_t seed) {
    auto rustle = synth::Noise(length, 0.5f, 0.05f, seed);
    auto dark = synth::Noise(length, 0.5f, 0.6f, seed + 1);
    // The rustle without its low part: paper, not wind.
    for (size_t i = 0; i < rustle.size(); ++i) rustle[i] -= dark[i] * (1 - brightness);
    const float kPi = 3.14159265f;
    for (size_t i = 0; i < rustle.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rustle.size());
        float swell = std::sin(kPi * std::pow(t, 0.7f));
        rustle[i] *= swell * swell;
    }
    auto brush = synth::Noise(length * 0.6f, 0.18f, 0.85f, seed + 2);
    synth::Envelope(brush, length * 0.3f, length * 0.3f);
    auto flap = synth::Tone(Wave::Sine, 190, 90, 0.06f, 0.35f);
    synth::Envelope(flap, 0.002f, 0.05f);
    auto flapNoise = synth::Noise(0.05f, 0.25f, 0.7f, seed + 3);
    synth::Envelope(flapNoise, 0.001f, 0.04f);
    std::vector<float> out;
    synth::MixInto(out, rustle);
    synth::MixInto(out, brush, length * 0.25f);
    synth::MixInto(out, flap, length * 0.9f);
    synth::MixInto(out, flapNoise, length * 0.9f);
    return synth::Peak(std::move(out), 0.45f);
}

std::vector<float> Arpeggio(float root, const std::vector<int>& steps, float each, float volume) {
    std::vector<float> out;
    for (size_t i = 0; i < steps.size(); ++i)
        synth::MixInto(out, Pluck(Hz(root, steps[i]), each * 3, volume),
                       each * static_cast<float>(i));
    return out;
}
}  // namespace

namespace {
bool made = false;
bool interfaceMade = false;
}  // namespace

std::shared_ptr<const AudioClip> GameSound(std::string_view name) {
    return made || interfaceMade ? AudioClip::Load(name) : nullptr;
}

void SynthesizeInterfaceSounds() {
    if (interfaceMade) return;
    interfaceMade = true;
    // The leaves of a book turning: the journal's and the main menu's page sounds.
    const struct {
        float length, brightness;
        uint32_t seed;
    } pages[] = {{0.26f, 0.7f, 501}, {0.32f, 0.55f, 611}, {0.22f, 0.85f, 733}};
    for (int i = 1; i <= 3; ++i) {
        const auto& p = pages[i - 1];
        AudioClip::Synthesize("journal_page" + std::to_string(i),
                              PageTurn(p.length, p.brightness, p.seed));
        AudioClip::Synthesize("page" + std::to_string(i), PageTurn(p.length, p.brightness, p.seed));
    }
    AddClickSounds();
}

void SynthesizeGameSounds() {
    if (made) return;
    made = true;
    // A calm theme of 32 beats and a driving one for the last round of a map.
    AudioClip::Synthesize(
        "music_theme", Music(146.8f, 0.42f, {0, -1, 2, 3, 4, -1, 3, 2, 1, -1, 0, -1, 4, 5,  4,  3,
                                             2, -1, 3, 4, 5, 6,  5, 4, 3, -1, 2, 1,  0, -1, -1, -1},
                             false));
    AudioClip::Synthesize("music_final_boss",
                          Music(130.8f, 0.26f, {0, 0, 1, 0, 4, 3, 1, 0, 5, 4, 3, 1, 0, -1, 0, 1,
                                                7, 6, 5, 4, 5, 4, 3, 1, 0, 1, 0, 1, 4, -1, 0, -1,
                                                0, 0, 1, 0, 4, 3, 1, 0, 8, 7, 6, 5, 4, 3,  1, 0},
                                true));
    // The main menu's theme: 48 slow beats.
    AudioClip::Synthesize(
        "music_menu",
        MenuMusic(110.0f, 0.5f, {4, -1, 5, 4, 2, -1, 1, -1, 0, -1, 1, 2,  4, -1, -1, -1,
                                 5, -1, 6, 5, 4, -1, 2, -1, 1, 2,  1, 0,  1, -1, -1, -1,
                                 4, -1, 5, 7, 8, -1, 7, -1, 5, 4,  5, -1, 2, 1,  0,  -1}));
    // The intro's slow, dark theme and the ending's brighter one, each about a minute, to match
    // the length of their pictures.
    AudioClip::Synthesize(
        "music_intro",
        MenuMusic(98.0f, 0.62f,
                  {0, -1, 1,  0,  4, -1, 3,  -1, 1, -1, 0,  -1, 1, -1, -1, -1, 4, -1, 5,  4,
                   3, -1, 1,  -1, 0, 1,  3,  4,  1, -1, -1, -1, 0, -1, 1,  4,  5, -1, 4,  -1,
                   3, 1,  0,  -1, 0, -1, -1, -1, 5, -1, 7,  5,  4, -1, 3,  -1, 1, 3,  1,  0,
                   0, -1, -1, -1, 0, -1, 1,  0,  4, -1, 3,  -1, 1, -1, 0,  -1, 0, -1, -1, -1}));
    AudioClip::Synthesize(
        "music_outro",
        MenuMusic(130.8f, 0.55f,
                  {4, -1, 7,  5,  4, -1, 2, -1, 4,  5,  7, 8,  7, -1, -1, -1, 5, -1, 4,  2, 4, -1,
                   5, -1, 7,  8,  9, 8,  7, -1, -1, -1, 4, -1, 7, 5,  4,  -1, 2, -1, 0,  2, 4, 5,
                   4, -1, -1, -1, 2, -1, 4, 5,  7,  -1, 5, 4,  2, 4,  2,  0,  0, -1, -1, -1}));
    AudioClip::Synthesize("money", Arpeggio(1046.5f, {0, 2, 4}, 0.06f, 0.35f));
    AudioClip::Synthesize("victory", Arpeggio(392.0f, {0, 2, 4, 7, 9, 7}, 0.16f, 0.4f));
    auto defeat = Arpeggio(220.0f, {7, 4, 2, 0}, 0.3f, 0.4f);
    synth::MixInto(defeat, Drum(55, 1.4f, 0.4f, 3), 1.1f);
    AudioClip::Synthesize("defeat", std::move(defeat));
    SynthesizeInterfaceSounds();
    AudioClip::Synthesize("sandstorm", Wind());
    // The survival record: a tick each second of the countdown, a rising fanfare at the record.
    auto tick = synth::Tone(Wave::Square, 1320, 1320, 0.07f, 0.22f);
    synth::Envelope(tick, 0.002f, 0.06f);
    AudioClip::Synthesize("new_record_counting", std::move(tick));
    AudioClip::Synthesize("new_record", Arpeggio(523.3f, {0, 2, 4, 7, 9}, 0.1f, 0.42f));
}

}  // namespace dw
