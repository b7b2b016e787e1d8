// The map list that stands in for the main menu starts a campaign match on the chosen map.

#include <gtest/gtest.h>

#include "content/map_list_scene.h"
#include "content/map_scene.h"
#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/ui/button.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

TEST(MapListMenu, StartsACampaignMatchAtTheChosenDifficulty) {
    HeadlessGame game;
    ASSERT_TRUE(RegisterMapScenes(nullptr));
    RegisterMapListMenu();
    ASSERT_TRUE(game.engine().LoadScene("MainMenu"));
    game.Frame();
    game.scene().Find("HardButton")->GetComponent<Button>()->Press();
    game.scene().Find("Oasis")->GetComponent<Button>()->Press();
    game.Frame();
    ASSERT_EQ(game.engine().activeSceneName(), "Oasis");
    game.Frame();
    GameController* gc = game.scene().Find("MainController")->GetComponent<GameController>();
    EXPECT_EQ(gc->difficulty, "hard");
    EXPECT_EQ(gc->money, AttributeManager::hardStartingMoney)
        << "a campaign match, not a challenge";
    EXPECT_EQ(gc->challengeId, -1);
    AttributeManager::difficulty = "";
}

}  // namespace
}  // namespace dw::testing
