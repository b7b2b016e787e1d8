/*
 * Plays one match on a headless engine by alternating the bot's tick with a fixed step until the
 * bot reports Done or 1,296,000 frames (60 * 60 * 60 * 6) have passed.
 */
#include "app/bot_launch.h"

#include <cstdio>
#include <iostream>

#include "app/match_launch.h"
#include "devtools/strategy_bot.h"
#include "platform/application.h"
#include "platform/core/engine.h"

namespace dw::app {

int RunHeadlessBot(const CommandLine& cl) {
    Application::SetScreenSize(cl.width, cl.height);
    Engine engine;
    engine.SetHeadless(true);
    PrepareMapLaunch(engine, cl);
    engine.LoadScene(cl.map);
    StrategyBot bot(cl.seed);
    bot.speed = cl.botSpeed;
    bot.output = [](const std::string& line) { std::cout << line << std::endl; };
    // Sixty rounds, or a survival match up to the bot's limit, take far less than this.
    constexpr long kMaxFrames = 60L * 60 * 60 * 6;
    for (long frame = 0; frame < kMaxFrames; ++frame) {
        // The bot ticks before the step, so once it reports Done no further step runs and the
        // picture shows the state it has just judged.
        if (bot.Tick(engine) == StrategyBot::Status::Done)
            return FinalScreenshot(engine, cl) ? 0 : 1;
        engine.Step(1.0f / 60.0f);
    }
    std::fprintf(stderr,
                 "dunewatch: the bot's match still runs after six hours of play; stopped\n");
    FinalScreenshot(engine, cl);
    return 1;
}

}  // namespace dw::app
