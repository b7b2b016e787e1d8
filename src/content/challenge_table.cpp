/*
 * Turns challenge JSON into checked values: the number table of a map file, and the shared names
 * and descriptions. The helpers throw a Fail that carries the path of the field, and the two
 * public parsers catch it and return nothing plus the message, so a caller never receives a
 * half-filled list. The first fault ends the reading. Position in either list is the challenge id,
 * which is how ApplyChallengeTexts joins the two results.
 */
#include "content/challenge_table.h"

#include <nlohmann/json.hpp>
#include <set>

#include "content/json_fields.h"
#include "platform/resources.h"
#include "waves/round_script.h"

namespace dw {

namespace {

using nlohmann::json;

using json_fields::Bounded;
using json_fields::Whole;
using Fail = json_fields::FieldFault;

// Returns the script text unchanged; the parsed steps serve only to check it. The length is tested
// before parsing, which bounds the parser's work on a hostile or broken file.
std::string Wave(const json& j, const std::string& where) {
    if (!j.is_string()) throw Fail{where + ": expected a round script"};
    std::string wave = j.get<std::string>();
    if (wave.size() > kMaxChallengeWaveLength)
        throw Fail{where + ": longer than " + std::to_string(kMaxChallengeWaveLength) +
                   " characters"};
    std::string error;
    auto steps = ParseRoundScript(wave, &error);
    if (!steps) throw Fail{where + ": " + error};
    long enemies = 0;
    for (const RoundStep& step : *steps) {
        // Groups of zero enemies are skipped before the letter test, so an unknown letter passes
        // when its count is 0.
        if (step.kind != RoundStep::Spawn || step.count == 0) continue;
        if (EnemyNameForLetter(step.letter).empty())
            throw Fail{where + ": '" + std::string(1, step.letter) +
                       "' is no enemy letter (A to M, Q, R, S), so it spawns nothing"};
        enemies += step.count;
        // Tested after each group, so the sum stops growing at the first excess: 4990 and then 10
        // gives 5000 and passes, 4990 and then 11 is refused. In "20A100 P30 5C50" the spawn
        // groups add 20 and 5, 25 in all.
        if (enemies > kMaxChallengeEnemies)
            throw Fail{where + ": more than " + std::to_string(kMaxChallengeEnemies) + " enemies"};
    }
    return wave;
}

// Every member a challenge of the map file must have.
std::set<std::string> MemberNames() {
    std::set<std::string> names = {"money",         "wave",      "sandstorm", "ironMaiden",
                                   "ironMaidenDmg", "autoStart", "reverse"};
    // The tower keys come from the same table that ParseChallenge fills the towers from, so a
    // tower added there becomes both required and read without a change here.
    for (const ChallengeTowerMember& m : ChallengeTowerMembers()) names.emplace(m.key);
    return names;
}

Challenge ParseChallenge(const json& o, size_t id) {
    const std::string where = "challenges[" + std::to_string(id) + "]";
    if (!o.is_object()) throw Fail{where + ": expected an object"};
    const std::set<std::string> names = MemberNames();
    // Unknown members are reported before absent ones, so a misspelled "mony" is named itself and
    // not as a missing "money".
    for (const auto& [key, value] : o.items())
        if (!names.count(key)) throw Fail{where + "." + key + ": not a member of a challenge"};
    // This check is what allows o[key] below: on a const json, operator[] requires the key to
    // exist and does not add it.
    for (const std::string& key : names)
        if (!o.contains(key)) throw Fail{where + "." + key + ": missing"};
    auto at = [&](const char* key) -> const json& { return o[key]; };
    auto field = [&](std::string_view key) { return where + "." + std::string(key); };
    // The count shared by the two buttons and all towers: -1 and 0 to 100 are accepted, while -2
    // and 101 are refused.
    auto freeCount = [&](std::string_view key) {
        return Whole(o[std::string(key)], -1, kMaxChallengeFreeItems, field(key));
    };

    Challenge c;
    c.money = Whole(at("money"), 0, kMaxChallengeMoney, field("money"));
    c.wave = Wave(at("wave"), field("wave"));
    c.sandstorm = freeCount("sandstorm");
    c.ironMaiden = freeCount("ironMaiden");
    c.ironMaidenDmg =
        Whole(at("ironMaidenDmg"), 0, kMaxChallengeIronMaidenDamage, field("ironMaidenDmg"));
    c.autoStart =
        static_cast<float>(Bounded(at("autoStart"), 0, kMaxChallengeAutoStart, field("autoStart")));
    if (!at("reverse").is_boolean()) throw Fail{field("reverse") + ": expected true or false"};
    c.reverse = at("reverse").get<bool>();
    // The spawner puts the enemies of challenge 7 at the reversed road's start, and the roads
    // are reversed only for a challenge with the flag: the two must go together.
    if (c.reverse != (id == static_cast<size_t>(kReversedChallengeId)))
        throw Fail{field("reverse") + ": must be true for challenge " +
                   std::to_string(kReversedChallengeId) + " and false for every other"};
    // Each table entry pairs a key with a pointer to a member of Challenge, so this one line fills
    // every tower field.
    for (const ChallengeTowerMember& m : ChallengeTowerMembers()) c.*m.member = freeCount(m.key);
    return c;
}

// Tests presence, type, emptiness and length in that order, so get is called only on a string. The
// length counts UTF-8 bytes, so an accented letter uses two or more of the 1000.
std::string TextMember(const json& o, const char* key, const std::string& where, bool allowEmpty) {
    if (!o.contains(key)) throw Fail{where + "." + key + ": missing"};
    if (!o[key].is_string()) throw Fail{where + "." + key + ": expected a text"};
    std::string s = o[key].get<std::string>();
    if (!allowEmpty && s.empty()) throw Fail{where + "." + key + ": empty"};
    if (s.size() > kMaxChallengeTextLength)
        throw Fail{where + "." + key + ": longer than " + std::to_string(kMaxChallengeTextLength) +
                   " characters"};
    return s;
}

}  // namespace

std::optional<std::vector<Challenge>> ParseChallengeTable(const json& list, std::string* error) {
    try {
        if (!list.is_array()) throw Fail{"challenges: expected a list"};
        // The exact count matters because ids are positions: one entry left out would shift the
        // ids of those after it.
        if (list.size() != kChallengeCount)
            throw Fail{"challenges: " + std::to_string(list.size()) + " entries, want exactly " +
                       std::to_string(kChallengeCount)};
        std::vector<Challenge> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(ParseChallenge(list[i], i));
        return out;
    } catch (const Fail& f) {
        // A caller that wants no message may pass null for error.
        if (error) *error = f.what;
    } catch (const json::exception& e) {
        // Faults raised by the JSON library itself carry no field path, so only the list is named.
        if (error) *error = std::string("challenges: ") + e.what();
    }
    return std::nullopt;
}

std::optional<std::vector<ChallengeText>> ParseChallengeTexts(const std::string& text,
                                                              std::string* error) {
    try {
        // Throws on malformed text, which the json::exception handler below reports as "not valid
        // JSON".
        json root = json::parse(text);
        if (!root.is_array()) throw Fail{"expected a list of challenges"};
        if (root.size() != kChallengeCount)
            throw Fail{std::to_string(root.size()) + " entries, want exactly " +
                       std::to_string(kChallengeCount)};
        std::vector<ChallengeText> out;
        for (size_t i = 0; i < root.size(); ++i) {
            const std::string where = "[" + std::to_string(i) + "]";
            const json& o = root[i];
            if (!o.is_object()) throw Fail{where + ": expected an object"};
            // A name must have text, while a description may be empty but must be present.
            out.push_back(
                {TextMember(o, "name", where, false), TextMember(o, "description", where, true)});
        }
        return out;
    } catch (const Fail& f) {
        if (error) *error = f.what;
    } catch (const json::exception& e) {
        if (error) *error = std::string("not valid JSON: ") + e.what();
    }
    return std::nullopt;
}

std::optional<std::vector<ChallengeText>> LoadChallengeTexts(std::string* error) {
    auto text = Resources::LoadText("challenges.json");
    if (!text) {
        if (error) *error = "cannot read " + (Resources::Root() / "challenges.json").string();
        return std::nullopt;
    }
    auto texts = ParseChallengeTexts(*text, error);
    // The file name is put in front only on failure, giving for instance "challenges.json:
    // [2].name: missing".
    if (!texts && error) *error = "challenges.json: " + *error;
    return texts;
}

void ApplyChallengeTexts(std::vector<Challenge>& challenges,
                         const std::vector<ChallengeText>& texts) {
    // Stops at the shorter list, so a map without challenges stays empty and surplus texts are
    // ignored.
    for (size_t i = 0; i < challenges.size() && i < texts.size(); ++i) {
        challenges[i].name = texts[i].name;
        challenges[i].description = texts[i].description;
    }
}

}  // namespace dw
