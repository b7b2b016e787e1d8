// The round-information scroll beside the rest of the match: it waits for the first match's
// tutorial, lets presses through to the towers under it, and leaves with the end screens.

#include <gtest/gtest.h>

#include "persistence/setting_keys.h"
#include "towers/tower_match.h"
#include "waves/round_info.h"

namespace dw::testing {
namespace {

std::string FirstHint(MatchFixture& m) {
    return m.game.scene().Find("MainController")->GetComponent<RoundInfo>()->GetRoundsInfo(0);
}

TEST(HintScroll, TheFirstHintWaitsForTheTutorialToClose) {
    struct Case {
        const char* name;
        bool playFirst;  // the round is started before the tutorial is closed
        bool shown;
    };
    for (const Case& c : {Case{"closed between rounds", false, true},
                          Case{"closed after the round began", true, false}}) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        UI& ui = m.ui();
        ASSERT_TRUE(Shown(m.gc().tutorialObject)) << "the first match shows its tutorial";
        m.game.Advance(0.5f);
        EXPECT_FALSE(ui.infoScrollIsVisible) << "not with the tutorial up";
        if (c.playFirst) m.gc().PlayButtonClick();
        ui.CloseTutorial();
        EXPECT_EQ(ui.infoScrollIsVisible, c.shown);
        if (c.shown) {
            EXPECT_EQ(m.TextOf(ui.infoScrollText), FirstHint(m));
        }
    }
}

TEST(HintScroll, AChallengesDescriptionWaitsForTheTutorialToo) {
    MatchFixture m({.challengeId = 0});
    ASSERT_TRUE(Shown(m.gc().tutorialObject));
    m.game.Advance(0.5f);
    EXPECT_FALSE(m.ui().infoScrollIsVisible);
    m.ui().CloseTutorial();
    EXPECT_TRUE(m.ui().infoScrollIsVisible);
    EXPECT_EQ(m.TextOf(m.ui().infoScrollText), "What test 0 asks");
}

TEST(HintScroll, WithoutTheTutorialTheFirstHintComesAtOnce) {
    MatchFixture m({.beforeLoad = [] { settings::kTutorialPlayed.Set(1); }});
    EXPECT_FALSE(Shown(m.gc().tutorialObject));
    m.game.Advance(0.2f);
    EXPECT_TRUE(m.ui().infoScrollIsVisible);
    EXPECT_EQ(m.TextOf(m.ui().infoScrollText), FirstHint(m));
}

// A tower that the scroll came to cover is still the player's to tap; the close button still
// closes the scroll.
TEST(HintScroll, PressesOnTheScrollReachTheTowerUnderIt) {
    TowerMatch m({.beforeLoad = [] { settings::kTutorialPlayed.Set(1); }});
    m.game.Advance(1.0f);  // the first hint has slid in
    ASSERT_TRUE(m.ui().infoScrollIsVisible);
    Vector2 centre = m.ScreenOf("InfoScroll");
    Vector3 world = Camera::main()->ScreenToWorldPoint({centre.x, centre.y, 0});
    Tower& tower = m.PlaceAt("Crossbow", {world.x - 1.5f, world.y});
    m.Tap({world.x - 1.5f, world.y});
    m.Settle();
    EXPECT_TRUE(tower.gameObject().CompareTag("modifying")) << "the tap selected the tower";
    EXPECT_FALSE(m.ui().infoScrollIsVisible) << "selecting a tower closes the scroll";

    m.ui().DisplayRoundInfo("Mummies ahead");
    m.game.Advance(1.0f);
    m.game.Click(m.ScreenOf("CloseInfoScrollButton"));
    m.Settle();
    EXPECT_FALSE(m.ui().infoScrollIsVisible) << "its button closes it";
}

TEST(HintScroll, TheEndScreensSendTheScrollAway) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "victory" : "defeat");
        MatchFixture m({.beforeLoad = [] { settings::kTutorialPlayed.Set(1); }});
        m.game.Advance(0.5f);
        ASSERT_TRUE(m.ui().infoScrollIsVisible);
        if (won)
            m.ui().Win();
        else
            m.ui().Fail();
        EXPECT_FALSE(m.ui().infoScrollIsVisible);
    }
}

}  // namespace
}  // namespace dw::testing
