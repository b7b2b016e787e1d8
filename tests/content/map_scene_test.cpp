// Every shipped map builds a scene with the objects the match needs.

#include <gtest/gtest.h>

#include "content/map_file.h"
#include "content/map_scene.h"
#include "match/game_controller.h"
#include "persistence/progress_handler.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"
#include "testkit/headless_game.h"
#include "waves/round_controller.h"
#include "waves/survival_spawner.h"

namespace dw::testing {
namespace {

// The parameter is a map name. It serves as the file to load, the name the scene is registered
// under and the label in failure messages, so each map passes or fails on its own.
class ShippedMapScene : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedMapScene, HasTheObjectsTheMatchNeeds) {
    const std::string name = GetParam();
    std::string error;
    auto map = LoadMapFile(name, &error);
    ASSERT_TRUE(map) << error;
    HeadlessGame game;
    // The progress object is put in place before the map's scene is loaded. Its challenge id of -1
    // goes with the campaign check near the end, which expects starting money.
    GameObject& p = game.scene().CreateObject("Progress");
    p.AddComponent<ProgressHandler>().SetChallengeId(-1);
    // The builder captures its own copy of the map, so it does not depend on the local variable
    // whenever the engine calls it.
    Engine::RegisterScene(name, [m = *map](Scene& s) { BuildMapScene(s, m); });
    ASSERT_TRUE(game.engine().LoadScene(name));
    // The scene is looked at only after one frame has run, and it is fetched from the game again
    // after the load.
    game.Frame();

    Scene& scene = game.scene();
    for (const char* required :
         {"MainController", "Music", "node", "aNodes", "mapPath", "Main Camera", "EventSystem"})
        EXPECT_NE(scene.Find(required), nullptr) << name << " lacks " << required;
    GameController* gc = scene.Find("MainController")->GetComponent<GameController>();
    ASSERT_NE(gc, nullptr);
    EXPECT_NE(scene.Find("MainController")->GetComponent<RoundController>(), nullptr);
    // Every map offers survival: its horde stands ready on every map scene.
    ASSERT_TRUE(gc->survivalSpawner) << name << " has no survival spawner";
    EXPECT_FALSE(gc->survivalSpawner->enemyProperties.empty()) << name;
    EXPECT_TRUE(gc->roundTextAnimator &&
                gc->roundTextAnimator->HasState("SurvivalBestTimeCountdown"))
        << name << ": the round text counts down to the best time";
    EXPECT_EQ(gc->nodePositionsa.size(), map->roadA.size());
    // This compares both ways: a single-road map with the flag set fails just like a two-road map
    // without it.
    EXPECT_EQ(gc->alternatingMap, !map->roadB.empty())
        << "two roads exactly on the alternating maps";
    if (gc->alternatingMap) {
        EXPECT_NE(scene.Find("nodeB"), nullptr);
        EXPECT_EQ(gc->nodePositionsb.size(), map->roadB.size());
    }
    // The counts must match exactly, so a surplus object fails as well as a missing one, and a map
    // without water expects zero.
    EXPECT_EQ(scene.FindGameObjectsWithTag("water").size(), map->water.size());
    EXPECT_EQ(scene.FindGameObjectsWithTag("building").size(), map->buildings.size());
    EXPECT_GT(gc->money, 0) << "a campaign match starts with money";
    EXPECT_EQ(gc->moneyText->text, std::to_string(gc->money));

    // The road area covers the road: a point on the middle of every segment is inside it.
    GameObject* path = scene.Find("mapPath");
    // Writing the bound as i + 1 < size keeps an empty road from wrapping the unsigned size.
    // Points (0, 1) and (4, 1) give the midpoint (2, 1). Only roadA is walked.
    for (size_t i = 0; i + 1 < map->roadA.size(); ++i) {
        Vector2 mid = (map->roadA[i] + map->roadA[i + 1]) / 2;
        // The road area may consist of several colliders, so one hit among them is enough.
        bool inside = false;
        for (Collider2D* c : path->GetComponents<Collider2D>())
            inside = inside || c->OverlapPoint(mid);
        EXPECT_TRUE(inside) << name << " segment " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMapScene, ::testing::ValuesIn(ShippedMapNames()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in test
                             // names, so "a-b" becomes "a_b". Two maps must not differ in
                             // punctuation alone, because their names would then clash.
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });
// GoogleTest fails a parameterized suite that yields no tests; this line permits that when the
// list of maps is empty.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedMapScene);

}  // namespace
}  // namespace dw::testing
