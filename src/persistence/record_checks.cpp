/*
 * Checks loaded records against the limits of the game and repairs a list in place. The fault
 * functions return a text for the first problem they meet and an empty string when there is none,
 * so callers test the text and log it. CheckMapRecords walks the records, drops those it can't
 * identify, resets bad scores and times to 0, and applies the snapshot check before the checks of
 * single towers and iron maidens. CheckStats does the simpler job for the statistics. Each change
 * is logged under the name of the file it came from.
 */
#include "persistence/record_checks.h"

#include <array>
#include <cmath>
#include <utility>

#include "data/tower_kinds.h"
#include "platform/log.h"

namespace dw {

namespace {

namespace lim = record_limits;

// Both bounds are inclusive in the checks that use this text. The long long parameters take each
// Int32 field without a conversion at the call.
std::string OutOf(std::string_view field, long long value, long long low, long long high) {
    return std::string(field) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
           " to " + std::to_string(high);
}

// An absent text prints without quotation marks, which keeps it apart from a text that reads
// "absent".
std::string Quoted(const NullableString& s) {
    return s ? "\"" + *s + "\"" : std::string("absent");
}

// The fault of a position: fewer than three values, not finite, or off the play area.
std::string PositionFault(const std::vector<float>& p) {
    // The length has to be checked first, because the range test below indexes p[0] to p[2].
    // Further values are tolerated, although the loop still requires them to be finite.
    if (p.size() < 3) return "position has " + std::to_string(p.size()) + " of 3 values";
    for (float v : p) {
        if (!std::isfinite(v)) return "position is not finite";
    }
    // The edges themselves are allowed. The half width is 5 * 16 / 9, about 8.89, so x = -8.5
    // passes and x = 9 fails.
    if (std::fabs(p[0]) > lim::kPlayAreaHalfWidth || std::fabs(p[1]) > lim::kPlayAreaHalfHeight ||
        std::fabs(p[2]) > lim::kMaxDepth) {
        return "position lies outside the play area";
    }
    return {};
}

std::string RotationFault(const std::vector<float>& q) {
    if (q.size() < 4) return "rotation has " + std::to_string(q.size()) + " of 4 values";
    double lengthSquared = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (!std::isfinite(q[i])) return "rotation is not finite";
        // The sum is kept in double because the square of a large finite float would overflow a
        // float. A length must exceed 0.001 to pass: (0, 0, 0, 0.01) gives 0.0001 and is accepted,
        // (0, 0, 0, 0.0005) gives 0.00000025 and is refused.
        lengthSquared += static_cast<double>(q[i]) * q[i];
    }
    // A quaternion is normalised before use: one of (nearly) zero length has no direction.
    if (!(lengthSquared > 1e-6)) return "rotation has no direction (zero length)";
    return {};
}

void LogFile(std::string_view fileName, const std::string& what) {
    Log("Save file " + std::string(fileName) + ": " + what);
}

}  // namespace

// Looks only at the match's own numbers and never at its lists, since a bad number costs the whole
// match while a bad list entry costs just that entry.
std::string SnapshotFault(const MapProgressData& p) {
    if (p.roundNumber < 0 || p.roundNumber > lim::kMaxRound) {
        return OutOf("roundNumber", p.roundNumber, 0, lim::kMaxRound);
    }
    if (p.money < 0 || p.money > lim::kMaxMoney) return OutOf("money", p.money, 0, lim::kMaxMoney);
    // A snapshot is taken between rounds of a match still going: it always has health left.
    if (p.health < 1 || p.health > lim::kMaxHealth) {
        return OutOf("health", p.health, 1, lim::kMaxHealth);
    }
    if (p.healthLost < 0 || p.healthLost > lim::kMaxHealth) {
        return OutOf("healthLost", p.healthLost, 0, lim::kMaxHealth);
    }
    // An absent difficulty passes. The comparison is case-sensitive, so "Hard" is a fault.
    if (p.difficulty && *p.difficulty != "easy" && *p.difficulty != "medium" &&
        *p.difficulty != "hard") {
        return "difficulty " + Quoted(p.difficulty) + " is not easy, medium or hard";
    }
    for (const auto& [name, value] : ProgressCounters(p)) {
        if (*value < 0 || *value > lim::kMaxFreeCount) {
            return OutOf(name, *value, 0, lim::kMaxFreeCount);
        }
    }
    return {};
}

std::string TowerFault(const TowerData& t) {
    if (std::string fault = PositionFault(t.position); !fault.empty()) return fault;
    if (std::string fault = RotationFault(t.rotation); !fault.empty()) return fault;
    // The presence test comes first, so the kind lookup never dereferences an absent text.
    if (!t.towerType || !IsKnownTowerKind(*t.towerType)) {
        return "towerType " + Quoted(t.towerType) + " is no tower kind";
    }
    if (t.firstUpgradePathLevel < 0 || t.firstUpgradePathLevel > lim::kMaxUpgradeLevel) {
        return OutOf("firstUpgradePathLevel", t.firstUpgradePathLevel, 0, lim::kMaxUpgradeLevel);
    }
    if (t.secondUpgradePathLevel < 0 || t.secondUpgradePathLevel > lim::kMaxUpgradeLevel) {
        return OutOf("secondUpgradePathLevel", t.secondUpgradePathLevel, 0, lim::kMaxUpgradeLevel);
    }
    if (t.targetingMode < lim::kFirstTargetingMode || t.targetingMode > lim::kLastTargetingMode) {
        return OutOf("targetingMode", t.targetingMode, lim::kFirstTargetingMode,
                     lim::kLastTargetingMode);
    }
    if (t.killCount < 0 || t.killCount > lim::kMaxCount) {
        return OutOf("killCount", t.killCount, 0, lim::kMaxCount);
    }
    if (t.moneyMade < 0 || t.moneyMade > lim::kMaxMoney) {
        return OutOf("moneyMade", t.moneyMade, 0, lim::kMaxMoney);
    }
    return {};
}

std::string IronMaidenFault(const Placeable& m) {
    if (std::string fault = PositionFault(m.position); !fault.empty()) return fault;
    // An absent type compares unequal to the text and is therefore a fault too.
    if (m.type != "ironMaiden") return "type " + Quoted(m.type) + " is not \"ironMaiden\"";
    return {};
}

namespace {

// Removes the entries that are null or fail `fault`, logging each.
template <class T, class Fault>
void KeepSoundEntries(std::optional<RecordList<T>>& list, const std::string& where,
                      std::string_view fileName, Fault fault) {
    // An absent list stays absent and isn't turned into an empty one, as the two are different
    // values in a record.
    if (!list) return;
    RecordList<T> kept;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::optional<T>& entry = (*list)[i];
        // The index is the entry's place in the file, not in the kept list. With three entries and
        // a null at 1, the log names [1] and the kept list holds the former entries 0 and 2 in
        // that order.
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!entry) {
            LogFile(fileName, at + " is null; skipped");
            continue;
        }
        if (std::string f = fault(*entry); !f.empty()) {
            LogFile(fileName, at + ": " + f + "; skipped");
            continue;
        }
        kept.push_back(entry);
    }
    *list = std::move(kept);
}

}  // namespace

void CheckMapRecords(MapDataList& maps, std::string_view fileName) {
    MapDataList kept;
    for (size_t i = 0; i < maps.size(); ++i) {
        // A reference, so that moving the record into `kept` below takes it out of the old list
        // without another owner. The repairs act on the shared record itself.
        std::shared_ptr<MapData>& record = maps[i];
        if (!record) {
            LogFile(fileName, "record " + std::to_string(i) + " is null; skipped");
            continue;
        }
        MapData& m = *record;
        if (!m.GetMapName()) {
            LogFile(fileName, "record " + std::to_string(i) + " has no mapName; skipped");
            continue;
        }
        const std::string map = "map " + *m.GetMapName();
        if (m.GetHighScore() < 0) {
            LogFile(fileName, map + ": highScore " + std::to_string(m.GetHighScore()) +
                                  " is negative; read as 0");
            m.SetHighScore(0);
        }
        // NaN and infinities fail the finite test, so they are reset like negative values. `set`
        // is passed in because the two times have different setters.
        const auto checkSeconds = [&](float value, const char* field, auto set) {
            if (std::isfinite(value) && value >= 0 && value <= lim::kMaxSeconds) return;
            LogFile(fileName,
                    map + ": " + field + " is negative, too large or not finite; read as 0");
            set(0.0f);
        };
        checkSeconds(m.GetSurvivalHighScore(), "survivalTime",
                     [&](float v) { m.SetSurvivalHighScore(v); });
        checkSeconds(m.GetSurvivalScore(), "saveSurvivalTime",
                     [&](float v) { m.SetSurvivalScore(v); });
        if (MapProgressData* p = m.GetMapProgressData()) {
            if (std::string fault = SnapshotFault(*p); !fault.empty()) {
                LogFile(fileName, map + ": the saved match is not used (" + fault +
                                      "); the map starts a new match");
                // This destroys the match that `p` points to, so `p` must not be used afterwards.
                // The fault text is a separate string and was logged before.
                m.SetMapProgressData(std::nullopt);
            } else {
                // The entry checks run only on a match that is kept. A match can lose all its
                // towers here and still be resumed.
                KeepSoundEntries(p->towersData, map + ": towersData", fileName, TowerFault);
                KeepSoundEntries(p->ironMaidens, map + ": ironMaidens", fileName, IronMaidenFault);
            }
        }
        kept.push_back(std::move(record));
    }
    maps = std::move(kept);
}

Stats CheckStats(const Stats& stats, std::string_view fileName) {
    Stats s = stats;
    // The pairs hold pointers into the copy `s`, so writing through `value` changes the result and
    // leaves the caller's statistics alone. There is no upper limit for these counters.
    for (const auto& [name, value] : StatsCounters(s)) {
        if (*value >= 0) continue;
        LogFile(fileName,
                std::string(name) + " " + std::to_string(*value) + " is negative; read as 0");
        *value = 0;
    }
    return s;
}

}  // namespace dw
