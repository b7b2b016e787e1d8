#include "content/tower_sounds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace dw {

namespace {
using synth::Wave;

constexpr float kTwoPi = 6.2831853f;
// Loudest sample of each group. Shots play over and over in a busy round, the minigun's most
// of all, so they stay well below the shop's one-off sounds.
constexpr float kRapidPeak = 0.2f;
constexpr float kShotPeak = 0.3f;
constexpr float kEventPeak = 0.42f;

size_t Samples(float seconds) {
    return static_cast<size_t>(seconds * synth::kRate);
}

using synth::Peak;

// One-pole low-pass, `k` in [0, 1): rounds off saw and square edges.
void Darken(std::vector<float>& samples, float k) {
    synth::LowPass(samples, k);
}

// Loudness wobble at `hz`, `depth` in [0, 1].
void Tremolo(std::vector<float>& samples, float hz, float depth) {
    for (size_t i = 0; i < samples.size(); ++i) {
        float t = static_cast<float>(i) / synth::kRate;
        samples[i] *= 1 - depth * 0.5f * (1 + std::sin(kTwoPi * hz * t));
    }
}

// A plucked, tense string: a bright triangle falling a little in pitch, quick to die.
std::vector<float> Twang(float hz, float seconds, float volume) {
    auto string = synth::Tone(Wave::Triangle, hz * 1.15f, hz, seconds, volume);
    auto edge = synth::Tone(Wave::Saw, hz * 2.3f, hz * 2, seconds * 0.5f, volume * 0.25f);
    Darken(edge, 0.6f);
    synth::MixInto(string, edge);
    synth::Envelope(string, 0.001f, seconds);
    return string;
}

// Air pushed aside: noise swelling and fading.
std::vector<float> Swish(float seconds, float volume, float darkness, float attack, uint32_t seed) {
    auto air = synth::Noise(seconds, volume, darkness, seed);
    synth::Envelope(air, attack, seconds - attack);
    return air;
}

// A dull knock: a falling sine with a short puff of noise.
std::vector<float> Knock(float hz, float seconds, float volume, float darkness, uint32_t seed) {
    auto body = synth::Tone(Wave::Sine, hz * 1.7f, hz, seconds, volume);
    synth::Envelope(body, 0.001f, seconds);
    auto puff = synth::Noise(seconds * 0.5f, volume * 0.5f, darkness, seed);
    synth::Envelope(puff, 0.001f, seconds * 0.35f);
    synth::MixInto(body, puff);
    return body;
}

// A soft bell: a sine with a quieter octave partial.
std::vector<float> Bell(float hz, float seconds, float volume) {
    auto note = synth::Tone(Wave::Sine, hz, hz, seconds, volume);
    auto over = synth::Tone(Wave::Sine, hz * 2.76f, hz * 2.76f, seconds * 0.5f, volume * 0.3f);
    synth::Envelope(over, 0.001f, seconds * 0.4f);
    synth::MixInto(note, over);
    synth::Envelope(note, 0.002f, seconds);
    return note;
}

// A zap: a softened square sweeping down.
std::vector<float> Zap(float fromHz, float toHz, float seconds, float volume) {
    auto zap = synth::Tone(Wave::Square, fromHz, toHz, seconds, volume);
    Darken(zap, 0.55f);
    synth::Envelope(zap, 0.002f, seconds);
    return zap;
}

// The flame's roar, one second long, whose end runs into its start: a longer roar is made and
// its tail is faded into its head with equal-power weights. Its wobbles repeat a whole number
// of times a second, so they line up across the loop too.
std::vector<float> FlameLoop() {
    constexpr float kLength = 1.0f;
    constexpr float kFade = 0.25f;
    auto roar = synth::Noise(kLength + kFade, 0.6f, 0.93f, 301);
    auto hiss = synth::Noise(kLength + kFade, 0.12f, 0.8f, 302);
    synth::MixInto(roar, hiss);
    auto rumble = synth::Tone(Wave::Sine, 55, 55, kLength + kFade, 0.2f);
    synth::MixInto(roar, rumble);
    Tremolo(roar, 6, 0.3f);
    // A few crackles.
    const float pops[] = {0.13f, 0.41f, 0.58f, 0.86f};
    for (int i = 0; i < 4; ++i) {
        auto pop = synth::Noise(0.02f, 0.5f, 0.2f, 310 + i);
        synth::Envelope(pop, 0.0005f, 0.02f);
        synth::MixInto(roar, pop, pops[i]);
    }
    const size_t n = Samples(kLength);
    const size_t fade = Samples(kFade);
    std::vector<float> loop(roar.begin(), roar.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < fade; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(fade) * kTwoPi / 4;
        loop[i] = loop[i] * std::sin(x) + roar[n + i] * std::cos(x);
    }
    return loop;
}

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Made() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    return clips;
}

void Register(const char* name, std::vector<float> samples, float peak) {
    Made()[name] = AudioClip::Synthesize(name, Peak(std::move(samples), peak));
}

}  // namespace

std::shared_ptr<const AudioClip> TowerSound(std::string_view name) {
    auto it = Made().find(name);
    return it == Made().end() ? nullptr : it->second;
}

void SynthesizeTowerSounds() {
    if (!Made().empty()) return;

    // Shots.
    auto crossbow = Twang(196, 0.22f, 0.5f);
    synth::MixInto(crossbow, Swish(0.18f, 0.25f, 0.5f, 0.02f, 201), 0.01f);
    synth::MixInto(crossbow, Knock(300, 0.05f, 0.3f, 0.5f, 202));
    Register("crossbow_shot", std::move(crossbow), kShotPeak);

    auto sling = synth::Tone(Wave::Sine, 240, 620, 0.12f, 0.5f);
    synth::Envelope(sling, 0.005f, 0.12f);
    synth::MixInto(sling, Swish(0.16f, 0.25f, 0.7f, 0.03f, 203), 0.03f);
    auto splat = Knock(140, 0.08f, 0.3f, 0.85f, 204);
    synth::MixInto(sling, splat, 0.02f);
    Register("slingshot_shot", std::move(sling), kShotPeak);

    std::vector<float> catapult;
    auto creak = synth::Tone(Wave::Saw, 150, 110, 0.12f, 0.25f);
    Darken(creak, 0.8f);
    Tremolo(creak, 45, 0.7f);
    synth::Envelope(creak, 0.02f, 0.12f);
    synth::MixInto(catapult, creak);
    synth::MixInto(catapult, Knock(70, 0.22f, 0.6f, 0.8f, 205), 0.1f);
    synth::MixInto(catapult, Swish(0.3f, 0.3f, 0.8f, 0.08f, 206), 0.12f);
    Register("catapult_shot", std::move(catapult), kShotPeak);

    auto stone = Knock(90, 0.18f, 0.55f, 0.65f, 207);
    auto grit = synth::Noise(0.12f, 0.2f, 0.35f, 208);
    synth::Envelope(grit, 0.001f, 0.1f);
    synth::MixInto(stone, grit, 0.005f);
    Register("stone_hit", std::move(stone), kShotPeak);

    // Rapid fire: a tiny dry crack, short enough not to smear at seven shots a second.
    auto minigun = Knock(260, 0.06f, 0.4f, 0.4f, 209);
    auto crack = synth::Noise(0.03f, 0.4f, 0.25f, 210);
    synth::Envelope(crack, 0.0005f, 0.025f);
    synth::MixInto(minigun, crack);
    Register("minigun_shot", std::move(minigun), kRapidPeak);

    auto blaster = Zap(1500, 260, 0.22f, 0.35f);
    synth::MixInto(blaster, Zap(1250, 210, 0.22f, 0.3f), 0.035f);
    synth::MixInto(blaster, Knock(80, 0.2f, 0.45f, 0.85f, 211));
    Register("dual_blaster_shot", std::move(blaster), kShotPeak);

    std::vector<float> warship;
    const float volley[] = {0, 0.035f, 0.07f};
    for (int i = 0; i < 3; ++i)
        synth::MixInto(warship, Twang(180.0f + 22.0f * i, 0.2f, 0.35f), volley[i]);
    synth::MixInto(warship, Swish(0.25f, 0.2f, 0.6f, 0.04f, 212), 0.02f);
    Register("warship_shot", std::move(warship), kShotPeak);

    // The melee blades: two swishes close together, like a blade passing twice.
    std::vector<float> spin;
    synth::MixInto(spin, Swish(0.22f, 0.4f, 0.45f, 0.09f, 213));
    synth::MixInto(spin, Swish(0.22f, 0.35f, 0.5f, 0.09f, 214), 0.2f);
    auto ring = Bell(1400, 0.25f, 0.08f);
    synth::MixInto(spin, ring, 0.05f);
    Register("melee_spin", std::move(spin), kShotPeak);

    // Fire.
    Register("flame_loop", FlameLoop(), kShotPeak * 0.8f);

    auto blast = Knock(55, 0.5f, 0.6f, 0.9f, 215);
    auto burst = synth::Noise(0.55f, 0.6f, 0.75f, 216);
    synth::Envelope(burst, 0.003f, 0.5f);
    synth::MixInto(blast, burst);
    Register("fireball_blast", std::move(blast), kEventPeak * 0.9f);

    // Economy and the camp.
    auto coin = Bell(1568, 0.18f, 0.4f);
    synth::MixInto(coin, Bell(2093, 0.22f, 0.35f), 0.06f);
    Register("quarry_coin", std::move(coin), kShotPeak * 0.8f);

    auto horn = synth::Tone(Wave::Saw, 196, 196, 0.8f, 0.4f);
    synth::MixInto(horn, synth::Tone(Wave::Saw, 294, 294, 0.8f, 0.2f));
    Darken(horn, 0.9f);
    Tremolo(horn, 5, 0.12f);
    for (size_t i = 0; i < horn.size(); ++i) {
        // Swell in, hold, fall away: a player's breath.
        float t = static_cast<float>(i) / synth::kRate;
        horn[i] *= std::min(1.0f, t / 0.08f) * std::min(1.0f, std::max(0.0f, (0.8f - t) / 0.3f));
    }
    Register("camp_horn", std::move(horn), kEventPeak);

    // The treasure chest: the lid creaks open, then a rising run of bells over a sparkle.
    auto chest = Knock(150, 0.12f, 0.5f, 0.6f, 220);
    const float chestHz[] = {784.0f, 987.8f, 1174.7f, 1568.0f, 1975.5f};
    for (int i = 0; i < 5; ++i)
        synth::MixInto(chest, Bell(chestHz[i], 0.3f, 0.28f), 0.1f + 0.08f * i);
    synth::MixInto(chest, Swish(0.5f, 0.1f, 0.25f, 0.12f, 221), 0.15f);
    Register("chest_roll", std::move(chest), kEventPeak * 0.85f);

    // The shop.
    auto place = Knock(110, 0.16f, 0.6f, 0.75f, 217);
    synth::MixInto(place, Knock(420, 0.04f, 0.25f, 0.4f, 218), 0.01f);
    Register("place_tower", std::move(place), kEventPeak);

    std::vector<float> sell;
    const float sellHz[] = {2093, 1760, 1568, 1319};
    for (int i = 0; i < 4; ++i) synth::MixInto(sell, Bell(sellHz[i], 0.2f, 0.3f), 0.06f * i);
    Register("sell_tower", std::move(sell), kEventPeak * 0.85f);

    std::vector<float> upgrade;
    const float upHz[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    for (int i = 0; i < 4; ++i) synth::MixInto(upgrade, Bell(upHz[i], 0.3f, 0.3f), 0.07f * i);
    auto shimmer = Swish(0.35f, 0.08f, 0.2f, 0.15f, 219);
    synth::MixInto(upgrade, shimmer, 0.1f);
    Register("upgrade_tower", std::move(upgrade), kEventPeak * 0.85f);

    std::vector<float> invalid;
    for (int i = 0; i < 2; ++i) {
        auto buzz = synth::Tone(Wave::Square, 150, 140, 0.09f, 0.3f);
        Darken(buzz, 0.75f);
        synth::Envelope(buzz, 0.004f, 0.12f);
        synth::MixInto(invalid, buzz, 0.12f * i);
    }
    Register("invalid", std::move(invalid), kEventPeak * 0.8f);

    // The iron maiden springing shut: a hard iron clank over a quick rasp of its spikes.
    auto snap = Knock(190, 0.22f, 0.6f, 0.3f, 223);
    synth::MixInto(snap, Knock(880, 0.06f, 0.35f, 0.15f, 224), 0.005f);
    synth::MixInto(snap, Swish(0.12f, 0.18f, 0.1f, 0.01f, 225), 0.02f);
    synth::MixInto(snap, Bell(1245, 0.25f, 0.12f), 0.01f);
    Register("iron_maiden_snap", std::move(snap), kEventPeak);
}

}  // namespace dw
