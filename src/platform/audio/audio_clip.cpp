/*
 * Finds, measures and shares sound clips through one registry keyed by name. Load answers from the
 * registry first and otherwise probes the sounds folder, storing the clip or a null entry for a
 * miss; Synthesize writes its entry directly, so it also overrides an earlier miss. File clips
 * carry only a path and a length worked out from the file's bytes, while synthesised ones carry
 * their samples. The registry has no lock.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/log.h"
#include "platform/resources.h"

namespace dw {

namespace {

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    return clips;
}

// Ids start at 1 and are not reset by ClearAll, so a clip reloaded under an old name cannot match
// a backend's cache entry for the earlier one.
uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}

// Keeps names relative to the sounds folder: "ui/click" passes, while "/click", "../click" and an
// empty name do not.
bool PlainName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

uint32_t Le32(const unsigned char* p) {
    // The top byte is widened before its shift, since 0x80 or more shifted by 24 does not fit a
    // signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Walks the RIFF chunks, remembering the byte rate from "fmt " until "data" gives the size: 176400
// bytes at 88200 per second last 2 seconds. A "data" chunk met before any rate gives 0.
float WavLength(const std::vector<unsigned char>& d) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
        std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return 0;
    uint32_t byteRate = 0;
    for (size_t pos = 12; pos + 8 <= d.size();) {
        uint32_t size = Le32(&d[pos + 4]);
        if (std::memcmp(&d[pos], "fmt ", 4) == 0 && pos + 8 + 12 <= d.size())
            byteRate = Le32(&d[pos + 8 + 8]);
        if (std::memcmp(&d[pos], "data", 4) == 0)
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        // Chunks are padded to even length and the size field leaves the pad out: a 5-byte chunk
        // advances 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return 0;
}

float OggLength(const std::vector<unsigned char>& d) {
    // The sample rate is in the Vorbis identification header; the last page's granule
    // position is the number of samples.
    const unsigned char vorbis[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    auto id = std::search(d.begin(), d.end(), std::begin(vorbis), std::end(vorbis));
    // The rate sits 12 bytes past the match, after the 7-byte signature, a 4-byte version and the
    // channel count, so 16 bytes are needed to read it.
    if (id == d.end() || d.end() - id < 16) return 0;
    uint32_t rate = Le32(&*(id + 12));
    if (rate == 0) return 0;
    // Searches backwards from the last place where a minimal 27-byte page header fits, so the
    // first match is the one nearest the end.
    for (size_t pos = d.size() >= 27 ? d.size() - 27 : 0;; --pos) {
        if (std::memcmp(&d[pos], "OggS", 4) == 0 && pos + 14 <= d.size()) {
            uint64_t granule = 0;
            // The granule position is little-endian in bytes 6 to 13 of the page; 441000 at a rate
            // of 44100 gives 10 seconds.
            for (int i = 7; i >= 0; --i) granule = (granule << 8) | d[pos + 6 + i];
            return static_cast<float>(static_cast<double>(granule) / rate);
        }
        if (pos == 0) break;
    }
    return 0;
}

}  // namespace

float SoundFileLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    if (d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0) return OggLength(d);
    return WavLength(d);
}

AudioClip::AudioClip(std::string name, std::filesystem::path file, std::vector<float> samples,
                     int sampleRate, float length)
    : name_(std::move(name)),
      file_(std::move(file)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      length_(length),
      id_(NextId()) {}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
    auto& reg = Registry();
    if (auto it = reg.find(name); it != reg.end()) return it->second;
    if (!PlainName(name)) {
        Log("not a sound name: " + std::string(name));
        return nullptr;
    }
    std::filesystem::path base = Resources::Root() / "sounds";
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path p = base / (std::string(name) + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        auto clip = std::make_shared<const AudioClip>(std::string(name), p, std::vector<float>{}, 0,
                                                      SoundFileLength(p));
        reg.emplace(std::string(name), clip);
        return clip;
    }
    Log("sound not found: " + (base / name).string() + ".wav (or .ogg)");
    reg.emplace(std::string(name), nullptr);  // tell once
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::Synthesize(std::string name, std::vector<float> samples,
                                                       int sampleRate) {
    if (sampleRate <= 0) sampleRate = 44100;
    float length = static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
    // The name is copied here because it is moved into the registry key below.
    auto clip = std::make_shared<const AudioClip>(name, std::filesystem::path{}, std::move(samples),
                                                  sampleRate, length);
    Registry()[std::move(name)] = clip;
    return clip;
}

void AudioClip::ClearAll() {
    Registry().clear();
}

}  // namespace dw
