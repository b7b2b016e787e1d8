// Gold pop-ups where a kill pays and damage numbers over the enemy hit: their two options, what
// they say, and the pool they are lent from.

#include <gtest/gtest.h>

#include "persistence/setting_keys.h"
#include "towers/tower_match.h"
#include "ui/popup_layer.h"

namespace dw::testing {
namespace {

PopupLayer& Layer(MatchFixture& m) {
    return *m.game.scene().Find("MainController")->GetComponent<PopupLayer>();
}

TEST(Popups, GoldOnAndDamageOffByDefaultAndTheTogglesStoreTheChoice) {
    MatchFixture m;
    PopupLayer& layer = Layer(m);
    EXPECT_TRUE(layer.GoldPopupsOn());
    EXPECT_FALSE(layer.DamageNumbersOn());
    m.ui().PauseMenu();  // the toggles are in the pause menu
    layer.goldPopupsToggle->Press();
    layer.damageNumbersToggle->Press();
    EXPECT_FALSE(layer.GoldPopupsOn());
    EXPECT_TRUE(layer.DamageNumbersOn());
    EXPECT_EQ(settings::kGoldPopups.Get(), 0);
    EXPECT_EQ(settings::kDamageNumbers.Get(), 1);
}

TEST(Popups, StoredChoicesAreReadWhenTheMatchOpens) {
    MatchFixture m({.beforeLoad = [] {
        settings::kGoldPopups.Set(0);
        settings::kDamageNumbers.Set(1);
    }});
    EXPECT_FALSE(Layer(m).GoldPopupsOn());
    EXPECT_TRUE(Layer(m).DamageNumbersOn());
}

TEST(Popups, WhatAHitAndAKillShow) {
    struct Case {
        const char* name;
        bool gold, damage;
        std::vector<std::string> shown;  // oldest first
    };
    // A mummy of 10 health hit for 3, then killed: one gold per point of health it had.
    const int health = 10;
    const std::string rest = std::to_string(health - 3);
    const Case cases[] = {
        {"gold only", true, false, {"+" + std::to_string(health)}},
        {"damage only", false, true, {"3", rest}},
        {"both", true, true, {"3", "+" + std::to_string(health), rest}},
        {"neither", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TowerMatch m;
        PopupLayer& layer = Layer(m);
        layer.SetGoldPopups(c.gold);
        layer.SetDamageNumbers(c.damage);
        Enemy& e = m.EnemyAt("ScarredMummy", {-3, 0});
        e.health = health;
        e.TakeDamage(3);
        e.TakeDamage(e.health);
        EXPECT_EQ(layer.LiveTexts(), c.shown);
    }
}

TEST(Popups, TheyFadeAwayAndTheOldestGivesWayWhenAllAreInTheAir) {
    TowerMatch m;
    PopupLayer& layer = Layer(m);
    layer.SetGoldPopups(false);
    layer.SetDamageNumbers(true);
    Enemy& e = m.EnemyAt("StoneMan", {-3, 0});
    e.health = 1'000'000;
    const int texts = static_cast<int>(layer.texts.size());
    for (int i = 1; i <= texts + 5; ++i) e.TakeDamage(i);
    EXPECT_EQ(layer.Live(), texts) << "never more than the pool holds";
    EXPECT_EQ(layer.LiveTexts().back(), std::to_string(texts + 5)) << "the newest is shown";
    EXPECT_EQ(layer.LiveTexts().front(), "6") << "the five oldest gave way";
    m.game.Advance(2.0f);
    EXPECT_EQ(layer.Live(), 0) << "all faded";
    for (const Ref<Text>& t : layer.shadows) EXPECT_FALSE(t->gameObject().activeSelf());
}

}  // namespace
}  // namespace dw::testing
