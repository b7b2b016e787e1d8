#include "content/enemy_sounds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace dw {

namespace {
using synth::Wave;

constexpr float kTwoPi = 6.2831853f;
// Loudest sample of each group: hits play many times a second in a busy round, so they stay
// well below the deaths and the bosses' sounds.
constexpr float kHitPeak = 0.3f;
constexpr float kDeathPeak = 0.42f;
constexpr float kBossPeak = 0.5f;

using synth::Peak;

// One-pole low-pass, `k` in [0, 1): takes the buzz off saw and square tones.
void Soften(std::vector<float>& samples, float k) {
    synth::LowPass(samples, k);
}

// Loudness wobble at `hz`, `depth` in [0, 1]: the rasp of a growl, the flutter of wings.
// The sine is stepped by rotation rather than computed per sample: sounds are made at start-up
// and this keeps that quick.
void Wobble(std::vector<float>& samples, float hz, float depth) {
    const double step = kTwoPi * hz / synth::kRate;
    const double c = std::cos(step), s = std::sin(step);
    double x = 1, y = 0;  // cos and sin of the current phase
    for (float& v : samples) {
        v *= static_cast<float>(1 - depth * 0.5 * (1 + y));
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
    }
}

// A soft low knock: a falling sine with a puff of dark noise.
std::vector<float> Thump(float hz, float seconds, float volume, float darkness, uint32_t seed) {
    auto body = synth::Tone(Wave::Sine, hz * 1.8f, hz, seconds, volume);
    synth::Envelope(body, 0.002f, seconds);
    auto puff = synth::Noise(seconds * 0.6f, volume * 0.5f, darkness, seed);
    synth::Envelope(puff, 0.001f, seconds * 0.4f);
    synth::MixInto(body, puff);
    return body;
}

// A dry hollow click, like bone or wood striking.
std::vector<float> Clack(float hz, float seconds, float volume, uint32_t seed) {
    auto body = synth::Tone(Wave::Triangle, hz, hz * 0.8f, seconds, volume);
    synth::Envelope(body, 0.001f, seconds * 0.6f);
    auto tick = synth::Noise(seconds * 0.3f, volume * 0.6f, 0.3f, seed);
    synth::Envelope(tick, 0.0005f, seconds * 0.15f);
    synth::MixInto(body, tick);
    return body;
}

// A ringing metal strike: inharmonic partials fading at different speeds.
std::vector<float> Ring(float hz, float seconds, float volume) {
    std::vector<float> out;
    const float ratios[] = {1.0f, 2.41f, 3.87f, 5.3f};
    for (int i = 0; i < 4; ++i) {
        auto partial =
            synth::Tone(Wave::Sine, hz * ratios[i], hz * ratios[i], seconds, volume / (1.0f + i));
        synth::Envelope(partial, 0.001f, seconds / (1.0f + 0.6f * i));
        synth::MixInto(out, partial);
    }
    return out;
}

// A breathy voice gliding from `fromHz` to `toHz`: a softened saw under a little hiss.
std::vector<float> Moan(float fromHz, float toHz, float seconds, float volume, uint32_t seed) {
    auto voice = synth::Tone(Wave::Saw, fromHz, toHz, seconds, volume);
    Soften(voice, 0.85f);
    auto breath = synth::Noise(seconds, volume * 0.25f, 0.8f, seed);
    synth::MixInto(voice, breath);
    synth::Envelope(voice, seconds * 0.15f, seconds * 0.85f);
    return voice;
}

// A rush of sand: darkened noise swelling and fading.
std::vector<float> Whoosh(float seconds, float volume, float darkness, float attack,
                          uint32_t seed) {
    auto sand = synth::Noise(seconds, volume, darkness, seed);
    synth::Envelope(sand, attack, seconds - attack);
    return sand;
}

// A bird's cry: a square glide, softened, with a quick flutter.
std::vector<float> Squawk(float fromHz, float toHz, float seconds, float volume) {
    auto cry = synth::Tone(Wave::Square, fromHz, toHz, seconds, volume);
    Soften(cry, 0.7f);
    Wobble(cry, 30, 0.5f);
    synth::Envelope(cry, 0.008f, seconds);
    return cry;
}

// A beast's low rasping growl.
std::vector<float> Growl(float fromHz, float toHz, float seconds, float rasp, uint32_t seed) {
    auto throat = synth::Tone(Wave::Saw, fromHz, toHz, seconds, 0.5f);
    Soften(throat, 0.8f);
    auto grit = synth::Noise(seconds, 0.25f, 0.9f, seed);
    synth::MixInto(throat, grit);
    Wobble(throat, rasp, 0.6f);
    synth::Envelope(throat, seconds * 0.2f, seconds * 0.8f);
    return throat;
}

// Soft sines one after another, each `each` seconds after the last.
std::vector<float> Chime(const std::vector<float>& hz, float each, float ring, float volume) {
    std::vector<float> out;
    for (size_t i = 0; i < hz.size(); ++i) {
        auto note = synth::Tone(Wave::Sine, hz[i], hz[i], ring, volume);
        synth::Envelope(note, 0.01f, ring);
        synth::MixInto(out, note, each * static_cast<float>(i));
    }
    return out;
}

void Register(const char* name, std::vector<float> samples, float peak) {
    AudioClip::Synthesize(name, Peak(std::move(samples), peak));
}

bool made = false;
}  // namespace

std::shared_ptr<const AudioClip> EnemySound(std::string_view name) {
    return made ? AudioClip::Load(name) : nullptr;
}

void SynthesizeEnemySounds() {
    if (made) return;
    made = true;

    // Hits.
    Register("meat_hit", Thump(150, 0.12f, 0.5f, 0.85f, 11), kHitPeak);
    Register("bone_hit", Clack(820, 0.1f, 0.5f, 12), kHitPeak);
    Register("stone_hit", Thump(95, 0.16f, 0.5f, 0.6f, 13), kHitPeak);
    Register("sand_hit", Whoosh(0.14f, 0.4f, 0.7f, 0.01f, 14), kHitPeak * 0.8f);
    Register("ibis_hit", Squawk(1300, 1000, 0.1f, 0.4f), kHitPeak * 0.8f);
    auto deityHit = Ring(220, 0.3f, 0.5f);
    synth::MixInto(deityHit, Thump(110, 0.12f, 0.4f, 0.8f, 15));
    Register("deity_hit", std::move(deityHit), kHitPeak);

    // Breaking and deaths.
    auto armor = Ring(610, 0.4f, 0.45f);
    synth::MixInto(armor, Clack(400, 0.08f, 0.5f, 21));
    synth::MixInto(armor, Ring(830, 0.3f, 0.3f), 0.07f);
    Register("armor_break", std::move(armor), kDeathPeak * 0.85f);

    auto mummy = Moan(190, 95, 0.6f, 0.5f, 22);
    synth::MixInto(mummy, Thump(80, 0.2f, 0.4f, 0.9f, 23), 0.42f);
    Register("mummy_death", std::move(mummy), kDeathPeak);

    std::vector<float> bones;
    const float clatter[] = {0, 0.06f, 0.1f, 0.19f, 0.24f, 0.33f, 0.41f};
    for (int i = 0; i < 7; ++i)
        synth::MixInto(bones, Clack(900.0f - 60.0f * i, 0.09f, 0.5f - 0.04f * i, 30 + i),
                       clatter[i]);
    Register("skeleton_death", std::move(bones), kDeathPeak);

    auto wagon = Thump(70, 0.35f, 0.6f, 0.8f, 40);
    const float cracks[] = {0.0f, 0.05f, 0.16f, 0.3f, 0.45f};
    for (int i = 0; i < 5; ++i) {
        auto crack = synth::Noise(0.12f, 0.4f - 0.05f * i, 0.5f, 41 + i);
        synth::Envelope(crack, 0.001f, 0.1f);
        synth::MixInto(wagon, crack, cracks[i]);
        synth::MixInto(wagon, Clack(360.0f + 45.0f * i, 0.1f, 0.25f, 50 + i), cracks[i] + 0.02f);
    }
    Register("wagon_break", std::move(wagon), kDeathPeak);

    auto rumble = synth::Noise(1.0f, 0.6f, 0.96f, 60);
    synth::Envelope(rumble, 0.05f, 0.95f);
    auto fall = synth::Tone(Wave::Sine, 70, 38, 1.0f, 0.5f);
    synth::Envelope(fall, 0.02f, 1.0f);
    synth::MixInto(rumble, fall);
    synth::MixInto(rumble, Thump(60, 0.3f, 0.5f, 0.7f, 61), 0.25f);
    Register("stone_death", std::move(rumble), kDeathPeak);

    auto sand = Whoosh(0.7f, 0.5f, 0.8f, 0.12f, 70);
    synth::MixInto(sand, Whoosh(0.5f, 0.3f, 0.5f, 0.05f, 71), 0.15f);
    Register("sand_death", std::move(sand), kDeathPeak * 0.9f);

    auto ibis = Squawk(1150, 520, 0.4f, 0.4f);
    auto feathers = Whoosh(0.3f, 0.25f, 0.4f, 0.02f, 80);
    Wobble(feathers, 14, 0.8f);
    synth::MixInto(ibis, feathers, 0.1f);
    Register("ibis_death", std::move(ibis), kDeathPeak * 0.85f);

    // Hoofbeats in pairs, two strides a second. Every beat has died away before the clip ends,
    // so it loops without a click.
    std::vector<float> gallop;
    const float beats[] = {0, 0.11f, 0.5f, 0.61f};
    for (int i = 0; i < 4; ++i)
        synth::MixInto(gallop,
                       Thump(i % 2 ? 120.0f : 95.0f, 0.14f, i % 2 ? 0.4f : 0.5f, 0.75f, 90 + i),
                       beats[i]);
    synth::MixInto(gallop, Clack(600, 0.06f, 0.12f, 95), 0.02f);
    synth::MixInto(gallop, Clack(640, 0.06f, 0.12f, 96), 0.52f);
    gallop.resize(synth::kRate, 0.0f);
    Register("chariot_gallop", std::move(gallop), kHitPeak);

    // The Mummy King.
    std::vector<float> curse;
    const float curseHz[][2] = {{330, 247}, {349, 262}, {494, 370}};
    for (const auto& glide : curseHz) {
        auto voice = synth::Tone(Wave::Triangle, glide[0], glide[1], 1.0f, 0.3f);
        synth::Envelope(voice, 0.25f, 0.75f);
        synth::MixInto(curse, voice);
    }
    Wobble(curse, 6, 0.4f);
    synth::MixInto(curse, Whoosh(1.0f, 0.15f, 0.9f, 0.3f, 100));
    Register("king_curse", std::move(curse), kBossPeak * 0.8f);

    auto heal = Chime({523.3f, 659.3f, 784.0f, 1046.5f, 1318.5f}, 0.1f, 0.35f, 0.3f);
    Wobble(heal, 9, 0.25f);
    Register("king_heal", std::move(heal), kBossPeak * 0.7f);

    auto king = Moan(140, 52, 1.2f, 0.6f, 110);
    synth::MixInto(king, Growl(70, 45, 0.7f, 19, 111), 0.1f);
    auto crumble = synth::Noise(0.8f, 0.3f, 0.95f, 112);
    synth::Envelope(crumble, 0.2f, 0.6f);
    synth::MixInto(king, crumble, 0.4f);
    king.resize(std::min(king.size(), static_cast<size_t>(1.2f * synth::kRate)));
    synth::Envelope(king, 0.0f, 1.2f);
    Register("king_death", std::move(king), kBossPeak);

    // The deities.
    auto change = Whoosh(0.8f, 0.4f, 0.7f, 0.3f, 120);
    synth::MixInto(change, Chime({392.0f, 587.3f, 880.0f, 1174.7f}, 0.08f, 0.35f, 0.25f), 0.2f);
    auto swell = synth::Tone(Wave::Sine, 180, 540, 0.6f, 0.3f);
    synth::Envelope(swell, 0.3f, 0.3f);
    synth::MixInto(change, swell);
    change.resize(std::min(change.size(), static_cast<size_t>(1.0f * synth::kRate)));
    Register("deity_change", std::move(change), kBossPeak * 0.8f);

    Register("growl1", Growl(92, 70, 0.7f, 24, 130), kBossPeak * 0.8f);
    Register("growl2", Growl(75, 58, 0.9f, 17, 131), kBossPeak * 0.8f);
    Register("growl3", Growl(110, 80, 0.55f, 31, 132), kBossPeak * 0.8f);
}

}  // namespace dw
