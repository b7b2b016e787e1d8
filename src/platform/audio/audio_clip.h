#pragma once
// A sound the game can play: a WAV or OGG file under resources/sounds/, or samples made at
// start-up. Clips are shared and looked up by name; a clip is never changed once made, so
// backends may cache what they decode from it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class AudioClip {
  public:
    // The clip of that name: one registered with Synthesize, else resources/sounds/<name>.wav
    // or .ogg (read once, then shared). Nothing, with one log line naming the file, when there
    // is no such sound or the name is not a plain relative name.
    static std::shared_ptr<const AudioClip> Load(std::string_view name);
    // Registers a clip made of mono samples in [-1, 1] under `name`, replacing any earlier one.
    static std::shared_ptr<const AudioClip> Synthesize(std::string name, std::vector<float> samples,
                                                       int sampleRate = 44100);
    // Forgets every registered and loaded clip (tests).
    static void ClearAll();

    const std::string& name() const { return name_; }
    // Seconds; 0 when it could not be told from the file.
    float length() const { return length_; }
    // Synthesised clips: their samples; file clips: empty.
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    // File clips: the file; synthesised clips: empty.
    const std::filesystem::path& file() const { return file_; }
    // Unique for the life of the process; backends key their caches by it.
    uint64_t id() const { return id_; }

    AudioClip(std::string name, std::filesystem::path file, std::vector<float> samples,
              int sampleRate, float length);

  private:
    std::string name_;
    std::filesystem::path file_;
    std::vector<float> samples_;
    int sampleRate_ = 44100;
    float length_ = 0;
    uint64_t id_ = 0;
};

// The playing time of a sound file from its header: RIFF WAVE (PCM) or Ogg Vorbis. 0 when it
// cannot be told.
float SoundFileLength(const std::filesystem::path& file);

}  // namespace dw
