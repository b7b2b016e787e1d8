#pragma once
// What plays sound: the SDL_mixer backend in the game, a silent one headless and in tests.
// One backend is installed at a time; until one is, a silent backend answers. Volumes are in
// [0, 1]; the master volume (0 while muted) scales every voice and the music.

#include <cstdint>
#include <memory>

namespace dw {

class AudioClip;

class AudioBackend {
  public:
    using Voice = uint64_t;  // 0: none
    virtual ~AudioBackend() = default;

    // Starts a voice; `oneShot` marks a sound played over others that nobody stops.
    virtual Voice Play(const AudioClip& clip, float volume, bool loop, bool oneShot) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVoiceVolume(Voice voice, float volume) = 0;

    virtual void PlayMusic(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() const = 0;

    virtual void SetMasterVolume(float volume) = 0;

    // The installed backend.
    static AudioBackend& Current();
    // Installs a backend (nullptr: back to a silent one) and gives it the master volume.
    static void Install(std::unique_ptr<AudioBackend> backend);
};

}  // namespace dw
