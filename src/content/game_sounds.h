#pragma once
// The game's sounds that ship as no file: made once at start-up and registered by name, so
// AudioClip::Load finds them ("music_theme", "music_final_boss", "music_menu" (the main menu's
// theme), "music_intro" and "music_outro" (the intro's and the ending's), "money", "victory",
// "defeat", "page1" to "page3" and "journal_page1" to "journal_page3" (a book's leaves turning),
// the four button clicks "click1" to "click4", the main menu's effects "menu_effect1" to
// "menu_effect3" and the tapped mummy's "mummy_bullied", and "sandstorm", the storm's wind, made
// to loop).

#include <memory>
#include <string_view>
#include <vector>

namespace dw {

class AudioClip;

// Makes the sounds (about 0.1 s in a release build). The game calls it at start-up; tests that
// do not listen leave it out, and then every GameSound is none and scenes are silent.
void SynthesizeGameSounds();
// One of the sounds above, or none when they have not been made.
std::shared_ptr<const AudioClip> GameSound(std::string_view name);
// The four button clicks, "click1" to "click4" (none before the sounds are made).
std::vector<std::shared_ptr<const AudioClip>> ButtonClickSounds();
// Only the short interface sounds (the pages, the clicks, the menu's effects and the mummy's
// groan), for tests that listen to the interface without paying for the music.
void SynthesizeInterfaceSounds();
// Adds the clicks, the menu's effects and the mummy's groan to the made sounds.
void AddClickSounds();

}  // namespace dw
