#pragma once
// A sound player on an object: a clip with a volume, looping and mute. Play starts the clip
// (again, from the top, if it was playing); PlayOneShot plays a clip over whatever else plays
// without stopping it; Stop stops them all. Volume and mute changes reach sounds already
// playing. Sounds stop when the object is deactivated or destroyed.

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace dw {

class AudioSource : public Component {
  public:
    AudioSource() { SetReceivesContacts(false); }
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);
    void Stop();
    // The clip started by Play, or a one-shot, is still sounding.
    bool isPlaying() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    float Effective(float scale) const;
    void PushVolume();
    struct Shot {
        AudioBackend::Voice voice;
        float scale;
    };
    AudioBackend::Voice voice_ = 0;
    std::vector<Shot> shots_;
    float sentVolume_ = 1;
    bool sentMute_ = false;
};

}  // namespace dw
