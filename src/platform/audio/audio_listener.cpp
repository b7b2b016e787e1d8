/*
 * Holds the global volume and mute and sends the backend their combined value on a change. The two
 * are stored apart: a volume of 0.4 set while muted sends 0, and unmuting then sends 0.4.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>

#include "platform/audio/audio_backend.h"

namespace dw {

namespace {
float gVolume = 1;
bool gMuted = false;
}  // namespace

float AudioListener::volume() {
    return gVolume;
}
bool AudioListener::muted() {
    return gMuted;
}
float AudioListener::effectiveVolume() {
    return gMuted ? 0.0f : gVolume;
}

void AudioListener::SetVolume(float volume) {
    float v = std::clamp(volume, 0.0f, 1.0f);
    // NaN passes through the clamp and is the one value unequal to itself.
    if (!(v == v)) v = 0;  // NaN
    if (v == gVolume) return;
    gVolume = v;
    AudioBackend::Current().SetMasterVolume(effectiveVolume());
}

void AudioListener::SetMuted(bool muted) {
    if (muted == gMuted) return;
    gMuted = muted;
    AudioBackend::Current().SetMasterVolume(effectiveVolume());
}

}  // namespace dw
