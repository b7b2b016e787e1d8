/*
 * Appends an Event for what is started, stopped or changed in volume, and keeps just enough state
 * to tell what is still playing. Nothing updates voices as time passes: Alive compares their start
 * and length with the clock whenever it is asked. Voices and music draw their handles from the
 * same counter, so the two never share one.
 */
#include "platform/headless/silent_audio_backend.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace dw {

std::vector<SilentAudioBackend::Event> SilentAudioBackend::Of(Kind kind) const {
    std::vector<Event> out;
    for (const Event& e : events)
        if (e.kind == kind) out.push_back(e);
    return out;
}

// Without a current engine the time is 0.
double SilentAudioBackend::Now() {
    return Engine::HasCurrent() ? Engine::Current().clock().RealTime() : 0.0;
}

// Voice 0 marks the empty music slot that StopMusic leaves. A clip of length 2 started at 10 is
// alive at 11.9 and over at 12.
bool SilentAudioBackend::Alive(const Playing& p) const {
    return p.voice != 0 && (p.loop || p.length <= 0 || Now() - p.started < p.length);
}

AudioBackend::Voice SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop,
                                             bool oneShot) {
    // Finished voices are dropped here, without a Stop event, so the list does not keep growing.
    std::erase_if(voices_, [this](const Playing& p) { return !Alive(p); });
    // Incrementing first makes the first handle 1 and keeps 0 for no voice.
    Voice v = ++next_;
    voices_.push_back({v, Now(), clip.length(), loop});
    events.push_back({oneShot ? Kind::PlayOneShot : Kind::Play, clip.name(), volume, loop, v});
    return v;
}

void SilentAudioBackend::Stop(Voice voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [voice](const Playing& p) { return p.voice == voice; });
    if (it == voices_.end()) return;
    // Asked before the erase, which invalidates `it`. A voice that already ran out is removed
    // without an event.
    bool wasPlaying = Alive(*it);
    voices_.erase(it);
    if (wasPlaying) events.push_back({Kind::Stop, {}, 0, false, voice});
}

bool SilentAudioBackend::IsPlaying(Voice voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Playing& p) { return p.voice == voice && Alive(p); });
}

void SilentAudioBackend::SetVoiceVolume(Voice voice, float volume) {
    if (IsPlaying(voice)) events.push_back({Kind::VoiceVolume, {}, volume, false, voice});
}

void SilentAudioBackend::PlayMusic(const AudioClip& clip, float volume, bool loop) {
    // Replaces the current music directly; no StopMusic event is recorded for it.
    music_ = {++next_, Now(), clip.length(), loop};
    musicVolume_ = volume;
    events.push_back({Kind::Music, clip.name(), volume, loop, music_.voice});
}

void SilentAudioBackend::StopMusic() {
    if (Alive(music_)) events.push_back({Kind::StopMusic, {}, 0, false, music_.voice});
    music_ = {0, 0, 0, false};
}

void SilentAudioBackend::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    events.push_back({Kind::MusicVolume, {}, volume, false, music_.voice});
}

bool SilentAudioBackend::IsMusicPlaying() const {
    return Alive(music_);
}

void SilentAudioBackend::SetMasterVolume(float volume) {
    master_ = volume;
    events.push_back({Kind::MasterVolume, {}, volume, false, 0});
}

}  // namespace dw
