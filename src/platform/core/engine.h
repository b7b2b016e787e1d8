#pragma once
// The engine: one scene, its clock, routine scheduler, input and physics, driven one frame at
// a time. A frame runs:
//   Start of new components -> fixed physics steps (FixedUpdate, the physics step, its contact
//   events) -> Update -> due routines and delayed calls -> LateUpdate -> end of frame (destroys,
//   scene load, input frame flags cleared).
// Drawing happens outside Step, by the presentation layer.
//
// One engine is current at a time (the game's, or a test's); the static helpers of game code
// (Find, Instantiate, Time, Input, SceneManager) reach it through Engine::Current().

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"

namespace dw {

class PhysicsWorld;

// A scene load started in the background; done at the end of the frame after it was asked.
struct AsyncLoad {
    std::string sceneName;
    bool isDone = false;
    float progress() const { return isDone ? 1.0f : 0.0f; }
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Scene& scene() { return scene_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    InputState& input() { return input_; }
    PhysicsWorld& physics() { return *physics_; }

    // Runs one frame that lasted `realSeconds` of real time.
    void Step(float realSeconds);
    // Runs frames of `frameSeconds` real time until `seconds` of real time have passed.
    void Advance(float seconds, float frameSeconds = 1.0f / 60.0f);

    // Scenes are registered builders; loading takes effect at the end of the frame (at once
    // when no frame is running).
    using SceneBuilder = std::function<void(Scene&)>;
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool SceneRegistered(std::string_view name);
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const { return scene_.name(); }

    // Window focus changes, reported by the backend; delivered to components in the next frame.
    void SetFocus(bool hasFocus);

    // A tap in the world on this object: its components get OnTapped.
    void DeliverTap(GameObject& object);

    bool inFrame() const { return inFrame_; }

    // A run without a window and without a player watching (a headless match script). Work
    // that only keeps a player's progress safe from a crash, such as writing the statistics
    // every second, may then wait for the end of the match. Off unless the run says so.
    bool headless() const { return headless_; }
    void SetHeadless(bool on) { headless_ = on; }

  private:
    void ApplySceneLoad();

    Scheduler scheduler_;  // first: outlives the scene's components that own routines
    Clock clock_;
    InputState input_;
    std::unique_ptr<PhysicsWorld> physics_;
    Scene scene_;
    std::string pendingScene_;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    std::shared_ptr<AsyncLoad> asyncNextFrame_;
    bool inFrame_ = false;
    bool headless_ = false;
    int focusEvent_ = 0;  // 0 none, 1 gained, -1 lost
    Engine* previous_ = nullptr;
};

// Static helpers for game code, on the current engine.
GameObject* Find(std::string_view name);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
void Destroy(GameObject& object);
void Destroy(GameObject& object, float delaySeconds);
void DontDestroyOnLoad(GameObject& object);

namespace SceneManager {
bool LoadScene(std::string_view name);
std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
const std::string& GetActiveSceneName();
}  // namespace SceneManager

}  // namespace dw
