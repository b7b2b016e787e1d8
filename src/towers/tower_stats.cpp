/*
 * Works out the numbers a player compares before buying or upgrading, and writes them as text.
 * KindStats is the base, a plain lookup from a kind and its two path levels into the balance
 * table. LiveStats lays a placed tower's current rate and range over that result, and both forms
 * of UpgradeChanges look up the levels now and one step on and hand the pair to StatChanges. A
 * number that a kind lacks stays empty all the way and drops out of the text. The tower itself is
 * only read.
 */
#include "towers/tower_stats.h"

#include <cmath>
#include <cstdio>

#include "data/attribute_manager.h"
#include "towers/tower.h"

namespace dw {

namespace {
using AM = AttributeManager;
using K = TowerKindId;

// The value of a number that a path's upgrades replace: `base` before any, then the value of
// each upgrade bought (an entry per level, the last one in force).
template <class T>
T StatByLevel(int level, T base, T atOne, T atTwo) {
    // Levels below 1 give the base and levels above 2 count as 2, so every level has a value.
    return level >= 2 ? atTwo : level == 1 ? atOne : base;
}

std::string StatChange(const char* label, const std::string& before, const std::string& after) {
    return std::string(label) + " " + before + " \u2192 " + after;
}

// The changes between two sets of numbers; `scaleRate` and `scaleRange` carry the camp's
// factors of a placed tower over to the numbers after the upgrade.
std::vector<std::string> StatChanges(const TowerStats& before, const TowerStats& after,
                                     float scaleRate, float scaleRange) {
    // The comparisons use the unscaled table numbers, so a camp's factor alone never counts as a
    // change. Exact comparison of floats is enough, because a number the upgrade leaves alone is
    // read from the same table entry both times.
    std::vector<std::string> out;
    if (before.damage && after.damage && *before.damage != *after.damage)
        out.push_back(
            StatChange("Damage", std::to_string(*before.damage), std::to_string(*after.damage)));
    if (before.fireRate && after.fireRate && *before.fireRate != *after.fireRate)
        out.push_back(StatChange("Rate", FormatStat(*before.fireRate * scaleRate) + "/s",
                                 FormatStat(*after.fireRate * scaleRate) + "/s"));
    if (before.range && after.range && *before.range != *after.range)
        out.push_back(StatChange("Range", FormatStat(*before.range * scaleRange),
                                 FormatStat(*after.range * scaleRange)));
    return out;
}

int NextUpgradeLevel(int level) {
    return level < 2 ? level + 1 : level;
}
}  // namespace

// Each number of a kind depends on at most one of the two paths, so the order in which upgrades
// were bought does not matter. A test for >= 1 keeps the first upgrade's value in force at level 2
// as well. Example: a DualBlaster at levels 1 and 2 has the upgraded range and damage but still
// the base fire rate, which needs level 2 on the first path.
TowerStats KindStats(TowerKindId kind, int l1, int l2) {
    TowerStats s;
    switch (kind) {
        case K::Crossbow:
            s.damage = l2 >= 2 ? AM::crossbow_P2U2_damage : AM::crossbowBaseDamage;
            s.fireRate = StatByLevel(l2, AM::crossbowFirerate, AM::crossbow_P2U1_firerate,
                                     AM::crossbow_P2U2_firerate);
            s.range = l1 >= 1 ? AM::crossbow_P1U1_range : AM::crossbowBaseRange;
            break;
        case K::Catapult:
            s.damage = l2 >= 1 ? AM::catapult_P2U1_damage : AM::catapultBaseDamage;
            s.fireRate = AM::catapultFirerate;
            s.range = StatByLevel(l1, AM::catapultBaseRange, AM::catapult_P1U1_range,
                                  AM::catapult_P1U2_range);
            break;
        case K::Warship:
            s.damage = AM::warshipBaseDamage;
            s.fireRate = l2 >= 1 ? AM::warship_P2U1_firerate : AM::warshipFirerate;
            s.range = StatByLevel(l1, AM::warshipBaseRange, AM::warship_P1U1_range,
                                  AM::warship_P1U2_range);
            break;
        case K::Minigun:
            s.damage = AM::minigunBaseDamage;
            s.fireRate = StatByLevel(l2, AM::minigunFirerate, AM::minigun_P2U1_firerate,
                                     AM::minigun_P2U2_firerate);
            s.range = StatByLevel(l1, AM::minigunBaseRange, AM::minigun_P1U1_range,
                                  AM::minigun_P1U2_range);
            break;
        case K::DualBlaster:
            s.damage = l2 >= 2 ? AM::dualBlaster_P2U2_damage : AM::dualBlasterBaseDamage;
            s.fireRate = l1 >= 2 ? AM::dualBlaster_P1U2_firerate : AM::dualBlasterFirerate;
            s.range = l1 >= 1 ? AM::dualBlaster_P1U1_range : AM::dualBlasterBaseRange;
            break;
        // Nothing here reads l2, so UpgradeChanges returns an empty list for the second path, as
        // it does for a camp; for a melee tower it does so on both paths.
        case K::Slingshot:
            s.damage = AM::slingshotBaseDamage;
            s.fireRate = l1 >= 1 ? AM::slingshot_P1U1_firerate : AM::slingshotFirerate;
            s.range = l1 >= 2 ? AM::slingshot_P1U2_range : AM::slingshotBaseRange;
            break;
        case K::Flamethrower:
            s.damage =
                l2 >= 1 ? AM::flamethrower_P2U1_upgraded_flame_damage : AM::flamethrowerBaseDamage;
            s.fireRate = l1 >= 2 ? AM::flamethrower_P1U2_firerate : AM::flamethrowerFirerate;
            s.range = l1 >= 1 ? AM::flamethorwer_P1U1_range : AM::flamethrowerBaseRange;
            break;
        case K::Melee:
            // Against the large kinds the blades hit harder once fully upgraded; the plain
            // damage is the one shown.
            s.damage = AM::meleeBaseDamage;
            s.range = AM::meleeBaseRange;
            break;
        case K::Camp:
            s.range = l1 >= 2 ? AM::camp_P1U2_range : AM::campBaseRange;
            break;
        case K::Quarry:
            break;
    }
    return s;
}

TowerStats LiveStats(const Tower& tower) {
    const TowerKind* kind = tower.Kind();
    if (!kind) return {};
    TowerStats s = KindStats(kind->id, tower.firstUpgradePathLevel, tower.secondUpgradePathLevel);
    // The table decides whether a number exists and the tower only supplies its value, so whatever
    // a melee tower holds in `fireRate` or a quarry in `radius` is not shown.
    if (s.fireRate) s.fireRate = tower.fireRate;
    if (s.range) s.range = tower.radius;
    return s;
}

std::string FormatStat(float value) {
    char buffer[32];
    // The g format drops trailing zeros: 2.194 becomes "2.19" and 10 stays "10". With three
    // significant digits the text stays far below the buffer's size, even with a sign and an
    // exponent.
    std::snprintf(buffer, sizeof buffer, "%.3g", static_cast<double>(value));
    return buffer;
}

std::string StatsLine(const TowerStats& stats) {
    std::string line;
    auto add = [&line](const std::string& part) {
        // The separator goes before each part except the first, so missing numbers leave no stray
        // dots and a kind without numbers gives an empty line.
        if (!line.empty()) line += " \u00b7 ";
        line += part;
    };
    if (stats.damage) add("Damage " + std::to_string(*stats.damage));
    if (stats.fireRate) add(FormatStat(*stats.fireRate) + "/s");
    if (stats.range) add("Range " + FormatStat(*stats.range));
    return line;
}

std::vector<std::string> UpgradeChanges(TowerKindId kind, int level1, int level2, int path) {
    // A path other than 1 is read as the second, here and below.
    if ((path == 1 ? level1 : level2) >= 2) return {};
    TowerStats before = KindStats(kind, level1, level2);
    TowerStats after = path == 1 ? KindStats(kind, NextUpgradeLevel(level1), level2)
                                 : KindStats(kind, level1, NextUpgradeLevel(level2));
    return StatChanges(before, after, 1, 1);
}

std::vector<std::string> UpgradeChanges(const Tower& tower, int path) {
    const TowerKind* kind = tower.Kind();
    if (!kind) return {};
    int l1 = tower.firstUpgradePathLevel, l2 = tower.secondUpgradePathLevel;
    if ((path == 1 ? l1 : l2) >= 2) return {};
    // Taken from the table and not from LiveStats, so that dividing the numbers in force by these
    // leaves just the camps' share.
    TowerStats own = KindStats(kind->id, l1, l2);
    TowerStats after = path == 1 ? KindStats(kind->id, NextUpgradeLevel(l1), l2)
                                 : KindStats(kind->id, l1, NextUpgradeLevel(l2));
    // The factors by which camps raise this tower's own numbers now.
    float rateFactor = own.fireRate && *own.fireRate > 0 ? tower.fireRate / *own.fireRate : 1;
    // A missing or zero table number gives the factor 1, which avoids a division by zero.
    float rangeFactor = own.range && *own.range > 0 ? tower.radius / *own.range : 1;
    // Example: with a rate of 0.8 in the table, 1 in force and 1.2 after the upgrade, the factor
    // is 1.25 and the entry reads "Rate 1/s → 1.5/s".
    return StatChanges(own, after, rateFactor, rangeFactor);
}

}  // namespace dw
