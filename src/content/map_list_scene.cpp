/*
 * Builds a plain menu under the scene name MainMenu: a title, three difficulty buttons, one button
 * per shipped map and a quit button. The difficulty buttons write an index into a shared int, and
 * a map button reads it when clicked and passes it to StartMap, which sets up the match state and
 * loads the map's scene. RegisterMapListMenu installs the menu only where no MainMenu is
 * registered yet.
 */
#include "content/map_list_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/game_sounds.h"
#include "content/map_file.h"
#include "content/ui_kit.h"
#include "data/attribute_manager.h"
#include "persistence/progress_handler.h"
#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/render/camera_adjuster.h"
#include "platform/ui/event_system.h"

namespace dw {

namespace {

// Parallel to kDifficultyLabels: the chosen index picks the value for AttributeManager here and
// the button text there, so both must keep the same order.
constexpr const char* kDifficulties[] = {"easy", "medium", "hard"};
constexpr const char* kDifficultyLabels[] = {"Easy", "Medium", "Hard"};

// Starts a campaign match on a map as the main menu hands one over.
void StartMap(Scene& scene, const std::string& map, const std::string& difficulty) {
    // The mode settings are reset and the difficulty stored before LoadScene, so that nothing left
    // from an earlier challenge, survival or sandbox match carries into this one.
    ProgressHandler& handler = ProgressHandler::FindOrCreate(scene);
    handler.SetChallengeId(-1);
    handler.SetSurvivalMode(false);
    handler.SetSandboxMode(false);
    AttributeManager::difficulty = difficulty;
    // The scene name is the map file's stem, so a scene must be registered under that name.
    SceneManager::LoadScene(map);
}

void BuildMapList(Scene& scene) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    cam.AddComponent<CameraAdjuster>();
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    GameObject& music = scene.CreateObject("Music");
    auto& source = music.AddComponent<AudioSource>();
    source.clip = GameSound("music_theme");
    source.loop = true;
    source.playOnAwake = true;
    source.volume = 0.25f;

    GameObject& canvas = kit::CanvasRoot(scene, "Menu", 0);
    kit::Cover(canvas, "Background", Color::Rgb(214, 178, 112));
    kit::Label(canvas, "Title", "Dunewatch", 120, {0.5f, 1}, {1200, 150}, {0, -40},
               TextAlign::MiddleCenter, kit::kInk, true);
    kit::Label(canvas, "Subtitle", "Choose a map", 40, {0.5f, 1}, {1200, 60}, {0, -190},
               TextAlign::MiddleCenter, kit::kBronze, true);

    // The chosen difficulty, shared by the buttons.
    auto chosen = std::make_shared<int>(0);
    std::vector<Ref<Text>> difficultyLabels;
    GameObject& row = kit::Group(canvas, "Difficulty", {0.5f, 1}, {1000, 84}, {0, -270});
    // Steps of 350 with 300 wide buttons leave gaps of 50, and the last one ends at 700 + 300, the
    // row's full 1000.
    for (int i = 0; i < 3; ++i) {
        Button& b =
            kit::TextButton(row, std::string(kDifficultyLabels[i]) + "Button", kDifficultyLabels[i],
                            {0, 0.5f}, {300, 76}, {i * 350.0f, 0}, 34);
        // Relies on kit::TextButton naming its label child "Text".
        difficultyLabels.push_back(b.gameObject().FindChild("Text")->GetComponent<Text>());
        b.onClick.AddListener([chosen, i, difficultyLabels] {
            *chosen = i;
            for (size_t k = 0; k < difficultyLabels.size(); ++k)
                if (Text* t = difficultyLabels[k].Get())
                    t->text = (static_cast<int>(k) == i ? "> " : "") +
                              std::string(kDifficultyLabels[k]) +
                              (static_cast<int>(k) == i ? " <" : "");
        });
    }
    // Matches the initial index 0, as no click has marked a label yet.
    if (Text* t = difficultyLabels[0].Get()) t->text = "> Easy <";

    std::vector<std::string> maps = ShippedMapNames();
    const int columns = 4;
    const float w = 400, h = 76, gapX = 24, gapY = 18;
    const float left = (1920 - columns * w - (columns - 1) * gapX) / 2;
    for (size_t i = 0; i < maps.size(); ++i) {
        int col = static_cast<int>(i) % columns, line = static_cast<int>(i) / columns;
        Button& b = kit::TextButton(canvas, maps[i], maps[i], {0, 1}, {w, h},
                                    {left + col * (w + gapX), -400 - line * (h + gapY)}, 34);
        Scene* s = &scene;
        // Copied because `maps` is gone by the time of a click.
        std::string name = maps[i];
        b.onClick.AddListener([s, name, chosen] { StartMap(*s, name, kDifficulties[*chosen]); });
    }
    Button& quit = kit::TextButton(canvas, "QuitButton", "Quit", {0.5f, 0}, {300, 80}, {0, 36}, 36);
    quit.onClick.AddListener([] { Application::Quit(); });
}

}  // namespace

void RegisterMapListMenu() {
    // A MainMenu registered earlier stays in place, so call this after any registration that
    // should win. A repeated call changes nothing.
    if (Engine::SceneRegistered("MainMenu")) return;
    Engine::RegisterScene("MainMenu", BuildMapList);
}

}  // namespace dw
