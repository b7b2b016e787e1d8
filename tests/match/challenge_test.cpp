// A challenge match: its set-up from the scene's table, the shop it offers, the automatic
// start, its one round, the win that is recorded and the defeat that is not, and the reversed
// road. The test map's table is TestChallenges() (match_fixture.h).

#include <gtest/gtest.h>

#include <set>

#include "enemies/enemy.h"
#include "match/match_fixture.h"
#include "persistence/save_load.h"
#include "towers/iron_maiden.h"

namespace dw::testing {
namespace {

// As the main menu starts a challenge: at "hard".
MatchOptions AsChallenge(int id) {
    return {.difficulty = "hard", .challengeId = id};
}

bool ButtonShown(const Ref<GameObject>& button) {
    return button && button->activeSelf();
}

TEST(ChallengeSetUp, TakesTheTablesMoneyRoundAndOnePointOfHealth) {
    MatchFixture m(AsChallenge(0));
    GameController& gc = m.gc();
    EXPECT_TRUE(gc.challengeActivated);
    EXPECT_EQ(gc.challengeId, 0);
    ASSERT_TRUE(gc.challenge);
    EXPECT_EQ(gc.challenge->name, "Test 0");
    EXPECT_EQ(gc.money, 500);
    EXPECT_EQ(gc.health, 1);
    EXPECT_EQ(m.TextOf(gc.healthText), "1");
    EXPECT_EQ(m.TextOf(gc.moneyText), "500");
    EXPECT_EQ(gc.challengeRound, "1A10");
    EXPECT_EQ(gc.difficulty, "hard");
    EXPECT_EQ(m.TextOf(gc.roundText), "Challenge: Test 0");
    m.ui().CloseTutorial();  // the description waits while the first match's tutorial is up
    EXPECT_EQ(m.TextOf(m.ui().infoScrollText), "What test 0 asks");
    EXPECT_TRUE(m.ui().infoScrollIsVisible);
    EXPECT_EQ(m.TextOf(m.ui().winningScreenDifficultyText), "Testmap - Test 0");
    EXPECT_EQ(m.TextOf(m.ui().losingScreenDifficultyText), "Testmap - Test 0");
    EXPECT_EQ(m.TextOf(m.ui().difficultyText), "Test 0");
}

// A tower member of 0 shows the button at the normal price, 2 makes the first two free, -1
// hides it; the abilities follow their members the same way.
TEST(ChallengeSetUp, ShowsAndHidesTheShopByTheMembers) {
    MatchFixture m(AsChallenge(0));
    GameController& gc = m.gc();
    UI& ui = m.ui();
    auto button = [&](TowerKindId kind) {
        return ButtonShown(ui.towerButtons[static_cast<size_t>(kind)]);
    };
    EXPECT_TRUE(button(TowerKindId::Crossbow));
    EXPECT_EQ(m.TextOf(ui.crossbowPriceText), "120");
    EXPECT_EQ(gc.freeCrossbows, 0);
    EXPECT_TRUE(button(TowerKindId::Melee));
    EXPECT_EQ(m.TextOf(ui.meleePriceText), "Free");
    EXPECT_EQ(m.TextOf(ui.freeMelees), "2");
    for (TowerKindId hidden : {TowerKindId::Catapult, TowerKindId::Minigun, TowerKindId::Quarry,
                               TowerKindId::Camp, TowerKindId::DualBlaster}) {
        EXPECT_FALSE(button(hidden)) << TowerKindOf(hidden).towerType;
        EXPECT_EQ(gc.FreeTowers(TowerKindOf(hidden)), -1);
    }
    EXPECT_FALSE(ButtonShown(ui.sandstormShopItem));
    EXPECT_TRUE(ButtonShown(ui.ironMaidenButton));
    EXPECT_EQ(gc.freeIronMaidens, 1);
    EXPECT_EQ(gc.freeSandstorms, -1);

    EXPECT_TRUE(gc.GetFreeTower("Melee"));
    EXPECT_TRUE(gc.GetFreeTower("Melee"));
    EXPECT_FALSE(gc.GetFreeTower("Melee")) << "the third melee tower costs its price";
    EXPECT_FALSE(gc.GetFreeTower("Crossbow"));
    EXPECT_FALSE(gc.GetFreeTower("Catapult")) << "a negative member is no free tower";
}

TEST(ChallengeSetUp, ScriptsBuyOnlyWhatTheShopShows) {
    MatchFixture m(AsChallenge(0));
    auto run = m.PlayScript("place Melee -3 1.2\nplace Crossbow -5 1.2\nstate\n");
    ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(run.states[0]["towers"].size(), 2u);
    EXPECT_EQ(run.states[0]["money"], 500 - 120) << "the melee tower was free";
    EXPECT_EQ(run.states[0]["challenge"]["id"], 0);
    EXPECT_EQ(run.states[0]["challenge"]["name"], "Test 0");
    EXPECT_EQ(run.states[0]["mode"], "challenge");
    auto refused = m.PlayScript("place Catapult -3 -1.5\n");
    EXPECT_EQ(refused.status, MatchScript::Status::Failed) << "the catapult's button is hidden";
}

TEST(ChallengeSetUp, TheTreasureButtonIsNeverShown) {
    MatchFixture m(AsChallenge(1));
    GameObject& chestButton = m.game.scene().Find("HUD")->CreateChild("TreasureButton");
    m.ui().treasureButton = chestButton.AddComponent<Button>();
    m.ui().SetTreasureButtonVisible(true);
    EXPECT_FALSE(chestButton.activeSelf());
    m.gc().PlayButtonClick();
    m.ui().SetTreasureButtonVisible(true);
    EXPECT_FALSE(chestButton.activeSelf());
}

TEST(ChallengeSetUp, TheCampaignHasNoChallengeField) {
    MatchFixture m({.challenges = TestChallenges()});
    auto run = m.PlayScript("state\n");
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_FALSE(run.states[0].contains("challenge"));
    EXPECT_EQ(run.states[0]["mode"], "campaign");
}

// A scene opened without the main menu asks for challenge 0; a map without that challenge plays
// its campaign rather than a match of no money and no health.
TEST(ChallengeSetUp, AnIdTheTableLacksPlaysTheCampaign) {
    MatchFixture m(
        {.difficulty = "medium", .challengeId = 0, .challenges = std::vector<Challenge>{}});
    GameController& gc = m.gc();
    EXPECT_FALSE(gc.challengeActivated);
    EXPECT_EQ(gc.challengeId, -1);
    EXPECT_EQ(gc.money, AttributeManager::mediumStartingMoney);
    EXPECT_EQ(gc.health, AttributeManager::mediumStartingHealth);
}

TEST(ChallengeIronMaidens, DamageIsTheTablesOrTheBalanceValue) {
    struct Case {
        int id;
        int damage;
    };
    for (Case c : {Case{0, AttributeManager::ironmaidenBaseDamage}, Case{2, 40}}) {
        MatchFixture m(AsChallenge(c.id));
        auto run = m.PlayScript("place IronMaiden -3 0\n");
        ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
        std::vector<GameObject*> laid = m.game.scene().FindGameObjectsWithTag("placedIronMaiden");
        ASSERT_EQ(laid.size(), 1u) << "challenge " << c.id;
        m.gc().SpawnEnemy("ArmoredMummy");
        std::vector<GameObject*> enemies = m.game.scene().FindGameObjectsWithTag("enemy");
        ASSERT_EQ(enemies.size(), 1u);
        EXPECT_EQ(
            laid[0]->GetComponent<IronMaiden>()->DamageAgainst(*enemies[0]->GetComponent<Enemy>()),
            c.damage)
            << "challenge " << c.id;
        EXPECT_EQ(m.gc().freeIronMaidens, c.id == 0 ? 0 : 2) << "the free one was used";
    }
}

TEST(ChallengeAutoStart, StartsTheRoundOnceAfterItsDelay) {
    MatchFixture m(AsChallenge(1));
    GameController& gc = m.gc();
    m.Seconds(2.8f);
    EXPECT_FALSE(gc.roundInProgress);
    m.Seconds(0.4f);
    EXPECT_TRUE(gc.roundInProgress);
    EXPECT_EQ(gc.timeScale, 1);
    EXPECT_EQ(gc.spawnRequests, 1);
}

TEST(ChallengeAutoStart, DoesNothingOnceThePlayerStartedTheRound) {
    MatchFixture m(AsChallenge(1));
    GameController& gc = m.gc();
    m.Seconds(1);
    gc.PlayButtonClick();
    ASSERT_TRUE(gc.roundInProgress);
    m.Seconds(3);
    EXPECT_EQ(gc.timeScale, 1) << "the automatic start pressed the play button again";
    EXPECT_EQ(gc.spawnRequests, 1) << "the round was started twice";
}

TEST(ChallengeAutoStart, DoesNothingOnceTheMatchIsOver) {
    MatchFixture m(AsChallenge(1));
    GameController& gc = m.gc();
    gc.DealDamage(1);
    ASSERT_TRUE(gc.failed);
    m.Seconds(4);
    EXPECT_FALSE(gc.roundInProgress);
    EXPECT_EQ(gc.spawnRequests, 0);
}

// The round plays the challenge's script without touching the round numbers, and the first
// enemy at the road's end ends the challenge; nothing of it is stored, while the lifetime
// statistics count the defeat.
TEST(ChallengeRound, TheFirstEnemyAtTheEndLosesAndNothingIsStored) {
    MatchFixture m(AsChallenge(3));
    GameController& gc = m.gc();
    int failures = gc.timesFailed;
    gc.PlayButtonClick();
    EXPECT_EQ(m.rounds().roundNumber, 1);
    EXPECT_EQ(gc.roundNumber, 0);
    EXPECT_EQ(m.TextOf(gc.roundText), "Challenge: Test 3");
    for (int i = 0; i < 60 * 60 && !gc.failed; ++i) m.game.Frame();
    ASSERT_TRUE(gc.failed) << "one Scarred Mummy walks the whole road";
    EXPECT_EQ(gc.health, 0);
    EXPECT_EQ(gc.timesFailed, failures + 1);
    EXPECT_TRUE(ButtonShown(m.ui().failMenu));
    EXPECT_TRUE(ButtonShown(m.ui().challengeFailedText));
    EXPECT_FALSE(m.ui().losingScreenScoreText->gameObject().activeSelf());
    m.Seconds(3);
    EXPECT_FALSE(SaveLoad::LoadMapData()) << "a lost challenge writes no map record";
    EXPECT_FALSE(gc.progressHandler->GetMapsData("Testmap"));
}

// The one round survived wins: the challenge-complete screen without score or free play, no
// round reward and no hint; the win is recorded in a new record holding only the id.
TEST(ChallengeRound, AWinCreatesARecordHoldingOnlyTheId) {
    MatchFixture m(AsChallenge(4));
    GameController& gc = m.gc();
    auto run = m.PlayScript("play\nwait 1\ndamage 0 10\nwaitround\nstate\n");
    ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
    EXPECT_TRUE(gc.won);
    EXPECT_FALSE(gc.failed);
    EXPECT_EQ(gc.money, 304 + AttributeManager::scarredMummyHealth)
        << "the kill pays; the round's end pays no reward";
    EXPECT_EQ(m.rounds().roundNumber, 1);
    EXPECT_FALSE(m.ui().infoScrollIsVisible) << "no hint after a challenge's round";
    EXPECT_TRUE(ButtonShown(m.ui().winningScreen));
    EXPECT_TRUE(ButtonShown(m.ui().challengeCompleteText));
    EXPECT_FALSE(m.ui().freePlayButton->gameObject().activeSelf());
    EXPECT_FALSE(m.ui().winningScreenScoreText->gameObject().activeSelf());

    auto list = SaveLoad::LoadMapData();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    const MapData& record = *list->front();
    EXPECT_EQ(record.GetMapName(), "Testmap");
    EXPECT_EQ(record.GetChallengesWon(), (std::optional<std::set<int32_t>>{{4}}));
    EXPECT_FALSE(record.GetMapWon());
    EXPECT_EQ(record.GetHighScore(), 0);
    EXPECT_FALSE(record.GetMapProgressData()) << "a challenge stores no match";
}

// A win joins the map's stored record, keeping what it held, and a second win of the same
// challenge changes nothing. Records of other maps stay in the file even when the handler never
// read it (a map opened without the main menu).
TEST(ChallengeRound, AWinJoinsTheStoredRecords) {
    auto won = [](MatchFixture& m) {
        auto run = m.PlayScript("play\nwait 1\ndamage 0 10\nwaitround\n");
        ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
        ASSERT_TRUE(m.gc().won);
    };
    MatchFixture m({.difficulty = "hard", .challengeId = 5, .beforeLoad = [] {
                        auto mine = std::make_shared<MapData>("Testmap", true, true, "medium", 7000,
                                                              std::nullopt);
                        mine->SetChallengeWon(2);
                        auto other = std::make_shared<MapData>("Giza");
                        SaveLoad::SaveMapData({other, mine});
                    }});
    won(m);
    won(m);
    auto list = SaveLoad::LoadMapData();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(0)->GetMapName(), "Giza");
    const MapData& record = *list->at(1);
    EXPECT_EQ(record.GetChallengesWon(), (std::optional<std::set<int32_t>>{{2, 5}}));
    EXPECT_TRUE(record.GetMapWon());
    EXPECT_EQ(record.GetHighScore(), 7000);
    EXPECT_EQ(record.GetCurrentDifficulty(), "medium");
}

// Challenge 7 walks the road backwards: the arrow is hidden, the road reversed, and the first
// enemy appears at the old end heading along the reversed road.
TEST(ChallengeReversedRoad, EnemiesStartAtTheOldEnd) {
    MatchFixture m(AsChallenge(7));
    GameController& gc = m.gc();
    EXPECT_FALSE(gc.mapRoadDirectionPointer->activeSelf());
    ASSERT_EQ(gc.nodePositionsa.size(), 4u);
    EXPECT_EQ(gc.nodePositionsa.front(), Vector3(6, 6, 0));
    EXPECT_EQ(gc.nodePositionsa.back(), Vector3(-9.5f, 0, 0));
    EXPECT_EQ(gc.spawnA, Vector3(6, 6, 0));
    EXPECT_NEAR(gc.angleA, -90, 1e-3f);
    gc.PlayButtonClick();
    std::vector<GameObject*> enemies = m.game.scene().FindGameObjectsWithTag("enemy");
    ASSERT_EQ(enemies.size(), 1u);
    Vector3 start = enemies[0]->transform().position();
    EXPECT_NEAR(start.x, 6, 1e-3f);
    EXPECT_NEAR(start.y, 6, 0.05f);
    EXPECT_NEAR(enemies[0]->transform().eulerZ(), 270, 1e-3f);
    m.Seconds(1);
    Vector3 later = enemies[0]->transform().position();
    EXPECT_NEAR(later.x, 6, 1e-3f);
    EXPECT_LT(later.y, start.y - 0.5f) << "it walks down toward (6, 0)";
}

// On a one-road map only road a has a reversed start; on a two-road map both do.
TEST(ChallengeReversedRoad, AOneRoadMapHasNoSecondStart) {
    MatchFixture one(AsChallenge(7));
    EXPECT_EQ(one.gc().spawnB, Vector3());
    EXPECT_EQ(one.gc().angleB, 0);
}

TEST(ChallengeReversedRoad, BothRoadsOfATwoRoadMapAreReversed) {
    MatchFixture m({.map = "Memphis", .difficulty = "hard", .challengeId = 7});
    GameController& gc = m.gc();
    ASSERT_TRUE(gc.alternatingMap);
    EXPECT_EQ(gc.nodePositionsb.front(), Vector3(6, 6, 0));
    EXPECT_EQ(gc.nodePositionsb.back(), Vector3(-9.5f, 3, 0));
    EXPECT_EQ(gc.spawnB, Vector3(6, 6, 0));
    EXPECT_NEAR(gc.angleB, -90, 1e-3f);
    gc.SpawnEnemy("ScarredMummy");
    gc.SpawnEnemy("ScarredMummy");
    m.Seconds(2);
    std::vector<GameObject*> enemies = m.game.scene().FindGameObjectsWithTag("enemy");
    ASSERT_EQ(enemies.size(), 2u);
    // Both came down from (6, 6); road a turns toward y = 0, road b toward y = 3.
    for (GameObject* e : enemies) {
        EXPECT_NEAR(e->transform().position().x, 6, 1e-3f);
        EXPECT_LT(e->transform().position().y, 6);
    }
}

TEST(ChallengeReversedRoad, OtherChallengesKeepTheRoad) {
    MatchFixture m(AsChallenge(6));
    EXPECT_EQ(m.gc().nodePositionsa.front(), Vector3(-9.5f, 0, 0));
    EXPECT_TRUE(m.gc().mapRoadDirectionPointer->activeSelf());
}

}  // namespace
}  // namespace dw::testing
