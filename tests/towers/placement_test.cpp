// Buying and placing towers: the spot's validity from what the tower touches, the cancel zone
// at the shop edge, the delayed initiation and what is charged.

#include <gtest/gtest.h>

#include "data/attribute_manager.h"
#include "tower_match.h"
#include "ui/ui.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

TEST(Placement, ValidityFromTheContactSet) {
    struct Case {
        bool water;  // a tower that must stand on water (the warship)
        bool path, tower, hitbox, overWater, land;
        bool valid;
    };
    const Case cases[] = {
        {false, false, false, false, false, false, true},  // land tower on plain ground
        {false, false, false, false, false, true, true},   // on land
        {false, true, false, false, false, false, false},  // on the road
        {false, false, true, false, false, false, false},  // on a placed tower
        {false, false, false, true, false, false, false},  // on a building or hitbox
        {false, false, false, false, true, false, false},  // in water
        {false, false, false, false, true, true, false},   // on a coast
        {true, false, false, false, true, false, true},    // water tower in water
        {true, false, false, false, true, true, false},    // water tower on a coast
        {true, false, false, false, false, false, false},  // water tower on dry ground
        {true, true, false, false, true, false, false},    // water tower over the road
        {true, false, true, false, true, false, false},    // water tower on a tower
    };
    TowerMatch m;
    m.PointerTo(TowerMatch::Screen({-3, 2}));
    m.Press();
    GameObject& o = m.game.scene().Instantiate(*TowerPrefab("Crossbow"), Vector3{-3, 2, 0},
                                               Quaternion::Identity());
    PlaceTower& p = *o.GetComponent<PlaceTower>();
    m.Settle();
    int i = 0;
    for (const Case& c : cases) {
        p.waterTower = c.water;
        p.overPath = c.path;
        p.overTower = c.tower;
        p.overHitbox = c.hitbox;
        p.overWater = c.overWater;
        p.overLand = c.land;
        p.CheckPlacementValidity();
        EXPECT_EQ(p.validPlacement, c.valid) << "case " << i;
        EXPECT_EQ(p.range->activeSelf(), c.valid) << "case " << i;
        EXPECT_EQ(p.invalidRange->activeSelf(), !c.valid) << "case " << i;
        ++i;
    }
}

// The same judged from real contacts while the tower is dragged.
TEST(Placement, ContactsJudgeTheSpotAsTheTowerMoves) {
    TowerMatch m(MatchOptions{.map = "Oasis"});  // a water map: the test map's lake at (-2, -3)
    m.PlaceAt("Crossbow", {-5, 2});
    m.PointerTo(TowerMatch::Screen({-3, 2}));
    m.Press();
    GameObject& o = m.game.scene().Instantiate(*TowerPrefab("Slingshot"), Vector3{-3, 2, 0},
                                               Quaternion::Identity());
    PlaceTower& p = *o.GetComponent<PlaceTower>();
    EXPECT_FALSE(p.validPlacement) << "nothing touched yet";
    struct Spot {
        Vector2 at;
        bool valid;
        const char* what;
    };
    for (Spot s : {Spot{{-3, 2}, true, "free ground"}, Spot{{-3, 0.2f}, false, "the road"},
                   Spot{{-5.3f, 2}, false, "a placed tower"}, Spot{{-2, -3}, false, "the lake"},
                   Spot{{-3, 2.5f}, true, "free ground again"}}) {
        m.PointerTo(TowerMatch::Screen(s.at));
        m.Steps(4);
        EXPECT_EQ(p.validPlacement, s.valid) << s.what;
        EXPECT_TRUE(o.CompareTag("placing")) << "held: still in hand over " << s.what;
    }
}

// Playing the shop: press the button, drag out, release.
struct Shop {
    TowerMatch& m;
    void Take(const std::string& kind) {
        m.PointerTo(m.ScreenOf(kind + "Button"));
        m.Press();
        m.game.Frame();
    }
    void DragTo(Vector2 world, int frames = 4) {
        m.PointerTo(TowerMatch::Screen(world));
        for (int i = 0; i < frames; ++i) m.game.Frame();
    }
    void Release() {
        m.Release();
        m.game.Frame();
    }
};

TEST(Placement, ReleasedOnAValidSpotItIsPlacedAndChargedATenthOfASecondLater) {
    TowerMatch m;
    Shop shop{m};
    GameController& gc = m.gc();
    int money = gc.money;
    shop.Take("Crossbow");
    ASSERT_TRUE(m.InHand());
    EXPECT_EQ(m.TextOf(m.ui().buyMenuText), "Crossbow") << "the shop title names the kind in hand";
    shop.DragTo({-3, 2});
    shop.Release();
    GameObject* tower = m.InHand();
    ASSERT_TRUE(tower) << "the initiation is pending";
    EXPECT_EQ(gc.money, money) << "nothing charged before the initiation";
    EXPECT_EQ(m.TextOf(m.ui().buyMenuText), "Towers");
    m.game.Advance(0.05f);
    EXPECT_TRUE(tower->CompareTag("placing"));
    m.game.Advance(0.07f);
    EXPECT_TRUE(tower->CompareTag("tower"));
    EXPECT_EQ(gc.money, money - AM::crossbowBasePrice);
    EXPECT_TRUE(tower->GetComponent<Tower>()->enabled());
    EXPECT_FALSE(tower->FindChild("range")->activeSelf());
    EXPECT_FALSE(tower->FindChild("invalidRange")->activeSelf());
    EXPECT_FALSE(gc.placingTower);
}

// Under the health, money and round panels a tower could never be tapped again: the spot is
// refused there, and allowed just below them.
TEST(Placement, RefusedUnderTheTopPanelsAndAllowedJustBesideThem) {
    struct Case {
        const char* panel;
        bool under;  // at the panel's middle; else a little below its lower edge
    };
    const Case cases[] = {
        {"StatusBar", true},
        {"StatusBar", false},
        {"RoundBox", true},
        {"RoundBox", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.under ? "under " : "just below ") + c.panel);
        TowerMatch m;
        Shop shop{m};
        int money = m.gc().money;
        Rect r = FrameOf(*m.game.scene().Find(c.panel)).CanvasBounds();
        Vector2 canvas{r.x + r.width / 2, c.under ? r.y + r.height / 2 : r.y - 20};
        Vector3 at = Camera::main()->ScreenToWorldPoint(CanvasToScreen(canvas));
        shop.Take("Crossbow");
        shop.DragTo(at.XY());
        GameObject* tower = m.InHand();
        ASSERT_TRUE(tower);
        ASSERT_NEAR(tower->transform().position().y, at.y, 0.01f) << "the tower follows";
        EXPECT_EQ(tower->FindChild("invalidRange")->activeSelf(), c.under);
        EXPECT_EQ(tower->FindChild("range")->activeSelf(), !c.under);
        shop.Release();
        m.game.Advance(0.5f);
        EXPECT_EQ(tower->CompareTag("tower"), !c.under);
        EXPECT_EQ(m.gc().money, c.under ? money : money - AM::crossbowBasePrice);
    }
}

TEST(Placement, TheDelayRunsInRealTimeAlsoWhilePaused) {
    TowerMatch m;
    Shop shop{m};
    shop.Take("Crossbow");
    shop.DragTo({-3, 2});
    m.gc().SetTimeScale(0);
    shop.Release();
    m.game.Advance(0.12f);
    EXPECT_EQ(m.Tagged("tower").size(), 1u);
}

TEST(Placement, ReleasedOnAnInvalidSpotItStaysInHandUncharged) {
    TowerMatch m;
    Shop shop{m};
    int money = m.gc().money;
    shop.Take("Crossbow");
    shop.DragTo({-3, 0});  // on the road
    shop.Release();
    m.game.Advance(0.5f);
    GameObject* tower = m.InHand();
    ASSERT_TRUE(tower);
    EXPECT_EQ(m.gc().money, money);
    EXPECT_TRUE(tower->FindChild("invalidRange")->activeSelf());
    // Dragging again moves it by the pointer's movement; released on free ground it is placed.
    m.PointerTo(TowerMatch::Screen({-4, 3}));
    m.Press();
    m.game.Frame();
    shop.DragTo({-4, 5});  // the pointer moves 2 up: so does the tower
    EXPECT_NEAR(tower->transform().position().y, 2, 0.01f);
    shop.Release();
    m.game.Advance(0.15f);
    EXPECT_TRUE(tower->CompareTag("tower"));
    EXPECT_EQ(m.gc().money, money - AM::crossbowBasePrice);
}

TEST(Placement, ReleasedOverTheShopDuringItsFirstDragItIsCancelled) {
    TowerMatch m;
    Shop shop{m};
    int money = m.gc().money;
    shop.Take("Crossbow");
    shop.DragTo({-3, 2});
    shop.DragTo({7.5f, 2});
    shop.Release();
    m.Settle();
    EXPECT_FALSE(m.InHand());
    EXPECT_TRUE(m.Tagged("tower").empty());
    EXPECT_EQ(m.gc().money, money);
    EXPECT_EQ(m.TextOf(m.ui().buyMenuText), "Towers");
}

TEST(Placement, TheCancelZoneRearmsOnlyLeftOfTheShopEdge) {
    struct Case {
        bool armed;
        float x;
        bool cancels, armedAfter;
    };
    TowerMatch m;
    GameController& gc = m.gc();
    GameObject& probe = m.game.Create("probe");
    for (Case c : {Case{true, 7.0f, true, true}, Case{true, 6.0f, false, true},
                   Case{false, 7.0f, false, false}, Case{false, 6.0f, false, true},
                   Case{false, 6.8f, false, false}, Case{true, 6.8f, false, true}}) {
        gc.initiateCancelBuying = c.armed;
        probe.transform().SetPosition({c.x, 0, 0});
        EXPECT_EQ(gc.CancelTowerBuying(probe), c.cancels) << c.armed << " " << c.x;
        EXPECT_EQ(gc.initiateCancelBuying, c.armedAfter) << c.armed << " " << c.x;
    }

    // After a release on an invalid spot, the shop cancels only once the tower was left of it.
    Shop shop{m};
    shop.Take("Crossbow");
    shop.DragTo({-3, 0});
    shop.Release();
    ASSERT_TRUE(m.InHand());
    GameObject& tower = *m.InHand();
    tower.transform().SetPosition({7.2f, 2, 0});  // the relative drag starts over the shop
    m.PointerTo(TowerMatch::Screen({0, 3}));
    m.Press();
    m.game.Frame();
    shop.Release();
    m.Settle();
    EXPECT_TRUE(m.InHand()) << "not armed: released over the shop it stays in hand";
}

TEST(Placement, AFreeTowerCostsNothingAndUsesOneFreeCount) {
    TowerMatch m;
    Shop shop{m};
    GameController& gc = m.gc();
    gc.freeCrossbows = 1;
    gc.money = 0;
    shop.Take("Crossbow");
    shop.DragTo({-3, 2});
    shop.Release();
    m.game.Advance(0.15f);
    std::vector<Tower*> towers = gc.GetTowers();
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->towerPrice, 0);
    EXPECT_TRUE(towers[0]->free);
    EXPECT_EQ(gc.freeCrossbows, 0);
    EXPECT_EQ(gc.money, 0);
    shop.Take("Crossbow");
    EXPECT_FALSE(m.InHand()) << "the next one costs its price, which the player lacks";
}

TEST(Placement, AnotherShopButtonReplacesTheTowerInHand) {
    TowerMatch m;
    Shop shop{m};
    m.gc().money = 5000;
    shop.Take("Crossbow");
    GameObject* first = m.InHand();
    shop.Release();
    shop.Take("Catapult");
    m.Settle();
    std::vector<GameObject*> inHand = m.Tagged("placing");
    ASSERT_EQ(inHand.size(), 1u);
    EXPECT_NE(inHand[0], first);
    EXPECT_EQ(inHand[0]->GetComponent<PlaceTower>()->towerType, "Catapult");
}

TEST(Placement, AChargeRefusedAtTheInitiationCancelsThePurchase) {
    TowerMatch m;
    Shop shop{m};
    GameController& gc = m.gc();
    shop.Take("Crossbow");
    shop.DragTo({-3, 2});
    shop.Release();
    gc.money = 10;  // spent meanwhile
    m.game.Advance(0.15f);
    m.Settle();
    EXPECT_TRUE(m.Tagged("tower").empty());
    EXPECT_FALSE(m.InHand());
    EXPECT_EQ(gc.money, 10);
    EXPECT_FALSE(gc.placingTower);
}

TEST(Placement, TheWheelTurnsTheTowerInHandAndTheRangeCircleShowsTheRange) {
    TowerMatch m;
    Shop shop{m};
    shop.Take("Slingshot");
    m.game.input().Wheel(3);  // three notches: 30 degrees
    shop.DragTo({-3, 2});
    GameObject& tower = *m.InHand();
    EXPECT_NEAR(tower.transform().eulerZ(), 30, 0.01f);
    Vector3 scale = tower.FindChild("range")->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, AM::slingshotBaseRange * 0.4f);
    EXPECT_FLOAT_EQ(scale.y, AM::slingshotBaseRange * 0.4f);
}

// With two fingers down the tower turns towards the second one; the crossbow's picture points
// along its own y axis, so it turns 90 degrees less. Lifting the finger hides the indicator.
TEST(Placement, TwoFingersTurnTheTowerInHand) {
    struct Case {
        const char* kind;
        float expected;
    };
    for (Case c : {Case{"Crossbow", 0}, Case{"Slingshot", 90}, Case{"Catapult", 90}}) {
        TowerMatch m;
        m.PointerTo(TowerMatch::Screen({-3, 2}));
        m.Press();
        GameObject& o = m.game.scene().Instantiate(*TowerPrefab(c.kind), Vector3{-3, 2, 0},
                                                   Quaternion::Identity());
        m.Settle();
        Vector2 tower = TowerMatch::Screen({-3, 2});
        m.game.input().SetTouches({{0, tower}, {1, tower + Vector2{0, 200}}});
        m.game.Frame();
        EXPECT_NEAR(o.transform().eulerZ(), c.expected, 0.01f) << c.kind;
        EXPECT_TRUE(o.FindChild("directionPointer")->activeSelf()) << c.kind;
        m.game.input().SetTouches({{0, tower}});
        m.game.Frame();
        EXPECT_FALSE(o.FindChild("directionPointer")->activeSelf()) << c.kind;
    }
}

}  // namespace
}  // namespace dw::testing
