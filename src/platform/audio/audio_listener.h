#pragma once
// The global volume and mute of every sound and the music, as the options screen sets them.

namespace dw {

class AudioListener {
  public:
    static float volume();
    static void SetVolume(float volume);  // clamped to [0, 1]
    static bool muted();
    static void SetMuted(bool muted);
    // What the backend gets: 0 while muted, else the volume.
    static float effectiveVolume();
};

}  // namespace dw
