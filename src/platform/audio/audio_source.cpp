/*
 * Drives one main voice and a list of overlapping one-shots on the current backend. Play restarts
 * the main voice and leaves one-shots alone; Stop ends both kinds. Update compares the public
 * volume and mute fields with the values last sent and pushes a difference to the voices still
 * playing.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

namespace dw {

// The scale multiplies the source volume before the clamp: volume 0.5 with scale 3 gives 1, not
// 1.5.
float AudioSource::Effective(float scale) const {
    return mute ? 0.0f : std::clamp(volume * scale, 0.0f, 1.0f);
}

void AudioSource::Play() {
    AudioBackend& b = AudioBackend::Current();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    if (!clip) return;
    voice_ = b.Play(*clip, Effective(1), loop, false);
    sentVolume_ = volume;
    sentMute_ = mute;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioBackend& b = AudioBackend::Current();
    // Finished shots are dropped here, so the list does not grow with every sound ever played.
    std::erase_if(shots_, [&b](const Shot& s) { return !b.IsPlaying(s.voice); });
    shots_.push_back({b.Play(*oneShot, Effective(volumeScale), false, true), volumeScale});
}

void AudioSource::Stop() {
    AudioBackend& b = AudioBackend::Current();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    for (const Shot& s : shots_) b.Stop(s.voice);
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioBackend& b = AudioBackend::Current();
    if (voice_ && b.IsPlaying(voice_)) return true;
    return std::any_of(shots_.begin(), shots_.end(),
                       [&b](const Shot& s) { return b.IsPlaying(s.voice); });
}

void AudioSource::PushVolume() {
    AudioBackend& b = AudioBackend::Current();
    if (voice_ && b.IsPlaying(voice_)) b.SetVoiceVolume(voice_, Effective(1));
    // Each shot keeps its own scale, so its loudness relative to the source survives a volume
    // change.
    for (const Shot& s : shots_)
        if (b.IsPlaying(s.voice)) b.SetVoiceVolume(s.voice, Effective(s.scale));
    sentVolume_ = volume;
    sentMute_ = mute;
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (volume != sentVolume_ || mute != sentMute_) PushVolume();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace dw
