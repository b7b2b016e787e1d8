#pragma once
// The challenges of the maps. Every map offers the same eight challenges by name and idea, so
// their names and descriptions live once, in resources/challenges.json:
//
//   [ { "name": "Bolts Only", "description": "Only crossbows can be built." },
//     ... exactly kChallengeCount entries, index = challenge id ]
//
// Each map's own values live in its map file (resources/maps/<name>.json, map_file.h) under
// "challenges": exactly kChallengeCount objects, index = challenge id, each with every member
// below and no other:
//
//   "challenges": [
//     { "money": 650,                 gold at the start: a whole number, 0 to 1000000
//       "wave": "20A100 P30 5C50",    the one round script (waves/round_script.h); every group
//                                     spawns a kind of the enemy table, at most
//                                     kMaxChallengeEnemies enemies in all
//       "sandstorm": -1,              -1 hides the sandstorm button; n >= 0 shows it, n free
//       "ironMaiden": -1,             the same for the iron maiden button
//       "ironMaidenDmg": 0,           damage of one iron maiden, 0 to 1000000; 0: the balance value
//       "autoStart": 0,               seconds until the round starts by itself, 0 to 3600; 0: never
//       "reverse": false,             the road walked backwards: true exactly for challenge 7
//       "crossbow": 0, "quarry": -1, "melee": -1, "slingshot": -1, "flamethrower": -1,
//       "catapult": -1, "camp": -1, "dualBlaster": -1, "warship": -1, "minigun": -1
//                                     each tower like "sandstorm": -1 hidden, n >= 0 shown with
//                                     n free (-1 to kMaxChallengeFreeItems)
//     },
//     ... ]
//
// A map file without "challenges" offers none. Anything else that is wrong is refused when the
// file loads, naming the field: "challenges[3].wave: spawn group without a duration: "10A"".

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "match/challenge.h"

namespace dw {

inline constexpr std::size_t kChallengeCount = 8;
// Bounds of a challenge's values: far beyond any scenario, and they keep a modded table from
// asking for unbounded work (a script of a billion enemies) or values the counters cannot hold.
inline constexpr int kMaxChallengeMoney = 1000000;
inline constexpr int kMaxChallengeFreeItems = 100;
inline constexpr int kMaxChallengeIronMaidenDamage = 1000000;
inline constexpr double kMaxChallengeAutoStart = 3600;
inline constexpr std::size_t kMaxChallengeWaveLength = 4096;
inline constexpr long kMaxChallengeEnemies = 5000;
inline constexpr std::size_t kMaxChallengeTextLength = 1000;

// Name and description of one challenge, as resources/challenges.json holds them.
struct ChallengeText {
    std::string name;
    std::string description;
};

// Parses the text of challenges.json; on failure nothing, with the field and the fault in
// `error` ("[2].name: missing").
std::optional<std::vector<ChallengeText>> ParseChallengeTexts(const std::string& json,
                                                              std::string* error);
// Loads resources/challenges.json; `error` then starts with "challenges.json: ".
std::optional<std::vector<ChallengeText>> LoadChallengeTexts(std::string* error);

// Reads the "challenges" list of a map file (names and descriptions left empty). On failure
// nothing, with the field and the fault in `error` ("challenges[3].money: missing").
std::optional<std::vector<Challenge>> ParseChallengeTable(const nlohmann::json& list,
                                                          std::string* error);

// Gives each challenge of the map its name and description.
void ApplyChallengeTexts(std::vector<Challenge>& challenges,
                         const std::vector<ChallengeText>& texts);

}  // namespace dw
