// Dunewatch: the command line, then the game window or a headless screenshot.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bot_launch.h"
#include "app/command_line.h"
#include "app/frame_loop.h"
#include "app/match_launch.h"
#include "content/developer_tools.h"
#include "content/gallery_scene.h"
#include "content/game_sounds.h"
#include "content/main_menu_scene.h"
#include "content/map_file.h"
#include "content/map_scene.h"
#include "content/menu_art_scene.h"
#include "content/tower_sounds.h"
#include "devtools/match_script.h"
#include "frontend/main_menu.h"
#include "persistence/save_tool.h"
#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store/data_folder.h"
#include "platform/store/files.h"

namespace {

// Runs before main looks up any scene by name. A failure among the maps is only logged, so the
// game still starts with what did register; main's later SceneRegistered checks deal with a scene
// that is absent.
void RegisterScenes() {
    dw::RegisterGalleryScene();
    dw::RegisterMenuArtScenes();
    std::string error;
    if (!dw::RegisterMapScenes(&error)) dw::Log("some maps could not be loaded: " + error);
    dw::RegisterMainMenu();
}

// The resources folder must hold the game's files; otherwise one line says which folder was
// refused or where the game looked, instead of a window of placeholder pictures.
bool CheckResources(const std::string& given) {
    const std::filesystem::path root = dw::Resources::Root();
    if (dw::Resources::HoldsGameFiles(root)) {
        if (dw::Application::IsEditor()) dw::Log("resources from " + root.string());
        return true;
    }
    // The refusal names the setting that chose the folder: --resources when it was given,
    // otherwise the environment variable. A variable set to empty text counts as unset and falls
    // through to the list of searched folders.
    const char* env = std::getenv("DUNEWATCH_RESOURCES");
    if (!given.empty() || (env != nullptr && env[0] != '\0')) {
        std::fprintf(stderr,
                     "dunewatch: %s%s does not hold the game's resources (rounds.txt and maps/)\n",
                     given.empty() ? "DUNEWATCH_RESOURCES=" : "--resources ", root.c_str());
        return false;
    }
    std::string looked;
    const auto folders = dw::Resources::SearchedFolders();
    // Joins the folders as a sentence does: with three of them, index 1 is preceded by a comma and
    // index 2, the last, by "and".
    for (size_t i = 0; i < folders.size(); ++i) {
        if (i > 0) looked += i + 1 == folders.size() ? " and " : ", ";
        looked += folders[i].string();
    }
    std::fprintf(stderr,
                 "dunewatch: cannot find the game's resources; looked in %s (give --resources "
                 "DIR)\n",
                 looked.c_str());
    return false;
}

// What the game opens with: the main menu; the first campaign map or the widget gallery only
// when the menu is missing.
constexpr const char* kFirstMap = "Cheops";

}  // namespace

int main(int argc, char** argv) {
    // The save tool takes the raw arguments, so "save" must be the first one and is never seen by
    // ParseCommandLine.
    if (argc >= 2 && std::string(argv[1]) == "save") return dw::RunSaveTool(argc, argv);

    dw::app::CommandLine cl;
    std::string error;
    // A faulty command line puts the usage on stderr and exits with 2, while --help puts the same
    // text on stdout and exits with 0.
    if (!dw::app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), cl, error)) {
        std::fprintf(stderr, "dunewatch: %s\n\n%s", error.c_str(), dw::app::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(dw::app::Usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("Dunewatch %s\n", dw::Application::Version().c_str());
        return 0;
    }
    // Both folders are set before anything below reads them: CheckResources asks for the resources
    // root, and the maps are looked up there.
    if (!cl.resourcesDir.empty()) dw::Resources::SetRoot(cl.resourcesDir);
    if (!cl.dataDir.empty()) dw::store::SetDataFolder(cl.dataDir);
    bool noDataFolder = false;
    // Held in a local of main because its destructor deletes the folder, so it has to outlast
    // every run below. A null result is normal for a run in the window, which is why failure comes
    // back in a separate flag.
    const auto headlessData = dw::app::HeadlessDataFolder(cl, noDataFolder);
    if (noDataFolder) return 1;
    // Must precede CheckResources, which logs the folder only when IsEditor is true.
    dw::Application::SetEditor(cl.editor);
    if (!CheckResources(cl.resourcesDir)) return 1;

    dw::SetMapsPlayedByAutomaticPlayer(cl.ai);
    RegisterScenes();
    if (!cl.map.empty()) {
        // A map named on the command line must exist and load; say exactly what is wrong.
        if (int status = dw::app::CheckMap(cl.map, cl.challenge)) return status;
        // A map's scene goes by the map's own name, so --map takes precedence over a scene chosen
        // separately.
        cl.scene = cl.map;
    }
    if (!cl.script.empty()) {
        std::string why;
        // The parsed script is dropped here; this pass only reports faults before a match starts.
        // RunHeadlessScript reads and parses the file again.
        auto text = dw::store::ReadFile(cl.script, 4u << 20);
        if (!text || !dw::MatchScript::Parse(*text, &why)) {
            std::fprintf(stderr, "dunewatch: %s: %s\n", cl.script.c_str(),
                         text ? why.c_str() : "cannot be read");
            return 1;
        }
        if (cl.headless) return dw::app::RunHeadlessScript(cl);
    }
    // A headless script has already returned above, so these two lines serve the headless runs
    // without one, the bot first.
    if (cl.bot && cl.headless) return dw::app::RunHeadlessBot(cl);
    if (cl.headless) return dw::app::RunHeadlessAutomaticPlayer(cl);
    // Reached only when no headless run was chosen, so those runs skip the work of making sounds;
    // a --screenshot run still does it.
    dw::SynthesizeGameSounds();
    dw::SynthesizeTowerSounds();
    if (cl.scene.empty() && cl.map.empty()) {
        if (dw::Engine::SceneRegistered("MainMenu")) {
            cl.scene = "MainMenu";
        } else if (dw::Engine::SceneRegistered(kFirstMap)) {
            cl.map = cl.scene = kFirstMap;
        } else {
            cl.scene = dw::kGallerySceneName;
        }
    }
    // Catches a mistyped scene name as well as a fallback that did not register, before a window
    // is opened.
    if (!dw::Engine::SceneRegistered(cl.scene)) {
        std::fprintf(stderr, "dunewatch: there is no scene named \"%s\"\n", cl.scene.c_str());
        return 2;
    }
    return cl.screenshot.empty() ? dw::app::RunWindow(cl) : dw::app::RunScreenshot(cl);
}
