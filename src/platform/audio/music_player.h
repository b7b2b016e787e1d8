#pragma once
// The one music track: plays a clip (looping by default) at its own volume, under the global
// volume and mute. Playing the track that already plays leaves it running.

#include <memory>

#include "platform/audio/audio_clip.h"

namespace dw {

class MusicPlayer {
  public:
    static void Play(const std::shared_ptr<const AudioClip>& clip, bool loop = true);
    static void Stop();
    static bool isPlaying();
    static float volume();
    static void SetVolume(float volume);  // clamped to [0, 1]
    // The clip last played, while it plays.
    static std::shared_ptr<const AudioClip> current();
};

}  // namespace dw
