/*
 * Binds the process-wide data folder, random seed and screen size to one test engine; they are set
 * before the engine is built, and the folder is cleared only after it is gone.
 */
#include "testkit/headless_game.h"

#include "platform/application.h"
#include "platform/random.h"
#include "platform/store/data_folder.h"

namespace dw::testing {

HeadlessGame::HeadlessGame(uint64_t seed) {
    store::SetDataFolder(dataDir_.Path());
    Random::InitState(seed);
    Application::SetScreenSize(1920, 1080);
    engine_ = std::make_unique<Engine>();
}

HeadlessGame::~HeadlessGame() {
    engine_.reset();
    store::SetDataFolder({});
}

void HeadlessGame::Click(Vector2 screen) {
    input().MouseMove(screen);
    input().MouseButton(0, true);
    Frame();
    input().MouseButton(0, false);
    Frame();
}

}  // namespace dw::testing
