#pragma once
// Small readers shared by the art tests: a file's whole text and a clip's loudness.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/audio_clip.h"

namespace dw::testing {

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The largest magnitude among the clip's samples, and whether every sample is a number.
struct ClipLevel {
    float peak = 0;
    bool finite = true;
};
inline ClipLevel LevelOf(const AudioClip& clip) {
    ClipLevel level;
    for (float v : clip.samples()) {
        level.finite = level.finite && std::isfinite(v);
        level.peak = std::max(level.peak, std::fabs(v));
    }
    return level;
}

}  // namespace dw::testing
