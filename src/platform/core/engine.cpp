/*
 * Drives one scene through frames and links engines in a chain, each remembering the one that was
 * current before it. Step moves clock, physics, scene and scheduler forward in a fixed order. A
 * scene load asked for during a frame is only noted, and Step carries it out once updates and
 * destroys are over. The free functions at the end forward to the current engine, or to the scene
 * of the object they are given.
 */
#include "platform/core/engine.h"

#include <cassert>

#include "platform/log.h"
#include "platform/physics/physics_world.h"

namespace dw {

namespace {
Engine* gCurrent = nullptr;
// Shared by every engine. A local static is built on first use, so scenes can be registered from
// static initializers in other files. The transparent std::less<> lets a string_view be looked up
// without building a string.
std::map<std::string, Engine::SceneBuilder, std::less<>>& Registry() {
    static std::map<std::string, Engine::SceneBuilder, std::less<>> registry;
    return registry;
}
}  // namespace

Engine::Engine() : physics_(std::make_unique<PhysicsWorld>()), scene_(*this) {
    previous_ = gCurrent;
    gCurrent = this;
    Scheduler::SetCurrent(&scheduler_);
}

Engine::~Engine() {
    // Objects first (their colliders leave the physics world), then the rest.
    scene_.Clear("");
    // Walks a copy of the root list, because destroying objects may change the scene's own list.
    for (auto* r : std::vector<GameObject*>(scene_.roots())) scene_.Destroy(*r);
    scene_.FlushDestroyed();
    // Restores the engine noted at construction, whatever is current now, so engines must be
    // destroyed in the reverse order of their creation.
    gCurrent = previous_;
    Scheduler::SetCurrent(previous_ ? &previous_->scheduler_ : nullptr);
}

Engine& Engine::Current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

bool Engine::HasCurrent() {
    return gCurrent != nullptr;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its earlier builder.
    Registry()[std::move(name)] = std::move(builder);
}

bool Engine::SceneRegistered(std::string_view name) {
    return Registry().count(name) > 0;
}

bool Engine::LoadScene(std::string_view name) {
    if (!SceneRegistered(name)) {
        Log("LoadScene: no scene named '" + std::string(name) + "'");
        return false;
    }
    // There is one slot: of several loads asked for in the same frame, the last wins.
    pendingScene_ = std::string(name);
    if (!inFrame_) ApplySceneLoad();
    return true;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->sceneName = std::string(name);
    if (!SceneRegistered(name)) {
        Log("LoadSceneAsync: no scene named '" + std::string(name) + "'");
        return op;  // never done
    }
    // The request passes through two slots. Asked for during frame 10, it moves to pendingAsync_
    // at the end of frame 10 and is loaded, with isDone set, at the end of frame 11.
    asyncNextFrame_ = op;
    return op;
}

void Engine::ApplySceneLoad() {
    // Taken and cleared before the builder runs, so a load that the builder itself asks for during
    // a frame stays pending until the end of the next one.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    auto it = Registry().find(name);
    if (it == Registry().end()) return;
    scene_.Clear(name);
    scene_.BeginBuild();
    it->second(scene_);
    scene_.EndBuild();
    // A plain load of the same scene also completes the waiting request; a load of another scene
    // leaves it waiting.
    if (pendingAsync_ && pendingAsync_->sceneName == name) {
        pendingAsync_->isDone = true;
        pendingAsync_.reset();
    }
}

void Engine::SetFocus(bool hasFocus) {
    // Only the latest change is kept: focus lost and regained between two frames is broadcast as
    // gained. Input, in contrast, is told at once.
    focusEvent_ = hasFocus ? 1 : -1;
    input_.Focus(hasFocus);
    if (!hasFocus) input_.ReleaseAll();
}

void Engine::DeliverTap(GameObject& object) {
    if (object.pendingDestroy() || !object.activeInHierarchy()) return;
    // Indexed, with the size read again each time, since OnTapped may add components and so
    // invalidate iterators.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.isActiveAndEnabled()) c.OnTapped();
    }
}

void Engine::Step(float realSeconds) {
    // Another engine may have made its own scheduler current since the last frame.
    Scheduler::SetCurrent(&scheduler_);
    inFrame_ = true;
    clock_.BeginFrame(realSeconds);
    scheduler_.SetClocks(clock_.GameTime(), clock_.RealTime(), clock_.FrameCount());

    if (focusEvent_ != 0) {
        scene_.BroadcastFocus(focusEvent_ > 0);
        focusEvent_ = 0;
    }
    scene_.RunStarts();
    bool firstStep = true;
    while (clock_.NextFixedStep()) {
        scheduler_.SetClocks(clock_.GameTime(), clock_.RealTime(), clock_.FrameCount());
        // What a physics step activated (a shot from the pool, a wagon's passengers) takes
        // part in the next step of the same frame: a frame that runs several steps, as at a
        // higher game speed, must play as those steps would in frames of their own.
        if (!firstStep) scene_.RunStarts();
        firstStep = false;
        scene_.RunFixedUpdate();
        physics_->Step(clock_.FixedDeltaTime());
        // Contact handlers run after the physics step has returned, not in the middle of it.
        physics_->DispatchContacts();
    }
    clock_.EndFixedSteps();
    scheduler_.SetClocks(clock_.GameTime(), clock_.RealTime(), clock_.FrameCount());

    scene_.RunUpdate();
    scheduler_.RunDue(clock_.GameTime(), clock_.RealTime(), clock_.FrameCount());
    scene_.RunLateUpdate();

    // End of frame.
    scene_.FlushDestroyed();
    // A plain load goes first; the background one then waits for a later frame.
    if (pendingAsync_ && pendingScene_.empty()) pendingScene_ = pendingAsync_->sceneName;
    if (!pendingScene_.empty()) ApplySceneLoad();
    // Must stay below the load above, or a request would be loaded in the very frame that made it.
    if (asyncNextFrame_) {  // takes effect at the end of the next frame, after one is drawn
        pendingAsync_ = std::move(asyncNextFrame_);
        asyncNextFrame_.reset();
    }
    input_.EndFrame();
    inFrame_ = false;
}

void Engine::Advance(float seconds, float frameSeconds) {
    if (frameSeconds <= 0) return;
    // Counted in whole frames so that the same call always runs the same frames.
    long frames = std::lround(static_cast<double>(seconds) / frameSeconds);
    for (long i = 0; i < frames; ++i) Step(frameSeconds);
}

GameObject* Find(std::string_view name) {
    return Engine::Current().scene().Find(name);
}
GameObject* FindWithTag(std::string_view tag) {
    return Engine::Current().scene().FindWithTag(tag);
}
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    return Engine::Current().scene().FindGameObjectsWithTag(tag);
}
GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        GameObject* parent) {
    return Engine::Current().scene().Instantiate(prefab, position, rotation, parent);
}
GameObject& Instantiate(const Prefab& prefab, GameObject* parent) {
    return Engine::Current().scene().Instantiate(prefab, parent);
}
void Destroy(GameObject& object) {
    object.scene().Destroy(object);
}
void Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) return Destroy(object);
    // The delayed call belongs to no component, so it survives the object; the Ref tells.
    Ref<GameObject> ref(object);
    // The delay is counted by the current engine's scheduler, while the destroy itself goes to the
    // object's own scene.
    Engine::Current().scheduler().AddCall(
        nullptr, "Destroy",
        [ref] {
            if (GameObject* o = ref.Get()) o->scene().Destroy(*o);
        },
        delaySeconds, 0);
}
void DontDestroyOnLoad(GameObject& object) {
    object.scene().DontDestroyOnLoad(object);
}

namespace SceneManager {
bool LoadScene(std::string_view name) {
    return Engine::Current().LoadScene(name);
}
std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name) {
    return Engine::Current().LoadSceneAsync(name);
}
const std::string& GetActiveSceneName() {
    return Engine::Current().activeSceneName();
}
}  // namespace SceneManager

}  // namespace dw
