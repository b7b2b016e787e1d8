#include "app/match_launch.h"

#include <cstdio>
#include <iostream>

#include "data/attribute_manager.h"
#include "devtools/match_script.h"
#include "persistence/progress_handler.h"
#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/random.h"
#include "platform/sdl/screenshot.h"
#include "platform/store/files.h"

namespace dw::app {

void PrepareMapLaunch(Engine& engine, const CommandLine& cl) {
    Random::InitState(cl.seed);
    if (cl.map.empty()) return;
    ProgressHandler& handler = ProgressHandler::FindOrCreate(engine.scene());
    handler.SetChallengeId(-1);
    handler.SetSurvivalMode(cl.mode == "survival");
    handler.SetSandboxMode(cl.mode == "sandbox");
    AttributeManager::difficulty = cl.difficulty;
}

int RunHeadlessScript(const CommandLine& cl) {
    auto text = store::ReadFile(cl.script, 4u << 20);
    if (!text) {
        std::fprintf(stderr, "dunewatch: cannot read the script %s\n", cl.script.c_str());
        return 2;
    }
    std::string error;
    auto script = MatchScript::Parse(*text, &error);
    if (!script) {
        std::fprintf(stderr, "dunewatch: %s: %s\n", cl.script.c_str(), error.c_str());
        return 1;
    }
    Application::SetScreenSize(cl.width, cl.height);
    Engine engine;
    engine.SetHeadless(true);
    PrepareMapLaunch(engine, cl);
    engine.LoadScene(cl.map);
    script->output = [](const std::string& line) { std::cout << line << std::endl; };
    script->screenshot = [&](const std::string& file) {
        return RenderToPng(engine, file, cl.width, cl.height);
    };
    // A frame limit keeps a script that waits for a stuck match from running for ever.
    constexpr long kMaxFrames = 60L * 60 * 60 * 4;
    for (long frame = 0; frame < kMaxFrames; ++frame) {
        MatchScript::Status status = script->Tick(engine);
        if (status == MatchScript::Status::Done) return 0;
        if (status == MatchScript::Status::Failed) {
            std::fprintf(stderr, "dunewatch: %s: %s\n", cl.script.c_str(), script->error().c_str());
            return 1;
        }
        engine.Step(1.0f / 60.0f);
    }
    std::fprintf(stderr, "dunewatch: %s: still running after four hours of play; stopped\n",
                 cl.script.c_str());
    return 1;
}

}  // namespace dw::app
