// Sound players, music and the global volume, heard through the silent backend's record.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/music_player.h"
#include "platform/audio/synth.h"
#include "platform/headless/silent_audio_backend.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "testkit/headless_game.h"
#include "testkit/temp_dir.h"

namespace dw::testing {
namespace {

using Kind = SilentAudioBackend::Kind;

// Plays sounds and music against a backend that makes no noise but records each request as an
// event, then compares those events with what the players report. Game time is moved by hand, so
// clip lengths can be checked exactly. The backend, the clip registry, the music player and the
// listener settings are shared by the whole process, which is why the fixture installs its own
// backend first and puts everything back at the end. The last test needs none of this and examines
// the synthesised samples directly.
class Audio : public ::testing::Test {
  protected:
    // Install takes ownership, so a plain pointer is kept for reading the record. Installing can
    // itself record events, such as the current master volume; clearing them makes events[0] the
    // first thing a test causes. The clips last 0.5 s (beep) and 0.25 s (boom), and the timings in
    // the tests rely on that.
    Audio() {
        auto owned = std::make_unique<SilentAudioBackend>();
        backend = owned.get();
        AudioBackend::Install(std::move(owned));
        backend->events.clear();
        beep = AudioClip::Synthesize("beep", synth::Tone(synth::Wave::Sine, 440, 440, 0.5f, 0.5f));
        boom = AudioClip::Synthesize("boom", synth::Noise(0.25f, 0.8f, 0.5f, 3));
    }
    // Resets the process-wide state so the next test starts at full volume, unmuted and without
    // these clips. This body runs before the game member is destroyed, so the speakers are torn
    // down after this test's backend has been uninstalled.
    ~Audio() override {
        MusicPlayer::Stop();
        MusicPlayer::SetVolume(1);
        AudioListener::SetVolume(1);
        AudioListener::SetMuted(false);
        AudioBackend::Install(nullptr);
        AudioClip::ClearAll();
    }
    AudioSource& Source() {
        auto& s = game.Create("speaker").AddComponent<AudioSource>();
        s.clip = beep;
        return s;
    }
    HeadlessGame game;
    // Not owned: valid only while this backend is installed, so a test that installs another must
    // repoint it.
    SilentAudioBackend* backend;
    std::shared_ptr<const AudioClip> beep, boom;
};

TEST_F(Audio, PlayRunsForTheClipsLengthAndRestarts) {
    AudioSource& s = Source();
    s.volume = 0.7f;
    s.Play();
    ASSERT_EQ(backend->Of(Kind::Play).size(), 1u);
    EXPECT_EQ(backend->events[0].clip, "beep");
    EXPECT_FLOAT_EQ(backend->events[0].volume, 0.7f);
    EXPECT_TRUE(s.isPlaying());
    // Stops short of the clip's 0.5 s, so the first voice is still sounding when Play is called
    // again.
    game.Advance(0.3f);
    s.Play();  // from the top again: the first voice stops
    auto plays = backend->Of(Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    auto stops = backend->Of(Kind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].voice, plays[0].voice);
    // Counted from the restart. Measured from the first Play, 0.7 s would have passed and the clip
    // would be over.
    game.Advance(0.4f);
    EXPECT_TRUE(s.isPlaying()) << "0.4 s into a 0.5 s clip";
    game.Advance(0.2f);
    EXPECT_FALSE(s.isPlaying()) << "the clip has ended";
    s.loop = true;
    s.Play();
    // Six times the clip's length, so a source that ignored the loop flag would have stopped long
    // ago.
    game.Advance(3);
    EXPECT_TRUE(s.isPlaying()) << "a looping clip goes on";
    EXPECT_TRUE(backend->Of(Kind::Play).back().loop);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, OneShotsPlayOverOthersAndStopWithTheSource) {
    AudioSource& s = Source();
    s.volume = 0.5f;
    s.Play();
    // The scale multiplies the source's volume: 0.5 * 0.5 = 0.25. The next call leaves the scale
    // out and is heard at the plain 0.5.
    s.PlayOneShot(boom, 0.5f);
    s.PlayOneShot(boom);
    // A missing clip is ignored and records nothing, so the count below stays at two.
    s.PlayOneShot(nullptr);
    auto shots = backend->Of(Kind::PlayOneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "boom");
    EXPECT_FLOAT_EQ(shots[0].volume, 0.25f) << "scaled by the source's volume";
    EXPECT_FLOAT_EQ(shots[1].volume, 0.5f);
    EXPECT_TRUE(backend->Of(Kind::Stop).empty()) << "a one-shot stops nothing";
    game.Advance(0.3f);  // the shots (0.25 s) are over, the clip (0.5 s) is not
    EXPECT_TRUE(s.isPlaying());
    // Exactly one stop is expected, for the voice of the main clip; voices that have already ended
    // get none.
    s.gameObject().SetActive(false);
    EXPECT_EQ(backend->Of(Kind::Stop).size(), 1u) << "deactivating stops what still sounds";
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, VolumeAndMuteReachPlayingSounds) {
    AudioSource& s = Source();
    s.loop = true;
    s.Play();
    s.PlayOneShot(beep, 0.5f);
    backend->events.clear();
    // Assigning the field sends nothing by itself; the source passes the change on during the next
    // frame. The one-shot keeps its own scale, so it goes to 0.4 * 0.5 = 0.2.
    s.volume = 0.4f;
    game.Frame();
    auto changes = backend->Of(Kind::VoiceVolume);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(changes[1].volume, 0.2f);
    backend->events.clear();
    game.Frame();
    EXPECT_TRUE(backend->events.empty()) << "nothing is sent while nothing changes";
    s.mute = true;
    game.Frame();
    ASSERT_FALSE(backend->Of(Kind::VoiceVolume).empty());
    EXPECT_FLOAT_EQ(backend->Of(Kind::VoiceVolume)[0].volume, 0);
    // A one-shot begun while muted still starts a voice, only at volume 0.
    s.PlayOneShot(boom);
    EXPECT_FLOAT_EQ(backend->Of(Kind::PlayOneShot).back().volume, 0) << "muted source";
}

// The volume and the mute flag are kept separately: a volume set while muted is heard once the
// mute is lifted. Values outside 0 to 1 are clamped, so 2 is heard as 1 and -1 as 0.
TEST_F(Audio, GlobalVolumeAndMute) {
    struct Step {
        float volume;
        bool muted;
        float heard;
    } steps[] = {{0.5f, false, 0.5f}, {0.5f, true, 0},  {0.8f, true, 0},
                 {0.8f, false, 0.8f}, {2.0f, false, 1}, {-1, false, 0}};
    for (const Step& st : steps) {
        AudioListener::SetVolume(st.volume);
        AudioListener::SetMuted(st.muted);
        EXPECT_FLOAT_EQ(backend->masterVolume(), st.heard)
            << "volume " << st.volume << (st.muted ? " muted" : "");
    }
    EXPECT_FALSE(backend->Of(Kind::MasterVolume).empty());
    // A newly installed backend hears the current setting at once.
    AudioListener::SetVolume(0.3f);
    auto fresh = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend* f = fresh.get();
    AudioBackend::Install(std::move(fresh));
    EXPECT_FLOAT_EQ(f->masterVolume(), 0.3f);
    // The first backend is no longer the installed one, so the fixture's pointer moves to its
    // successor.
    backend = f;
}

TEST_F(Audio, MusicPlaysOnceAndFollowsItsVolume) {
    MusicPlayer::Play(beep);
    MusicPlayer::Play(beep);
    EXPECT_EQ(backend->Of(Kind::Music).size(), 1u) << "the running track is left alone";
    EXPECT_TRUE(backend->Of(Kind::Music)[0].loop);
    EXPECT_TRUE(MusicPlayer::isPlaying());
    EXPECT_EQ(MusicPlayer::current(), beep);
    MusicPlayer::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(backend->musicVolume(), 0.25f);
    // Another clip replaces the running track and takes over the music volume set before, 0.25.
    MusicPlayer::Play(boom, false);
    EXPECT_EQ(backend->Of(Kind::Music).size(), 2u);
    EXPECT_FLOAT_EQ(backend->Of(Kind::Music)[1].volume, 0.25f);
    // Longer than the 0.25 s of boom, so the track has ended by itself and is no longer the
    // current one.
    game.Advance(0.3f);
    EXPECT_FALSE(MusicPlayer::isPlaying()) << "a track that does not loop ends";
    EXPECT_EQ(MusicPlayer::current(), nullptr);
    MusicPlayer::Play(beep);
    MusicPlayer::Stop();
    EXPECT_FALSE(MusicPlayer::isPlaying());
    // Only the explicit Stop records this event; neither the change of track nor the natural end
    // above does.
    EXPECT_EQ(backend->Of(Kind::StopMusic).size(), 1u);
}

// A RIFF WAVE file of `seconds` of 16-bit mono silence at 8000 Hz.
std::string Wav(float seconds) {
    // Two bytes per sample: 0.25 s gives 2000 samples and 4000 bytes.
    uint32_t rate = 8000, bytes = static_cast<uint32_t>(seconds * rate) * 2;
    // The dashes fill the four bytes of the RIFF size, so a reader must get the length from the
    // fmt and data fields.
    std::string d = "RIFF----WAVEfmt ";
    // WAVE numbers are little-endian, lowest byte first: 8000 is 0x1F40 and is written 40 1F 00
    // 00.
    auto u32 = [&d](uint32_t v) {
        for (int i = 0; i < 4; ++i) d += char((v >> (8 * i)) & 255);
    };
    auto u16 = [&d](uint16_t v) {
        d += char(v & 255);
        d += char(v >> 8);
    };
    // The fmt chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second, bytes per
    // sample frame, bits per sample. Length follows as data bytes over bytes per second, 4000 /
    // 16000 = 0.25 s.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    d += "data";
    u32(bytes);
    d += std::string(bytes, '\0');
    return d;
}

TEST_F(Audio, ClipsFromFilesAndBadNames) {
    TempDir res;
    // Clips are asked for by bare name; the sounds folder and the .wav ending are added by the
    // lookup.
    res.Write("sounds/click.wav", Wav(0.25f));
    res.Write("sounds/junk.wav", "not a sound");
    Resources::SetRoot(res.Path());
    std::vector<std::string> log;
    SetLogSink([&log](std::string_view l) { log.emplace_back(l); });
    auto click = AudioClip::Load("click");
    ASSERT_NE(click, nullptr);
    EXPECT_NEAR(click->length(), 0.25f, 1e-4f);
    EXPECT_EQ(click->file().filename(), "click.wav");
    EXPECT_EQ(AudioClip::Load("click"), click) << "loaded once, then shared";
    EXPECT_EQ(AudioClip::Load("junk")->length(), 0) << "length unknown, still a clip";
    EXPECT_EQ(AudioClip::Load("nothing"), nullptr);
    EXPECT_EQ(AudioClip::Load("nothing"), nullptr);
    // Neither a name that climbs out of the folder nor an absolute path may load. Each logs one
    // line, which with the single line for the missing sound makes three.
    EXPECT_EQ(AudioClip::Load("../sounds/click"), nullptr);
    EXPECT_EQ(AudioClip::Load("/etc/passwd"), nullptr);
    // The sink and the root refer to locals of this test, so both are reset before the ASSERT that
    // could return early.
    SetLogSink(nullptr);
    Resources::SetRoot({});
    ASSERT_EQ(log.size(), 3u) << "a missing sound is told once; bad names are refused";
    EXPECT_NE(log[0].find("nothing.wav"), std::string::npos) << log[0];
    EXPECT_EQ(AudioClip::Load("beep"), beep) << "synthesised clips are found by name";
}

TEST(Synth, SoundsStayInRangeAndRepeat) {
    auto tone = synth::Tone(synth::Wave::Square, 200, 800, 0.1f, 0.9f);
    auto noise = synth::Noise(0.1f, 1, 0.9f, 42);
    // 0.1 s at 44100 samples per second.
    EXPECT_EQ(tone.size(), 4410u);
    // The last argument seeds the noise: the same seed gives identical samples, another seed
    // different ones.
    EXPECT_EQ(synth::Noise(0.1f, 1, 0.9f, 42), noise);
    EXPECT_NE(synth::Noise(0.1f, 1, 0.9f, 43), noise);
    synth::Envelope(tone, 0.01f, 0.05f);
    EXPECT_FLOAT_EQ(tone[0], 0) << "the attack starts silent";
    EXPECT_LT(std::fabs(tone.back()), 0.9f * 0.01f) << "the decay has fallen away";
    // Mixing starts at 0.05 s, sample 2205, and the noise is 4410 samples long, so the tone has to
    // grow by 2205 to hold its end. Both sound together from 2205 to 4409, where the sum must
    // still stay within 1.
    synth::MixInto(tone, noise, 0.05f);
    EXPECT_EQ(tone.size(), 4410u + 2205u);
    for (float v : tone) ASSERT_LE(std::fabs(v), 1.0f);
}

}  // namespace
}  // namespace dw::testing
