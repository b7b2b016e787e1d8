// The quarry: its income at every first-path level and game speed, the round-end extras, the
// seeded treasure draw, selling, survival, and its earnings in the tower menu; and a resumed
// match with quarries, camps and treasures.

#include <string>

#include <gtest/gtest.h>

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "tower_match.h"
#include "towers/camp.h"
#include "towers/quarry.h"
#include "ui/ui.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

// Drives quarries through simulated rounds and checks the gold they pay, on the match's balance
// and on their own moneyMade counter. Most tests place a quarry, bring it to an upgrade level,
// start its income with BeginRound and let game time pass with Play, then compare the payouts with
// the waits that fit into that time. The round-end tests skip the waiting and call the controller
// directly, so moneyMade holds only the extras. Upgrading spends money, so balances are compared
// with a reading taken after it.
constexpr Vector2 kAt{-3, 2};

// The income between rounds is started and stopped as a round would, without its enemies.
void BeginRound(TowerMatch& m) {
    m.gc().roundInProgress = true;
    m.gc().StartQuarryCoroutines();
}

// Real seconds of frames at the game speed.
void Play(TowerMatch& m, float speed, float realSeconds) {
    // The frame count is rounded, since a product just under a whole number would otherwise lose a
    // frame: 3.5 s gives 175 frames. The time scale is global, so it goes back to 1 before the
    // caller continues.
    Time::SetTimeScale(speed);
    for (int i = 0, n = static_cast<int>(realSeconds * 50 + 0.5f); i < n; ++i) m.game.Frame(0.02f);
    Time::SetTimeScale(1);
}

// Upgrades are bought in ascending order, each call naming the level the quarry has so far. The
// purse is filled even for levels 0 and 0, so callers can rely on the money for further purchases.
Quarry& UpgradedQuarry(TowerMatch& m, int firstPath, int secondPath) {
    Quarry& q = m.PlaceAt<Quarry>("Quarry", kAt);
    m.gc().money = 100000;
    for (int level = 0; level < firstPath; ++level) q.UpgradeFirstPath(level);
    for (int level = 0; level < secondPath; ++level) q.UpgradeSecondPath(level);
    return q;
}

struct Cadence {
    int firstPath;
    float speed;
    float delay;  // game seconds between payouts
};
const Cadence kCadences[] = {
    {0, 1, 2},
    {0, 2, 2},
    {0, 3, 2},
    {0, 0, 2},  // every 2 s; nothing while paused
    {1, 1, AM::quarry_P1U1_moneyDelay},
    {1, 3, AM::quarry_P1U1_moneyDelay},
    {2, 1, AM::quarry_P1U2_moneyDelay},
    {2, 2, AM::quarry_P1U2_moneyDelay},
    {2, 3, AM::quarry_P1U2_moneyDelay},
};

// Three payouts and half a wait of game time (each wait ends on the frame that reaches it, so a
// few frames of slack are left).
TEST(Quarry, PaysOneGoldOnTheCadenceOfItsLevelInGameTime) {
    constexpr int kPayouts = 3;
    for (const Cadence& c : kCadences) {
        SCOPED_TRACE("level " + std::to_string(c.firstPath) + " speed " + std::to_string(c.speed));
        TowerMatch m;
        Quarry& q = UpgradedQuarry(m, c.firstPath, 0);
        EXPECT_FLOAT_EQ(q.MoneyDelay(), c.delay);
        int money = m.gc().money = 1000, earned = m.gc().totalMoneyEarned;
        BeginRound(m);
        // At level 0 and speed 2 this is 7 s of game time, played in 3.5 real seconds: gold falls
        // at 2, 4 and 6 s, and the fourth would need 8 s. At speed 0 the division is avoided and
        // the same length is played in real time, with no payout expected.
        const float game = (kPayouts + 0.5f) * c.delay;
        Play(m, c.speed, c.speed > 0 ? game / c.speed : game);
        const int gold = c.speed > 0 ? kPayouts : 0;
        EXPECT_EQ(m.gc().money - money, gold);
        EXPECT_EQ(m.gc().totalMoneyEarned - earned, gold) << "counted as earned";
        EXPECT_EQ(q.moneyMade, gold);
    }
}

TEST(Quarry, EarnsNothingBetweenRoundsAndStopsAtTheRoundsEnd) {
    TowerMatch m;
    Quarry& q = m.PlaceAt<Quarry>("Quarry", kAt);
    Play(m, 1, 5);
    EXPECT_EQ(q.moneyMade, 0) << "idle before the round";
    BeginRound(m);
    Play(m, 1, 3);  // paid at 2 s; 1 s of the next wait has run
    m.gc().RoundEnd();
    EXPECT_FALSE(q.roundInProgress);
    // Long enough for the interrupted wait and two more after it, so a count still at 1 shows that
    // both the pending payout and the repetition have ended.
    Play(m, 1, 5);
    EXPECT_EQ(q.moneyMade, 1) << "the gold waited for is not paid";
    BeginRound(m);
    Play(m, 1, 2.1f);
    EXPECT_EQ(q.moneyMade, 2) << "the next round starts a fresh wait";
}

TEST(Quarry, AnUpgradeBoughtMidRoundAppliesFromTheNextPayout) {
    TowerMatch m;
    Quarry& q = UpgradedQuarry(m, 0, 0);
    BeginRound(m);
    Play(m, 1, 0.5f);
    // Bought at 0.5 s. Had the running wait been cut to end at 1 s, two gold would be paid by the
    // check at 2.1 s; had the old delay been kept afterwards, the second gold would come at 4 s,
    // too late for the check at 3.1 s.
    q.UpgradeFirstPath(0);
    Play(m, 1, 1.6f);  // the running 2 s wait ends at 2 s
    EXPECT_EQ(q.moneyMade, 1);
    Play(m, 1, 1.0f);  // then every second
    EXPECT_EQ(q.moneyMade, 2);
}

TEST(Quarry, ATowerTakenInHandDuringARoundEarnsAtOnce) {
    TowerMatch m;
    BeginRound(m);
    // Instantiated straight from the prefab instead of through PlaceAt, so it is still unplaced
    // when it starts to earn.
    GameObject& inHand =
        m.game.scene().Instantiate(*TowerPrefab("Quarry"), kAt, Quaternion::Identity());
    Quarry& q = *inHand.GetComponent<Quarry>();
    EXPECT_TRUE(q.roundInProgress);
    Play(m, 1, 2.1f);
    EXPECT_EQ(q.moneyMade, 1);
    m.game.scene().Destroy(inHand);  // dropped before placing
    Play(m, 1, 0.1f);
    // No expectation follows these two calls: getting through them with a destroyed quarry in the
    // list is the check.
    m.gc().StopQuarryCoroutines();  // the list's stale entry is skipped
    m.gc().GiveQuarryExtraRoundWinRewards();
}

struct Extras {
    int firstPath, secondPath;
    int gold;
};
// The first level of the first path changes only the pace, so it adds nothing here. In the last
// row the extras of both paths add up, and the second level of the second path brings no gold of
// its own.
const Extras kExtras[] = {
    {0, 0, 0},
    {1, 0, 0},
    {2, 0, AM::quarry_P1U2_extra_round_win_reward},
    {0, 1, AM::quarry_P2U1_extra_round_win_reward},
    {2, 2, AM::quarry_P1U2_extra_round_win_reward + AM::quarry_P2U1_extra_round_win_reward},
};

TEST(Quarry, RoundEndExtrasByUpgradeAddToItsEarnings) {
    for (const Extras& e : kExtras) {
        SCOPED_TRACE(std::to_string(e.firstPath) + "/" + std::to_string(e.secondPath));
        TowerMatch m;
        Quarry& q = UpgradedQuarry(m, e.firstPath, e.secondPath);
        int money = m.gc().money;
        m.gc().GiveQuarryExtraRoundWinRewards();
        EXPECT_EQ(m.gc().money - money, e.gold);
        EXPECT_EQ(q.moneyMade, e.gold);
    }
}

TEST(Quarry, ALostRoundOrAChallengeRoundPaysNoExtras) {
    // The won round is the control: the same upgrades do pay there, so the zeros below come from
    // the lost round and the challenge. BeginRound is not called, which keeps cadence gold out of
    // the counts.
    TowerMatch won;
    Quarry& paid = UpgradedQuarry(won, 2, 1);
    won.gc().RoundEnd();
    EXPECT_EQ(paid.moneyMade,
              AM::quarry_P1U2_extra_round_win_reward + AM::quarry_P2U1_extra_round_win_reward);

    TowerMatch lost;
    Quarry& q = UpgradedQuarry(lost, 2, 1);
    lost.gc().failed = true;
    lost.gc().RoundEnd();
    EXPECT_EQ(q.moneyMade, 0);

    TowerMatch challenge;
    Quarry& c = UpgradedQuarry(challenge, 2, 1);
    challenge.gc().challengeActivated = true;
    challenge.gc().RoundEnd();
    EXPECT_EQ(c.moneyMade, 0);
}

TEST(Quarry, TreasureMiningDrawsOneInTenFromTheSeededGenerator) {
    constexpr int kRounds = 2000;
    constexpr uint64_t kSeed = 1234;
    Random::InitState(kSeed);
    int expected = 0;
    // The draw is expected to give 1 to 10, the upper bound excluded, so about 200 of 2000 hit;
    // the tolerance of 80 accepts 120 to 280.
    for (int i = 0; i < kRounds; ++i) expected += Random::Range(1, 11) == 1;
    EXPECT_NEAR(expected, kRounds / 10, kRounds / 25) << "the generator itself";

    TowerMatch m;
    // This quarry has to come first, because its helper fills the purse that pays for the other
    // one's upgrades.
    Quarry& plain = UpgradedQuarry(m, 0, 1);
    Quarry& mining = m.PlaceAt<Quarry>("Quarry", {-5, 2});
    mining.UpgradeSecondPath(0);
    mining.UpgradeSecondPath(1);
    EXPECT_TRUE(mining.lookingForTreasures);
    EXPECT_FALSE(plain.lookingForTreasures);
    m.gc().treasuresFound = 0;
    // Seeded again only after the setup, so that the loop replays exactly the draws counted above.
    // One extra draw per round, say from the plain quarry, would shift the sequence.
    Random::InitState(kSeed);
    for (int i = 0; i < kRounds; ++i) m.gc().StopQuarryCoroutines();
    EXPECT_EQ(m.gc().treasuresFound, expected) << "one draw per mining quarry and round end";
    EXPECT_EQ(m.TextOf(m.ui().treasuresAmountText), std::to_string(expected));
}

TEST(Quarry, SellingStopsItsIncomeAndDropsItFromTheList) {
    TowerMatch m;
    Quarry& q = UpgradedQuarry(m, 2, 0);
    BeginRound(m);
    Play(m, 1, 1.1f);
    // Proves that income was running, without which an unchanged balance after the sale would mean
    // nothing.
    ASSERT_EQ(q.moneyMade, 2);
    // Copied before the sale, so that nothing below has to read the sold quarry.
    int price = q.towerPrice;
    int money = m.gc().money;
    m.ui().SetTowerToModify(&q.gameObject());
    m.ui().SellTower();
    // The refund is computed in double and cut to whole gold: a product of 299.7 would pay 299.
    EXPECT_EQ(m.gc().money - money,
              static_cast<int>(price * static_cast<double>(AM::sellingMoneyMultiplier)));
    EXPECT_TRUE(m.gc().quarryList.empty());
    money = m.gc().money;
    Play(m, 1, 3);
    EXPECT_EQ(m.gc().money, money) << "no income after the sale";
}

TEST(Quarry, TheTowerMenuShowsItsEarningsAsTheyGrow) {
    TowerMatch m;
    Quarry& q = m.PlaceAt<Quarry>("Quarry", kAt);
    m.Tap(kAt);
    ASSERT_EQ(m.ui().modifyingTower.Get(), &q.gameObject());
    EXPECT_EQ(m.TextOf(m.ui().killCountText), "Money \n earned: 0");
    BeginRound(m);
    // The menu stays open and is not tapped again, so the text has to follow the payouts at 2 and
    // 4 s by itself.
    Play(m, 1, 4.1f);
    EXPECT_EQ(m.TextOf(m.ui().killCountText), "Money \n earned: 2");
    EXPECT_FALSE(m.ui().targetingModeButton &&
                 m.ui().targetingModeButton->gameObject().activeSelf())
        << "no targeting switch";
}

TEST(Quarry, SurvivalRefusesTheSecondPathAndShowsTheBrokenPit) {
    TowerMatch m(MatchOptions{.survival = true});
    m.gc().money = 100000;
    Quarry& q = m.PlaceAt<Quarry>("Quarry", kAt);
    q.UpgradeSecondPath(0);
    EXPECT_EQ(q.secondUpgradePathLevel, 0);
    // The balance is still exactly the amount set before placing: the refused upgrade is not
    // charged, and PlaceAt takes no money either.
    EXPECT_EQ(m.gc().money, 100000);
    EXPECT_EQ(q.quarrySpriteRenderer->sprite.name, "towers/quarry_broken");
    EXPECT_EQ(q.cave1->GetComponent<SpriteRenderer>()->sprite.name, "towers/quarry_broken_roof");
    q.UpgradeFirstPath(0);
    EXPECT_EQ(q.quarryEntranceSpriteRenderer->sprite.name, "towers/quarry_broken_p1u1");
}

TEST(QuarryResume, QuarriesCampsAndTreasuresComeBackFromTheSave) {
    TowerMatch m;
    GameController& gc = m.gc();
    gc.money = 100000;
    Quarry& q = UpgradedQuarry(m, 2, 2);
    q.moneyMade = 321;
    Tower& crossbow = m.PlaceAt("Crossbow", {0, 2});
    Camp& camp = m.PlaceAt<Camp>("Camp", {1.5f, 2});
    camp.UpgradeFirstPath(0);
    camp.UpgradeSecondPath(0);
    camp.UpgradeSecondPath(1);
    // The camp's buff is already in effect when the match is saved, which matters for the rates
    // checked after loading.
    ASSERT_FLOAT_EQ(crossbow.fireRate, crossbow.saveFireRate * AM::camp_P1U1_firerate_buff);
    gc.treasuresFound = 3;
    gc.Save();

    m.game.engine().LoadScene("Testmap");
    m.game.Frame();
    // The references taken above belong to the scene that was replaced, so the controller and the
    // towers are looked up afresh.
    GameController& again = m.gc();
    EXPECT_EQ(again.treasuresFound, 3);
    EXPECT_EQ(m.TextOf(m.ui().treasuresAmountText), "3");
    ASSERT_EQ(again.quarryList.size(), 1u);
    Quarry& q2 = *again.quarryList[0];
    EXPECT_EQ(q2.moneyMade, 321);
    EXPECT_TRUE(q2.lookingForTreasures);
    EXPECT_FLOAT_EQ(q2.MoneyDelay(), AM::quarry_P1U2_moneyDelay);
    // With a single camp on the map each counter must return to 1; a 2 would mean that restoring
    // counted it twice.
    EXPECT_EQ(again.campIronMaidenUpgrades, 1);
    EXPECT_EQ(again.campHealthUpgrades, 1);
    for (Tower* t : again.GetTowers()) {
        if (!t->IsKind(TowerKindId::Crossbow)) continue;
        EXPECT_FLOAT_EQ(t->GetRange(), AM::crossbowBaseRange * AM::campBaseRangeBuff);
        // Measured from the base constant, so a buffed rate that was saved and then buffed again
        // would show the factor twice and fail.
        EXPECT_FLOAT_EQ(t->fireRate, AM::crossbowFirerate * AM::camp_P1U1_firerate_buff);
    }
}

}  // namespace
}  // namespace dw::testing
