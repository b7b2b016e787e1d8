// The object model's rules: entry moments, finds, naming, parenting, destroy and scene loads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/prefab.h"
#include "platform/core/recorder.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A tower-like template: a root with a disabled behaviour and a named child.
Prefab TowerPrefab(Journal* j) {
    // The builder takes the journal pointer by value, so the prefab may be a temporary, but the
    // journal must outlive each object built from it. The labels keep the two recorders apart in
    // the shared journal: "tower:" for the disabled one on the root, "part:" for the enabled one
    // on the child.
    return {"Tower", [j](GameObject& root) {
                root.AddDisabledComponent<Recorder>(j, "tower");
                GameObject& child = root.CreateChild("rotatingPart");
                child.AddComponent<Recorder>(j, "part");
            }};
}

// Follows one disabled and one enabled component through creation, a frame and a late enable,
// comparing the whole journal first and then single entries.
TEST(ObjectModel, AwakeRunsInsideInstantiateAlsoForADisabledComponent) {
    Journal j;  // outlives the game: teardown still writes to it
    HeadlessGame game;
    GameObject& t = game.scene().Instantiate(TowerPrefab(&j), {1, 2, 0}, Quaternion::AngleZ(90));
    // Awake of both after the whole template is built; OnEnable only for the enabled one.
    EXPECT_THAT(j, ElementsAre("tower:Awake", "part:Awake", "part:OnEnable"));
    // Emptying the journal drops the Awake and OnEnable entries, so that what follows belongs to
    // the frame and the later enable.
    j.clear();
    game.Frame();
    EXPECT_EQ(Recorder::Count(j, "tower:Start"), 0) << "a disabled component must not start";
    EXPECT_EQ(Recorder::Count(j, "part:Start"), 1);
    t.GetComponent<Recorder>()->SetEnabled(true);
    // OnEnable being the last entry shows that enabling runs it inside the SetEnabled call, and
    // that nothing such as Start was written after it.
    EXPECT_THAT(j.back(), "tower:OnEnable");
    EXPECT_EQ(Recorder::Count(j, "tower:Start"), 0) << "Start never runs inside enabling";
    game.Frame();
    EXPECT_EQ(Recorder::Count(j, "tower:Start"), 1);
}

// Start copies valueSetAfterInstantiate into valueSeenByStart, which begins at -1. Reading back 7
// and 9 therefore proves that Start ran after the assignments, while -1 would mean it had not run
// and 0 that it ran too early.
TEST(ObjectModel, StartSeesFieldsSetAfterInstantiateAndAfterSetActive) {
    Journal j;  // outlives the game: teardown still writes to it
    HeadlessGame game;
    // Both instances write to one journal without a label, so their entries look alike and the
    // count of 2 further down stands for one Start each.
    Prefab p{"Passenger", [&j](GameObject& root) { root.AddComponent<Recorder>(&j); }};
    GameObject& a = game.scene().Instantiate(p);
    a.GetComponent<Recorder>()->valueSetAfterInstantiate = 7;

    GameObject& b = game.scene().Instantiate(p);
    // Switching the object off and on before its first frame must not bring Start forward, or the
    // 9 set below would come too late.
    b.SetActive(false);
    b.SetActive(true);
    b.GetComponent<Recorder>()->valueSetAfterInstantiate = 9;
    EXPECT_EQ(Recorder::Count(j, "Start"), 0);

    game.Frame();
    EXPECT_EQ(a.GetComponent<Recorder>()->valueSeenByStart, 7);
    EXPECT_EQ(b.GetComponent<Recorder>()->valueSeenByStart, 9);
    EXPECT_EQ(Recorder::Count(j, "Start"), 2);
    // Start comes before the frame's Update and never again.
    game.Frames(3);
    // Three more frames leave the count at 2, so a finished Start is not repeated.
    EXPECT_EQ(Recorder::Count(j, "Start"), 2);
}

TEST(ObjectModel, InactiveObjectGetsAwakeAtFirstActivationAndNothingWhileInactive) {
    Journal j;  // outlives the game: teardown still writes to it
    HeadlessGame game;
    GameObject& pooled = game.Create("pooled");
    // The object has to be inactive before the component is added, because the test is about Awake
    // being held back until the first activation.
    pooled.SetActive(false);
    pooled.AddComponent<Recorder>(&j);
    game.Frames(2);
    EXPECT_THAT(j, IsEmpty());
    pooled.SetActive(true);
    // Both moments run inside SetActive, in this order, before any further frame.
    EXPECT_THAT(j, ElementsAre("Awake", "OnEnable"));
    game.Frame();
    EXPECT_EQ(Recorder::Count(j, "Start"), 1);
    EXPECT_EQ(Recorder::Count(j, "Update"), 1);
    // Off and on again with no frame between still gives one OnDisable and a second OnEnable, but
    // Awake stays at one because it belongs to the component's first activation.
    pooled.SetActive(false);
    pooled.SetActive(true);
    EXPECT_EQ(Recorder::Count(j, "OnDisable"), 1);
    EXPECT_EQ(Recorder::Count(j, "OnEnable"), 2) << "re-activation runs the enabled moment again";
    EXPECT_EQ(Recorder::Count(j, "Awake"), 1);
}

TEST(ObjectModel, FixedUpdateAndUpdateFollowTheFrameOrder) {
    Journal j;  // outlives the game: teardown still writes to it
    HeadlessGame game;
    game.Create("o").AddComponent<Recorder>(&j);
    // Adding the component to an active object has already written entries; clearing them lets the
    // exact list below begin with Start.
    j.clear();
    game.Frame(0.05f);  // 2 physics steps fit into 0.05 s (0.04), the rest is carried over
    EXPECT_THAT(j, ElementsAre("Start", "FixedUpdate", "FixedUpdate", "Update"));
}

// One row of the find tests: arrange changes three objects that already carry the tag "enemy", and
// the search result must then equal expectedEnemies, order included.
struct FindCase {
    const char* what;
    std::function<void(GameObject& a, GameObject& b, GameObject& c)> arrange;
    std::vector<std::string> expectedEnemies;  // names found by tag, in order
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, SeesOnlyActiveObjectsInCreationOrder) {
    HeadlessGame game;
    GameObject& a = game.Create("a");
    GameObject& b = game.Create("b");
    GameObject& c = game.Create("c");
    // The tag is set before arrange runs, so each case starts from the list a, b, c and shows what
    // its change does to that list.
    for (GameObject* o : {&a, &b, &c}) o->SetTag("enemy");
    GetParam().arrange(a, b, c);
    std::vector<std::string> names;
    for (GameObject* o : game.scene().FindGameObjectsWithTag("enemy")) names.push_back(o->name());
    // Comparing whole vectors checks the order as well as the members, so a right set in the wrong
    // order fails.
    EXPECT_EQ(names, GetParam().expectedEnemies) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTest,
    ::testing::Values(FindCase{"all active", [](auto&, auto&, auto&) {}, {"a", "b", "c"}},
                      FindCase{"pooled one waits inactive",
                               [](auto&, GameObject& b, auto&) { b.SetActive(false); },
                               {"a", "c"}},
                      FindCase{"inactive parent hides a child",
                               [](GameObject& a, GameObject& b, auto&) {
                                   // b stays active itself and is hidden through its parent a,
                                   // which leaves c as the one object found.
                                   b.transform().SetParent(&a.transform());
                                   a.SetActive(false);
                               },
                               {"c"}},
                      FindCase{"re-activated keeps creation order, not activation order",
                               [](GameObject& a, auto&, auto&) {
                                   // A list that appended on activation would now give b, c, a;
                                   // the expected order is still a, b, c.
                                   a.SetActive(false);
                                   a.SetActive(true);
                               },
                               {"a", "b", "c"}},
                      FindCase{"destroyed is gone at once for finds",
                               [](GameObject& a, auto&, auto&) { a.scene().Destroy(a); },
                               {"b", "c"}},
                      FindCase{"tagged again keeps creation order, not tagging order",
                               [](GameObject& a, GameObject& b, auto&) {
                                   // Both objects leave the "enemy" list and come back in reverse,
                                   // b before a. Appending on each tagging would give c, b, a,
                                   // whereas the creation order a, b, c is expected.
                                   a.SetTag("tower");
                                   b.SetTag("tower");
                                   b.SetTag("enemy");
                                   a.SetTag("enemy");
                               },
                               {"a", "b", "c"}},
                      FindCase{"tagged otherwise or back to the default leaves",
                               [](GameObject& a, auto&, GameObject& c) {
                                   // One object moves to another tag and one returns to the
                                   // default tag, so both ways of leaving the list are covered and
                                   // b remains.
                                   a.SetTag("tower");
                                   c.SetTag("Untagged");
                               },
                               {"b"}},
                      FindCase{"destroyed at the end of a frame leaves the tag's list",
                               [](GameObject& a, GameObject& b, auto&) {
                                   // FlushDestroyed carries out the pending destroy without
                                   // running a frame. The object made afterwards must then join a
                                   // list that no longer holds b, giving a, c, d.
                                   a.scene().Destroy(b);
                                   a.scene().FlushDestroyed();
                                   a.scene().CreateObject("d").SetTag("enemy");
                               },
                               {"a", "c", "d"}}));

TEST(ObjectModel, FindByNameAndChildLookup) {
    Journal j;  // outlives the game: teardown still writes to it
    HeadlessGame game;
    GameObject& t = game.scene().Instantiate(TowerPrefab(&j));
    // The instance gets the prefab's name with "(Clone)" added, so a scene search has to use the
    // full name.
    EXPECT_EQ(t.name(), "Tower(Clone)");
    EXPECT_EQ(game.scene().Find("Tower(Clone)"), &t);
    GameObject* part = t.FindChild("rotatingPart");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->name(), "rotatingPart") << "children keep their names";
    part->SetActive(false);
    EXPECT_EQ(game.scene().Find("rotatingPart"), nullptr) << "scene finds skip inactive objects";
    EXPECT_EQ(t.FindChild("rotatingPart"), part) << "child lookup also finds inactive children";
    // A slash in the name walks down one level per part. The path also passes through rotatingPart
    // while that object is inactive.
    part->CreateChild("barrel");
    EXPECT_NE(t.FindChild("rotatingPart/barrel"), nullptr);
    EXPECT_EQ(t.FindChild("nothing"), nullptr);
}

// The parent is moved, turned by 90 degrees and scaled by 2, so that a mistake in any of the
// three, or in their order, changes the expected numbers.
TEST(ObjectModel, ReparentingKeepsWorldOrLocalPlacement) {
    HeadlessGame game;
    GameObject& parent = game.Create("chest");
    parent.transform().SetPosition({2, 1, 0});
    parent.transform().SetRotation(Quaternion::AngleZ(90));
    parent.transform().SetLocalScale({2, 2, 1});

    GameObject& kept = game.Create("keptWorld");
    kept.transform().SetPosition({3, 1, 0});
    // With true the world placement stays and the local one is worked out anew. The offset from
    // the parent is (1, 0); turning it back by 90 degrees gives (0, -1), and dividing by the scale
    // 2 gives (0, -0.5).
    kept.transform().SetParent(&parent.transform(), true);
    EXPECT_NEAR(kept.transform().position().x, 3, 1e-5);
    EXPECT_NEAR(kept.transform().position().y, 1, 1e-5);
    EXPECT_NEAR(kept.transform().localPosition().y, -0.5f, 1e-5) << "1 unit right = -0.5 local y";
    // The world scale stays 1 although the parent scales by 2, so the local scale has to become a
    // half.
    EXPECT_NEAR(kept.transform().lossyScale().x, 1, 1e-5);

    GameObject& local = game.Create("keptLocal");
    local.transform().SetLocalPosition({1, 0, 0});
    // With false the local numbers stay and the object moves in the world. (1, 0) scaled by 2 is
    // (2, 0), turned by 90 degrees it is (0, 2), and adding the parent's (2, 1) gives (2, 3).
    local.transform().SetParent(&parent.transform(), false);
    EXPECT_NEAR(local.transform().position().x, 2, 1e-5);
    EXPECT_NEAR(local.transform().position().y, 3, 1e-5);

    // Sibling order: the newest child moves to the front.
    local.transform().SetAsFirstSibling();
    EXPECT_EQ(&parent.transform().GetChild(0), &local.transform());
    // kept was attached first and had index 0; moving the other child to the front pushes it to 1.
    EXPECT_EQ(kept.transform().GetSiblingIndex(), 1);
    // No cycles.
    parent.transform().SetParent(&kept.transform());
    // kept is a child of parent, so the request is refused and parent stays at the top level.
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST(ObjectModel, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal j;  // outlives the game: teardown still writes to it
    HeadlessGame game;
    GameObject& t = game.scene().Instantiate(TowerPrefab(&j));
    // A Ref tests false once its object is gone, so these two can be asked after the destroy, when
    // a plain reference would dangle.
    Ref<GameObject> ref(t);
    Ref<GameObject> child(t.FindChild("rotatingPart"));
    // This frame gets the part's Start and first Update out of the way before the journal is
    // cleared, so the counts below cover the frames with the killer.
    game.Frame();
    j.clear();

    // Destroy from inside a frame: the object lives until the frame ends.
    struct Killer : Component {
        Ref<GameObject> victim;
        bool sawAlive = false;
        void Update() override {
            // Once the victim is gone its Ref is empty and later Updates return here, which keeps
            // sawAlive as it was set and avoids a second Destroy.
            if (!victim) return;
            victim->scene().Destroy(*victim);
            // Read straight after the Destroy call, this tells whether the object still exists
            // while the frame is running. Scene finds differ: they skip a destroyed object at
            // once.
            sawAlive = static_cast<bool>(victim);
        }
    };
    auto& killer = game.Create("killer").AddComponent<Killer>();
    killer.victim = ref;
    game.Frame();  // Start only
    game.Frame();
    EXPECT_TRUE(killer.sawAlive);
    EXPECT_FALSE(ref) << "gone after the frame";
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_EQ(Recorder::Count(j, "part:OnDestroy"), 1);
    // The tower's recorder was never enabled, yet it gets OnDestroy, just as it got Awake.
    EXPECT_EQ(Recorder::Count(j, "tower:OnDestroy"), 1);
    // The part was created before the killer, so its Update comes earlier in the frame in which
    // the killer calls Destroy. That is the one entry counted here.
    EXPECT_EQ(Recorder::Count(j, "part:Update"), 1) << "no more entry moments after Destroy";
}

TEST(ObjectModel, SceneLoadTakesEffectAtFrameEndAndKeepsPersistentObjects) {
    Journal j;  // outlives the game: teardown still writes to it
    HeadlessGame game;
    // Registering stores a builder under a name. It runs when that scene is loaded, which is why
    // entries labelled "b" can appear after the journal is cleared below.
    Engine::RegisterScene(
        "TestA", [&j](Scene& s) { s.CreateObject("inA").AddComponent<Recorder>(&j, "a"); });
    Engine::RegisterScene(
        "TestB", [&j](Scene& s) { s.CreateObject("inB").AddComponent<Recorder>(&j, "b"); });
    ASSERT_TRUE(game.engine().LoadScene("TestA"));  // outside a frame: at once
    EXPECT_EQ(game.engine().activeSceneName(), "TestA");
    GameObject& progress = game.Create("Progress");
    // The mark has to be set before the next load, which removes the objects of the old scene that
    // do not carry it.
    game.scene().DontDestroyOnLoad(progress);
    game.Frame();

    struct Loader : Component {
        bool done = false;
        void Update() override {
            // The flag limits the component to one load request, however many Updates it gets.
            if (done) return;
            done = true;
            SceneManager::LoadScene("TestB");
            seenName = SceneManager::GetActiveSceneName();
        }
        std::string seenName;
    };
    game.scene().Find("inA")->AddComponent<Loader>();
    // Cleared after the loader is attached, so the counts below cover just the frame that asks for
    // TestB and switches to it.
    j.clear();
    game.Frame();  // Loader starts and asks for the load; the frame finishes in TestA
    EXPECT_EQ(game.engine().activeSceneName(), "TestB");
    EXPECT_EQ(game.scene().Find("inA"), nullptr);
    EXPECT_NE(game.scene().Find("inB"), nullptr);
    EXPECT_NE(game.scene().Find("Progress"), nullptr) << "persistent object survives";
    EXPECT_EQ(Recorder::Count(j, "a:Update"), 1) << "the rest of the frame ran in the old scene";
    EXPECT_EQ(Recorder::Count(j, "a:OnDestroy"), 1);
    EXPECT_EQ(Recorder::Count(j, "b:Awake"), 1);
    // A name without a registered builder is reported through the return value.
    EXPECT_FALSE(game.engine().LoadScene("NoSuchScene"));
}

TEST(ObjectModel, BackgroundLoadIsDoneAfterTheNextFrame) {
    HeadlessGame game;
    Engine::RegisterScene("TestC", [](Scene& s) { s.CreateObject("inC"); });
    // The returned operation is kept across the scene change, because isDone is read from it after
    // the second frame.
    auto op = game.engine().LoadSceneAsync("TestC");
    game.Frame();
    EXPECT_FALSE(op->isDone) << "a loading screen gets a frame drawn first";
    game.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(game.engine().activeSceneName(), "TestC");
}

TEST(ObjectModel, TapAndFocusReachActiveComponents) {
    Journal j;  // outlives the game: teardown still writes to it
    HeadlessGame game;
    GameObject& o = game.Create("tower");
    o.AddComponent<Recorder>(&j);
    game.Frame();
    // Drops the entries from adding the component and from its first frame, leaving those caused
    // by the tap and the focus change.
    j.clear();
    game.engine().DeliverTap(o);
    game.engine().SetFocus(false);
    game.Frame();
    EXPECT_EQ(Recorder::Count(j, "OnTapped"), 1);
    EXPECT_EQ(Recorder::Count(j, "FocusLost"), 1);
}

TEST(Rotation, SlerpTakesTheShortestArcAndClampsTheFraction) {
    struct Case {
        float from, to, t, expected;
    };
    // From 350 to 10 the short way is 20 degrees through 0, so half of it lands on 0. From 10 to
    // 350 a quarter of the way back is 5 degrees, giving 5. Fractions of 2 and -1 are held at the
    // ends. For a half turn both arcs are equally long, so that row is checked just at its end.
    for (Case c : {Case{0, 90, 0.5f, 45}, Case{350, 10, 0.5f, 0}, Case{10, 350, 0.25f, 5},
                   Case{0, 90, 2.0f, 90}, Case{0, 90, -1.0f, 0}, Case{0, 180, 1.0f, 180}}) {
        Quaternion q = Quaternion::Slerp(Quaternion::AngleZ(c.from), Quaternion::AngleZ(c.to), c.t);
        float got = q.EulerZ();
        // Angles wrap, so 359.999 must count as close to 0. The difference 359.999 plus 180 is
        // 539.999, its remainder by 360 is 179.999, and subtracting 180 leaves -0.001.
        float diff = std::fmod(std::fabs(got - c.expected) + 180.0f, 360.0f) - 180.0f;
        EXPECT_NEAR(diff, 0, 1e-3) << c.from << "->" << c.to << " at " << c.t << " gave " << got;
    }
    // EulerZ reads a negative turn back as its positive equivalent, so -90 becomes 270.
    EXPECT_NEAR(Quaternion::AngleZ(-90).EulerZ(), 270, 1e-3);
    // A quarter turn takes the x axis to the y axis, which fixes positive angles as
    // counter-clockwise.
    Vector3 r = Quaternion::AngleZ(90) * Vector3{1, 0, 0};
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
}

}  // namespace
}  // namespace dw::testing
