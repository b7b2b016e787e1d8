/*
 * Checks the round lists and hint lines in the resources folder as data, without playing a match.
 * The raw text is tested for labels and line ends; the other list tests go through ReadRoundList,
 * which decodes each round and notes where each enemy letter first appears. Those first rounds tie
 * the files together: both lists must bring a kind in the same round, and the one shared hint file
 * must name it just before. Rounds count from 1 and vectors from 0, so round r is entry r - 1
 * throughout.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"
#include "waves/round_script.h"

namespace dw {
namespace {

constexpr int kRounds = 100;
constexpr int kLastCampaignRound = 60;
const char* const kRoundLists[] = {"rounds", "dlc_rounds"};

// Every kind a round list may spawn, with the words its hint uses for it.
struct Kind {
    char letter;
    // Looked up in the hint exactly as written, capitals and plural included, so a reworded hint
    // must still contain this text.
    const char* words;
    bool boss;  // met alone the first time
};
// A row added here makes both lists spawn the letter and the hints introduce it. P is left out
// because it starts a pause token in a script.
const Kind kKinds[] = {
    {'A', "Scarred Mummies", false},
    {'B', "Mint Mummies", false},
    {'C', "Armored Mummies", false},
    {'D', "Skeletons", false},
    {'E', "Golden Skeletons", false},
    {'F', "Mummy Wagon", false},
    {'G', "Skeleton Wagons", false},
    {'H', "Stone Man", true},
    {'I', "Sandmen", false},
    {'J', "Dark Sandmen", false},
    {'K', "Ibises", false},
    {'L', "Mummy King", true},
    {'M', "Undead Chariots", false},
    {'Q', "Anubis", true},
    {'R', "Khnum", true},
    {'S', "Sobek", true},
};

std::string LoadResource(const char* name) {
    const std::optional<std::string> text = Resources::LoadText(name);
    // Records the failure but doesn't stop the test: the caller goes on with an empty string and
    // must check sizes before indexing.
    EXPECT_TRUE(text.has_value()) << "missing resource \"" << name << "\" under "
                                  << Resources::Root();
    return text.value_or(std::string());
}

// One round list, checked and decoded.
struct RoundList {
    std::vector<std::vector<RoundStep>> rounds;  // entry k - 1 is round k
    std::map<char, int> firstRound;              // letter -> first round that spawns it
};

RoundList ReadRoundList(const char* name) {
    RoundList list;
    const std::string text = LoadResource(name);
    const std::vector<std::string> scripts = ParseRoundList(text);
    // Parsing stops at the first empty line, so a blank line in the middle of the file shows up
    // here as too few rounds.
    EXPECT_EQ(scripts.size(), std::size_t{kRounds}) << name;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        const int round = static_cast<int>(i) + 1;
        std::string error;
        const auto steps = ParseRoundScript(scripts[i], &error);
        if (!steps) {
            ADD_FAILURE() << name << " round " << round << " malformed: " << error;
            // An empty entry holds the malformed round's place; without it every later round would
            // move down one index.
            list.rounds.emplace_back();
            continue;
        }
        for (const RoundStep& step : *steps) {
            if (step.kind != RoundStep::Spawn) continue;
            // Rounds are read in rising order, so the first entry made for a letter is its lowest
            // round. A group with a count of 0 would be noted as well; the test for well-formed
            // rounds rules those out.
            if (!list.firstRound.count(step.letter)) list.firstRound[step.letter] = round;
        }
        list.rounds.push_back(*steps);
    }
    return list;
}

int CountOf(const std::vector<RoundStep>& steps, char letter) {
    int count = 0;
    for (const RoundStep& step : steps) {
        // A kind may come in several groups of one round, so they are added up: "5D30 P10 7D30"
        // gives 12 for D.
        if (step.kind == RoundStep::Spawn && step.letter == letter) count += step.count;
    }
    return count;
}

TEST(RoundResourcesTest, RoundListFilesAreLabelledPlainLines) {
    for (const char* name : kRoundLists) {
        const std::string text = LoadResource(name);
        // A carriage return would stay in the script, where it spoils a pause such as "P20\r" but
        // is skipped inside a spawn group, so decoding alone wouldn't reveal it everywhere.
        EXPECT_EQ(text.find('\r'), std::string::npos) << name << " has a carriage return";
        // Has to stop the test, since back() on an empty string is undefined.
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.back(), '\n') << name << " must end with a line feed";
        const std::vector<std::string> lines = SplitLines(text);
        // The final line feed leaves one empty string after the last round, hence 101 entries.
        ASSERT_EQ(lines.size(), std::size_t{kRounds + 1}) << name << ": 100 lines and the end";
        for (int k = 0; k < kRounds; ++k) {
            const int round = k + 1;
            // Builds the label digit by digit: round 42 gives "042:" and round 100 gives "100:".
            // The parser drops four characters whatever they are, so a wrong label would go
            // unnoticed without this check.
            const std::string label = {char('0' + round / 100), char('0' + round / 10 % 10),
                                       char('0' + round % 10), ':'};
            EXPECT_EQ(lines[k].substr(0, 4), label) << name << " line " << k;
        }
    }
}

TEST(RoundResourcesTest, EveryRoundIsAWellFormedScriptOfKnownKinds) {
    for (const char* name : kRoundLists) {
        const RoundList list = ReadRoundList(name);
        ASSERT_EQ(list.rounds.size(), std::size_t{kRounds}) << name;
        for (int round = 1; round <= kRounds; ++round) {
            const std::vector<RoundStep>& steps = list.rounds[round - 1];
            // Also stops at a malformed round, which ReadRoundList leaves empty.
            ASSERT_FALSE(steps.empty()) << name << " round " << round;
            float seconds = 0.0f;
            int enemies = 0;
            for (const RoundStep& step : steps) {
                if (step.kind == RoundStep::Pause) {
                    seconds += step.seconds;
                    continue;
                }
                EXPECT_FALSE(EnemyNameForLetter(step.letter).empty())
                    << name << " round " << round << " spawns unknown letter '" << step.letter
                    << "'";
                EXPECT_GT(step.count, 0) << name << " round " << round << " has an empty group";
                // The delay is the wait for one enemy, so count times delay gives back the
                // duration written in the group: 10A50 is 10 x 0.5 = 5 seconds.
                seconds += static_cast<float>(step.count) * step.delay;
                enemies += step.count;
            }
            EXPECT_GT(enemies, 0) << name << " round " << round;
            EXPECT_GT(seconds, 0.0f) << name << " round " << round;
        }
    }
}

TEST(RoundResourcesTest, EveryKindIsMetOnceWithItsHintAndTheCampaignEndsWithGods) {
    const RoundList campaign = ReadRoundList("rounds");
    const RoundList later = ReadRoundList("dlc_rounds");
    ASSERT_EQ(campaign.rounds.size(), std::size_t{kRounds});
    ASSERT_EQ(later.rounds.size(), std::size_t{kRounds});

    // The first round is plain Scarred Mummies.
    for (const RoundStep& step : campaign.rounds[0]) {
        if (step.kind == RoundStep::Spawn) {
            EXPECT_EQ(step.letter, 'A');
        }
    }
    for (const Kind& kind : kKinds) {
        // Must stop the test here, as at() throws for a letter that never spawns.
        ASSERT_TRUE(campaign.firstRound.count(kind.letter)) << "never spawned: " << kind.words;
        const int first = campaign.firstRound.at(kind.letter);
        // The Stone Man and the Mummy King are free play's own: the campaign ends with the gods.
        if (kind.letter == 'H' || kind.letter == 'L') {
            // Strictly above 61, so round 62 is the earliest allowed. The hint for a kind new in
            // round 61 would fall due right after round 60, where the campaign ends.
            EXPECT_GT(first, kLastCampaignRound + 1) << kind.words << " (its hint must show)";
        } else {
            EXPECT_LE(first, kLastCampaignRound) << kind.words;
        }
        // The hints are shared, so both lists bring each kind in the same round.
        ASSERT_TRUE(later.firstRound.count(kind.letter)) << "dlc never spawns " << kind.words;
        EXPECT_EQ(later.firstRound.at(kind.letter), first) << kind.words;
        // A kind is met first in small numbers; a boss alone.
        for (const RoundList* list : {&campaign, &later}) {
            // Counts over the whole round, so two groups of 5 make 10 and break the limit of 8.
            // Scarred Mummies are exempt because they alone fill the first round.
            const int count = CountOf(list->rounds[first - 1], kind.letter);
            if (kind.boss) {
                EXPECT_EQ(count, 1) << kind.words << " in round " << first;
            } else if (kind.letter != 'A') {
                EXPECT_LE(count, 8) << kind.words << " in round " << first;
            }
        }
    }
    for (const RoundList* list : {&campaign, &later}) {
        const std::vector<RoundStep>& finale = list->rounds[kLastCampaignRound - 1];
        // One god of any of the three kinds is enough.
        EXPECT_GT(CountOf(finale, 'Q') + CountOf(finale, 'R') + CountOf(finale, 'S'), 0)
            << "round 60 needs a god";
    }
}

TEST(RoundResourcesTest, LaterMapsAreHarderAndFreePlayKeepsGrowing) {
    const RoundList campaign = ReadRoundList("rounds");
    const RoundList later = ReadRoundList("dlc_rounds");
    ASSERT_EQ(campaign.rounds.size(), std::size_t{kRounds});
    ASSERT_EQ(later.rounds.size(), std::size_t{kRounds});
    auto enemies = [](const std::vector<RoundStep>& steps) {
        int total = 0;
        for (const RoundStep& step : steps) {
            if (step.kind == RoundStep::Spawn) total += step.count;
        }
        return total;
    };
    auto span = [&](const RoundList& list, int from, int to) {
        int total = 0;
        // Both ends are included, so 21 to 40 covers 20 rounds. The spans compared below are
        // equally long, which lets plain totals stand in for averages.
        for (int round = from; round <= to; ++round) total += enemies(list.rounds[round - 1]);
        return total;
    };
    for (int round = 1; round <= kRounds; ++round) {
        // Compares numbers only, not kinds, and lets a round be equal in both lists.
        EXPECT_GE(enemies(later.rounds[round - 1]), enemies(campaign.rounds[round - 1]))
            << "round " << round;
    }
    for (const RoundList* list : {&campaign, &later}) {
        EXPECT_GT(span(*list, 21, 40), span(*list, 1, 20));
        EXPECT_GT(span(*list, 41, 60), span(*list, 21, 40));
        EXPECT_GT(span(*list, 91, 100), span(*list, 61, 70));
    }
}

TEST(RoundResourcesTest, EarlyRoundsAreShort) {
    for (const char* name : kRoundLists) {
        const RoundList list = ReadRoundList(name);
        ASSERT_EQ(list.rounds.size(), std::size_t{kRounds});
        for (int round = 1; round <= 10; ++round) {
            float seconds = 0.0f;
            for (const RoundStep& step : list.rounds[round - 1]) {
                // Measures how long the script takes to spawn everything, not how long the enemies
                // then stay on the road.
                seconds += step.kind == RoundStep::Pause
                               ? step.seconds
                               : static_cast<float>(step.count) * step.delay;
            }
            // The first rounds teach and are over in a minute; from round 8 a crowd of Scarred
            // Mummies leads every round (the gold the later rounds need), still under two.
            EXPECT_GE(seconds, 15.0f) << name << " round " << round;
            EXPECT_LE(seconds, round < 8 ? 60.0f : 120.0f) << name << " round " << round;
        }
    }
}

TEST(RoundResourcesTest, HintLinesAreShortPlainAndIntroduceEachKind) {
    const std::string text = LoadResource("rounds_info");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const std::vector<std::string> lines = SplitLines(text);
    // More lines are allowed, such as the empty one after a final line feed; only the first 100
    // are checked.
    ASSERT_GE(lines.size(), std::size_t{kRounds});
    for (int k = 0; k < kRounds; ++k) {
        const std::string& line = lines[k];
        EXPECT_FALSE(line.empty()) << "hint " << k;
        EXPECT_LE(line.size(), 90u) << "hint " << k << ": " << line;
        for (char c : line) {
            // Accepts printable ASCII only. A byte of 0x80 or more fails whether char is signed
            // (negative, so below 0x20) or unsigned (above 0x7e). With one byte to a character,
            // the size limit above is also a limit in characters.
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "hint " << k << " has character code " << int(c);
        }
        // The emptiness check above doesn't stop the test, and front() and back() need at least
        // one character.
        if (!line.empty()) {
            EXPECT_NE(line.front(), ' ') << "hint " << k;
            EXPECT_NE(line.back(), ' ') << "hint " << k;
        }
    }

    // The hint shown before a kind's first round (line r - 1 before round r) names it.
    const RoundList campaign = ReadRoundList("rounds");
    for (const Kind& kind : kKinds) {
        ASSERT_TRUE(campaign.firstRound.count(kind.letter)) << kind.words;
        const int first = campaign.firstRound.at(kind.letter);
        // The hint before round r is entry r - 1 counted from 0, so Scarred Mummies, met in round
        // 1, must be named in the very first line.
        EXPECT_NE(lines[first - 1].find(kind.words), std::string::npos)
            << "hint " << first - 1 << " should introduce " << kind.words << ": "
            << lines[first - 1];
    }
}

}  // namespace
}  // namespace dw
