/*
 * Builds mono sample buffers: Tone and Noise generate them, and the other functions shape, mix or
 * scale them. Durations become sample counts through Count, and no state is kept between calls, so
 * equal arguments give equal sounds.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace dw::synth {

namespace {
constexpr float kTwoPi = 6.2831853f;
// Half a second gives 22050 samples; zero, negative and NaN durations give none.
size_t Count(float seconds) {
    return seconds > 0 ? static_cast<size_t>(seconds * kRate) : 0;
}
}  // namespace

std::vector<float> Tone(Wave wave, float fromHz, float toHz, float seconds, float volume) {
    std::vector<float> out(Count(seconds));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = out.size() > 1 ? static_cast<float>(i) / (out.size() - 1) : 0;
        // Phase counts cycles and is summed per sample, so a gliding pitch stays continuous. At
        // 441 Hz each sample adds 0.01, one cycle per 100 samples.
        phase += (fromHz + (toHz - fromHz) * t) / kRate;
        float p = static_cast<float>(phase - std::floor(phase));
        float v = 0;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * p);
                break;
            case Wave::Square:
                v = p < 0.5f ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                v = 4 * std::fabs(p - 0.5f) - 1;
                break;
            case Wave::Saw:
                v = 2 * p - 1;
                break;
        }
        out[i] = v * volume;
    }
    return out;
}

std::vector<float> Noise(float seconds, float volume, float smoothing, uint32_t seed) {
    std::vector<float> out(Count(seconds));
    // Xorshift never leaves zero, so a zero seed is replaced.
    uint32_t s = seed ? seed : 1;
    float last = 0;
    float k = std::clamp(smoothing, 0.0f, 0.999f);
    for (float& v : out) {
        s ^= s << 13;  // xorshift32
        s ^= s >> 17;
        s ^= s << 5;
        float white = static_cast<float>(s) / 4294967295.0f * 2 - 1;
        last = last * k + white * (1 - k);
        // The gain makes up for some of the loudness lost to smoothing: k = 0.75 doubles the
        // output.
        v = last * volume * (k > 0 ? 1 / std::sqrt(1 - k) : 1);
    }
    return out;
}

void Envelope(std::vector<float>& samples, float attack, float decay) {
    size_t a = Count(attack);
    // After decay seconds the exponent is -ln(1000), a gain of 0.001. Without a positive decay the
    // gain stays at 1 after the attack.
    float fall = decay > 0 ? std::log(1000.0f) / (decay * kRate) : 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        float g = i < a ? static_cast<float>(i) / a : std::exp(-fall * (i - a));
        samples[i] *= g;
    }
}

void MixInto(std::vector<float>& a, const std::vector<float>& b, float offsetSeconds) {
    size_t off = Count(offsetSeconds);
    // With an offset of 22050 samples and 1000 in b, a grows to at least 23050, the gap filled
    // with silence.
    if (a.size() < off + b.size()) a.resize(off + b.size(), 0);
    // Only the samples just added can have left the range: the rest were clamped when they
    // were mixed (or are fresh silence), so a long piece of many notes mixes in linear time.
    for (size_t i = 0; i < b.size(); ++i) a[off + i] = std::clamp(a[off + i] + b[i], -1.0f, 1.0f);
}

std::vector<float> Peak(std::vector<float> samples, float peak) {
    float top = 0;
    for (float v : samples) top = std::max(top, std::fabs(v));
    // Silence has no peak to divide by.
    if (top > 0)
        for (float& v : samples) v *= peak / top;
    return samples;
}

void LowPass(std::vector<float>& samples, float k) {
    float last = 0;
    // Each output feeds the next: with k = 0.5, a run of ones becomes 0.5, 0.75, 0.875.
    for (float& v : samples) v = last = last * k + v * (1 - k);
}

}  // namespace dw::synth
