// The journal: its numbers by entry title against the balance table, the shipped entries, the
// pages and their headings, the entry buttons, the scripts' view of it in the menu and in a
// match, and the easter eggs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/game_sounds.h"
#include "content/journal_book.h"
#include "content/main_menu_scene.h"
#include "content/map_scene.h"
#include "content/ui_kit.h"
#include "data/attribute_manager.h"
#include "devtools/match_script.h"
#include "enemies/enemy_templates.h"
#include "frontend/easter_eggs.h"
#include "frontend/journal.h"
#include "frontend/main_menu.h"
#include "match/match_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/scene.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/ui/rect_transform.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;
namespace T = enemy_templates;

// A book on a canvas of its own, opened and given its first frame.
class JournalBookTest : public ::testing::Test {
  protected:
    // The book is switched on before the game settles, so its components get their first frame
    // while they are active and the tests start with the first page filled in.
    void SetUp() override {
        GameObject& canvas = kit::CanvasRoot(game.scene(), "Canvas", 0);
        journal = &BuildJournalBook(canvas, {});
        SetShown(journal->journal, true);
        game.Settle();
    }

    // The placeholder separates a missing text from an empty one, so a check for "" cannot pass
    // because the label was not built.
    std::string TextOf(const Ref<dw::Text>& t) const { return t ? t->text : "<none>"; }
    bool Showing(const Ref<dw::Text>& t) const { return t && t->gameObject().activeInHierarchy(); }
    bool Showing(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }
    // Returns -1 when no page is shown. If two are shown it records a failure and carries on,
    // returning the later one.
    int ShownPage() const {
        int shown = -1;
        for (size_t i = 0; i < journal->infoPages.size(); ++i)
            if (Shown(journal->infoPages[i])) {
                EXPECT_EQ(shown, -1) << "two pages are shown";
                shown = static_cast<int>(i);
            }
        return shown;
    }

    HeadlessGame game;
    // Points to a component owned by the game's scene, so it is not deleted here and is valid as
    // long as that scene stands.
    Journal* journal = nullptr;
};

struct TowerNumbers {
    const char* title;
    int damage;
    float firerate;
};

TEST_F(JournalBookTest, TowerNumbersComeFromTheBalanceTable) {
    // The Minigun row spells its numbers out while the row with the empty title takes them from
    // the table. Together they pin both the values and the fallback. Camp and Quarry must give 0,
    // which shows that they are known titles and do not fall through.
    const TowerNumbers rows[] = {
        {"Crossbow", AM::crossbowBaseDamage, AM::crossbowFirerate},
        {"Melee", AM::meleeBaseDamage, AM::meleeSwingCooldown},
        {"Slingshot", AM::slingshotBaseDamage, AM::slingshotFirerate},
        {"Flamethrower", AM::flamethrowerBaseDamage, AM::flamethrowerFirerate},
        {"Catapult", AM::catapultBaseDamage, AM::catapultFirerate},
        {"Warship", AM::warshipBaseDamage, AM::warshipFirerate},
        {"Dual Blaster", AM::dualBlasterBaseDamage, AM::dualBlasterFirerate},
        {"Camp", 0, 0},
        {"Quarry", 0, 0},
        // Any other title reads the minigun's numbers.
        {"Minigun", 1, 6.66f},
        {"", AM::minigunBaseDamage, AM::minigunFirerate},
    };
    for (const TowerNumbers& r : rows) {
        EXPECT_EQ(journal->GetTowersDamage(r.title), r.damage) << r.title;
        // The rates can be compared exactly because they are handed through without arithmetic,
        // and 6.66f gives the same float on both sides.
        EXPECT_EQ(journal->GetTowersFirerate(r.title), r.firerate) << r.title;
    }
}

struct EnemyNumbers {
    const char* title;
    // Health is text, not a number, because the Spirit's entry shows question marks.
    std::string health;
};

TEST_F(JournalBookTest, EnemyHealthComesFromTheBalanceTableAndTheDeityTemplates) {
    // "Stoneman" and "Stone Man" are different titles here: the first has its own health, while
    // the second is unknown and falls back to the Scarred Mummy's. Titles must match to the
    // letter, or an entry quietly shows the wrong number.
    const EnemyNumbers rows[] = {
        {"Armored Mummy", std::to_string(AM::armoredMummyHealth)},
        {"Mint Mummy", std::to_string(AM::mintMummyHealth)},
        {"Skeleton", std::to_string(AM::skeletonHealth)},
        {"Golden Skeleton", std::to_string(AM::goldenSkeletonHealth)},
        {"Mummy Wagon", std::to_string(AM::mummyWagonHealth)},
        {"Skeleton Wagon", std::to_string(AM::skeletonWagonHealth)},
        {"Stoneman", std::to_string(AM::stoneManHealth)},
        {"Sandman", std::to_string(AM::sandmanHealth)},
        {"Dark Sandman", std::to_string(AM::darkSandmanHealth)},
        {"Ibis", std::to_string(AM::ibisHealth)},
        {"Undead Chariot", std::to_string(AM::undeadChariotHealth)},
        {"Mummy King", std::to_string(AM::mummyKingHealth)},
        {"Anubis", std::to_string(T::anubisHealth / 2)},
        {"Khnum", std::to_string(T::khnumHealth / 2)},
        {"Sobek", std::to_string(T::sobekHealth / 2)},
        {"Spirit", "???"},
        {"Scarred Mummy", std::to_string(AM::scarredMummyHealth)},
        {"Stone Man", std::to_string(AM::scarredMummyHealth)},
    };
    for (const EnemyNumbers& r : rows)
        EXPECT_EQ(journal->GetEnemysHealth(r.title), r.health) << r.title;
    // The divine form's health is the template's halved, whole-number division.
    journal->anubis.deityHealth = 301;
    // An odd value is needed to tell the kinds of division apart: 301 / 2 is 150.5, and the
    // remainder is dropped, not rounded up to 151.
    EXPECT_EQ(journal->GetEnemysHealth("Anubis"), "150");
}

TEST(JournalNumbers, FireRatesReadAsShortDecimals) {
    // A float such as 6.66 is not stored exactly, so the text has to be rounded to short form.
    // Zeros at the end go, as in "3" for 3.0, and negative zero loses its sign.
    const std::pair<float, const char*> rows[] = {
        {0.78f, "0.78"}, {6.66f, "6.66"}, {0.0f, "0"}, {1.25f, "1.25"},
        {0.2f, "0.2"},   {0.85f, "0.85"}, {3.0f, "3"}, {-0.0f, "0"},
    };
    for (const auto& [value, text] : rows) EXPECT_EQ(ShortDecimal(value), text) << text;
}

TEST(JournalEntries, LinesSplitAtTheFirstSemicolonAndLinesWithoutOneAreSkipped) {
    // The carriage return after "first" is removed, and so is everything from B's second semicolon
    // on. The line without a semicolon and the blank line give no entry, but an empty title before
    // a semicolon does, which makes three.
    auto entries = ParseJournalEntries("A;first\r\nno separator\nB;second;ignored\n\n;untitled");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].title, "A");
    EXPECT_EQ(entries[0].description, "first");
    EXPECT_EQ(entries[1].title, "B");
    EXPECT_EQ(entries[1].description, "second");
    EXPECT_EQ(entries[2].title, "");
    EXPECT_EQ(entries[2].description, "untitled");
}

// The shipped entries, in order; every one is a title the look-ups know, except the minigun's
// and the Scarred Mummy's, which read the fallbacks on purpose.
TEST_F(JournalBookTest, ShippedEntriesAreTheGamesKindsAndEveryTitleHasItsOwnNumbers) {
    // The order is part of the check, since buttons are addressed by position elsewhere: tower 7
    // is Camp and 9 the Minigun, enemy 12 is the Mummy King and 16 the Spirit.
    const std::vector<std::string> towers = {"Crossbow", "Melee",   "Slingshot",    "Flamethrower",
                                             "Catapult", "Warship", "Dual Blaster", "Camp",
                                             "Quarry",   "Minigun"};
    const std::vector<std::string> enemies = {
        "Scarred Mummy", "Armored Mummy",  "Mint Mummy", "Skeleton", "Golden Skeleton",
        "Mummy Wagon",   "Skeleton Wagon", "Stoneman",   "Sandman",  "Dark Sandman",
        "Ibis",          "Undead Chariot", "Mummy King", "Anubis",   "Khnum",
        "Sobek",         "Spirit"};
    EXPECT_EQ(journal->TowerNames(), towers);
    EXPECT_EQ(journal->EnemyNames(), enemies);
    // The other entries are held to a minimum number and not to fixed names, so more can be added
    // without touching this test.
    EXPECT_GE(journal->OtherNames().size(), 4u);
    EXPECT_EQ(journal->infoTowerButtons.size(), towers.size());
    EXPECT_EQ(journal->infoEnemyButtons.size(), enemies.size());
    EXPECT_EQ(journal->infoOtherButtons.size(), journal->OtherNames().size());
    // A title the look-up does not know gets the fallback's numbers; no other has those.
    const std::pair<int, float> minigun{AM::minigunBaseDamage, AM::minigunFirerate};
    for (const std::string& t : towers) {
        std::pair<int, float> numbers{journal->GetTowersDamage(t), journal->GetTowersFirerate(t)};
        // The damage and the rate are compared as a pair, so a tower may share one of the two with
        // the Minigun. A misspelt title would read both from the fallback and fail here. So would
        // a tower balanced to exactly the Minigun's pair.
        EXPECT_EQ(numbers == minigun, t == "Minigun") << t;
    }
    const std::string scarred = std::to_string(AM::scarredMummyHealth);
    // This works as long as no other enemy has the Scarred Mummy's health. Giving one the same
    // value in the balance table would fail the test although its title is right.
    for (const std::string& e : enemies)
        EXPECT_EQ(journal->GetEnemysHealth(e) == scarred, e == "Scarred Mummy") << e;
    // Every entry has its picture, on its button and on the page.
    const std::vector<JournalPicture>* lists[] = {&journal->towerPictures, &journal->enemyPictures,
                                                  &journal->otherPictures};
    const std::vector<std::string>* names[] = {&journal->TowerNames(), &journal->EnemyNames(),
                                               &journal->OtherNames()};
    for (int l = 0; l < 3; ++l) {
        // The sizes are settled first because the loop below uses one index for both lists.
        ASSERT_EQ(lists[l]->size(), names[l]->size());
        for (size_t i = 0; i < names[l]->size(); ++i)
            EXPECT_FALSE((*lists[l])[i].base.empty()) << (*names[l])[i] << " has no picture";
    }
    // Each resource line has a description, short enough for its page.
    for (const char* name : {"towers_info", "enemies_info", "others_info"}) {
        // The texts are read straight from the resources and not from the built book, which gives
        // access to the descriptions of all three lists.
        auto text = Resources::LoadText(name);
        ASSERT_TRUE(text) << name;
        for (const JournalEntry& e : ParseJournalEntries(*text)) {
            EXPECT_FALSE(e.description.empty()) << e.title;
            // The size counts bytes, so a letter outside ASCII takes more than one of the 200.
            EXPECT_LE(e.description.size(), 200u) << e.title;
        }
    }
}

TEST_F(JournalBookTest, PagesWrapBothWaysAndShowTheirHeadings) {
    const char* headings[] = {"Objective", "Towers",     "Enemies", "Other",
                              "Notes",     "Statistics", "Credits"};
    ASSERT_EQ(journal->PageCount(), 7);
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(TextOf(journal->infoPageCategoryText), "Objective");
    EXPECT_TRUE(Showing(journal->infoPageObjectiveText));
    EXPECT_FALSE(Showing(journal->infoPageTitleText));
    // Seven presses go once round the book: step 6 reaches page 6, and step 7 gives 7 % 7 = 0, the
    // first page again.
    for (int step = 1; step <= 7; ++step) {
        journal->nextInfoPageButton->Press();
        const int page = step % 7;
        EXPECT_EQ(journal->infoPageNumber, page);
        EXPECT_EQ(ShownPage(), page);
        EXPECT_EQ(TextOf(journal->infoPageCategoryText), headings[page]);
        EXPECT_EQ(Showing(journal->infoPageObjectiveText), page == 0) << page;
        // Pages 1 to 3, for towers, enemies and other entries, share one title and one description
        // field. The remaining pages have to hide them, or the last entry's text would stay on
        // top.
        EXPECT_EQ(Showing(journal->infoPageTitleText), page >= 1 && page <= 3) << page;
        EXPECT_EQ(Showing(journal->infoPageDescriptionText), page >= 1 && page <= 3) << page;
        EXPECT_EQ(Showing(journal->damageIcon), page == 1) << page;
        EXPECT_EQ(Showing(journal->towerScrollButton), page == 1) << page;
        EXPECT_EQ(Showing(journal->healthIcon), page == 2) << page;
        EXPECT_EQ(Showing(journal->enemyScrollButton2), page == 2) << page;
    }
    journal->previousInfoPageButton->Press();
    // The last press of the loop left the book on page 0, so one step back must wrap to 6 and not
    // go to -1.
    EXPECT_EQ(journal->infoPageNumber, 6);
    EXPECT_EQ(TextOf(journal->infoPageCategoryText), "Credits");
    journal->previousInfoPageButton->Press();
    EXPECT_EQ(TextOf(journal->infoPageCategoryText), "Statistics");
    // The statistics page is an empty group of its own in the book, for the menu to fill.
    GameObject* statistics = StatisticsPage(*journal);
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->name(), "StatisticsPage");
    const RectTransform* area = statistics->GetComponent<RectTransform>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->sizeDelta.x, 1400);
    EXPECT_EQ(area->sizeDelta.y, 700);
    EXPECT_EQ(area->anchoredPosition.x, 0);
    EXPECT_EQ(area->anchoredPosition.y, 0);
    // The builder leaves the page without children. Whoever uses the book adds the contents, so
    // anything put here by the builder would end up beside them.
    EXPECT_TRUE(statistics->transform().children().empty());
}

TEST_F(JournalBookTest, TheEnemiesPageOpensOnItsFirstEntryAndButtonsChooseEntries) {
    // Two presses lead from the first page past the towers to the enemies. No entry button has
    // been pressed yet, so what shows is the page's own starting choice.
    journal->nextInfoPageButton->Press();
    journal->nextInfoPageButton->Press();
    EXPECT_EQ(TextOf(journal->infoPageTitleText), "Scarred Mummy");
    EXPECT_EQ(TextOf(journal->healthText), std::to_string(AM::scarredMummyHealth));
    EXPECT_FALSE(TextOf(journal->infoPageDescriptionText).empty());
    // The picture may be missing, and asking a null reference for its object would crash. Passing
    // a null object instead makes Showing return false and the check fail cleanly.
    EXPECT_TRUE(Showing(journal->infoPagePicture.Get() ? &journal->infoPagePicture->gameObject()
                                                       : nullptr));
    // The mark is a child of the button named "Chosen". A button without one counts as not chosen,
    // so the lambda does not look into a null pointer.
    auto chosen = [&](size_t i) {
        GameObject* mark = journal->infoEnemyButtons[i]->gameObject().FindChild("Chosen");
        return mark && mark->activeSelf();
    };
    EXPECT_TRUE(chosen(0));
    journal->infoEnemyButtons[12]->Press();
    EXPECT_TRUE(chosen(12));
    // Choosing an entry also has to clear the mark of the one before, or two buttons would look
    // chosen.
    EXPECT_FALSE(chosen(0));
    EXPECT_EQ(TextOf(journal->infoPageTitleText), "Mummy King");
    EXPECT_EQ(TextOf(journal->healthText), std::to_string(AM::mummyKingHealth));
    journal->infoEnemyButtons[16]->Press();
    EXPECT_EQ(TextOf(journal->healthText), "???");
    // Towers: the chosen entry's damage and fire rate.
    journal->previousInfoPageButton->Press();
    // The enemies page was left on entry 16, but there are just ten towers. The towers page must
    // therefore start from its own first entry and not carry the index over.
    EXPECT_EQ(TextOf(journal->infoPageTitleText), "Crossbow");
    journal->infoTowerButtons[9]->Press();
    EXPECT_EQ(TextOf(journal->infoPageTitleText), "Minigun");
    EXPECT_EQ(TextOf(journal->damageText), "1");
    EXPECT_EQ(TextOf(journal->firerateText), "6.66");
    journal->infoTowerButtons[7]->Press();
    // Camp has no damage or fire rate, and the page prints "0" for both instead of leaving the
    // labels as the Minigun set them.
    EXPECT_EQ(TextOf(journal->damageText), "0");
    EXPECT_EQ(TextOf(journal->firerateText), "0");
    // Closing keeps the page; an unknown type empties the entry.
    journal->journalBack->Press();
    EXPECT_FALSE(Shown(journal->journal));
    EXPECT_FALSE(journal->journalBackBackground->gameObject().activeSelf());
    // The book was closed on the towers page, and the number must stay 1 so that opening it again
    // returns there.
    EXPECT_EQ(journal->infoPageNumber, 1);
    // "Deity" is not one of the entry types. The title and description must be emptied, or Camp's
    // text would remain under a choice that does not exist.
    journal->UpdateInfoPageDescription("Deity", 0);
    EXPECT_EQ(TextOf(journal->infoPageTitleText), "");
    EXPECT_EQ(TextOf(journal->infoPageDescriptionText), "");
}

TEST_F(JournalBookTest, ScriptsNameTheJournalsButtonsByTheirFields) {
    EXPECT_EQ(journal->FindButton("nextInfoPageButton"), journal->nextInfoPageButton.Get());
    EXPECT_EQ(journal->FindButton("journalBack"), journal->journalBack.Get());
    // The number in the name is the index in the button list, counted from 0.
    EXPECT_EQ(journal->FindButton("infoEnemyButton16"), journal->infoEnemyButtons[16].Get());
    EXPECT_EQ(journal->FindButton("infoOtherButton0"), journal->infoOtherButtons[0].Get());
    // The name is well formed, but ten towers end at index 9, so the look-up has to check the
    // range and return null.
    EXPECT_EQ(journal->FindButton("infoTowerButton10"), nullptr);
    // KnownButton is called without a book, so it judges the name alone: a missing number, a
    // letter, a minus sign, too long a number and an unknown list are all turned down.
    for (const char* unknown : {"infoTowerButton", "infoTowerButtonX", "infoTowerButton-1",
                                "infoTowerButton1234", "infoDeityButton0"})
        EXPECT_FALSE(Journal::KnownButton(unknown)) << unknown;
    EXPECT_EQ(Journal::Find(game.scene()), journal);
}

TEST(JournalSounds, ThePagesTurnWithThreeShortRustles) {
    // The sounds are made before the book is built, so that the clips exist when the builder fills
    // pageSounds.
    SynthesizeGameSounds();
    HeadlessGame game;
    GameObject& canvas = kit::CanvasRoot(game.scene(), "Canvas", 0);
    Journal& journal = BuildJournalBook(canvas, {});
    ASSERT_EQ(journal.pageSounds.size(), 3u);
    for (const auto& clip : journal.pageSounds) {
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.1f);
        EXPECT_LT(clip->length(), 0.5f);
        // The largest absolute sample shows how loud the clip is. Above 0.2 it is not close to
        // silence, and up to 1.0 it stays within full scale.
        float peak = 0;
        for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.2f) << clip->name();
        EXPECT_LE(peak, 1.0f) << clip->name();
    }
    EXPECT_NE(journal.pageSounds[0], journal.pageSounds[1]);
}

// Eggs: one drawn from 3 to 3 always shows; one from 1 to 20 shows about one time in twenty.
TEST(JournalEasterEggs, AnEggShowsWhenTheDrawEqualsItsNominator) {
    HeadlessGame game;
    int shown = 0, always = 0;
    constexpr int kScenes = 400;
    for (int i = 0; i < kScenes; ++i) {
        Scene& scene = game.scene();
        scene.BeginBuild();
        GameObject& holder = scene.CreateObject("Eggs");
        GameObject& rare = scene.CreateObject("Rare");
        GameObject& sure = scene.CreateObject("Sure");
        // Both objects start hidden, so one that is active after the build can only have been
        // switched on by the eggs component.
        rare.SetActive(false);
        sure.SetActive(false);
        auto& eggs = holder.AddComponent<EasterEggs>();
        // The list has to be filled before EndBuild, because the draw has already been made when
        // the objects are looked at straight after it.
        eggs.easterEggs = {{&rare, 1, 20}, {&sure, 3, 3}};
        scene.EndBuild();
        shown += rare.activeSelf() ? 1 : 0;
        always += sure.activeSelf() ? 1 : 0;
        // The objects are removed and the game settled before the next round, so 400 rounds do not
        // pile up in one scene and each draw starts from fresh objects.
        for (GameObject* o : {&holder, &rare, &sure}) scene.Destroy(*o);
        game.Settle();
    }
    EXPECT_EQ(always, kScenes);
    // With a chance of 1 in 20, 400 rounds give 20 on average, with a standard deviation of about
    // 4.4. The accepted range of 6 to 44 is wide enough that chance rarely breaks it, yet an egg
    // that shows on each draw or on none still fails.
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 45);
}

// Prepares both the map scenes and the main menu for the script test. The logo flag is static and
// would carry over from one test to the next, so it is cleared before and after.
class JournalScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AM::logoPlayed = false;
        ASSERT_TRUE(RegisterMapScenes(nullptr));
        RegisterMainMenu();
    }
    void TearDown() override { AM::logoPlayed = false; }
};

TEST_F(JournalScriptTest, TheMenusJournalTurnsItsPagesForAScript) {
    HeadlessGame game;
    ASSERT_TRUE(game.engine().LoadScene("MainMenu"));
    game.Frame();
    std::string error;
    auto script = MatchScript::Parse(
        "waitreal 2\n"
        "state\n"
        "click journalButton\n"
        "state\n"
        "click previousInfoPageButton\n"
        "state\n"
        "click journalBack\n"
        "state\n",
        &error);
    ASSERT_TRUE(script) << error;
    std::vector<nlohmann::json> lines;
    script->output = [&](const std::string& line) { lines.push_back(nlohmann::json::parse(line)); };
    MatchScript::Status status = MatchScript::Status::Running;
    // The limit keeps a stuck script from running on. It would leave the loop still Running, and
    // the check for Done then fails.
    for (int frame = 0; frame < 600 && status == MatchScript::Status::Running; ++frame) {
        status = script->Tick(game.engine());
        game.Frame();
    }
    ASSERT_EQ(status, MatchScript::Status::Done) << script->error();
    ASSERT_EQ(lines.size(), 4u);
    // The page number appears in a state line just while the journal is open, so its absence is
    // what tells a closed book from one on page 0.
    EXPECT_FALSE(lines[0].contains("journalPage"));
    EXPECT_EQ(lines[1]["page"], "journal");
    EXPECT_EQ(lines[1]["journalPage"], 0);
    // One step back from the first page wraps to the last of the seven, index 6.
    EXPECT_EQ(lines[2]["journalPage"], 6);
    EXPECT_EQ(lines[3]["page"], "title");
    EXPECT_FALSE(lines[3].contains("journalPage"));
}

TEST(JournalMatchTest, TheMatchsJournalOpensFromItsButtonAndClosesBothWays) {
    MatchFixture match;
    // The four states follow the two ways of closing: the book open on an enemy, closed by its
    // background, opened again from the button, and closed by the escape key. The tutorial is
    // closed first so that it is out of the way of the buttons.
    auto run = match.PlayScript(
        "click closeTutorialButton\n"
        "click journalButton\n"
        "click nextInfoPageButton\n"
        "click nextInfoPageButton\n"
        "click infoEnemyButton1\n"
        "state\n"
        "press JournalBackBackground\n"
        "state\n"
        "click journalButton\n"
        "state\n"
        "key escape\n"
        "state\n");
    ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
    ASSERT_EQ(run.states.size(), 4u);
    EXPECT_EQ(run.states[0]["journalPage"], 2);
    EXPECT_FALSE(run.states[1].contains("journalPage"));
    // The book was closed on page 2 and opens there again, without going back to the first page.
    EXPECT_EQ(run.states[2]["journalPage"], 2);
    EXPECT_FALSE(run.states[3].contains("journalPage"));
    Journal* journal = Journal::Find(match.game.scene());
    ASSERT_NE(journal, nullptr);
    // infoEnemyButton1 is the second enemy, counted from 0. Its entry is still in the fields
    // although the book has been closed twice since.
    EXPECT_EQ(journal->infoPageTitleText->text, "Armored Mummy");
    EXPECT_EQ(journal->healthText->text, std::to_string(AM::armoredMummyHealth));
    // The match's statistics page points to the menu's.
    GameObject* statistics = StatisticsPage(*journal);
    ASSERT_NE(statistics, nullptr);
    // The bare book leaves this page empty, so children here prove that the match has added its
    // own contents.
    EXPECT_FALSE(statistics->transform().children().empty());
}

}  // namespace
}  // namespace dw::testing
