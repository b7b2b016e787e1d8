#pragma once
// The towers' sounds, made once at start-up and registered by name, so AudioClip::Load finds
// them: the shots of every kind ("crossbow_shot", "slingshot_shot", "catapult_shot",
// "minigun_shot", "dual_blaster_shot", "warship_shot"), the catapult stone landing
// ("stone_hit"), the flamethrower's looping "flame_loop" and the "fireball_blast", the melee
// tower's "melee_spin", the quarry's "quarry_coin", the camp's "camp_horn", the treasure chest's
// "chest_roll", the shop's "place_tower", "sell_tower", "upgrade_tower" and "invalid", and the
// iron maiden's "iron_maiden_snap".
//
// "stone_hit" shares its name with the enemies' stone hit; AudioClip::Load finds whichever was
// made last, while TowerSound("stone_hit") always gives the tower's own.

#include <memory>
#include <string_view>

namespace dw {

class AudioClip;

// Every name above; the tests and the templates read it.
inline constexpr std::string_view kTowerSoundNames[] = {
    "crossbow_shot",  "slingshot_shot", "catapult_shot",     "stone_hit",    "flame_loop",
    "fireball_blast", "minigun_shot",   "dual_blaster_shot", "warship_shot", "melee_spin",
    "quarry_coin",    "camp_horn",      "chest_roll",        "place_tower",  "sell_tower",
    "upgrade_tower",  "invalid",        "iron_maiden_snap"};

// Makes the sounds (a few milliseconds in a release build). Shots repeat often, so they are
// short and quiet: the minigun's, heard about seven times a second, is under 0.1 s at a peak of
// about 0.2; no sound is longer than 1 s. "flame_loop" is exactly 1 s and joins its own start
// without a click. The game calls it at start-up; tests that do not listen leave it out, and
// then every TowerSound is none.
void SynthesizeTowerSounds();
// One of the sounds above, or none when they have not been made or the name is not one of them.
std::shared_ptr<const AudioClip> TowerSound(std::string_view name);

}  // namespace dw
