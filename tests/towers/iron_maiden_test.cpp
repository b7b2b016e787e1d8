// Iron maidens: taken from the shop and laid on the road, the round's allowance and the camps'
// share of it, free maidens first, who springs a laid maiden and what it deals, laid maidens
// saved with the match and laid again when it resumes, and the match script's view of them.

#include <gtest/gtest.h>

#include "content/iron_maiden_prefab.h"
#include "data/attribute_manager.h"
#include "persistence/map_progress_data.h"
#include "tower_match.h"
#include "towers/iron_maiden.h"
#include "towers/tower_spawner.h"
#include "ui/ui.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

// The road of the test map runs along y = 0 from x -9.5 to 6.
constexpr Vector2 kOnRoad{-3, 0}, kOffRoad{-3, 2};

// Offers two ways to get a maiden. Lay goes through the pointer and the shop's button, so price,
// allowance and road check all apply, while Laid creates one directly and skips all three. The
// tags keep the two states apart: a maiden is found as "ironMaiden" while in hand and as
// "placedIronMaiden" once laid.
struct MaidenMatch : TowerMatch {
    explicit MaidenMatch(const MatchOptions& o = {}) : TowerMatch(o) {}

    // Presses the shop's iron-maiden button, drags to the world point and releases there.
    void Lay(Vector2 at) {
        // The press has to land while the pointer is over the button, and the frame after it lets
        // the shop hand out the maiden before the drag begins.
        PointerTo(ScreenOf("IronMaidenButton"));
        Press();
        game.Frame();
        PointerTo(Screen(at));
        // These steps run with the button still held, so the maiden has reached the new point
        // before the release decides whether it is laid.
        Steps(4);
        Release();
        game.Frame();
    }
    // A maiden laid at the point without the shop, as a resumed one is.
    IronMaiden& Laid(Vector2 at) {
        // No money is taken and no purchase is counted on this path; SetPlaced alone arms the
        // trap. The returned reference is good only until the maiden springs, because a sprung
        // maiden leaves the scene.
        GameObject& o = game.scene().Instantiate(IronMaidenPrefab(), at, Quaternion::Identity());
        IronMaiden& trap = *o.GetComponent<IronMaiden>();
        trap.SetPlaced();
        Settle();
        return trap;
    }
    std::vector<GameObject*> LaidMaidens() { return Tagged("placedIronMaiden"); }
    std::vector<GameObject*> InHandMaidens() { return Tagged("ironMaiden"); }
};

TEST(IronMaiden, LaidOnlyOnTheRoadAndPaidOnlyWhenLaid) {
    MaidenMatch m;
    GameController& gc = m.gc();
    // Later checks compare with this starting amount, so the test doesn't depend on how much money
    // the map gives.
    const int money = gc.money;

    m.Lay(kOffRoad);
    ASSERT_EQ(m.InHandMaidens().size(), 1u) << "released off the road it stays in hand";
    EXPECT_TRUE(m.LaidMaidens().empty());
    EXPECT_EQ(gc.money, money) << "nothing is paid for a maiden in hand";
    EXPECT_EQ(gc.ironMaidensBought, 0);

    // Dragged again onto the road, the same maiden is laid.
    m.Press();
    m.PointerTo(TowerMatch::Screen(kOnRoad));
    m.Steps(4);
    m.Release();
    m.game.Frame();
    ASSERT_EQ(m.LaidMaidens().size(), 1u);
    EXPECT_TRUE(m.InHandMaidens().empty());
    EXPECT_EQ(gc.money, money - AM::ironmaidenBasePrice);
    // Both counters move at the moment of laying, not when the maiden is taken from the shop.
    EXPECT_EQ(gc.ironMaidensBought, 1);
    EXPECT_EQ(gc.ironMaidensUsed, 1);
    Vector3 at = m.LaidMaidens()[0]->transform().position();
    EXPECT_NEAR(at.x, kOnRoad.x, 0.05f);
    EXPECT_NEAR(at.y, kOnRoad.y, 0.05f);

    // Dragged out of the shop and back over its edge, it is dropped unpaid.
    m.PointerTo(m.ScreenOf("IronMaidenButton"));
    m.Press();
    m.game.Frame();
    // The pointer first goes well out onto the map, so the maiden has really left the shop before
    // it is brought back to x = 7.5, past the road's end at 6.
    m.PointerTo(TowerMatch::Screen(kOffRoad));
    m.Steps(4);
    m.PointerTo(TowerMatch::Screen({7.5f, 0}));
    m.Steps(4);
    m.Release();
    m.game.Frame();
    m.Steps(2);
    EXPECT_TRUE(m.InHandMaidens().empty());
    // Still just one price below the start: the dropped maiden changed neither the money nor the
    // count.
    EXPECT_EQ(gc.money, money - AM::ironmaidenBasePrice);
    EXPECT_EQ(gc.ironMaidensBought, 1);
}

// Money spent while the maiden waits in hand: it is not laid for nothing.
TEST(IronMaiden, AMaidenNoLongerAffordableWhenLaidIsDropped) {
    MaidenMatch m;
    GameController& gc = m.gc();
    // Exactly one price, so the shop hands the maiden out. The 10 spent while it is in hand then
    // leaves the player 10 short when it reaches the road.
    gc.money = AM::ironmaidenBasePrice;
    m.Lay(kOffRoad);
    ASSERT_EQ(m.InHandMaidens().size(), 1u);
    ASSERT_TRUE(gc.DecreaseMoney(10));
    m.Press();
    m.PointerTo(TowerMatch::Screen(kOnRoad));
    m.Steps(4);
    m.Release();
    m.Steps(2);
    EXPECT_TRUE(m.LaidMaidens().empty());
    EXPECT_TRUE(m.InHandMaidens().empty());
    EXPECT_EQ(gc.money, AM::ironmaidenBasePrice - 10);
    EXPECT_EQ(gc.ironMaidensBought, 0);
}

// One maiden is laid and another held, so the call has to tell them apart. Its result says whether
// anything was dropped: true the first time, false once the hand is empty.
TEST(IronMaiden, UnselectingDropsOnlyTheMaidenInHand) {
    MaidenMatch m;
    m.Laid(kOnRoad);
    m.Lay(kOffRoad);
    ASSERT_EQ(m.InHandMaidens().size(), 1u);
    EXPECT_TRUE(m.gc().UnselectAllTowers());
    m.Settle();
    EXPECT_TRUE(m.InHandMaidens().empty());
    EXPECT_EQ(m.LaidMaidens().size(), 1u) << "a laid maiden stays armed";
    EXPECT_FALSE(m.gc().UnselectAllTowers()) << "nothing left to drop";
}

// The allowance is 5 plus 2 for each trained camp, so two camps give 9. Survival keeps the same
// base figure in IronMaidensAvailableToBuy but reports -1 from IronMaidensLeft and refuses
// nothing.
TEST(IronMaiden, TheRoundAllowanceGrowsByTwoForEachTrainedCamp) {
    struct Case {
        int camps;
        bool survival;
        int allowed;  // maidens that may be laid in a round (-1: no limit)
    };
    for (Case c : {Case{0, false, 5}, Case{1, false, 7}, Case{2, false, 9}, Case{0, true, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.camps << " camps, survival " << c.survival);
        MaidenMatch m({.survival = c.survival});
        GameController& gc = m.gc();
        gc.money = 100000;
        // The camps stand 2.5 apart beside the road, at x = -6 and -3.5, so the second does not
        // overlap the first.
        for (int i = 0; i < c.camps; ++i)
            m.PlaceAt("Camp", {-6.0f + 2.5f * static_cast<float>(i), 2.5f})
                .UpgradeIronMaidenFromCamp();
        EXPECT_EQ(gc.IronMaidensAvailableToBuy(), 5 + 2 * c.camps);
        EXPECT_EQ(gc.IronMaidensLeft(), c.allowed);
        TowerSpawner& button =
            *m.game.scene().Find("IronMaidenButton")->GetComponent<TowerSpawner>();
        // Survival has no limit to approach, so 12 stands in as a count well past the base
        // allowance of 5.
        const int tries = c.allowed < 0 ? 12 : c.allowed;
        // The counter is set directly instead of laying maidens one by one. With one camp tries is
        // 7, so 6 count as bought and exactly one is left.
        gc.ironMaidensBought = tries - 1;
        button.SpawnTower();
        EXPECT_EQ(m.InHandMaidens().size(), 1u) << "one more is allowed";
        // The maiden just taken has to be gone before the second attempt, or it would be counted
        // there as if the button had handed out another.
        m.gc().UnselectAllTowers();
        m.Settle();
        gc.ironMaidensBought = tries;
        button.SpawnTower();
        EXPECT_EQ(m.InHandMaidens().size(), c.allowed < 0 ? 1u : 0u)
            << "the allowance used up refuses the next (except in survival)";
    }
}

TEST(IronMaiden, TheLastOfTheAllowanceShowsTheSignUntilTheRoundEnds) {
    MaidenMatch m;
    GameController& gc = m.gc();
    gc.money = 100000;
    // With no camps this is 4 of 5, so the single maiden laid below uses up the allowance.
    gc.ironMaidensBought = gc.IronMaidensAvailableToBuy() - 1;
    ASSERT_TRUE(gc.outOfIronMaidensIndicator);
    EXPECT_FALSE(gc.outOfIronMaidensIndicator->activeSelf());
    m.Lay(kOnRoad);
    EXPECT_TRUE(gc.outOfIronMaidensIndicator->activeSelf());
    EXPECT_EQ(gc.IronMaidensLeft(), 0);
    // The end of the round hides the sign and gives the full allowance of 5 back.
    gc.RoundEnd();
    EXPECT_FALSE(gc.outOfIronMaidensIndicator->activeSelf());
    EXPECT_EQ(gc.IronMaidensLeft(), 5);
}

// Three maidens are tried with one free and money for one more: the first uses the free one, the
// second takes all the money, and the third is refused by the shop.
TEST(IronMaiden, FreeMaidensAreUsedFirstAndTheShopSaysSo) {
    MaidenMatch m;
    GameController& gc = m.gc();
    UI& ui = m.ui();
    gc.freeIronMaidens = 1;
    gc.money = AM::ironmaidenBasePrice;
    // The fields above were set directly, so the shop's texts have to be refreshed by hand before
    // they are read.
    ui.UpdateTowerPriceTexts();
    ASSERT_TRUE(ui.ironMaidenButton);
    EXPECT_TRUE(ui.ironMaidenButton->activeInHierarchy()) << "the shop offers iron maidens";
    EXPECT_EQ(m.TextOf(ui.ironMaidenText), "Free");
    EXPECT_EQ(m.TextOf(ui.freeIronMaidens), "1");
    m.Lay(kOnRoad);
    EXPECT_EQ(gc.freeIronMaidens, 0);
    EXPECT_EQ(gc.money, AM::ironmaidenBasePrice) << "the free one costs nothing";
    EXPECT_EQ(m.TextOf(ui.ironMaidenText), std::to_string(AM::ironmaidenBasePrice));
    EXPECT_FALSE(ui.freeIronMaidens->gameObject().activeSelf());
    m.Lay({-5, 0});
    EXPECT_EQ(gc.money, 0) << "the next one is paid";
    EXPECT_EQ(m.LaidMaidens().size(), 2u);
    m.Lay({-7, 0});
    EXPECT_EQ(m.LaidMaidens().size(), 2u) << "without money or a free one, none is taken";
    EXPECT_TRUE(m.InHandMaidens().empty());
}

// Each kind is set on a freshly laid maiden in the same match. A maiden that springs leaves the
// laid list, so an empty list is the sign that it fired.
TEST(IronMaiden, WhoSpringsALaidMaiden) {
    struct Case {
        const char* kind;
        bool springs;
    };
    const Case cases[] = {
        {"ScarredMummy", true},  {"ArmoredMummy", true}, {"Skeleton", true},  {"MummyWagon", true},
        {"UndeadChariot", true}, {"Anubis", true},       {"Khnum", true},     {"Sobek", true},
        {"Sandman", false},      {"DarkSandman", false}, {"StoneMan", false}, {"Ibis", false},
        {"MummyKing", false},
    };
    MaidenMatch m;
    GameController& gc = m.gc();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        IronMaiden& trap = m.Laid(kOnRoad);
        // The address is taken before the steps, because trap must not be touched once the maiden
        // may have sprung; it is used below only if the maiden is still laid.
        GameObject* trapObject = &trap.gameObject();
        Enemy& e = m.EnemyAt(c.kind, kOnRoad);
        int before = e.GetSavedHealth();
        int money = gc.money;
        m.Steps(2);
        bool gone = m.LaidMaidens().empty();
        EXPECT_EQ(gone, c.springs);
        // A weak one dies of it and goes back to its pool.
        bool hurt = e.health < before || !e.gameObject().activeSelf();
        EXPECT_EQ(hurt, c.springs) << "hurt only when it springs";
        if (c.springs) {
            // Only a lower bound is checked, so other income during the same steps does not fail
            // the case.
            EXPECT_GE(gc.money, money + 1) << "each maiden that fires pays 1";
        } else {
            EXPECT_EQ(gc.money, money);
        }
        // A maiden left lying would stay in the list, and a later one that sprang would no longer
        // empty it.
        if (!gone) m.game.scene().Destroy(*trapObject);
        m.ClearField();
    }
}

// The wagon stands on the very point where the maiden was released, and the kind table above has
// it spring a laid one, so being in hand is what keeps the trap from firing.
TEST(IronMaiden, AMaidenInHandSpringsOnNobody) {
    MaidenMatch m;
    m.Lay(kOffRoad);
    ASSERT_EQ(m.InHandMaidens().size(), 1u);
    Enemy& e = m.EnemyAt("MummyWagon", kOffRoad);
    m.Steps(2);
    EXPECT_EQ(e.health, e.GetSavedHealth());
    EXPECT_EQ(m.InHandMaidens().size(), 1u);
}

// A challenge damage of 0 means the balance table's value is used; any other value here replaces
// it. Deities take double either one, so a challenge value of 40 costs Sobek 80, and a transformed
// Anubis is still doubled.
TEST(IronMaiden, DamageIsTheChallengeValueOrTheBalanceValueAndDoubleOnDeities) {
    struct Case {
        const char* kind;
        int challengeDamage;
        bool transformed;
        int dealt;
    };
    const int base = AM::ironmaidenBaseDamage;
    const Case cases[] = {
        {"MummyWagon", 0, false, base},    {"MummyWagon", 40, false, 40},
        {"Anubis", 0, false, 2 * base},    {"Khnum", 0, false, 2 * base},
        {"Sobek", 40, false, 80},          {"Anubis", 0, true, 2 * base},
        {"SkeletonWagon", 0, false, base},
    };
    MaidenMatch m;
    GameController& gc = m.gc();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " challenge " << c.challengeDamage);
        gc.ironMaidenDamage = c.challengeDamage;
        m.Laid(kOnRoad);
        // The enemy starts 2 units from the trap, so its flag is set and its health read before it
        // is moved onto the maiden.
        Enemy& e = m.EnemyAt(c.kind, {-5, 0});
        e.transformed = c.transformed;
        int before = e.health;
        e.transform().SetPosition(kOnRoad);
        m.Steps(2);
        EXPECT_EQ(before - e.health, c.dealt);
        EXPECT_TRUE(m.LaidMaidens().empty());
        m.ClearField();
    }
}

TEST(IronMaiden, LaidMaidensAreSavedAndLaidAgainArmed) {
    MaidenMatch m;
    GameController& gc = m.gc();
    m.Lay(kOnRoad);
    m.Lay({-6, 0});
    m.Lay(kOffRoad);  // still in hand: not saved
    ASSERT_EQ(m.LaidMaidens().size(), 2u);
    ASSERT_EQ(m.InHandMaidens().size(), 1u);
    // The snapshot is looked at in memory for the count; the Save that follows is what the
    // reloaded scene resumes from.
    MapProgressData snapshot = gc.Snapshot();
    ASSERT_TRUE(snapshot.ironMaidens);
    EXPECT_EQ(snapshot.ironMaidens->size(), 2u);
    gc.Save();

    // The reload replaces the match's scene, so the controller is asked for again through m.gc()
    // below instead of using gc from before.
    m.game.engine().LoadScene("Testmap");
    m.game.Frame();
    std::vector<GameObject*> laid = m.LaidMaidens();
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_TRUE(m.InHandMaidens().empty());
    // The maidens come back in the order they were laid, the one at x = -3 first and the one at -6
    // second.
    EXPECT_NEAR(laid[0]->transform().position().x, kOnRoad.x, 0.05f);
    EXPECT_NEAR(laid[1]->transform().position().x, -6, 0.05f);
    EXPECT_TRUE(laid[0]->GetComponent<IronMaiden>()->GetStatus()) << "armed at once";
    EXPECT_EQ(m.gc().ironMaidensBought, 0) << "restored maidens use none of the round's allowance";
    // The enemy stands on the first maiden, 3 units from the other, so just one springs and one
    // stays laid.
    Enemy& e = m.EnemyAt("MummyWagon", {laid[0]->transform().position().x, 0});
    int before = e.GetSavedHealth();
    m.Steps(2);
    EXPECT_EQ(before - e.health, AM::ironmaidenBaseDamage);
    EXPECT_EQ(m.LaidMaidens().size(), 1u);
}

TEST(IronMaiden, AMatchWithoutLaidMaidensSavesNoList) {
    MaidenMatch m;
    m.Lay(kOffRoad);
    // The list is absent, not present and empty, when nothing is laid.
    EXPECT_FALSE(m.gc().Snapshot().ironMaidens) << "a maiden in hand is not laid";
}

TEST(IronMaiden, UnsoundSavedMaidensAreSkipped) {
    MaidenMatch m;
    GameController& gc = m.gc();
    // The snapshot is built by hand so that each entry but the first breaks one rule: a position
    // far off the map, a missing record, a position with one coordinate, and a type naming another
    // kind. The sound entry leaves its type at the default.
    MapProgressData snapshot;
    Placeable good;
    good.position = {-3, 0, 0};
    Placeable far = good;
    far.position = {1e30f, 0, 0};
    Placeable shortPosition = good;
    shortPosition.position = {1};
    Placeable otherKind = good;
    otherKind.type = std::string("Crossbow");
    snapshot.ironMaidens = RecordList<Placeable>{good, far, std::nullopt, shortPosition, otherKind};
    gc.LoadIronMaidens(snapshot);
    m.Settle();
    EXPECT_EQ(m.LaidMaidens().size(), 1u) << "only the sound entry is laid";
}

// The script's place goes through the same rules as the shop: the maiden on the road takes the
// allowance from 5 to 4, and the one released off the road leaves it at 4.
TEST(IronMaiden, AScriptLaysMaidensAndReadsThem) {
    MaidenMatch m;
    std::string error;
    auto states = m.Script(
        "place IronMaiden -3 0\n"
        "state\n"
        "place IronMaiden -3 2\n"
        "state\n",
        &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(states.size(), 2u);
    ASSERT_EQ(states[0]["ironMaidens"].size(), 1u);
    EXPECT_NEAR(states[0]["ironMaidens"][0]["x"].get<double>(), -3, 0.05);
    EXPECT_NEAR(states[0]["ironMaidens"][0]["y"].get<double>(), 0, 0.05);
    EXPECT_EQ(states[0]["ironMaidensLeft"], 4);
    EXPECT_EQ(states[1]["ironMaidens"].size(), 1u) << "the second stays in hand off the road";
    EXPECT_EQ(states[1]["ironMaidensLeft"], 4);

    std::string why;
    // The y coordinate is missing, so the script is refused while it is parsed, and the message
    // names the kind concerned.
    EXPECT_FALSE(MatchScript::Parse("place IronMaiden -3\n", &why));
    EXPECT_NE(why.find("IronMaiden"), std::string::npos) << why;
}

TEST(IronMaiden, SurvivalHasNoLimitInTheState) {
    MaidenMatch m({.survival = true});
    std::string error;
    auto states = m.Script("state\n", &error);
    ASSERT_EQ(states.size(), 1u) << error;
    // The state uses -1 for no limit, the same value IronMaidensLeft gives in survival.
    EXPECT_EQ(states[0]["ironMaidensLeft"], -1);
}

}  // namespace
}  // namespace dw::testing
