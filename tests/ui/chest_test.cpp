// The treasure chest: what a roll costs and when it is refused, the prize table at its bounds on
// land and water maps, the timing of a roll (flicker, prize, save, ready again), the sandbox's
// add-treasures button, the treasure button's visibility, and the chest through a match script.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/attribute_manager.h"
#include "devtools/match_script.h"
#include "match/game_controller.h"
#include "match/match_fixture.h"
#include "persistence/map_progress_data.h"
#include "persistence/progress_handler.h"
#include "platform/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "towers/treasure.h"
#include "ui/ui.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

// Opens the treasure chest in a match and checks its costs, refusals, prizes, timing and saving.
// RollTreasure takes the treasure and the price at once, then the roll runs on over the following
// frames while gc.treasureIsRolling is set, so the tests move time forward with Play and look at
// the chest in between. GivePrize is called directly with a chosen draw, which tests the prize
// table without chance. The tests open the panel and run one frame before they use its Treasure
// component.
Treasure& Chest(MatchFixture& m) {
    return *m.ui().chest->GetComponent<Treasure>();
}
// The object in the scene whose children are the item pictures now on show; Items counts them.
GameObject& ItemHolder(MatchFixture& m) {
    return *m.game.scene().Find("chest");
}
// Steps the game in frames of 0.02 s, 50 to the second. The added half rounds the product instead
// of cutting it, so 7.5 s gives 375 frames and a float just under a whole number loses none.
void Play(MatchFixture& m, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 50 + 0.5f); i < n; ++i) m.game.Frame(0.02f);
}
// A button counts as hidden when the reference is empty, or when it or one of its parents is
// inactive.
bool Shown(const Ref<Button>& b) {
    return b && b->gameObject().activeInHierarchy();
}
int Items(MatchFixture& m) {
    return static_cast<int>(ItemHolder(m).transform().childCount());
}

TEST(Chest, ARollTakesATreasureAndItsPriceAndRunsSevenAndAHalfSeconds) {
    MatchFixture m;
    GameController& gc = m.gc();
    // A second treasure and plenty of money, so that the second roll below can only be turned down
    // because the first is still running.
    gc.treasuresFound = 2;
    gc.money = 1000;
    m.ui().OpenChest();
    m.game.Frame();
    Treasure& chest = Chest(m);
    chest.RollTreasure();
    EXPECT_EQ(gc.treasuresFound, 1);
    EXPECT_LE(gc.money, 1000 - AM::treasureRollPrice + 500) << "charged (a gold prize comes later)";
    EXPECT_EQ(m.TextOf(m.ui().treasureAmountText), "Treasures: 1");
    EXPECT_TRUE(gc.treasureIsRolling);
    EXPECT_FALSE(Shown(chest.rollTreasure));
    EXPECT_FALSE(Shown(m.ui().closeChestButton));
    m.ui().CloseChest();
    EXPECT_TRUE(m.ui().chest->activeSelf()) << "not closed while rolling";
    chest.RollTreasure();
    EXPECT_EQ(gc.treasuresFound, 1) << "one roll at a time";

    // The waits add up from here: 0.6, 3.6, 4.2, 5.2 and 7.5 s after the roll began.
    Play(m, 0.6f);
    EXPECT_EQ(Items(m), 1) << "the first item at 0.5 s";
    Play(m, 3.0f);  // 3.6 s: items of 2.6 .. 3.5 s still showing
    EXPECT_GE(Items(m), 3);
    Play(m, 0.6f);  // 4.2 s: the prize drawn, beneath the last flickering items
    ASSERT_TRUE(chest.spawnedItem);
    // Siblings are drawn in order, so the first child lies under the rest.
    EXPECT_EQ(&ItemHolder(m).transform().GetChild(0), &chest.spawnedItem->transform());
    EXPECT_FALSE(chest.itemName->activeSelf());
    Play(m, 1.0f);  // 5.2 s: the title
    EXPECT_TRUE(chest.itemName->activeSelf());
    EXPECT_NE(m.TextOf(chest.itemTitle), "");
    EXPECT_TRUE(gc.treasureIsRolling);
    Play(m, 2.3f);  // 7.5 s: ready again
    EXPECT_FALSE(gc.treasureIsRolling);
    EXPECT_TRUE(Shown(chest.rollTreasure));
    EXPECT_TRUE(Shown(m.ui().closeChestButton));
    EXPECT_FALSE(Shown(m.ui().addTreasuresButton)) << "only in the sandbox";
    EXPECT_FALSE(chest.itemName->activeSelf());
    EXPECT_EQ(Items(m), 0);
    m.ui().CloseChest();
    EXPECT_FALSE(m.ui().chest->activeSelf());
}

struct Refusal {
    const char* name;
    int treasures, money;
    const char* says;
};
// The last row has treasures but is one short of the price, so it must give the money message; the
// first two have money and must give the other. A negative count is refused just like zero.
const Refusal kRefusals[] = {
    {"no treasure", 0, 1000, Treasure::kNoTreasureText},
    {"a negative count", -1, 1000, Treasure::kNoTreasureText},
    {"not enough money", 3, AM::treasureRollPrice - 1, Treasure::kNoMoneyText},
};

TEST(Chest, ARefusedRollChangesNothingAndSaysWhy) {
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        // A new match for each row, so that no text or state from the previous refusal is left.
        MatchFixture m;
        GameController& gc = m.gc();
        gc.treasuresFound = r.treasures;
        gc.money = r.money;
        m.ui().OpenChest();
        m.game.Frame();
        Chest(m).RollTreasure();
        EXPECT_EQ(gc.treasuresFound, r.treasures);
        EXPECT_EQ(gc.money, r.money);
        EXPECT_FALSE(gc.treasureIsRolling);
        EXPECT_TRUE(Chest(m).itemName->activeSelf());
        EXPECT_EQ(m.TextOf(Chest(m).itemTitle), r.says);
        // A second is longer than the 0.5 s a real roll needs for its first picture, so an empty
        // holder shows that none was started.
        Play(m, 1);
        EXPECT_EQ(Items(m), 0);
        m.ui().CloseChest();
        m.ui().OpenChest();
        EXPECT_FALSE(Chest(m).itemName->activeSelf()) << "not said again at the next visit";
    }
}

// What a prize adds to. Gold must stay last, since AllCounters runs over the values before it.
enum class Gift {
    Miniguns,
    DualBlasters,
    Warships,
    Camps,
    Flamethrowers,
    Catapults,
    Quarries,
    Slingshots,
    Melees,
    Crossbows,
    Sandstorms,
    IronMaidens,
    Gold
};
// A draw between 1 and 1000, the kind of map it is made on, and what should come of it: the
// counter that goes up, the gold paid and the title shown.
struct PrizeCase {
    int draw;
    bool water;
    Gift gift;
    int gold;
    const char* title;
};
// The rows come in pairs, the highest and the lowest draw of a band, and the bands follow each
// other without a gap. Miniguns cover 980 to 1000, which is 21 draws in 1000, and iron maidens 1
// to 179. Only the band from 925 to 954 is listed for both kinds of map: a warship on water, 500
// money on land.
const PrizeCase kPrizes[] = {
    {1000, false, Gift::Miniguns, 0, "Minigun!"},
    {980, false, Gift::Miniguns, 0, "Minigun!"},
    {979, false, Gift::DualBlasters, 0, "Dual Blaster!"},
    {955, false, Gift::DualBlasters, 0, "Dual Blaster!"},
    {954, true, Gift::Warships, 0, "Warship!"},
    {925, true, Gift::Warships, 0, "Warship!"},
    {954, false, Gift::Gold, 500, "500 money!"},
    {925, false, Gift::Gold, 500, "500 money!"},
    {924, false, Gift::Camps, 0, "Camp!"},
    {885, false, Gift::Camps, 0, "Camp!"},
    {884, false, Gift::Flamethrowers, 0, "Flamethrower!"},
    {825, false, Gift::Flamethrowers, 0, "Flamethrower!"},
    {824, false, Gift::Catapults, 0, "Catapult!"},
    {775, false, Gift::Catapults, 0, "Catapult!"},
    {774, false, Gift::Quarries, 0, "Quarry!"},
    {715, false, Gift::Quarries, 0, "Quarry!"},
    {714, false, Gift::Gold, 100, "100 money!"},
    {650, false, Gift::Gold, 100, "100 money!"},
    {649, false, Gift::Slingshots, 0, "Slingshot!"},
    {580, false, Gift::Slingshots, 0, "Slingshot!"},
    {579, false, Gift::Gold, 250, "250 money!"},
    {500, false, Gift::Gold, 250, "250 money!"},
    {499, false, Gift::Melees, 0, "Melee!"},
    {400, false, Gift::Melees, 0, "Melee!"},
    {399, false, Gift::Crossbows, 0, "Crossbow!"},
    {290, false, Gift::Crossbows, 0, "Crossbow!"},
    {289, false, Gift::Sandstorms, 0, "A sandstorm!"},
    {180, false, Gift::Sandstorms, 0, "A sandstorm!"},
    {179, false, Gift::IronMaidens, 0, "Iron maiden!"},
    {1, false, Gift::IronMaidens, 0, "Iron maiden!"},
};

int Counter(GameController& gc, Gift g) {
    switch (g) {
        case Gift::Miniguns:
            return gc.freeMiniguns;
        case Gift::DualBlasters:
            return gc.freeDualBlasters;
        case Gift::Warships:
            return gc.freeWarships;
        case Gift::Camps:
            return gc.freeCamps;
        case Gift::Flamethrowers:
            return gc.freeFlamethrowers;
        case Gift::Catapults:
            return gc.freeCatapults;
        case Gift::Quarries:
            return gc.freeQuarries;
        case Gift::Slingshots:
            return gc.freeSlingshots;
        case Gift::Melees:
            return gc.freeMelees;
        case Gift::Crossbows:
            return gc.freeCrossbows;
        case Gift::Sandstorms:
            return gc.freeSandstorms;
        case Gift::IronMaidens:
            return gc.freeIronMaidens;
        // Gold goes to the money and has no counter of free items.
        case Gift::Gold:
            return 0;
    }
    return 0;
}

// Adds up the twelve counters of free items, so that a test can see whether a prize touched one it
// should not.
int AllCounters(GameController& gc) {
    int sum = 0;
    for (int g = 0; g < static_cast<int>(Gift::Gold); ++g) sum += Counter(gc, static_cast<Gift>(g));
    return sum;
}

TEST(Chest, EachDrawGivesItsRowsPrizeAtBothBounds) {
    for (bool water : {false, true}) {
        MatchFixture m(MatchOptions{.map = water ? "Oasis" : "Testmap"});
        GameController& gc = m.gc();
        // The rows are picked by this flag, so a map of the wrong kind would test them against the
        // wrong prize.
        ASSERT_EQ(gc.IsCurrentMapWaterMap(), water);
        m.ui().OpenChest();
        m.game.Frame();
        for (const PrizeCase& p : kPrizes) {
            if (p.water != water) continue;
            SCOPED_TRACE(std::to_string(p.draw) + (water ? " on water" : " on land"));
            // One match serves all the rows of a map and the prizes pile up in it, so each row
            // compares with the values just before its own draw.
            int money = gc.money, earned = gc.totalMoneyEarned;
            int counters = AllCounters(gc), before = Counter(gc, p.gift);
            Treasure::Prize prize = Chest(m).GivePrize(p.draw);
            EXPECT_EQ(prize.title, p.title);
            EXPECT_FALSE(prize.picture.empty());
            EXPECT_EQ(gc.money - money, p.gold);
            EXPECT_EQ(gc.totalMoneyEarned - earned, p.gold) << "counted as earned";
            const int one = p.gift == Gift::Gold ? 0 : 1;
            EXPECT_EQ(Counter(gc, p.gift) - before, one);
            // The prize's own counter went up by one, so the sum must too; a prize that also
            // raised another counter would move it by two.
            EXPECT_EQ(AllCounters(gc) - counters, one) << "no other counter moves";
        }
    }
}

TEST(Chest, TheFlickeringPicturesAreTheTwelveOfTheCollection) {
    MatchFixture m;
    m.gc().treasuresFound = 1;
    m.gc().money = 1000;
    m.ui().OpenChest();
    m.game.Frame();
    Treasure& chest = Chest(m);
    Random::InitState(7);
    chest.RollTreasure();
    std::vector<std::string> seen;
    // Twelve looks 0.3 s apart end at 3.6 s, before the prize is drawn, so only flickering
    // pictures are collected. Some may be seen twice, which does no harm, as the test asks only
    // whether each is in the collection.
    for (int i = 0; i < 12; ++i) {
        Play(m, 0.3f);
        for (Image* img : ItemHolder(m).GetComponentsInChildren<Image>())
            seen.push_back(img->sprite.name);
    }
    ASSERT_FALSE(seen.empty());
    for (const std::string& s : seen) {
        bool inCollection = false;
        for (const Sprite& c : chest.spriteCollection) inCollection |= c.name == s;
        EXPECT_TRUE(inCollection) << s;
    }
    EXPECT_EQ(chest.spriteCollection[6], chest.boat);
    EXPECT_EQ(chest.spriteCollection[11], chest.ironMaiden);
}

TEST(Chest, ThePrizeIsSavedWithTheMatchFourPointOneSecondsIn) {
    MatchFixture m;
    GameController& gc = m.gc();
    gc.treasuresFound = 3;
    gc.money = 1000;
    // Stores a count of 3 first, so that the record read at 4.0 s tells whether the roll has
    // written anything. By then the match itself is already down to 2.
    gc.Save();
    m.ui().OpenChest();
    m.game.Frame();
    Chest(m).RollTreasure();
    Play(m, 4.0f);
    auto stored = gc.GetProgressHandler()->GetMapsProgressData("Testmap");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->treasuresFound, 3) << "nothing saved before the prize";
    Play(m, 0.2f);
    // Read after the prize has been given at 4.1 s, so these are the values the reloaded match has
    // to show.
    const int money = gc.money, counters = AllCounters(gc);

    // Leaving the map now keeps the prize.
    m.game.engine().LoadScene("Testmap");
    m.game.Frame();
    // Fetched anew, because loading the scene replaces the controller; the old reference must not
    // be used from here on.
    GameController& again = m.gc();
    // The spent treasure is saved together with the prize, so a reload cannot give the treasure
    // back.
    EXPECT_EQ(again.treasuresFound, 2);
    EXPECT_EQ(again.money, money);
    EXPECT_EQ(AllCounters(again), counters);
    EXPECT_FALSE(again.treasureIsRolling);
}

TEST(Chest, TheSandboxAddsFiveTreasuresAndHidesTheButtonWhileRolling) {
    MatchFixture m(MatchOptions{.sandbox = true});
    GameController& gc = m.gc();
    m.ui().OpenChest();
    m.game.Frame();
    ASSERT_TRUE(Shown(m.ui().addTreasuresButton));
    // The match starts without treasures, so one press gives exactly 5, and both texts that show
    // the count must follow.
    m.ui().addTreasuresButton->onClick.Invoke();
    EXPECT_EQ(gc.treasuresFound, 5);
    EXPECT_EQ(m.TextOf(m.ui().treasureAmountText), "Treasures: 5");
    EXPECT_EQ(m.TextOf(m.ui().treasuresAmountText), "5");
    Chest(m).RollTreasure();
    EXPECT_FALSE(Shown(m.ui().addTreasuresButton));
    // The full length of a roll, after which the button must return together with the roll button.
    Play(m, 7.5f);
    EXPECT_TRUE(Shown(m.ui().addTreasuresButton));
}

TEST(TreasureButton, HiddenDuringARoundAndInAChallengeAndTheChestOnlyOpensBetweenRounds) {
    MatchFixture m;
    GameController& gc = m.gc();
    EXPECT_TRUE(Shown(m.ui().treasureButton));
    // Starts a round, which hides the button; OpenChest must refuse as well, since it can be
    // called without it.
    gc.PlayButtonClick();
    EXPECT_FALSE(Shown(m.ui().treasureButton));
    m.ui().OpenChest();
    EXPECT_FALSE(m.ui().chest->activeSelf()) << "not during a round";
    gc.RoundEnd();
    EXPECT_TRUE(Shown(m.ui().treasureButton));

    gc.challengeActivated = true;
    // Even an explicit request to show the button must lose to the challenge.
    m.ui().SetTreasureButtonVisible(true);
    EXPECT_FALSE(Shown(m.ui().treasureButton)) << "never in a challenge";
}

TEST(ChestScript, TheTreasureButtonTheRollAndTheCloseButtonsWorkLikeTheOthers) {
    MatchFixture m;
    m.gc().treasuresFound = 1;
    m.gc().money = 1000;
    // The second state is taken right after the roll: 1000 less the price of 100 leaves 900, with
    // no prize paid yet. The wait of 8 s outlasts the 7.5 s roll, as the close button is hidden
    // until then.
    auto [states, status, error] = m.PlayScript(
        "state\nclick treasureButton\nclick rollTreasure\nstate\nwait 8\nclick closeChestButton\n"
        "click treasureButton\nstate\n");
    ASSERT_EQ(error, "");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["treasures"], 1);
    EXPECT_EQ(states[1]["treasures"], 0);
    EXPECT_EQ(states[1]["money"], 900);
    EXPECT_TRUE(m.ui().chest->activeSelf()) << "opened again after closing";
    // A press on the dimmed map beside the panel closes it.
    m.game.Click({20, 20});
    EXPECT_FALSE(m.ui().chest->activeSelf());
}

}  // namespace
}  // namespace dw::testing
