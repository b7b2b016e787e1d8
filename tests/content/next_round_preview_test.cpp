// The next-round panel beside the shop: what the next round's script brings, between rounds
// only, in the modes that have a next round.

#include <gtest/gtest.h>

#include "content/next_round_preview.h"
#include "match/match_fixture.h"

namespace dw::testing {
namespace {

// The lookup is dereferenced directly, so the match's scene must hold an object of this name with
// the component on it.
NextRoundPreview& Preview(MatchFixture& m) {
    return *m.game.scene().Find("NextRoundPreview")->GetComponent<NextRoundPreview>();
}
bool PanelShown(MatchFixture& m) {
    return Shown(Preview(m).panel);
}
// A hidden panel counts as telling nothing, whatever its entries hold. Comparing with a non-empty
// list therefore also proves that the panel is showing.
std::vector<RoundPreviewEntry> Told(MatchFixture& m) {
    return PanelShown(m) ? Preview(m).Entries() : std::vector<RoundPreviewEntry>{};
}

TEST(NextRoundPreview, TellsTheNextRoundBetweenRoundsOnly) {
    MatchFixture m;
    GameController& gc = m.gc();
    std::vector<std::string> rounds(100, "1A10");
    // Index 0 is round 1. Its two A groups, 2 and 1, are split by other steps but must come out as
    // one entry of 3; the D group gives the single Skeleton, and the P steps add no entry.
    rounds[0] = "2A10 P10 1D10 P5 1A10";
    rounds[1] = "3H20";
    m.rounds().parsedLines = rounds;
    m.game.Frame();
    using E = RoundPreviewEntry;
    EXPECT_EQ(Told(m), (std::vector<E>{{"ScarredMummy", 3}, {"Skeleton", 1}})) << "round 1";
    const NextRoundPreview::Slot& first = Preview(m).slots[0];
    EXPECT_EQ(m.TextOf(first.count), "\u00d73");
    EXPECT_FALSE(first.picture->sprite.empty()) << "each kind with its picture";
    // Two kinds fill slots 0 and 1, so slot 2 is the first that must stay hidden.
    EXPECT_FALSE(Shown(Preview(m).slots[2].root)) << "no more entries than kinds";

    gc.PlayButtonClick();
    m.game.Frame();
    EXPECT_FALSE(PanelShown(m)) << "nothing told during a round";
    // The limit of 3600 frames turns a round that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 60 * 60 && gc.roundInProgress; ++i) m.game.Frame();
    ASSERT_FALSE(gc.roundInProgress);
    m.game.Frame();
    EXPECT_EQ(Told(m), (std::vector<E>{{"StoneMan", 3}})) << "round 2 after round 1 ended";
}

TEST(NextRoundPreview, AChallengeTellsItsWaveAndSurvivalAndSandboxNothing) {
    struct Case {
        const char* name;
        MatchOptions options;
        bool told;
    };
    for (const Case& c :
         {Case{"challenge", {.challengeId = 1}, true}, Case{"survival", {.survival = true}, false},
          Case{"sandbox", {.sandbox = true}, false}}) {
        SCOPED_TRACE(c.name);
        MatchFixture m(c.options);
        m.game.Frame();
        EXPECT_EQ(PanelShown(m), c.told);
        if (c.told) {
            EXPECT_EQ(Told(m), (std::vector<RoundPreviewEntry>{{"ScarredMummy", 1}}));
        }
    }
}

TEST(NextRoundPreview, NothingAfterADefeatOrAVictory) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        MatchFixture m;
        m.game.Frame();
        // The panel must be visible first; otherwise its absence after the flag is set would prove
        // nothing.
        ASSERT_TRUE(PanelShown(m));
        if (won)
            m.gc().won = true;
        else
            m.gc().failed = true;
        m.game.Frame();
        EXPECT_FALSE(PanelShown(m));
        if (won) {
            // The won flag stays set here, so free play has to outweigh it for the panel to
            // return.
            m.gc().freeplay = true;
            m.game.Frame();
            EXPECT_TRUE(PanelShown(m)) << "free play has rounds to tell again";
        }
    }
}

}  // namespace
}  // namespace dw::testing
