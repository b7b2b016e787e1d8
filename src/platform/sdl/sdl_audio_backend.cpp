/*
 * Plays game sounds and music through SDL_mixer. Sounds are decoded on first use and kept by clip
 * id, then played on a free channel, and the caller gets a voice number that ties the channel to
 * that one playing. Music takes one of two routes: clips with a file go to the mixer's music
 * stream, clips with only samples go to channel 0, and musicOnChannel_ records which is in use.
 * Volumes are kept in master_ and music_ so that either can change without losing the other.
 */
#include "platform/sdl/sdl_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/log.h"

namespace dw::sdl {

namespace {

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A 16-bit mono RIFF WAVE image of synthesised samples, for SDL_mixer to convert.
std::vector<Uint8> WavImage(const AudioClip& clip) {
    // The header takes 44 bytes and each sample 2. For 100 samples the data size is 200, the RIFF
    // size 236 and the whole image 244 bytes.
    const auto& s = clip.samples();
    uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
    uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    std::vector<Uint8> d;
    d.reserve(44 + bytes);
    auto str = [&d](const char* t) { d.insert(d.end(), t, t + 4); };
    auto u32 = [&d](uint32_t v) {
        // Low byte first, as RIFF requires, whatever the machine's own byte order.
        for (int i = 0; i < 4; ++i) d.push_back(static_cast<Uint8>(v >> (8 * i)));
    };
    auto u16 = [&d](uint16_t v) {
        d.push_back(static_cast<Uint8>(v));
        d.push_back(static_cast<Uint8>(v >> 8));
    };
    str("RIFF");
    u32(36 + bytes);
    str("WAVE");
    str("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    str("data");
    u32(bytes);
    for (float v : s) {
        auto x = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        u16(static_cast<uint16_t>(x));
    }
    return d;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("no audio device (") + SDL_GetError() + "): sound is off");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log(std::string("no audio device (") + Mix_GetError() + "): sound is off");
        // No backend object exists yet to undo the audio start in its destructor, so it is undone
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Keeps channel 0 out of the search for a free channel, so sound effects cannot take the
    // music's place.
    Mix_ReserveChannels(1);  // kMusicChannel
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the chunks and tracks are freed, and they are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [id, m] : tracks_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load is stored as null too, so a bad clip is logged once and not tried again at each
// play. The map owns the chunks until the destructor.
Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!clip.file().empty()) {
        chunk = Mix_LoadWAV(clip.file().string().c_str());
        if (!chunk) Log("cannot read sound " + clip.file().string() + ": " + Mix_GetError());
    } else if (!clip.samples().empty()) {
        std::vector<Uint8> wav = WavImage(clip);
        // The mixer decodes into a buffer of its own, so wav may go away after this call. The
        // final 1 has it close the memory stream.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) Log("cannot make sound " + clip.name() + ": " + Mix_GetError());
    }
    chunks_[clip.id()] = chunk;
    return chunk;
}

// Splits a voice into its channel (low 8 bits) and generation. A voice whose channel has since
// been given to a newer sound no longer matches, so Stop or SetVoiceVolume through an old voice
// leaves the new sound alone.
int SdlAudioBackend::ChannelOf(Voice voice) const {
    if (voice == 0) return -1;
    int ch = static_cast<int>(voice & 0xff);
    auto gen = static_cast<uint32_t>(voice >> 8);
    if (ch <= 0 || ch >= kChannels || generation_[ch] != gen) return -1;
    return ch;
}

AudioBackend::Voice SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop,
                                          bool /*oneShot*/) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) return 0;  // every channel busy: the sound is dropped
    // A channel keeps the volume of its previous sound, so it is set at each play.
    Mix_Volume(ch, MixVolume(volume));
    // Generation 3 on channel 5 gives voice 3 x 256 + 5 = 773. Effects never get channel 0, so a
    // valid voice is never 0, the value for failure.
    uint32_t gen = ++generation_[ch];
    return (static_cast<Voice>(gen) << 8) | static_cast<Voice>(ch);
}

void SdlAudioBackend::Stop(Voice voice) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
}

bool SdlAudioBackend::IsPlaying(Voice voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch);
}

void SdlAudioBackend::SetVoiceVolume(Voice voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlAudioBackend::PlayMusic(const AudioClip& clip, float volume, bool loop) {
    // Stops both routes, since the new clip may use a different one from the last.
    StopMusic();
    music_ = volume;
    if (!clip.file().empty()) {
        auto it = tracks_.find(clip.id());
        if (it == tracks_.end()) {
            Mix_Music* m = Mix_LoadMUS(clip.file().string().c_str());
            if (!m) Log("cannot read music " + clip.file().string() + ": " + Mix_GetError());
            it = tracks_.emplace(clip.id(), m).first;
        }
        if (!it->second) return;
        // The counts differ: mixer music takes the number of plays, so 1 is once, while a channel
        // takes the number of repeats, so 0 is once.
        Mix_PlayMusic(it->second, loop ? -1 : 1);
        musicOnChannel_ = false;
    } else if (Mix_Chunk* chunk = Chunk(clip)) {
        Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
        musicOnChannel_ = true;
    }
    ApplyMusicVolume();
}

void SdlAudioBackend::StopMusic() {
    Mix_HaltMusic();
    Mix_HaltChannel(kMusicChannel);
    musicOnChannel_ = false;
}

void SdlAudioBackend::SetMusicVolume(float volume) {
    music_ = volume;
    ApplyMusicVolume();
}

bool SdlAudioBackend::IsMusicPlaying() const {
    return musicOnChannel_ ? Mix_Playing(kMusicChannel) != 0 : Mix_PlayingMusic() != 0;
}

// With master and music both at 0.5, the music stream is set to 32 and the channel to 64, which
// the mixer's master volume then halves.
void SdlAudioBackend::ApplyMusicVolume() {
    // Mixer music is outside the master volume, so it is scaled here; the music channel is
    // under the master volume like every channel.
    Mix_VolumeMusic(MixVolume(music_ * master_));
    Mix_Volume(kMusicChannel, MixVolume(music_));
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    // Reaches the channels only; the music stream picks up the new master_ through
    // ApplyMusicVolume.
    Mix_MasterVolume(MixVolume(master_));
    ApplyMusicVolume();
}

}  // namespace dw::sdl
