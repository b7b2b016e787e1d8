/*
 * Plays one music track at a time through the current backend, keeping the track and its volume
 * here. The volume goes along with each new track, so one set during silence still applies.
 */
#include "platform/audio/music_player.h"

#include <algorithm>

#include "platform/audio/audio_backend.h"

namespace dw {

namespace {
std::shared_ptr<const AudioClip> gTrack;
float gMusicVolume = 1;
}  // namespace

void MusicPlayer::Play(const std::shared_ptr<const AudioClip>& clip, bool loop) {
    if (!clip) return;
    AudioBackend& b = AudioBackend::Current();
    // A track that has ended on its own is still in gTrack, so the playing check is what lets it
    // start again.
    if (gTrack == clip && b.IsMusicPlaying()) return;
    gTrack = clip;
    b.PlayMusic(*clip, gMusicVolume, loop);
}

void MusicPlayer::Stop() {
    gTrack.reset();
    AudioBackend::Current().StopMusic();
}

bool MusicPlayer::isPlaying() {
    return AudioBackend::Current().IsMusicPlaying();
}
float MusicPlayer::volume() {
    return gMusicVolume;
}

void MusicPlayer::SetVolume(float volume) {
    float v = std::clamp(volume, 0.0f, 1.0f);
    if (!(v == v)) v = 0;
    if (v == gMusicVolume) return;
    gMusicVolume = v;
    AudioBackend::Current().SetMusicVolume(v);
}

std::shared_ptr<const AudioClip> MusicPlayer::current() {
    return isPlaying() ? gTrack : nullptr;
}

}  // namespace dw
