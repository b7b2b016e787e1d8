// Target searches: the four modes, their ties, the Sandman and Ibis filters, the dark sandman
// rule, and what a tower keeps between two searches.

#include <gtest/gtest.h>

#include <cmath>

#include "tower_match.h"

namespace dw::testing {
namespace {

// The enemy list is in creation order: the pools are made kind by kind (mummies first, then
// ..., sandmen, the Ibis, the chariot, the Mummy King), each pool's objects in spawn order.
struct Foe {
    const char* type;
    Vector2 at;  // the tower stands at (0, 2) with its range 1.9
    // The way walked along the road, which First and Last compare; it says nothing about how far
    // the enemy is from the tower.
    float distance;
    // The marker is negative because 0 is a value the table needs: an enemy at health 0 that
    // Strong must not take.
    int health = -1;  // -1: the kind's own
};

// One row of the search table: which tower looks, in which mode, at which enemies, and which of
// them it must pick.
struct SearchCase {
    const char* name;
    const char* kind;
    // 1 is First, 2 Last, 3 Closest and 4 Strong, the numbers SetTargetingMode takes.
    int mode;
    std::vector<Foe> foes;
    int expected;                        // index into foes, -1 for no target
    const char* typeOverride = nullptr;  // the placement's kind string, to search like another kind
};

// Each test gets a match of its own, but the rows of the table test share one, so that test has to
// clear the field after every row.
class Searches : public ::testing::Test {
  protected:
    TowerMatch m;
};

TEST_F(Searches, PickByModeTiesFiltersAndTheDarkSandmanRule) {
    // Measured from the tower at (0, 2), near1 is 1 away, near2 about 1.12, near3 about 1.41 and
    // far 4, so with a range of 1.9 only `far` is outside.
    const Vector2 near1{0, 1}, near2{1, 1.5f}, near3{-1, 1}, far{0, -2};
    // Mixed rows depend on the enemy list's order, not on the order in `foes`. In the first melee
    // row the mummy comes first in the list and is best with 4; the dark sandman's 1 does not beat
    // it, so it is passed over. In melee Last the mummy's 3 gives way to the dark sandman's 2, and
    // the search stops there, before the chariot whose 1 would have won.
    const std::vector<SearchCase> cases = {
        {"First: the greatest distance travelled",
         "Crossbow",
         1,
         {{"ScarredMummy", near1, 1}, {"ScarredMummy", near2, 3}, {"ScarredMummy", near3, 2}},
         1},
        {"First: equal distances go to the earlier enemy",
         "Crossbow",
         1,
         {{"ScarredMummy", near1, 2}, {"ScarredMummy", near2, 2}},
         0},
        {"First: never an enemy at distance 0", "Crossbow", 1, {{"ScarredMummy", near1, 0}}, -1},
        {"First: out of range does not count",
         "Crossbow",
         1,
         {{"ScarredMummy", near1, 1}, {"ScarredMummy", far, 9}},
         0},
        {"Last: the smallest distance travelled",
         "Crossbow",
         2,
         {{"ScarredMummy", near1, 3}, {"ScarredMummy", near2, 1}, {"ScarredMummy", far, 0.5f}},
         1},
        {"Last: equal distances go to the earlier enemy",
         "Crossbow",
         2,
         {{"ScarredMummy", near1, 2}, {"ScarredMummy", near2, 2}},
         0},
        {"Closest: the nearest",
         "Crossbow",
         3,
         {{"ScarredMummy", near2, 1}, {"ScarredMummy", {0, 1.5f}, 1}, {"ScarredMummy", near3, 1}},
         1},
        {"Closest: equal distances go to the earlier enemy",
         "Crossbow",
         3,
         {{"ScarredMummy", {1, 2}, 1}, {"ScarredMummy", {-1, 2}, 1}},
         0},
        {"Closest: nothing in range is no target", "Crossbow", 3, {{"ScarredMummy", far, 1}}, -1},
        {"Strong: the greatest health",
         "Crossbow",
         4,
         {{"ScarredMummy", near1, 1}, {"Skeleton", near2, 1}, {"ScarredMummy", near3, 1, 7}},
         1},
        {"Strong: equal health goes to the earlier enemy",
         "Crossbow",
         4,
         {{"ScarredMummy", near1, 1, 5}, {"ScarredMummy", near2, 1, 5}},
         0},
        {"Strong: never health 0", "Crossbow", 4, {{"ScarredMummy", near1, 1, 0}}, -1},
        {"Crossbow ignores a Sandman",
         "Crossbow",
         1,
         {{"Sandman", near1, 5}, {"ScarredMummy", near2, 1}},
         1},
        {"Crossbow sees an Ibis",
         "Crossbow",
         1,
         {{"ScarredMummy", near1, 1}, {"Ibis", near2, 5}},
         1},
        {"Catapult sees a Sandman",
         "Catapult",
         1,
         {{"ScarredMummy", near1, 1}, {"Sandman", near2, 5}},
         1},
        {"Slingshot ignores an Ibis",
         "Slingshot",
         1,
         {{"Ibis", near2, 5}, {"ScarredMummy", near1, 1}},
         1},
        {"Flamethrower ignores a Sandman and an Ibis",
         "Flamethrower",
         4,
         {{"Sandman", near1, 1}, {"Ibis", near2, 1}},
         -1},
        {"Closest skips the filtered kinds",
         "Crossbow",
         3,
         {{"Sandman", {0, 1.8f}, 1}, {"ScarredMummy", near1, 1}},
         1},
        {"Dark sandman in range beats a better First",
         "Crossbow",
         1,
         {{"ScarredMummy", near1, 9}, {"DarkSandman", near2, 1}},
         1},
        {"Dark sandman in range beats a stronger enemy",
         "Crossbow",
         4,
         {{"StoneMan", near1, 1}, {"DarkSandman", near2, 1}},
         1},
        {"Dark sandman out of range is no rule",
         "Crossbow",
         2,
         {{"DarkSandman", far, 0.1f}, {"ScarredMummy", near1, 1}},
         1},
        {"The first dark sandman in range wins",
         "Flamethrower",
         3,
         {{"DarkSandman", near2, 1}, {"DarkSandman", {0, 1.9f}, 1}},
         0},
        {"A melee tower may pass a dark sandman over",
         "Crossbow",
         1,
         {{"DarkSandman", near1, 1}, {"ScarredMummy", near2, 4}},
         1,
         "Melee"},
        {"Melee Last stops at a dark sandman taken as best",
         "Crossbow",
         2,
         {{"ScarredMummy", near1, 3}, {"DarkSandman", near2, 2}, {"UndeadChariot", near3, 1}},
         1,
         "Melee"},
        {"Melee Strong stops at a dark sandman taken as best",
         "Crossbow",
         4,
         {{"ScarredMummy", near1, 1}, {"DarkSandman", near2, 1}, {"MummyKing", near3, 1}},
         1,
         "Melee"},
    };
    // The trace adds the row's name to a failure, which would otherwise point at the same few
    // lines for all rows.
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tower& tower = m.PlaceAt(c.kind, {0, 2});
        if (c.typeOverride) {
            // The new string must be in place before ResolveKind runs. The object itself is still
            // a Crossbow; only its kind for the search changes.
            tower.placeTower->towerType = c.typeOverride;
            tower.ResolveKind();
            tower.seesSandman = tower.seesIbis = false;
        }
        // Set by hand so that one set of points fits every tower kind in the table, whatever range
        // the kind has itself.
        tower.radius = 1.9f;
        std::vector<Enemy*> enemies;
        for (const Foe& f : c.foes) {
            Enemy& e = m.EnemyAt(f.type, f.at, f.distance);
            // Has to follow EnemyAt, which resets the enemy's attributes before it returns.
            if (f.health >= 0) e.health = f.health;
            // Kept in the order of `foes`, so `expected` indexes both lists.
            enemies.push_back(&e);
        }
        // The tower is live while EnemyAt lets the match settle and may already hold a target.
        // Emptied here, the target can only come from the search below, which matters most for the
        // rows that expect none.
        tower.target.Reset();
        // The searches are called directly and no frame passes before the check, so the tower's
        // own timed search cannot interfere.
        switch (c.mode) {
            case 1:
                tower.UpdateToFirstTarget();
                break;
            case 2:
                tower.UpdateToLastTarget();
                break;
            case 3:
                tower.UpdateToClosestTarget();
                break;
            default:
                tower.UpdateToStrongestTarget();
                break;
        }
        GameObject* expected = c.expected < 0 ? nullptr : &enemies[c.expected]->gameObject();
        EXPECT_EQ(tower.target.Get(), expected);
        // The field must be empty before the next row: a leftover enemy in range could win its
        // search, and a leftover tower would stand on the same point.
        for (Enemy* e : enemies) m.pooler().AddToPool(*e, e->enemyType);
        m.game.scene().Destroy(tower.gameObject());
        m.Settle();
    }
}

// Searches run in the frame, turning by 1000 x the frame's duration: at once.
TEST_F(Searches, ADarkSandmanTurnsTheTowerAtOnce) {
    // Straight below the tower and 1.2 away. The tower starts at 0 degrees, facing +x, so it has a
    // quarter turn to make and ends at 270.
    Enemy& below = m.EnemyAt("DarkSandman", {0, 0.8f}, 1);
    Tower& tower = m.PlaceAt("Catapult", {0, 2});
    tower.SetEnabled(false);             // no physics step turns it meanwhile
    tower.detectedIsFirstEnemy = false;  // nor the first-target turn
    m.Steps(26);                         // the next search, in a frame of game time
    EXPECT_EQ(tower.target.Get(), &below.gameObject());
    EXPECT_NEAR(tower.transform().eulerZ(), 270, 0.5f);
}

TEST_F(Searches, TheFirstTargetTurnsAFreshTowerAtOnce) {
    // Straight above the tower, hence 90 degrees. A plain mummy, so the dark sandman's turn cannot
    // be what moves the tower.
    m.EnemyAt("ScarredMummy", {0, 3}, 1);
    Tower& tower = m.PlaceAt("Slingshot", {0, 2});
    tower.SetEnabled(false);
    tower.detectedIsFirstEnemy = true;  // PlaceAt's first frame lasted no game time
    m.Steps(26);
    EXPECT_NEAR(tower.transform().eulerZ(), 90, 0.5f);
    // The flag is used up by the turn, so it serves for one target only.
    EXPECT_FALSE(tower.detectedIsFirstEnemy);
}

TEST_F(Searches, ATowerInHandSearchesNothing) {
    // Half a unit from where the tower is held, so a search would have something to find.
    m.EnemyAt("ScarredMummy", {0, 1.5f}, 1);
    m.PointerTo(TowerMatch::Screen({0, 2}));
    m.Press();  // held: the tower stays in hand
    GameObject& o = m.game.scene().Instantiate(*TowerPrefab("Crossbow"), Vector3{0, 2, 0},
                                               Quaternion::Identity());
    // Longer than the half second between two searches, so one would have been due.
    m.Steps(30);
    // Had the tower been placed after all, the check below would be about the wrong state.
    ASSERT_TRUE(o.CompareTag("placing"));
    EXPECT_FALSE(o.GetComponent<Tower>()->target);
}

TEST_F(Searches, TheSearchRepeatsEveryHalfSecondAndTheModeChangesIt) {
    Enemy& a = m.EnemyAt("ScarredMummy", {0, 1}, 1);
    Tower& tower = m.PlaceAt("Crossbow", {0, 2});
    EXPECT_EQ(tower.target.Get(), &a.gameObject()) << "the first run is in the first frame";
    // In range, and with 5 travelled against 1 it wins under First as soon as a search runs.
    Enemy& b = m.EnemyAt("ScarredMummy", {1, 1.5f}, 5);
    m.Steps(10);
    EXPECT_EQ(tower.target.Get(), &a.gameObject()) << "no search between two runs";
    // Together with the 10 steps above this passes the half second, so the next search has run and
    // taken the new enemy.
    m.Steps(20);
    EXPECT_EQ(tower.target.Get(), &b.gameObject());
    // Last prefers the smaller distance, 1 against 5, so the target goes back to the first enemy.
    tower.SetTargetingMode(2);
    m.Steps(1);
    EXPECT_EQ(tower.target.Get(), &a.gameObject()) << "a new mode searches in the next frame";
    tower.SetTargetingMode(7);
    // With 0.5 travelled this enemy would win under Last, so a search still running in the old
    // mode would show as a changed target.
    m.EnemyAt("ScarredMummy", {-1, 1}, 0.5f);
    m.Steps(60);
    EXPECT_EQ(tower.target.Get(), &a.gameObject()) << "a mode outside 1 to 4 runs no search";
}

// The target of the last search stays until the next one, also once it has gone back to its
// pool; the tower keeps aiming at it. Only an object that ceased to exist reads as none.
TEST_F(Searches, ATargetThatDiedStaysUntilTheNextSearch) {
    Enemy& a = m.EnemyAt("ScarredMummy", {0, 1}, 1);
    Tower& tower = m.PlaceAt("Crossbow", {0, 2});
    ASSERT_EQ(tower.target.Get(), &a.gameObject());
    // Damage equal to the whole health kills it, and the object is switched off but not destroyed.
    a.DamageEnemy(a.health);
    ASSERT_FALSE(a.gameObject().activeSelf());
    // Few enough steps that no search comes in between; the 30 below are enough for one.
    m.Steps(5);
    EXPECT_EQ(tower.target.Get(), &a.gameObject());
    m.Steps(30);
    EXPECT_FALSE(tower.target) << "the next search finds nobody";

    Enemy& extra = m.EnemyAt("ScarredMummy", {0, 1}, 1);
    m.Steps(30);
    ASSERT_EQ(tower.target.Get(), &extra.gameObject());
    // Destroyed instead of sent back to its pool, the other way for a target to go: here the
    // reference empties without waiting for a search to replace it.
    m.game.scene().Destroy(extra.gameObject());
    m.Steps(1);
    EXPECT_FALSE(tower.target) << "a destroyed target reads as none";
}

}  // namespace
}  // namespace dw::testing
