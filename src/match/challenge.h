#pragma once
// A challenge: a short fixed scenario on a map, one round of its own script with a fixed purse,
// one point of health, a chosen set of shop items (some free), an optional iron-maiden damage,
// an optional automatic start and optionally the road walked backwards. Winning its round is
// recorded in the map's progress record; nothing else of a challenge is ever stored.
//
// The records are scene content: the map scene builder fills the `Challenges` table from the
// map file (content/challenge_table.h describes the format).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/tower_kinds.h"
#include "platform/core/component.h"

namespace dw {

struct Challenge {
    std::string name;         // "Challenge: " + name in the round display; the end screens' label
    std::string description;  // shown in the information scroll as the match starts
    int money = 0;
    std::string wave;  // the one round script
    // Below 0: the item's shop button is hidden; otherwise shown, and this many are free.
    int sandstorm = -1;
    int ironMaiden = -1;
    // Damage of one iron maiden; 0 or less: the balance value.
    int ironMaidenDmg = 0;
    // Seconds of game time until the round starts by itself; 0 or less: never.
    float autoStart = 0;
    // The enemies walk the road (both roads) backwards.
    bool reverse = false;
    // The towers, each like `sandstorm`: below 0 hidden, else shown with that many free.
    int crossbow = -1, quarry = -1, melee = -1, slingshot = -1, flamethrower = -1, catapult = -1,
        camp = -1, dualBlaster = -1, warship = -1, minigun = -1;

    // The tower member of a kind.
    int& Tower(TowerKindId kind);
    int Tower(TowerKindId kind) const;
};

// A tower member: its name in the map file and the kind it speaks for.
struct ChallengeTowerMember {
    std::string_view key;
    int Challenge::*member;
    TowerKindId kind;
};
// The ten tower members, in the order of `TowerKindId`.
const std::array<ChallengeTowerMember, kTowerKindCount>& ChallengeTowerMembers();

// The challenge with `reverse` set is always this one: the spawner recognises the reversed road
// by the id.
inline constexpr int kReversedChallengeId = 7;

// The challenge table of a map scene, indexed by challenge id.
class Challenges : public Component {
  public:
    std::vector<Challenge> challenges;

    // Entry `id` of the table; nullptr for an id outside it.
    const Challenge* GetChallenge(int id) const;
    int Count() const { return static_cast<int>(challenges.size()); }
};

}  // namespace dw
