/*
 * Builds in-memory save records for tests, in two families. The Sample builders put hard values
 * into the fields (absent strings, NaN, infinities, integer limits), while the Playable ones reuse
 * them and replace the tower fields that would be out of range. A tower builder feeds a progress
 * builder, which feeds a map list. The results depend on nothing but the arguments, so a test can
 * call a builder twice, use one result as input and compare against the other.
 */
#pragma once

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "persistence/map_data.h"
#include "persistence/stats.h"

namespace dw::testing {

// Record shapes every save test needs: a saved match with towers and iron maidens, a record
// without a saved match, one with no towers and no iron maidens, won challenges, absent
// strings, non-ASCII text, negative numbers and awkward floats.
inline TowerData SampleTower(int i) {
    TowerData t;
    // For tower 0 the product -2.25f * 0 is negative zero, which equals 0 but has other bits, so a
    // lossy round trip shows up in a comparison of bytes. Tower 2 sits at (3.5, -4.5, 0).
    t.position = {1.5f + i, -2.25f * i, 0.0f};
    // The last two numbers are the sine and cosine of 22.5 degrees, so the four form a unit
    // quaternion.
    t.rotation = {0.0f, 0.0f, 0.38268343f, 0.9238795f};
    t.towerType = i % 2 ? "Melee" : "Dual Blaster";
    t.killCount = 100 * i;
    t.firstUpgradePathLevel = i % 5;
    t.secondUpgradePathLevel = (i + 2) % 5;
    t.targetingMode = i % 4;
    t.moneyMade = -i;
    t.free = i % 3 == 0;
    t.meleeRotatingRight = i % 2 == 0;
    return t;
}

inline MapProgressData SampleProgress(int towers, int ironMaidens) {
    MapProgressData p;
    p.health = 87;
    p.healthLost = 13;
    p.money = 123456;
    p.roundNumber = 42;
    p.difficulty = "hard";
    // The twelve free counts run from 1 to 12 without a repeat, so two counts swapped in reading
    // or writing cannot go unnoticed.
    p.freeCrossbows = 1;
    p.freeCatapults = 2;
    p.freeMelees = 3;
    p.freeQuarries = 4;
    p.freeFlamethrowers = 5;
    p.freeMiniguns = 6;
    p.freeSlingshots = 7;
    p.freeWarships = 8;
    p.freeDualBlasters = 9;
    p.freeCamps = 10;
    p.freeSandstorms = 11;
    p.freeIronMaidens = 12;
    p.treasuresFound = 2;
    p.alternating = true;
    // The tower list is present even for zero towers, whereas the iron maiden list stays absent
    // when its count is zero. Present but empty and absent are different states to save.
    p.towersData.emplace();
    for (int i = 0; i < towers; ++i) p.towersData->push_back(SampleTower(i));
    if (ironMaidens > 0) {
        p.ironMaidens.emplace();
        for (int i = 0; i < ironMaidens; ++i) {
            Placeable m;
            m.position = {-3.0f + i, 0.5f, 0.0f};
            p.ironMaidens->push_back(m);
        }
    }
    return p;
}

inline MapDataList SampleMaps() {
    MapDataList maps;
    MapProgressData gizaMatch = SampleProgress(3, 2);
    // Needs the three towers asked for above: at(2) throws if the list is shorter.
    gizaMatch.towersData->at(2)->towerType.reset();
    auto giza = std::make_shared<MapData>("Giza", true, false, "hard", 98765, gizaMatch);
    giza->SetChallengeWon(7);
    giza->SetChallengeWon(-3);
    giza->SetChallengeWon(2);
    giza->SetSurvivalHighScore(512.75f);
    maps.push_back(giza);
    maps.push_back(std::make_shared<MapData>("Memphis"));  // fresh: nothing saved
    auto bare =
        std::make_shared<MapData>("Rustic Reach", false, true, "easy", 10, SampleProgress(0, 0));
    // Negative zero passes an == comparison with 0, so a lost sign is seen when the bits are
    // compared.
    bare->SetSurvivalScore(-0.0f);
    maps.push_back(bare);
    // The name mixes characters of two, three and four UTF-8 bytes.
    auto odd = std::make_shared<MapData>("Oasis \xc3\xa9\xe6\xb0\xb4\xf0\x9f\x90\xab_survival",
                                         false, false, std::nullopt, -5, std::nullopt);
    odd->SetChallengesWon(std::nullopt);
    odd->SetSurvivalHighScore(std::numeric_limits<float>::denorm_min());
    odd->SetSurvivalScore(std::numeric_limits<float>::infinity());
    maps.push_back(odd);
    auto huge = std::make_shared<MapData>("Thebes", false, false, "medium",
                                          std::numeric_limits<int32_t>::max(), std::nullopt);
    uint32_t nanBits = 0x7fc00123;  // a quiet NaN with a payload
    float nan;
    // Copying the bytes keeps the payload; a numeric conversion would turn the integer into an
    // ordinary large float.
    std::memcpy(&nan, &nanBits, 4);
    huge->SetSurvivalHighScore(nan);
    huge->SetSurvivalScore(-std::numeric_limits<float>::max());
    MapProgressData noLists = SampleProgress(1, 0);
    noLists.towersData.reset();
    noLists.difficulty.reset();
    noLists.money = std::numeric_limits<int32_t>::min();
    huge->SetMapProgressData(noLists);
    maps.push_back(huge);
    return maps;
}

// Records whose values all make sense to the game, for tests of what goes through its checks.
inline TowerData PlayableTower(int i) {
    TowerData t = SampleTower(i);
    // Replaces the fields where SampleTower goes too far: levels now stay within 0 to 2, the mode
    // within 1 to 4, and money is not negative for i >= 0. Tower 2 gets levels 2 and 0, mode 3 and
    // money 20.
    t.firstUpgradePathLevel = i % 3;
    t.secondUpgradePathLevel = (i + 1) % 3;
    t.targetingMode = 1 + i % 4;
    t.moneyMade = 10 * i;
    return t;
}

inline MapProgressData PlayableProgress(int towers, int ironMaidens) {
    // Asks for zero towers to get a list that is present but empty, then fills it with playable
    // ones. The push_back below relies on that, as an absent list must not be dereferenced.
    MapProgressData p = SampleProgress(0, ironMaidens);
    for (int i = 0; i < towers; ++i) p.towersData->push_back(PlayableTower(i));
    return p;
}

inline MapDataList PlayableMaps() {
    auto giza =
        std::make_shared<MapData>("Giza", true, false, "hard", 98765, PlayableProgress(3, 2));
    giza->SetChallengeWon(7);
    giza->SetSurvivalHighScore(512.75f);
    return {
        giza, std::make_shared<MapData>("Memphis"),
        std::make_shared<MapData>("Rustic Reach", false, true, "easy", 10, PlayableProgress(0, 0))};
}

inline Stats SampleStats() {
    // The values are positional, so reordering the members of Stats changes what they mean here.
    // 2,000,000,000 is still below the signed 32-bit limit of 2,147,483,647.
    return Stats{1000, 2'000'000'000, 30, -40, 5, 6, 7, std::numeric_limits<int32_t>::min()};
}

}  // namespace dw::testing
