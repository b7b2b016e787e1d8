/*
 * Runs the engine in one of two ways: a fixed number of simulated frames that end in one picture,
 * or a loop in a window on the real clock. Each pass of that loop lets a script or the bot act,
 * then handles events, steps the engine by the measured time, draws, presents and sleeps. Window
 * and sound backend are set up before the engine and outlive it, so the order of setup and
 * teardown matters.
 */
#include "app/frame_loop.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/match_launch.h"
#include "devtools/match_script.h"
#include "devtools/strategy_bot.h"
#include "platform/application.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "platform/render/scene_renderer.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_window.h"
#include "platform/store/files.h"

namespace dw::app {

namespace {
constexpr float kMaxFrame = 0.1f;      // longer stalls count as this much time
constexpr int kScreenshotFrames = 30;  // half a second of simulated time before the picture
}  // namespace

int RunScreenshot(const CommandLine& cl) {
    Application::SetScreenSize(cl.width, cl.height);
    Engine engine;
    PrepareMapLaunch(engine, cl);
    engine.LoadScene(cl.scene);
    for (int i = 0; i < kScreenshotFrames; ++i) engine.Step(1.0f / 60.0f);
    if (!RenderToPng(engine, cl.screenshot, cl.width, cl.height)) {
        std::fprintf(stderr, "dunewatch: could not write %s\n", cl.screenshot.c_str());
        return 1;
    }
    return 0;
}

namespace {
// The window opens as it was last closed, except for what the command line says.
sdl::WindowPlacement ChosenPlacement(const CommandLine& cl) {
    // The command line's values go in as defaults and are then applied again over the result, so
    // an explicit --size or --fullscreen holds whatever Stored returns.
    sdl::WindowPlacement defaults;
    defaults.width = cl.width;
    defaults.height = cl.height;
    defaults.fullscreen = cl.fullscreen;
    sdl::WindowPlacement place = sdl::WindowPlacement::Stored(defaults);
    if (cl.sizeGiven) {
        place.width = cl.width;
        place.height = cl.height;
    }
    if (cl.fullscreenGiven) place.fullscreen = cl.fullscreen;
    return place;
}
}  // namespace

int RunWindow(const CommandLine& cl) {
    const double start = sdl::ClockSeconds();
    sdl::SdlWindow::Options options;
    options.placement = ChosenPlacement(cl);
    options.software = cl.software;
    std::string error;
    std::unique_ptr<sdl::SdlWindow> window = sdl::SdlWindow::Open(options, &error);
    if (!window) {
        std::fprintf(stderr, "dunewatch: %s\n", error.c_str());
        return 1;
    }
    // Sound is optional: if no backend opens, none is installed and the game still runs.
    if (auto audio = sdl::SdlAudioBackend::Open()) AudioBackend::Install(std::move(audio));
    int exitStatus = 0;

    {
        // The inner block makes sure that the engine and the painter are destroyed before the
        // sound backend is removed and before the window, whose renderer the painter uses, is
        // closed.
        sdl::SdlPainter painter(window->renderer());
        SceneRenderer sceneRenderer;
        sdl::SdlEvents events;
        Engine engine;
        PrepareMapLaunch(engine, cl);
        engine.LoadScene(cl.scene);
        std::optional<MatchScript> script;
        int status = 0;
        if (!cl.script.empty()) {
            std::string scriptError;
            auto text = store::ReadFile(cl.script, 4u << 20);
            if (text) script = MatchScript::Parse(*text, &scriptError);
            // Status 1 skips the frame loop but not the teardown below, so the placement is still
            // stored before the function returns 1.
            if (!script) status = 1;  // checked before the window opened; changed since
            if (script) {
                script->output = [](const std::string& line) {
                    std::printf("%s\n", line.c_str());
                    std::fflush(stdout);
                };
                // This holds references to engine and cl; script is declared after engine and so
                // is destroyed before it.
                script->screenshot = [&](const std::string& file) {
                    return RenderToPng(engine, file, cl.width, cl.height);
                };
            }
        }

        std::unique_ptr<StrategyBot> bot;
        if (cl.bot) {
            bot = std::make_unique<StrategyBot>(cl.seed);
            bot->speed = cl.botSpeed;
        }

        // Without vsync the loop paces itself to 60 frames per second; with it, a floor keeps
        // a display that ignores vsync from spinning.
        const double minFrame = window->vsync() ? 1.0 / 250.0 : 1.0 / 60.0;
        // Read after the scene has loaded, so that loading does not count towards the first
        // frame's dt.
        double last = sdl::ClockSeconds();
        bool first = true;
        while (status == 0 && !Application::QuitRequested()) {
            if (script) {
                MatchScript::Status st = script->Tick(engine);
                if (st == MatchScript::Status::Failed) {
                    std::fprintf(stderr, "dunewatch: %s: %s\n", cl.script.c_str(),
                                 script->error().c_str());
                    status = 1;
                    break;
                }
                if (st == MatchScript::Status::Done) break;
            }
            // The bot's match stays on screen when it is over.
            if (bot) bot->Tick(engine);
            events.Pump(engine, window.get());
            window->UpdateDrawableSize();
            const double now = sdl::ClockSeconds();
            const float dt = static_cast<float>(now - last);
            last = now;
            // After a stall of 2.5 s the game moves on by 0.1 s; the other 2.4 s are dropped, not
            // caught up later, because last has already been set to now.
            engine.Step(std::clamp(dt, 0.0f, kMaxFrame));
            sceneRenderer.Render(engine.scene(), painter);
            window->Present();
            if (first && Application::IsEditor()) {
                const double ms = (sdl::ClockSeconds() - start) * 1000.0;
                Log("first frame after " + std::to_string(static_cast<int>(ms)) + " ms");
            }
            first = false;
            // Time spent since now counts against the frame: with a minimum of 16.7 ms and 6 ms of
            // stepping and drawing, 10.7 ms are left to sleep.
            sdl::SleepSeconds(minFrame - (sdl::ClockSeconds() - now));
        }
        // The engine's sound players stop their voices while the backend still exists.
        exitStatus = status;
    }
    AudioBackend::Install(nullptr);
    // The placement is read from the window, so it has to be stored before the reset below.
    window->placement().Store();
    window.reset();
    return exitStatus;
}

}  // namespace dw::app
