// The main menu's options, statistics, mummies and deleting all progress: the toggles and
// sliders against the stored settings, the statistics texts, the play-time counter, the
// mummies' taps and sounds, and that deleting removes exactly the progress, all or nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/game_sounds.h"
#include "content/main_menu_scene.h"
#include "content/map_scene.h"
#include "content/options_page.h"
#include "data/attribute_manager.h"
#include "devtools/match_script.h"
#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "menu_kit.h"
#include "persistence/save_load.h"
#include "persistence/setting_keys.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/headless/silent_audio_backend.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/image.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

namespace fs = std::filesystem;

// Runs the main menu in a headless game whose audio backend records sounds instead of playing
// them. A test stores settings or save files first, opens the menu so that it reads them, presses
// its buttons, and then compares the menu's fields, texts and pictures with what is stored and
// which sounds were asked for. Settings and files therefore have to be in place before the menu
// opens, except where a test means to change them behind its back. The deletion tests share one
// helper that stores everything and one that checks the options, and the last test drives the same
// menu through a text script.
class MainMenuOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SynthesizeInterfaceSounds();
        auto owned = std::make_unique<SilentAudioBackend>();
        // The backend's ownership moves to Install on the next line, so this plain pointer is
        // taken first; the tests use it to read the record of sounds.
        audio = owned.get();
        AudioBackend::Install(std::move(owned));
        // Made after the backend is installed, so that the game's audio runs on the recording one
        // from the start.
        game = std::make_unique<HeadlessGame>();
        // A static that outlives the game; without the reset a test would depend on the tests that
        // ran before it.
        AttributeManager::logoPlayed = false;
        ASSERT_TRUE(RegisterMapScenes(nullptr));
        RegisterMainMenu();
    }
    void TearDown() override {
        // The game goes first, while the backend it plays through is still installed.
        game.reset();
        AudioBackend::Install(nullptr);
        AttributeManager::logoPlayed = false;
    }

    MainMenu& Open() { return OpenMainMenu(*game); }
    // A menu that opens on its title screen, without the intro of a first start over it.
    MainMenu& OpenWithoutIntro() {
        settings::kFirstStartup.Set(0);
        settings::kPlayIntroOnStartup.Set(0);
        return Open();
    }
    void ThroughLoadingScreen() { dw::testing::ThroughLoadingScreen(*game); }
    // Calls the button directly instead of aiming a pointer at it, so it checks first that the
    // button is there and visible to a player. The frame afterwards lets the menu act on the
    // press. A failed ASSERT leaves this helper alone; the calling test carries on.
    void Press(const Ref<Button>& b) {
        ASSERT_TRUE(b) << "no such button";
        ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name() << " is hidden";
        b->Press();
        game->Frame();
    }
    static Sprite Shows(const Ref<Button>& b) {
        return b->gameObject().GetComponent<Image>()->sprite;
    }
    int OneShotsOf(const std::string& clip) const {
        int n = 0;
        // The comparison counts as 0 or 1, so the sum is the number of one-shots with exactly this
        // clip name.
        for (const auto& e : audio->Of(SilentAudioBackend::Kind::PlayOneShot)) n += e.clip == clip;
        return n;
    }

    SilentAudioBackend* audio = nullptr;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(MainMenuOptionsTest, EveryPictureIsAnSvgTheRasteriserDraws) {
    for (const char* name : kOptionsSprites) {
        SCOPED_TRACE(name);
        std::ifstream in(fs::path(DW_RESOURCE_DIR) / "sprites" / "menu" /
                         (std::string(name) + ".svg"));
        ASSERT_TRUE(in);
        std::ostringstream text;
        text << in.rdbuf();
        std::string svg = text.str();
        while (!svg.empty() && std::isspace(static_cast<unsigned char>(svg.back()))) svg.pop_back();
        EXPECT_EQ(svg.rfind("<svg", 0), 0u);
        EXPECT_NE(svg.find("viewBox=\""), std::string::npos);
        // With the trailing white space cut, the first closing tag must be the last 6 characters.
        // This rules out a cut-off file as well as anything after the picture.
        EXPECT_EQ(svg.find("</svg>"), svg.size() - 6);
        EXPECT_EQ(svg.find("<text"), std::string::npos) << "letters must be shapes";
    }
}

// Draws the menu as it is now; magenta is what a missing picture is drawn as. With
// DW_OPTIONS_PNG set to a folder, the picture is kept there for a look.
void ExpectDrawnWithoutPlaceholders(Engine& engine, const std::string& name) {
    std::optional<Picture> pic = RenderToPicture(engine, 1280, 720);
    ASSERT_TRUE(pic);
    int placeholder = 0;
    // Near-magenta counts as well, since the limits leave some room around full red and blue
    // without green. A real picture must therefore stay clear of that colour.
    for (const Pixel& p : pic->pixels) placeholder += p.r > 240 && p.g < 16 && p.b > 240;
    EXPECT_EQ(placeholder, 0) << name;
    // An empty variable is treated like an unset one, so nothing is written then.
    if (const char* keep = std::getenv("DW_OPTIONS_PNG"); keep && *keep)
        RenderToPng(engine, (fs::path(keep) / (name + ".png")).string(), 1280, 720);
}

TEST_F(MainMenuOptionsTest, ThePagesAreDrawnWithTheirPictures) {
    // With just the sound muted, the options page is drawn with one toggle off and the other on,
    // which covers pictures of both states in one go.
    settings::kSoundMuted.Set(1);
    MainMenu& menu = Open();
    Press(menu.optionsButton);
    ExpectDrawnWithoutPlaceholders(game->engine(), "options");
    Press(menu.openDeleteSaveScreenButton);
    ExpectDrawnWithoutPlaceholders(game->engine(), "delete");
    // The confirmation is closed first, because the tutorial button belongs to the options page
    // beneath it.
    Press(menu.deleteSaveNoButton);
    Press(menu.playTutorial);
    ExpectDrawnWithoutPlaceholders(game->engine(), "tutorial");
    // A tap takes the tutorial's hints away and leaves the title page, where the journal button
    // can be pressed.
    game->Click({960, 900});
    Press(menu.journalButton);
    ExpectDrawnWithoutPlaceholders(game->engine(), "statistics");
}

TEST_F(MainMenuOptionsTest, EachToggleTwiceRestoresItsVolume) {
    struct Case {
        const char* what;
        bool stored;  // a volume stored before
        float volume;
    };
    // Never stored, a volume comes back at the menu's default for turning it on.
    const Case cases[] = {{"music", true, 0.6f},
                          {"music", false, 0.1f},
                          {"sound", true, 0.35f},
                          {"sound", false, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.stored ? " stored" : " never stored"));
        const bool music = std::string(c.what) == "music";
        // Both channels run through the same steps; these references pick the volume key and the
        // mute key of the channel under test.
        const FloatSetting& key = music ? settings::kMusicVolume : settings::kSoundVolume;
        const IntSetting& muted = music ? settings::kMusicMuted : settings::kSoundMuted;
        if (c.stored) key.Set(c.volume);
        MainMenu& menu = Open();
        // The key is deleted after opening, not before: the start-up itself stores the slider's
        // value when there is none, so a key missing before Open would be back by now.
        if (!c.stored) key.Delete();
        const Ref<Button>& toggle = music ? menu.musicToggleButton : menu.soundToggleButton;
        AudioSource& player = music ? *menu.musicController : *menu.soundEffectPlayer;
        Press(menu.optionsButton);

        Press(toggle);
        EXPECT_EQ(music ? menu.musicOn : menu.soundsOn, false);
        EXPECT_EQ(muted.Get(), 1);
        // Muting silences the player and sets the mute key; the second press has to find the
        // volume again from its own key.
        EXPECT_EQ(player.volume, 0);
        EXPECT_EQ(Shows(toggle), music ? menu.muteMusicIcon : menu.muteSoundIcon);
        if (!music) {
            EXPECT_EQ(menu.soundPlayer->volume, 0) << "the mummies fall silent too";
        }

        Press(toggle);
        EXPECT_EQ(music ? menu.musicOn : menu.soundsOn, true);
        EXPECT_EQ(muted.Get(), 0);
        // For instance, a stored 0.35 comes back as 0.35, while a deleted key gives 0.1.
        EXPECT_FLOAT_EQ(player.volume, c.volume);
        EXPECT_EQ(Shows(toggle), music ? menu.musicIcon : menu.soundIcon);
        // Leaves neither a volume nor a played logo behind for the next case, which opens a menu
        // of its own in the same game.
        key.Delete();
        AttributeManager::logoPlayed = false;
    }
}

TEST_F(MainMenuOptionsTest, MovingASliderUnmutesButTheStartUpDoesNot) {
    settings::kMusicMuted.Set(1);
    settings::kSoundMuted.Set(1);
    // Only the music volume is stored. The sound volume is left out, so the slider's own starting
    // value of 0.5 can be told from a stored one.
    settings::kMusicVolume.Set(0.3f);
    MainMenu& menu = OpenWithoutIntro();
    EXPECT_FALSE(menu.musicOn);
    EXPECT_FALSE(menu.soundsOn);
    EXPECT_FLOAT_EQ(menu.musicVolumeSlider->value(), 0.3f) << "the slider shows the stored volume";
    EXPECT_FLOAT_EQ(menu.soundVolumeSlider->value(), 0.5f);
    // The 0 passed to Get differs from the 0.5 expected, so the value has to come from the store.
    EXPECT_FLOAT_EQ(settings::kSoundVolume.Get(0), 0.5f) << "stored by the slider's own change";
    // The start-up moved the sliders to their values, and that change must not count as a player's
    // move, or a muted game would be loud again at the next start.
    EXPECT_EQ(settings::kMusicMuted.Get(), 1);
    EXPECT_EQ(menu.musicController->volume, 0);
    EXPECT_EQ(Shows(menu.musicToggleButton), menu.muteMusicIcon);

    Press(menu.optionsButton);
    ASSERT_EQ(SlideMenuSlider(&menu, "musicVolumeSlider", 0.75f), "");
    EXPECT_TRUE(menu.musicOn);
    EXPECT_EQ(settings::kMusicMuted.Get(), 0);
    EXPECT_FLOAT_EQ(settings::kMusicVolume.Get(), 0.75f);
    EXPECT_FLOAT_EQ(menu.musicController->volume, 0.75f);
    EXPECT_FALSE(menu.soundsOn) << "one slider unmutes only its own channel";

    // A player's drag on the sound slider: pressed at its left end, let go at its middle.
    const size_t before = audio->Of(SilentAudioBackend::Kind::Play).size();
    Rect track = FrameOf(menu.soundVolumeSlider->gameObject()).CanvasBounds();
    // Two units inside the left edge and at half height, to be surely on the slider. It stood at
    // 0.5, so the press alone already changes its value.
    game->input().MouseMove(CanvasToScreen({track.x + 2, track.y + track.height / 2}));
    game->input().MouseButton(0, true);
    game->Frame();
    EXPECT_TRUE(menu.soundsOn) << "unmuted as soon as the slider moves";
    // While the button is held the slider may change value many times; a sound for each change
    // would be a rattle, so none is expected yet.
    EXPECT_EQ(audio->Of(SilentAudioBackend::Kind::Play).size(), before) << "heard on release";
    game->input().MouseMove(
        CanvasToScreen({track.x + track.width / 2, track.y + track.height / 2}));
    game->Frame();
    game->input().MouseButton(0, false);
    game->Frame();
    // The middle of the track should give 0.5; the tolerance allows for the slider's edges, since
    // the handle's travel need not fill the whole track.
    EXPECT_NEAR(menu.soundVolumeSlider->value(), 0.5f, 0.1f);
    // Exactly one sound for the whole drag, though the slider moved twice.
    ASSERT_EQ(audio->Of(SilentAudioBackend::Kind::Play).size(), before + 1);

    ASSERT_EQ(SlideMenuSlider(&menu, "soundVolumeSlider", 0.25f), "");
    EXPECT_TRUE(menu.soundsOn);
    EXPECT_EQ(settings::kSoundMuted.Get(), 0);
    EXPECT_FLOAT_EQ(menu.soundEffectPlayer->volume, 0.25f);
    // Letting go of the slider plays one of the menu's effects at the new volume.
    auto plays = audio->Of(SilentAudioBackend::Kind::Play);
    // The scripted slide counts as a complete drag with its release, so it adds one more sound to
    // the one from the mouse.
    ASSERT_EQ(plays.size(), before + 2);
    // Compared by the start of its name, as any of the effects will do.
    EXPECT_EQ(plays.back().clip.rfind("menu_effect", 0), 0u) << plays.back().clip;
    EXPECT_FLOAT_EQ(plays.back().volume, 0.25f);
}

TEST_F(MainMenuOptionsTest, TheStartUpTogglesFlipWithTheirPictureAndKey) {
    settings::kFirstStartup.Set(0);
    // One toggle begins off by its key and the other on by its default, so between them the two
    // presses cover both directions.
    settings::kLoadingScreenClickReady.Set(0);
    MainMenu& menu = Open();
    EXPECT_TRUE(menu.playIntroOnStartup);
    EXPECT_EQ(Shows(menu.toggleIntroButton), menu.introToggleButtonOn);
    EXPECT_FALSE(menu.loadingScreenClickReady);
    // Both toggles share the same pair of on and off pictures, in spite of the names of the
    // fields.
    EXPECT_EQ(Shows(menu.toggleLoadingScreenClickButton), menu.introToggleButtonOff);
    Press(menu.optionsButton);
    Press(menu.toggleIntroButton);
    EXPECT_FALSE(menu.playIntroOnStartup);
    EXPECT_EQ(settings::kPlayIntroOnStartup.Get(), 0);
    EXPECT_EQ(Shows(menu.toggleIntroButton), menu.introToggleButtonOff);
    Press(menu.toggleLoadingScreenClickButton);
    // Field, key and picture are checked together after each press, because the menu holds the
    // state in all three and they must not drift apart.
    EXPECT_TRUE(menu.loadingScreenClickReady);
    EXPECT_EQ(settings::kLoadingScreenClickReady.Get(), 1);
    EXPECT_EQ(Shows(menu.toggleLoadingScreenClickButton), menu.introToggleButtonOn);
}

TEST_F(MainMenuOptionsTest, TheTutorialShowsItsHintsUntilATap) {
    MainMenu& menu = OpenWithoutIntro();
    Press(menu.optionsButton);
    Press(menu.playTutorial);
    // Stored on the press itself, before the hints have been tapped away.
    EXPECT_EQ(settings::kTutorialPlayed.Get(), 1);
    EXPECT_EQ(menu.ShownPage(), "title") << "the options make way for the hints";
    // With no hints at all, both loops below would pass without checking anything.
    ASSERT_FALSE(menu.tutButtons.empty());
    for (const auto& hint : menu.tutButtons) EXPECT_TRUE(Shown(hint)) << hint->name();
    game->Click({960, 900});
    for (const auto& hint : menu.tutButtons) EXPECT_FALSE(Shown(hint)) << hint->name();
    EXPECT_EQ(menu.ShownPage(), "title") << "the tap only hid the hints";
}

TEST_F(MainMenuOptionsTest, TimeTexts) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3725 s are 1 h, 2 min and 5 s. The hours are not wrapped at a day and may grow past two
    // digits, as 360000 s = 100 h shows; a negative time reads as zero.
    const Case played[] = {{0, "00:00:00"},    {59, "00:00:59"},    {1800, "00:30:00"},
                           {3725, "01:02:05"}, {86399, "23:59:59"}, {360000, "100:00:00"},
                           {-5, "00:00:00"}};
    for (const Case& c : played)
        EXPECT_EQ(MainMenu::TimePlayedString(c.seconds), c.text) << c.seconds;

    struct Survival {
        float seconds;
        bool hours;
        const char* text;
    };
    // The last field is hundredths of a second: 75.5 s are 1 min, 15 s and 50 hundredths. Without
    // hours that field is left out altogether. 0.5 and 0.25 are exact in a float, so rounding
    // cannot shift the hundredths.
    const Survival survival[] = {
        {75.5f, true, "00:01:15:50"},
        {75.5f, false, "01:15:50"},
        {3725.25f, true, "01:02:05:25"},
        {0, true, "00:00:00:00"},
        // A lifetime total past a day keeps counting hours.
        {90000, true, "25:00:00:00"},
        {-1, false, "00:00:00"},
    };
    for (const Survival& c : survival)
        EXPECT_EQ(MainMenu::GetSurvivalTimerString(c.seconds, c.hours), c.text) << c.seconds;
}

TEST_F(MainMenuOptionsTest, TheStatisticsShowTheFileAndThePlayTimeCounts) {
    // Each number differs from the others, so a text wired to the wrong statistic is noticed.
    Stats stats;
    stats.enemiesKilled = 1234;
    stats.totalMoneyEarned = 56000;
    stats.totalMoneySpent = 41000;
    stats.mapsCompleted = 3;
    stats.timesFailed = 2;
    stats.sandstormsUsed = 7;
    stats.ironMaidensUsed = 9;
    ASSERT_TRUE(SaveLoad::SaveStats(stats));
    // 1798 s is two short of half an hour, so the counting below also crosses from 00:29:58 into a
    // new minute.
    settings::kSecondsPlayed.Set(1798);
    settings::kSurvivalTimePlayed.Set(75.5f);
    settings::kMummiesBullied.Set(4);
    MainMenu& menu = Open();
    // Pointers to the menu's references, so that one loop can check texts that come from the file
    // as well as those that come from settings.
    const std::pair<const Ref<Text>*, const char*> texts[] = {
        {&menu.enemiesKilledText, "1234"},
        {&menu.totalMoneyEarnedText, "56000"},
        {&menu.totalMoneySpentText, "41000"},
        {&menu.mapsCompletedText, "3"},
        {&menu.timesFailedText, "2"},
        {&menu.sandstormsUsedText, "7"},
        {&menu.ironMaidensUsedText, "9"},
        {&menu.mummiesBulliedText, "4"},
        {&menu.survivalTimePlayedText, "00:01:15:50"},
        {&menu.timePlayedText, "00:29:58"},
    };
    for (const auto& [text, expected] : texts) EXPECT_EQ((*text)->text, expected);

    // One more every second of real time, the first after a second, whatever the game speed.
    Time::SetTimeScale(0);
    // 0.9 s give no tick yet, 1.1 s in all give the first and 2.1 s the second: 1798, 1799, 1800.
    // The amounts stay clear of the full seconds, so one frame more or less does not change the
    // result.
    game->Advance(0.9f);
    EXPECT_EQ(menu.secondsPlayed, 1798);
    game->Advance(0.2f);
    EXPECT_EQ(menu.secondsPlayed, 1799);
    game->Advance(1.0f);
    EXPECT_EQ(menu.timePlayedText->text, "00:30:00");
    EXPECT_EQ(settings::kSecondsPlayed.Get(), 1800);
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(MainMenuOptionsTest, WithoutStatisticsTheNumbersKeepTheirTextButTimeCounts) {
    MainMenu& menu = Open();
    // No statistics file was saved, so these texts show what they were built with.
    for (const Ref<Text>* t : {&menu.enemiesKilledText, &menu.totalMoneyEarnedText,
                               &menu.mapsCompletedText, &menu.ironMaidensUsedText})
        EXPECT_EQ((*t)->text, "0");
    // Slightly more than two seconds, enough for two ticks and too short for a third.
    game->Advance(2.05f);
    EXPECT_EQ(menu.timePlayedText->text, "00:00:02");
    EXPECT_EQ(settings::kSecondsPlayed.Get(), 2);
}

TEST_F(MainMenuOptionsTest, EveryMummyTapCountsAndGroans) {
    settings::kMummiesBullied.Set(5);
    MainMenu& menu = Open();
    Press(menu.kareButton);
    Press(menu.kareButton);
    // Both mummies feed one counter: 5 stored, two taps on the first and one on the second make 8.
    Press(menu.kareButton2);
    EXPECT_EQ(menu.mummiesBullied, 8);
    EXPECT_EQ(settings::kMummiesBullied.Get(), 8);
    EXPECT_EQ(menu.mummiesBulliedText->text, "8");
    // One groan for each tap, including the second tap on the same mummy.
    EXPECT_EQ(OneShotsOf("mummy_bullied"), 3);
}

// A maps file, a statistics file and every key deleting touches or must keep.
void StoreEverything() {
    MapDataList maps = {std::make_shared<MapData>("Cheops", true, true, "hard", 900, std::nullopt)};
    ASSERT_TRUE(SaveLoad::SaveMapData(maps));
    Stats stats;
    stats.mapsCompleted = 1;
    ASSERT_TRUE(SaveLoad::SaveStats(stats));
    // The progress keys get values other than 0, the reading expected of them once deleted, so a
    // key that was missed shows up.
    settings::kSecondsPlayed.Set(500);
    settings::kMummiesBullied.Set(3);
    settings::kPyramidPointerEnabled.Set(-1);
    settings::kDlcCameraAnimPlayed.Set(1);
    settings::kOutroTriggeredFromTreasury.Set(1);
    settings::kSurvivalTimePlayed.Set(99.5f);
    // From here on come the options, which survive a deletion. ExpectOptionsKept repeats these
    // values, so the two have to be changed together.
    settings::kMusicVolume.Set(0.4f);
    settings::kSoundVolume.Set(0.7f);
    settings::kMusicMuted.Set(1);
    settings::kSoundMuted.Set(0);
    settings::kPlayIntroOnStartup.Set(0);
    settings::kLoadingScreenClickReady.Set(0);
    settings::kFirstStartup.Set(0);
    settings::kTutorialPlayed.Set(1);
}

// Used after a deletion that worked and after one that failed, since the options must come through
// both unchanged.
void ExpectOptionsKept() {
    EXPECT_FLOAT_EQ(settings::kMusicVolume.Get(), 0.4f);
    EXPECT_FLOAT_EQ(settings::kSoundVolume.Get(), 0.7f);
    EXPECT_EQ(settings::kMusicMuted.Get(), 1);
    EXPECT_EQ(settings::kSoundMuted.Get(), 0);
    EXPECT_EQ(settings::kPlayIntroOnStartup.Get(), 0);
    EXPECT_EQ(settings::kLoadingScreenClickReady.Get(), 0);
    EXPECT_EQ(settings::kFirstStartup.Get(), 0) << "the intro must not come back";
    EXPECT_EQ(settings::kTutorialPlayed.Get(), 1);
}

TEST_F(MainMenuOptionsTest, DeletingRemovesTheProgressAndKeepsTheOptions) {
    StoreEverything();
    MainMenu& menu = Open();
    Press(menu.optionsButton);
    Press(menu.openDeleteSaveScreenButton);
    EXPECT_TRUE(Shown(menu.deleteSaveScreen));
    Press(menu.deleteSaveYesButton);
    // A successful deletion loads the menu anew; without waiting for that load the checks below
    // would come too early.
    ThroughLoadingScreen();

    EXPECT_FALSE(fs::exists(SaveLoad::MapsFilePath()));
    EXPECT_FALSE(fs::exists(SaveLoad::StatsFilePath()));
    // Deleting first moves a file aside under a name with "deleting" in it; such a leftover would
    // mean that the removal stopped halfway.
    for (const auto& entry : fs::directory_iterator(SaveLoad::MapsFilePath().parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("deleting"), std::string::npos)
            << entry.path();
    EXPECT_EQ(settings::kMummiesBullied.Get(), 0);
    EXPECT_EQ(settings::kPyramidPointerEnabled.Get(), 0);
    EXPECT_EQ(settings::kDlcCameraAnimPlayed.Get(), 0);
    EXPECT_EQ(settings::kOutroTriggeredFromTreasury.Get(), 0);
    EXPECT_EQ(settings::kSurvivalTimePlayed.Get(), 0.0f);
    // The new menu is already counting play time, so one second may have been added to the zero.
    EXPECT_LE(settings::kSecondsPlayed.Get(), 1);
    ExpectOptionsKept();

    // The menu opened anew on a fresh game.
    MainMenu* fresh = MainMenu::Find(game->scene());
    ASSERT_NE(fresh, nullptr);
    // The old menu serves just as an address to compare with; the state is read from the new one.
    EXPECT_NE(fresh, &menu);
    EXPECT_EQ(fresh->OpenMaps(), std::vector<std::string>{"Cheops"});
    EXPECT_TRUE(fresh->challengeModeLocked);
    // The mute key was stored as 1 and is an option, so the new menu opens with the music off.
    EXPECT_FALSE(fresh->musicOn) << "the mute state survives";
}

TEST_F(MainMenuOptionsTest, AFileThatCannotBeRemovedDeletesNothing) {
    struct Case {
        const char* name;
        // What stands in the way, made after the menu has read the files.
        void (*obstacle)();
    };
    // The two obstacles hit different steps: in the first, something that is no plain file stands
    // under the statistics file's own name; in the second, the name it would be moved to is taken.
    const Case cases[] = {
        {"a folder where the statistics file is",
         [] {
             fs::remove(SaveLoad::StatsFilePath());
             fs::create_directory(SaveLoad::StatsFilePath());
             // The file inside makes the folder non-empty, so a plain remove cannot take it away.
             std::ofstream(SaveLoad::StatsFilePath() / "keep") << "x";
         }},
        {"the statistics file cannot be moved aside",
         [] {
             fs::path aside = SaveLoad::StatsFilePath();
             // This must match the name that the deletion builds, process number included, or the
             // obstacle would stand beside the way instead of in it.
             aside += ".deleting.tmp-" + std::to_string(getpid());
             fs::create_directory(aside);
             std::ofstream(aside / "keep") << "x";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves a non-empty folder behind, hence remove_all. StoreEverything then
        // writes both files again, which would fail with a folder in the place of one.
        for (const auto& entry : fs::directory_iterator(game->dataDir().Path()))
            fs::remove_all(entry.path());
        StoreEverything();
        AttributeManager::logoPlayed = false;
        MainMenu& menu = Open();
        c.obstacle();
        Press(menu.optionsButton);
        Press(menu.openDeleteSaveScreenButton);
        Press(menu.deleteSaveYesButton);

        // A failed deletion must not load the scene again: the very same menu is still there, with
        // its confirmation open to show the message.
        EXPECT_EQ(MainMenu::Find(game->scene()), &menu) << "the menu stays";
        EXPECT_TRUE(Shown(menu.deleteSaveScreen));
        EXPECT_NE(menu.deleteSaveMessage->text.find("Nothing was deleted"), std::string::npos)
            << menu.deleteSaveMessage->text;
        // The maps file had nothing in its way, yet it must still be there and readable: either
        // everything goes or nothing does.
        std::optional<MapDataList> maps = SaveLoad::LoadMapData();
        ASSERT_TRUE(maps) << "the maps file is still there";
        EXPECT_EQ(maps->size(), 1u);
        EXPECT_EQ(settings::kMummiesBullied.Get(), 3);
        EXPECT_EQ(settings::kPyramidPointerEnabled.Get(), -1);
        EXPECT_EQ(settings::kDlcCameraAnimPlayed.Get(), 1);
        EXPECT_EQ(settings::kOutroTriggeredFromTreasury.Get(), 1);
        EXPECT_FLOAT_EQ(settings::kSurvivalTimePlayed.Get(), 99.5f);
        // At least 500, not exactly, because the open menu goes on counting seconds.
        EXPECT_GE(settings::kSecondsPlayed.Get(), 500);
        ExpectOptionsKept();

        // Closing the confirmation and opening it again clears the message.
        Press(menu.deleteSaveNoButton);
        EXPECT_FALSE(Shown(menu.deleteSaveScreen));
        Press(menu.openDeleteSaveScreenButton);
        EXPECT_EQ(menu.deleteSaveMessage->text, "");
    }
}

TEST_F(MainMenuOptionsTest, AScriptClicksTheOptionsAndMovesTheSliders) {
    for (const char* bad :
         {"slide musicVolumeSlider", "slide musicVolumeSlider 1.5", "slide volume 0.5",
          "slide soundVolumeSlider 0.5 more", "slide soundVolumeSlider half"}) {
        std::string error;
        EXPECT_FALSE(MatchScript::Parse(bad, &error)) << bad;
        EXPECT_NE(error.find("'slide' takes"), std::string::npos) << error;
    }
    std::string error;
    // The three `state` lines cut the script into stages: music switched off, then the slider, the
    // intro toggle and the delete screen, then back on the title with one mummy tapped.
    auto script = MatchScript::Parse(
        "wait 0.5\n"
        "click optionsButton\n"
        "click musicToggleButton\n"
        "state\n"
        "slide musicVolumeSlider 0.5\n"
        "click toggleIntroButton\n"
        "click openDeleteSaveScreenButton\n"
        "state\n"
        "click deleteSaveNoButton\n"
        "click optionsMenuBack\n"
        "click kareButton2\n"
        "state\n",
        &error);
    ASSERT_TRUE(script) << error;
    std::vector<nlohmann::json> lines;
    // Every `state` line gives one line of JSON, parsed on arrival; text that is no JSON would
    // throw here and fail the test.
    script->output = [&](const std::string& line) { lines.push_back(nlohmann::json::parse(line)); };
    ASSERT_TRUE(game->engine().LoadScene("MainMenu"));
    // The script is ticked before each frame, so what it clicks takes effect in the frame that
    // follows. The 600 frames are a bound against a script that never ends; if it were reached,
    // the count of lines below would tell.
    for (int frame = 0; frame < 600; ++frame) {
        const MatchScript::Status status = script->Tick(game->engine());
        ASSERT_NE(status, MatchScript::Status::Failed) << script->error();
        if (status == MatchScript::Status::Done) break;
        game->Frame();
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["page"], "options");
    EXPECT_EQ(lines[0]["options"]["music"], false);
    EXPECT_EQ(lines[1]["options"]["music"], true) << "the slider unmuted the music";
    // 0.5 is exact in binary, so it can be compared without a tolerance.
    EXPECT_EQ(lines[1]["options"]["musicVolume"], 0.5);
    EXPECT_EQ(lines[1]["options"]["intro"], true);
    EXPECT_EQ(lines[1]["options"]["deleteScreen"], true);
    EXPECT_EQ(lines[2]["page"], "title") << "the mummy lies on the title screen";
    // The statistics are reported as text, unlike the options with their booleans and numbers, so
    // the count is the string "1".
    EXPECT_EQ(lines[2]["statistics"]["mummiesBullied"], "1");
}

}  // namespace
}  // namespace dw::testing
