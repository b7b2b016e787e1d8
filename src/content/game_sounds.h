#pragma once
// The game's sounds that ship as no file: made once at start-up and registered by name, so
// AudioClip::Load finds them ("music_theme", "music_final_boss", "music_menu" (the main menu's
// theme), "music_intro" and "music_outro" (the intro's and the ending's), "money", "victory",
// "defeat", "page1" to "page3", "click", and "sandstorm", the storm's wind, made to loop).

#include <memory>
#include <string_view>

namespace dw {

class AudioClip;

// Makes the sounds (about 0.1 s in a release build). The game calls it at start-up; tests that
// do not listen leave it out, and then every GameSound is none and scenes are silent.
void SynthesizeGameSounds();
// One of the sounds above, or none when they have not been made.
std::shared_ptr<const AudioClip> GameSound(std::string_view name);

}  // namespace dw
