// The play button, round starts and ends in every mode, the win and free play, and the round
// scripts' timing as the match controller sees it.

#include <gtest/gtest.h>

#include "match/match_fixture.h"
#include "waves/round_info.h"

namespace dw::testing {
namespace {

// The rounds here spawn "Z", a letter no enemy answers to, so they end on the first check.
// Runs frames until the round controller has ended the round (or the time is up).
void PlayOutRound(MatchFixture& m, float maxSeconds = 120) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60) && m.gc().roundInProgress; ++i)
        m.game.Frame();
}

TEST(RoundFlow, PlayButtonStartsARoundThenCyclesTheSpeed) {
    MatchFixture m;
    GameController& gc = m.gc();
    m.rounds().parsedLines.assign(100, "P10 1Z10");
    gc.PlayButtonClick();
    EXPECT_TRUE(gc.roundInProgress);
    EXPECT_EQ(gc.roundNumber, 1);
    EXPECT_EQ(m.rounds().roundNumber, 2);
    EXPECT_EQ(m.TextOf(gc.roundText), "Round 1");
    EXPECT_FALSE(gc.mapRoadDirectionPointer->activeSelf());
    std::vector<int> speeds;
    for (int i = 0; i < 4; ++i) {
        gc.PlayButtonClick();
        speeds.push_back(gc.timeScale);
    }
    EXPECT_EQ(speeds, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
    auto* img = m.ui().startRoundButton->gameObject().GetComponent<Image>();
    EXPECT_EQ(img->sprite, m.ui().speedup2xButtonSprite);
    PlayOutRound(m);
    EXPECT_FALSE(gc.roundInProgress);
    EXPECT_EQ(gc.timeScale, 1) << "a round's end sets the speed back to 1";
    EXPECT_EQ(img->sprite, m.ui().startRoundButtonSprite);
}

TEST(RoundFlow, RoundEndPaysHealsUpToTheStartAndShowsTheNextHint) {
    MatchFixture m({.difficulty = "easy"});
    m.ui().CloseTutorial();  // hints wait while the first match's tutorial is up
    GameController& gc = m.gc();
    m.rounds().parsedLines.assign(100, "1Z1");
    gc.campHealthUpgrades = 50;  // +100 health at the round's end, capped at 200
    gc.health = 150;
    // The chest's button comes with the chests; the round's end shows whatever holds the field.
    GameObject& chestButton = m.game.scene().Find("HUD")->CreateChild("TreasureButton");
    m.ui().treasureButton = chestButton.AddComponent<Button>();
    chestButton.SetActive(false);
    int money = gc.money;
    gc.PlayButtonClick();
    PlayOutRound(m);
    EXPECT_EQ(gc.money - money, 175);
    EXPECT_EQ(gc.health, 200);
    auto info = m.game.scene().Find("MainController")->GetComponent<RoundInfo>();
    EXPECT_EQ(m.TextOf(m.ui().infoScrollText), info->GetRoundsInfo(1));
    EXPECT_TRUE(m.ui().treasureButton->gameObject().activeSelf());
}

TEST(RoundFlow, AutoPlayStartsTheNextRoundAtOnceAtTheSameSpeed) {
    MatchFixture m;
    GameController& gc = m.gc();
    m.rounds().parsedLines.assign(100, "1Z1");
    gc.autoPlay = true;
    gc.PlayButtonClick();
    gc.PlayButtonClick();  // speed 2
    for (int i = 0; i < 60 * 5; ++i) m.game.Frame();
    EXPECT_GE(gc.roundNumber, 2);
    EXPECT_TRUE(gc.roundInProgress);
    EXPECT_EQ(gc.timeScale, 2);
}

TEST(RoundFlow, Round60WinsAndFreePlayGoesOnWithoutWinningAgain) {
    MatchFixture m({.difficulty = "hard"});
    GameController& gc = m.gc();
    m.rounds().parsedLines.assign(100, "1Z1");
    m.rounds().roundNumber = 60;
    m.game.Advance(0.2f);  // past the first hint
    gc.PlayButtonClick();
    PlayOutRound(m);
    EXPECT_TRUE(gc.won);
    EXPECT_TRUE(gc.mapFinished);
    EXPECT_EQ(gc.mapsCompleted, 1);
    EXPECT_TRUE(m.ui().winningScreen->activeSelf());
    EXPECT_EQ(gc.currentRunsHighScore, 10000) << "a perfect hard match";
    EXPECT_NE(m.TextOf(m.ui().infoScrollText),
              m.game.scene().Find("MainController")->GetComponent<RoundInfo>()->GetRoundsInfo(60))
        << "no hint after the last round";

    m.ui().freePlayButton->Press();
    EXPECT_TRUE(gc.freeplay);
    EXPECT_FALSE(m.ui().winningScreen->activeSelf());
    gc.PlayButtonClick();
    EXPECT_EQ(gc.roundNumber, 61);
    PlayOutRound(m);
    EXPECT_EQ(gc.mapsCompleted, 1) << "free play never wins again";
}

TEST(RoundFlow, AfterRound100TheSameRoundPlaysAgain) {
    MatchFixture m;
    GameController& gc = m.gc();
    m.rounds().parsedLines.assign(100, "1Z1");
    m.rounds().roundNumber = 100;
    gc.PlayButtonClick();
    EXPECT_EQ(m.rounds().roundNumber, 100);
    PlayOutRound(m);
    gc.PlayButtonClick();
    EXPECT_EQ(gc.roundNumber, 100);
}

TEST(RoundFlow, AfterADefeatTheRoundEndOnlyClearsFlags) {
    MatchFixture m;
    GameController& gc = m.gc();
    m.rounds().parsedLines.assign(100, "1Z1");
    gc.PlayButtonClick();
    gc.DealDamage(10000);
    int money = gc.money;
    PlayOutRound(m);
    EXPECT_FALSE(gc.roundInProgress);
    EXPECT_EQ(gc.money, money);
}

TEST(RoundFlow, SandboxRound60ShowsTheWinButRecordsNothing) {
    MatchFixture m({.sandbox = true});
    GameController& gc = m.gc();
    m.rounds().parsedLines.assign(100, "1Z1");
    m.rounds().roundNumber = 60;
    gc.PlayButtonClick();
    PlayOutRound(m);
    EXPECT_TRUE(gc.won);
    EXPECT_FALSE(gc.mapFinished);
    EXPECT_EQ(gc.mapsCompleted, 0);
}

// Spawn requests against game time: the script "P20 10A50" pauses 2 s, then spawns ten
// enemies 0.5 s apart; a sandstorm adds a wait twice as long before every wait.
TEST(RoundScripts, SpawnRequestsFollowTheScriptInGameTime) {
    struct Case {
        bool storm;
        float at;
        int spawned;
    };
    for (Case c :
         {Case{false, 1.9f, 0}, Case{false, 2.05f, 1}, Case{false, 4.05f, 5}, Case{false, 9.0f, 10},
          Case{true, 5.9f, 0}, Case{true, 6.05f, 1}, Case{true, 7.45f, 1}, Case{true, 7.55f, 2}}) {
        MatchFixture m;
        GameController& gc = m.gc();
        m.rounds().storm = c.storm;
        m.rounds().StartRound(std::string("P20 10A50"));
        m.game.Advance(c.at, 0.01f);
        EXPECT_EQ(gc.spawnRequests, c.spawned) << (c.storm ? "storm" : "calm") << " at " << c.at;
    }
}

TEST(RoundScripts, FirstHintAfterATenthOfASecond) {
    {
        MatchFixture m;
        m.ui().CloseTutorial();  // hints wait while the first match's tutorial is up
        EXPECT_FALSE(m.ui().infoScrollIsVisible);
        m.game.Advance(0.1f);
        EXPECT_TRUE(m.ui().infoScrollIsVisible);
        auto info = m.game.scene().Find("MainController")->GetComponent<RoundInfo>();
        EXPECT_EQ(m.TextOf(m.ui().infoScrollText), info->GetRoundsInfo(0));
    }
    MatchFixture survival({.survival = true});
    survival.game.Advance(0.2f);
    EXPECT_EQ(survival.TextOf(survival.ui().infoScrollText),
              AttributeManager::survival_info_scroll_message);
}

TEST(RoundScripts, TheLaterMapsReadTheirOwnRoundList) {
    EXPECT_EQ(RoundController::RoundListResourceFor("Village"), "dlc_rounds");
    EXPECT_EQ(RoundController::RoundListResourceFor("Covertion"), "dlc_rounds");
    EXPECT_EQ(RoundController::RoundListResourceFor("Cheops"), "rounds");
    MatchFixture m;
    EXPECT_EQ(m.rounds().parsedLines.size(), 100u);
}

}  // namespace
}  // namespace dw::testing
