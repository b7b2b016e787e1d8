/*
 * Checks that one progress handler outlives scene changes in a headless game. GetInstance gives
 * the surviving handler, and FindOrCreate returns that one or, when there is none, makes a
 * "Progress" object carrying a new one.
 */
#include <gtest/gtest.h>

#include "persistence/progress_handler.h"
#include "platform/core/engine.h"
#include "testkit/headless_game.h"

namespace dw {
namespace {

TEST(ProgressHandlerInstance, OnlyTheFirstHandlerSurvivesSceneLoads) {
    testing::HeadlessGame game;
    // The builder runs on each load of the scene, so the second load makes a second handler, which
    // has to give way to the first.
    Engine::RegisterScene("ProgressHandlerTestMenu", [](Scene& scene) {
        scene.CreateObject("Progress").AddComponent<ProgressHandler>();
    });
    ASSERT_TRUE(game.engine().LoadScene("ProgressHandlerTestMenu"));
    game.Frame();
    ProgressHandler* first = ProgressHandler::GetInstance();
    ASSERT_NE(first, nullptr);
    // A mark on the first handler: finding it after the reload shows that its state was kept.
    first->SetSandboxMode(true);

    // The menu again: its own "Progress" object comes and goes at once.
    ASSERT_TRUE(game.engine().LoadScene("ProgressHandlerTestMenu"));
    game.Frame();
    EXPECT_EQ(ProgressHandler::GetInstance(), first);
    EXPECT_TRUE(first->GetSandboxValue());
    int progressObjects = 0;
    for (const auto& o : game.scene().objects()) progressObjects += o->name() == "Progress";
    EXPECT_EQ(progressObjects, 1);
    EXPECT_EQ(&ProgressHandler::FindOrCreate(game.scene()), first);
}

TEST(ProgressHandlerInstance, AMapSceneWithoutTheMenuMakesItsOwn) {
    testing::HeadlessGame game;
    ProgressHandler& made = ProgressHandler::FindOrCreate(game.scene());
    EXPECT_EQ(made.gameObject().name(), "Progress");
    EXPECT_EQ(ProgressHandler::GetInstance(), &made);
    EXPECT_EQ(made.GetChallengeId(), 0);
    EXPECT_FALSE(made.GetAllMapsData());
    game.scene().Destroy(made.gameObject());
    // The check waits for a frame after Destroy; by then the instance pointer must be cleared, not
    // left on a dead handler.
    game.Frame();
    EXPECT_EQ(ProgressHandler::GetInstance(), nullptr);
}

}  // namespace
}  // namespace dw
