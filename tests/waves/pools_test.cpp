// The pools' registry of enemies on the map, and the contact groups of what the pools make.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider_2d.h"
#include "towers/tower_match.h"

namespace dw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Writes down the objects whose contacts begin with its own.
class Witness : public Component {
  public:
    // Pointers are kept for identity only, in the order the contacts began; the witness does not
    // own the objects.
    std::vector<const GameObject*> entered;
    void OnTriggerEnter2D(Collider2D& other) override { entered.push_back(&other.gameObject()); }
};

// The registry is held against a full tag scan after each step of an enemy's life: spawned,
// returned, lent again, marked for destruction and gone. Both the members and their order must
// agree.
TEST(Pools, TheEnemiesOnTheMapAreTheTagScanInCreationOrder) {
    TowerMatch m;
    Scene& scene = m.game.scene();
    auto same = [&](const char* when) {
        EXPECT_THAT(ObjectPooler::EnemiesOnMap(scene),
                    ElementsAreArray(scene.FindGameObjectsWithTag("enemy")))
            << when;
        EXPECT_EQ(ObjectPooler::AnyEnemyOnMap(scene), scene.FindWithTag("enemy") != nullptr)
            << when;
    };
    same("before any spawn");
    EXPECT_FALSE(ObjectPooler::AnyEnemyOnMap(scene));

    Enemy& first = m.EnemyAt("Sobek", {1, 1});
    Enemy& second = m.EnemyAt("Sobek", {2, 1});
    Enemy& extra = m.EnemyAt("Sobek", {3, 1});  // the pool holds two
    // The third enemy must come from outside the pool, because the test later destroys it instead
    // of returning it.
    ASSERT_FALSE(extra.enemyInPool);
    same("two pooled and an extra");

    m.pooler().AddToPool(first, "Sobek");
    same("the first back in its pool");
    EXPECT_THAT(ObjectPooler::EnemiesOnMap(scene),
                ElementsAre(&second.gameObject(), &extra.gameObject()));

    // Lent out again, it ranks by when it was made, not by when it came back.
    Enemy& again = m.EnemyAt("Sobek", {4, 1});
    // The pool has to hand back the very same object, or the order expected below would say
    // nothing about a reused enemy. It came back last yet is listed first.
    ASSERT_EQ(&again, &first);
    EXPECT_THAT(ObjectPooler::EnemiesOnMap(scene),
                ElementsAre(&first.gameObject(), &second.gameObject(), &extra.gameObject()));
    same("the first lent out again");

    // Compared once before settling, while the destruction may still be pending, and once after:
    // the registry must drop the enemy at the same moment as the scan.
    scene.Destroy(extra.gameObject());
    same("the extra being destroyed");
    m.Settle();
    same("the extra gone");

    m.pooler().AddToPool(first, "Sobek");
    m.pooler().AddToPool(second, "Sobek");
    same("all back");
    EXPECT_THAT(ObjectPooler::EnemiesOnMap(scene), IsEmpty());
}

// Everything is placed on one spot so that the shapes overlap and a missing contact can only come
// from the contact groups. Each enemy carries its own witness, so a contact noticed by just one
// side would still show.
TEST(Pools, EnemiesNeverMeetEnemiesNorProjectilesProjectilesButTheyMeetEachOther) {
    TowerMatch m;
    Enemy& a = m.EnemyAt("ScarredMummy", {1, 1});
    Enemy& b = m.EnemyAt("ScarredMummy", {1, 1});
    auto& seenByOther = b.gameObject().AddComponent<Witness>();
    Enemy& extraWagon = m.EnemyAt("MummyWagon", {1, 1});
    auto& seenByEnemy = a.gameObject().AddComponent<Witness>();
    auto& seenByExtra = extraWagon.gameObject().AddComponent<Witness>();
    m.Steps(2);
    using ::testing::Contains;
    using ::testing::Not;
    const GameObject *ao = &a.gameObject(), *bo = &b.gameObject(), *wo = &extraWagon.gameObject();
    EXPECT_THAT(seenByEnemy.entered, Not(Contains(bo))) << "enemies on one spot make no contacts";
    EXPECT_THAT(seenByEnemy.entered, Not(Contains(wo)));
    EXPECT_THAT(seenByOther.entered, Not(Contains(ao)));
    EXPECT_THAT(seenByExtra.entered, Not(Contains(ao)));
    EXPECT_THAT(seenByExtra.entered, Not(Contains(bo)));

    // Two still arrows out of the pool away from the enemies, then one more over them.
    GameObject* one = m.pooler().TakeFromPool("Arrow", {-4, -4, 0}, {}, nullptr);
    GameObject* two = m.pooler().TakeFromPool("Arrow", {-4, -4, 0}, {}, nullptr);
    ASSERT_TRUE(one && two);
    // Speed 0 keeps both arrows where they were put; flying apart would also leave them without a
    // contact and prove nothing.
    one->GetComponent<Projectile>()->speed = 0;
    two->GetComponent<Projectile>()->speed = 0;
    auto& seenByArrow = one->AddComponent<Witness>();
    m.Steps(2);
    EXPECT_THAT(seenByArrow.entered, Not(Contains(two)))
        << "projectiles make no contacts with each other";

    // The positive check that gives the others their meaning: if witnesses were never called at
    // all, the Not(Contains) checks above would pass too. This arrow lands on the enemies' spot
    // and must be recorded.
    GameObject* three = m.pooler().TakeFromPool("Arrow", {1, 1, 0}, {}, nullptr);
    ASSERT_TRUE(three);
    three->GetComponent<Projectile>()->speed = 0;
    m.Steps(1);
    EXPECT_THAT(seenByEnemy.entered, Contains(three)) << "an enemy and a projectile always meet";
}

}  // namespace
}  // namespace dw::testing
