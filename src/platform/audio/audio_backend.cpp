/*
 * Owns the one installed backend and creates a silent one on demand. Install destroys the previous
 * backend, so a reference from Current must not be kept across it.
 */
#include "platform/audio/audio_backend.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/headless/silent_audio_backend.h"

namespace dw {

namespace {
std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
    auto& b = Installed();
    if (!b) {
        b = std::make_unique<SilentAudioBackend>();
        b->SetMasterVolume(AudioListener::effectiveVolume());
    }
    return *b;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    // After a nullptr, the Current call below builds the silent replacement.
    Installed() = std::move(backend);
    Current().SetMasterVolume(AudioListener::effectiveVolume());
}

}  // namespace dw
