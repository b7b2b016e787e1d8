// Our side of the interoperability check with Mono's BinaryFormatter.
//
//   interop_peer write DIR   writes every case with our writer as DIR/<case>.data, with the
//                            canonical dump of the records in memory in DIR/<case>.txt
//   interop_peer dump FILE   reads FILE with our reader and prints its canonical dump
//
// The canonical dump is the one SaveInterop.cs prints: "path=value" lines, Int32 in decimal,
// Single as eight hex bit digits, Boolean as b:0/b:1, strings as the hex of their UTF-8 bytes,
// null as "null", the challenge ids sorted; "wrongroot" for a sound file of another root.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "persistence/record_codec.h"
#include "persistence/save_samples.h"

namespace {

using namespace dw;

// Every method ends in Line, which appends to `text` at once, so the order of the calls is the
// order of the dump. Moving or renaming a call changes the output even when the records are the
// same, and the dump it is compared with would have to change in the same way.
class Canon {
  public:
    std::ostringstream text;

    void Line(const std::string& path, const std::string& value) {
        text << path << '=' << value << '\n';
    }
    void Int(const std::string& path, int32_t v) { Line(path, std::to_string(v)); }
    void Bool(const std::string& path, bool v) { Line(path, v ? "b:1" : "b:0"); }
    // Shows the exact bits of the float rather than a rounded decimal: 1.0f gives f:3f800000, and
    // 0.0f and -0.0f stay apart as f:00000000 and f:80000000.
    static std::string Bits(float f) {
        uint32_t u;
        // memcpy reads the bits without the undefined behaviour of casting a float pointer to an
        // integer pointer.
        std::memcpy(&u, &f, 4);
        char buf[16];
        std::snprintf(buf, sizeof buf, "f:%08x", u);
        return buf;
    }
    void Float(const std::string& path, float f) { Line(path, Bits(f)); }
    // Puts all values on one line, so {1, 2} becomes f:3f800000,f:40000000. An empty vector still
    // prints its line, with nothing after the equals sign.
    void Floats(const std::string& path, const std::vector<float>& v) {
        std::string out;
        for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + Bits(v[i]);
        Line(path, out);
    }
    // The "s:" prefix keeps three cases apart: an absent string is null, an empty one is s: and
    // the text "null" is s:6e756c6c. Hex also keeps a line break or an equals sign inside a string
    // from breaking the dump's line format.
    void Str(const std::string& path, const NullableString& s) {
        if (!s) return Line(path, "null");
        std::string hex = "s:";
        char buf[4];
        // The bytes must be unsigned: where char is signed, a UTF-8 byte such as 0xc3 would widen
        // to ffffffc3 and no longer fit the two digits that buf has room for.
        for (unsigned char c : *s) {
            std::snprintf(buf, sizeof buf, "%02x", c);
            hex += buf;
        }
        Line(path, hex);
    }

    // A missing record is a single null line. A present one opens with a marker line and then
    // prints its fields under the same path, so a record full of zeros cannot be mistaken for a
    // missing one.
    void Progress(const std::string& at, const MapProgressData* p) {
        if (!p) return Line(at, "null");
        Line(at, "progress");
        Int(at + ".health", p->health);
        Int(at + ".healthLost", p->healthLost);
        Int(at + ".money", p->money);
        Int(at + ".roundNumber", p->roundNumber);
        Str(at + ".difficulty", p->difficulty);
        Int(at + ".freeCrossbows", p->freeCrossbows);
        Int(at + ".freeCatapults", p->freeCatapults);
        Int(at + ".freeMelees", p->freeMelees);
        Int(at + ".freeQuarries", p->freeQuarries);
        Int(at + ".freeFlamethrowers", p->freeFlamethrowers);
        Int(at + ".freeMiniguns", p->freeMiniguns);
        Int(at + ".freeSlingshots", p->freeSlingshots);
        Int(at + ".freeWarships", p->freeWarships);
        Int(at + ".freeDualBlasters", p->freeDualBlasters);
        Int(at + ".freeCamps", p->freeCamps);
        Int(at + ".freeSandstorms", p->freeSandstorms);
        Int(at + ".freeIronMaidens", p->freeIronMaidens);
        Int(at + ".treasuresFound", p->treasuresFound);
        Bool(at + ".alternating", p->alternating);
        // A missing list and an empty one are different values in a save, printed as "null" and
        // "list 0".
        if (!p->towersData) {
            Line(at + ".towersData", "null");
        } else {
            Line(at + ".towersData", "list " + std::to_string(p->towersData->size()));
            for (size_t i = 0; i < p->towersData->size(); ++i) {
                const std::string t = at + ".towersData[" + std::to_string(i) + "]";
                // A null entry keeps its place: it counts in the list's size and uses up its
                // index, so the entry after a null at [1] is still [2].
                if (!(*p->towersData)[i]) {
                    Line(t, "null");
                    continue;
                }
                const TowerData& d = *(*p->towersData)[i];
                Floats(t + ".position", d.position);
                Floats(t + ".rotation", d.rotation);
                Str(t + ".towerType", d.towerType);
                Int(t + ".killCount", d.killCount);
                Int(t + ".firstUpgradePathLevel", d.firstUpgradePathLevel);
                Int(t + ".secondUpgradePathLevel", d.secondUpgradePathLevel);
                Int(t + ".targetingMode", d.targetingMode);
                Int(t + ".moneyMade", d.moneyMade);
                Bool(t + ".free", d.free);
                Bool(t + ".meleeRotatingRight", d.meleeRotatingRight);
            }
        }
        if (!p->ironMaidens) {
            Line(at + ".ironMaidens", "null");
        } else {
            Line(at + ".ironMaidens", "list " + std::to_string(p->ironMaidens->size()));
            for (size_t i = 0; i < p->ironMaidens->size(); ++i) {
                const std::string t = at + ".ironMaidens[" + std::to_string(i) + "]";
                if (!(*p->ironMaidens)[i]) {
                    Line(t, "null");
                    continue;
                }
                Floats(t + ".position", (*p->ironMaidens)[i]->position);
                Str(t + ".type", (*p->ironMaidens)[i]->type);
            }
        }
    }

    // Paths start with the index in the list, as in [0].mapName, so the order of the maps is part
    // of what the dump shows. A null map takes one line and keeps its index.
    void Maps(const MapDataList& maps) {
        Line("root", "maps " + std::to_string(maps.size()));
        for (size_t i = 0; i < maps.size(); ++i) {
            std::string at = "[";
            at += std::to_string(i);
            at += "]";
            if (!maps[i]) {
                Line(at, "null");
                continue;
            }
            const MapData& m = *maps[i];
            Str(at + ".mapName", m.GetMapName());
            Bool(at + ".mapWon", m.GetMapWon());
            Bool(at + ".mapFinished", m.GetMapFinished());
            Str(at + ".currentDifficulty", m.GetCurrentDifficulty());
            Str(at + ".difficultyWon", m.GetDifficultyWon());
            Int(at + ".highScore", m.GetHighScore());
            // The printed names differ from the getters': survivalTime is the survival high score,
            // and saveSurvivalTime is the current survival score.
            Float(at + ".survivalTime", m.GetSurvivalHighScore());
            Float(at + ".saveSurvivalTime", m.GetSurvivalScore());
            Progress(at + ".mapProgressData", m.GetMapProgressData());
            // No set at all prints null, while an empty set prints "set " with nothing after the
            // space.
            if (!m.GetChallengesWon()) {
                Line(at + ".wonChallengeIds", "null");
            } else {
                std::string ids = "set ";
                bool first = true;
                // Nothing is sorted here. The order comes from the std::set, which iterates
                // upwards, so ids won as 5 and then 2 print as "set 2,5". An unordered container
                // would make the dump unstable.
                for (int32_t id : *m.GetChallengesWon()) {
                    ids += (first ? "" : ",") + std::to_string(id);
                    first = false;
                }
                Line(at + ".wonChallengeIds", ids);
            }
        }
    }

    void StatsRecord(const Stats& s) {
        Line("root", "stats");
        Int("enemiesKilled", s.enemiesKilled);
        Int("damageDealt", s.damageDealt);
        Int("totalMoneyEarned", s.totalMoneyEarned);
        Int("totalMoneySpent", s.totalMoneySpent);
        Int("mapsCompleted", s.mapsCompleted);
        Int("timesFailed", s.timesFailed);
        Int("sandstormsUsed", s.sandstormsUsed);
        Int("ironMaidensUsed", s.ironMaidensUsed);
    }
};

// Anything that is not a map list is taken to be Stats, and std::get throws if it is not. Another
// kind of SaveContent needs its own branch here.
std::string Dump(const SaveContent& content) {
    Canon c;
    if (const auto* maps = std::get_if<MapDataList>(&content)) {
        c.Maps(*maps);
    } else {
        c.StatsRecord(std::get<Stats>(content));
    }
    return c.text.str();
}

// The folder must already exist, since ofstream creates only the file. If the open fails, the
// write does nothing and the result is false. Binary mode keeps newline bytes in the save from
// being translated on Windows.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The dump is made from `content`, not by decoding `bytes`, so a mistake in the encoder shows up
// as a difference between the two files instead of being repeated in both.
bool WriteCase(const std::string& dir, const std::string& name, const std::string& bytes,
               const SaveContent& content) {
    return WriteFile(dir + "/" + name + ".data", bytes) &&
           WriteFile(dir + "/" + name + ".txt", Dump(content));
}

}  // namespace

// Exits with 0 on success, 1 when writing or decoding fails and 2 for a wrong command line.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "write") {
        const std::string dir = argv[2];
        const MapDataList maps = dw::testing::SampleMaps();
        const Stats stats = dw::testing::SampleStats();
        // The chain stops at the first case that fails; the files written before it stay in the
        // folder.
        const bool ok = WriteCase(dir, "maps_several", RecordCodec::EncodeMaps(maps), maps) &&
                        WriteCase(dir, "maps_empty", RecordCodec::EncodeMaps({}), MapDataList{}) &&
                        WriteCase(dir, "stats", RecordCodec::EncodeStats(stats), stats);
        if (!ok) std::cerr << "interop_peer: cannot write to " << dir << "\n";
        return ok ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "dump") {
        std::ifstream in(argv[2], std::ios::binary);
        // The empty braces stand for the end-of-stream iterator. A file that cannot be opened
        // yields no bytes, and Decode then judges the empty input.
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const SaveDecodeResult r = RecordCodec::Decode(bytes);
        if (r.content) {
            std::cout << Dump(*r.content);
            return 0;
        }
        // A wrong root is an answer, not a failure, so it exits with 0 and can be compared like
        // any other dump.
        if (r.wrongRoot) {
            std::cout << "wrongroot\n";
            return 0;
        }
        std::cout << "error: " << r.error << "\n";
        return 1;
    }
    std::cerr << "usage: interop_peer write DIR | dump FILE\n";
    return 2;
}
