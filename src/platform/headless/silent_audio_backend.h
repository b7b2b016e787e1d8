#pragma once
// An audio backend that plays nothing and writes down what would have been heard, for
// headless runs and tests. A voice counts as playing from its start until it is stopped or,
// unless it loops, until its clip's length has passed on the current engine's real-time clock
// (simulated in tests); a clip of unknown length plays until stopped.

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace dw {

class SilentAudioBackend : public AudioBackend {
  public:
    enum class Kind {
        Play,
        PlayOneShot,
        Stop,
        VoiceVolume,
        Music,
        StopMusic,
        MusicVolume,
        MasterVolume
    };
    struct Event {
        Kind kind;
        std::string clip;  // Play, PlayOneShot, Music
        float volume = 0;  // Play, PlayOneShot, VoiceVolume, Music, MusicVolume, MasterVolume
        bool loop = false;
        Voice voice = 0;
    };

    std::vector<Event> events;
    std::vector<Event> Of(Kind kind) const;

    Voice Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVoiceVolume(Voice voice, float volume) override;
    void PlayMusic(const AudioClip& clip, float volume, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;
    void SetMasterVolume(float volume) override;

    float masterVolume() const { return master_; }
    float musicVolume() const { return musicVolume_; }

  private:
    struct Playing {
        Voice voice;
        double started;
        float length;
        bool loop;
    };
    static double Now();
    bool Alive(const Playing& p) const;
    std::vector<Playing> voices_;
    Playing music_{0, 0, 0, false};
    Voice next_ = 0;
    float master_ = 1, musicVolume_ = 1;
};

}  // namespace dw
