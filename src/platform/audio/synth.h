#pragma once
// Sounds made at start-up from a few building blocks, for clips that have no file. Mono
// samples in [-1, 1] at 44100 Hz. Noise comes from its own seeded generator, so making
// sounds never changes the game's random sequence.

#include <cstdint>
#include <vector>

namespace dw::synth {

inline constexpr int kRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw };

// A tone gliding from `fromHz` to `toHz` over `seconds`.
std::vector<float> Tone(Wave wave, float fromHz, float toHz, float seconds, float volume);
// White noise, optionally darkened: `smoothing` in [0, 1) is a one-pole low-pass amount.
std::vector<float> Noise(float seconds, float volume, float smoothing, uint32_t seed);
// Shapes the loudness: linear rise over `attack` seconds, then exponential fall reaching about
// 1/1000 after `decay` seconds.
void Envelope(std::vector<float>& samples, float attack, float decay);
// Adds `b` into `a` starting `offsetSeconds` in (growing `a` as needed), then keeps every
// sample within [-1, 1].
void MixInto(std::vector<float>& a, const std::vector<float>& b, float offsetSeconds = 0);

// Scales the clip so its loudest sample is `peak`; silence stays silence.
std::vector<float> Peak(std::vector<float> samples, float peak);
// One-pole low-pass in place, `k` in [0, 1): takes the buzz off saw and square tones.
void LowPass(std::vector<float>& samples, float k);
}  // namespace dw::synth
