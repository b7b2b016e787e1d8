#pragma once
// Sound through SDL_mixer: each voice on a mixer channel, music files streamed as mixer music
// and synthesised music on a reserved channel. Decoded clips are kept per clip.

#include <SDL_mixer.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace dw::sdl {

class SdlAudioBackend : public AudioBackend {
  public:
    // Opens the audio device; nothing (with one log line) when there is none, in which case
    // the caller keeps the silent backend.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    Voice Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVoiceVolume(Voice voice, float volume) override;
    void PlayMusic(const AudioClip& clip, float volume, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;
    void SetMasterVolume(float volume) override;

  private:
    SdlAudioBackend() = default;
    Mix_Chunk* Chunk(const AudioClip& clip);
    int ChannelOf(Voice voice) const;
    void ApplyMusicVolume();

    static constexpr int kChannels = 32;
    static constexpr int kMusicChannel = 0;  // reserved for synthesised music
    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
    std::unordered_map<uint64_t, Mix_Music*> tracks_;
    std::vector<uint32_t> generation_ = std::vector<uint32_t>(kChannels, 0);
    bool musicOnChannel_ = false;
    float master_ = 1, music_ = 1;
};

}  // namespace dw::sdl
