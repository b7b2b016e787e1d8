#pragma once
// The enemies' sounds, made once at start-up and registered by name, so AudioClip::Load finds
// them: hits ("meat_hit", "bone_hit", "stone_hit", "sand_hit", "ibis_hit", "deity_hit"),
// breaking and deaths ("armor_break", "mummy_death", "skeleton_death", "wagon_break",
// "stone_death", "sand_death", "ibis_death", "king_death"), the chariot's looping
// "chariot_gallop", the Mummy King's "king_curse" and "king_heal", the deities' "deity_change"
// and the bosses' "growl1" to "growl3".

#include <memory>
#include <string_view>

namespace dw {

class AudioClip;

// Every name above, for the tests and for code that lists the enemy sounds.
inline constexpr std::string_view kEnemySoundNames[] = {
    "meat_hit",       "bone_hit",    "stone_hit", "armor_break", "mummy_death", "skeleton_death",
    "wagon_break",    "stone_death", "sand_hit",  "sand_death",  "ibis_hit",    "ibis_death",
    "chariot_gallop", "king_curse",  "king_heal", "king_death",  "deity_hit",   "deity_change",
    "growl1",         "growl2",      "growl3"};

// Makes the sounds (about 20 ms in a release build). Hits are frequent, so they are
// short and quiet (peak about 0.3); nothing is longer than 1.2 s. The game calls it at
// start-up; tests that do not listen leave it out, and then every EnemySound is none.
void SynthesizeEnemySounds();
// One of the sounds above, or none when they have not been made.
std::shared_ptr<const AudioClip> EnemySound(std::string_view name);

}  // namespace dw
