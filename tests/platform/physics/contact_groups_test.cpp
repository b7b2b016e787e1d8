// Contact groups: which pairs of colliders make contacts at all, and what a change of groups
// does to a contact that is going on.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/physics_2d.h"

namespace dw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr uint16_t kAll = 0xFFFF;

// A pair meets only if each side's mask contains the other's category. With categories 2 and 4, a
// mask of kAll on one side does not help when the other side's mask lacks bit 2.
struct GroupCase {
    const char* name;
    uint16_t categoryA, maskA, categoryB, maskB;
    bool meet;
};
// Lets the test framework print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& os, const GroupCase& c) {
    return os << c.name;
}

class ContactGroups : public PhysicsTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(ContactGroups, DecideWhetherAPairEverMakesAContact) {
    const GroupCase& c = GetParam();
    GameObject& a = Object("A", {0, 0});
    // Two radii of 0.5 with centres 0.5 apart overlap well, so only the groups can keep this pair
    // from touching.
    Circle(a, 0.5f).SetContactGroups(c.categoryA, c.maskA);
    GameObject& b = Object("B", {0.5f, 0});
    Circle(b, 0.5f).SetContactGroups(c.categoryB, c.maskB);

    Steps(1);
    if (c.meet)
        EXPECT_THAT(Take(), ElementsAre("A.Enter(B)", "B.Enter(A)"));
    else
        EXPECT_THAT(Take(), IsEmpty()) << "a pair that does not meet reports nothing";
    Steps(1);
    if (c.meet)
        EXPECT_THAT(Take(), ElementsAre("A.Stay(B)", "B.Stay(A)"));
    else
        EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(physics().touchingPairCount(), c.meet ? 1u : 0u);
    // At a distance of 3 the circles, which reach 1 together, are clearly apart; a pair that never
    // met must not report an exit either.
    b.transform().SetPosition({3, 0});
    Steps(1);
    if (c.meet)
        EXPECT_THAT(Take(), ElementsAre("A.Exit(B)", "B.Exit(A)"));
    else
        EXPECT_THAT(Take(), IsEmpty());

    // Queries see every collider whatever its groups.
    b.transform().SetPosition({0.5f, 0});
    // The query runs without a step after the move, and its centre lies 0.25 from both circles'
    // centres, inside each.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.25f, 0}, 0.1f).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactGroups,
    ::testing::Values(GroupCase{"DefaultsMeet", 1, kAll, 1, kAll, true},
                      GroupCase{"SameKindThatRefusesItsOwn", 2, kAll & ~2, 2, kAll & ~2, false},
                      GroupCase{"SuchAKindMeetsOthers", 2, kAll & ~2, 1, kAll, true},
                      GroupCase{"TwoSuchKindsMeet", 2, kAll & ~2, 4, kAll & ~4, true},
                      GroupCase{"ARefusalOnOneSideIsEnough", 2, kAll, 4, kAll & ~2, false},
                      GroupCase{"MasksNamingEachOther", 2, 4, 4, 2, true},
                      GroupCase{"MaskNamingOnlyItself", 2, 2, 4, kAll, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChangingGroupsEndsOrBeginsContactsAtTheNextStep) {
    GameObject& a = Object("A", {0, 0});
    CircleCollider2D& ca = Circle(a, 0.5f);
    GameObject& b = Object("B", {0.5f, 0});
    // B's category 2 is the bit that A's mask drops and regains below, while B itself goes on
    // accepting everything.
    Circle(b, 0.5f).SetContactGroups(2, kAll);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("A.Enter(B)", "B.Enter(A)"));

    // Still meeting after the change: the contact simply goes on.
    ca.SetContactGroups(4, kAll);
    // A Stay here shows that a change of category does not restart the contact with an Exit and a
    // new Enter.
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("A.Stay(B)", "B.Stay(A)"));

    ca.SetContactGroups(4, kAll & ~2);
    EXPECT_THAT(Take(), IsEmpty()) << "nothing happens before the step";
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("A.Exit(B)", "B.Exit(A)"));
    Steps(1);
    EXPECT_THAT(Take(), IsEmpty());

    // Neither object has moved since the start, so the new Enter can come only from the mask
    // taking in category 2 again.
    ca.SetContactGroups(1, kAll);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("A.Enter(B)", "B.Enter(A)"));
    EXPECT_EQ(physics().touchingPairCount(), 1u);
}

TEST_F(PhysicsTest, GroupsSetOnAColliderThatIsOffApplyWhenItComesBack) {
    GameObject& a = Object("A", {0, 0});
    CircleCollider2D& ca = Circle(a, 0.5f);
    // A refuses its own category from the start, but B still has its default groups, so the two
    // meet at first.
    ca.SetContactGroups(2, kAll & ~2);
    GameObject& b = Object("B", {0.5f, 0});
    CircleCollider2D& cb = Circle(b, 0.5f);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("A.Enter(B)", "B.Enter(A)"));

    b.SetActive(false);
    // Set while B is inactive, this makes both colliders category 2 with masks that lack 2.
    cb.SetContactGroups(2, kAll & ~2);
    Steps(1);
    // Only A hears of the exit, as B is inactive by the time the step runs.
    EXPECT_THAT(Take(), ElementsAre("A.Exit(B)"));
    b.SetActive(true);
    // Two steps, so that an Enter arriving one step late would be caught too.
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty()) << "two colliders of a kind that refuses its own";
}

}  // namespace
}  // namespace dw::testing
