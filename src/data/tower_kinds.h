#pragma once
// The one table of tower kinds. A row says everything the match, the shop, the tower menu, the
// save files and the match scripts need to know about a kind that is not behaviour: its name as
// the game spells it, the name a script writes, its base price and range, its shop button and
// picture, whether it stands on water, whether camps reach it, whether its menu has a targeting
// switch, which enemies its searches may pick from the start, and how it is turned and its range
// drawn while in hand.
//
// The rows are plain data. What lives in higher folders is attached there by the row's `id`: the
// template builder (content registers one per built kind), the free counter in the match
// controller (an array indexed by `id`), the shop's price and free-count texts in the interface.
// Adding a kind is one row here and one tower class.

#include <array>
#include <cstddef>
#include <string_view>

namespace dw {

enum class TowerKindId : std::size_t {
    Crossbow,
    Melee,
    Catapult,
    Minigun,
    Slingshot,
    Quarry,
    Flamethrower,
    Warship,
    DualBlaster,
    Camp,
};

inline constexpr std::size_t kTowerKindCount = 10;

struct TowerKind {
    TowerKindId id;
    // The kind string of `towerType` ("Dual Blaster"), compared exactly.
    std::string_view towerType;
    // The kind in one word, as match scripts and object names write it ("DualBlaster").
    std::string_view scriptName;
    int basePrice;
    float baseRange;
    // Stands on water only (else on land only).
    bool water;
    // Its template carries a camp-effect handler.
    bool campEffects;
    // Its tower menu offers the targeting switch.
    bool targetingSwitch;
    // What the searches may pick before any upgrade, and whether it searches at all.
    bool seesSandman;
    bool seesIbis;
    bool targetsEnemies;
    // The shop button's object name and its picture.
    std::string_view shopButton;
    std::string_view picture;
    // Place in the shop's grid of twelve items (ten towers, the sandstorm, the iron maiden).
    int shopSlot;
    // Turned in hand by a second finger, it points a quarter turn (90 degrees) less than the
    // direction from the tower to that finger (the other kinds point along it).
    bool quarterTurnBack;
    // Its range circles keep the size its template gives them: never resized to its range, nor
    // grown by a camp's reach while it is in hand.
    bool fixedRangeCircle;

    constexpr std::size_t index() const { return static_cast<std::size_t>(id); }
};

// Every kind, in the order of `TowerKindId`.
const std::array<TowerKind, kTowerKindCount>& TowerKinds();
const TowerKind& TowerKindOf(TowerKindId id);
// The row of a kind string ("Dual Blaster"), or nullptr for a string that is no kind.
const TowerKind* FindTowerKind(std::string_view towerType);
// The row of a kind as a script writes it: the kind string or its one-word form.
const TowerKind* FindTowerKindByScriptName(std::string_view name);
bool IsKnownTowerKind(std::string_view towerType);

// The shop's grid: two columns; the sandstorm and the iron maiden take the last two slots.
inline constexpr int kShopColumns = 2;
inline constexpr int kShopSlots = 12;
inline constexpr int kSandstormShopSlot = 10;
inline constexpr int kIronMaidenShopSlot = 11;

}  // namespace dw
