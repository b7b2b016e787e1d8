/*
 * Brings objects and components to life, runs them each frame and takes them apart again. An
 * enabled component on an active object is woken at once, or at the end of the outermost build,
 * then queued, and joins the phase lists only when RunStarts starts it. SyncPhases keeps those
 * lists sorted by serial as the component's flags change. Destroy only marks and queues;
 * FlushDestroyed later calls OnDisable and OnDestroy, drops the plain pointers and then frees the
 * memory. Tag lists and interface counters are kept up along the way.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace dw {

namespace {
constexpr std::string_view kDefaultTag = "Untagged";
// Shared by all scenes and starting at 1, so the 0 that RunPhase begins with sorts before each
// registered component. Numbers only grow, which keeps appended components in creation order.
uint64_t gNextComponentSerial = 1;

bool BySerial(const Component* c, uint64_t serial) {
    return c->serial() < serial;
}
}  // namespace

Scene::~Scene() {
    // Engine teardown: no entry moments, just free everything, children before parents.
    for (auto& o : objects_) o->transform_.children_.clear();
    components_.clear();
    for (PhaseList& list : phaseLists_) list.items.clear();
    tagged_.clear();
    interfaceRootObjects_.clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    // Serials follow creation order, which Retag relies on to keep the tag lists sorted.
    o.serial_ = nextSerial_++;
    if (parent) {
        o.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o.transform_);
        o.persistent_ = parent->persistent_;
        o.transform_.inInterface_ = parent->transform_.inInterface_;
        TouchInterface(o, true);
    } else {
        roots_.push_back(&o);
    }
    return o;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
    // Holds back Awake while the builder adds and wires components, so Awake finds the tree
    // complete and placed. A builder that instantiates another prefab raises the depth to 2, and
    // its components wait for the outermost EndBuild.
    BeginBuild();
    GameObject& root = CreateObject(prefab.name + "(Clone)", parent);
    root.transform_.SetPosition(position);
    root.transform_.SetRotation(rotation);
    if (prefab.build) prefab.build(root);
    EndBuild();
    return root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, GameObject* parent) {
    Vector3 p = parent ? parent->transform_.position() : Vector3{};
    Quaternion r = parent ? parent->transform_.rotation() : Quaternion{};
    return Instantiate(prefab, p, r, parent);
}

void Scene::Register(Component& c, bool /*enabled*/) {
    c.serial_ = gNextComponentSerial++;
    components_.push_back(&c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
    } else if (c.gameObject_->activeInHierarchy()) {
        Wake(c);
    }
}

// An Awake may itself instantiate, which runs this method again inside the loop. With A and B
// pending and A creating C, the inner call skips A, already marked awoken, wakes B and C and
// clears the list; the outer loop then finds size 0 and ends.
void Scene::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Awake in the order the components were added; those added by an Awake run in turn.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (!c->awoken_ && !c->destroyed_ && c->gameObject_->activeInHierarchy()) Wake(*c);
    }
    pendingAwake_.clear();
}

// awoken_ is set before the call so that a nested EndBuild does not wake the component again.
// Awake may disable, deactivate or destroy its own component, hence the full test after it;
// onEnableCalled_ stops a second OnEnable if one already ran during Awake.
void Scene::Wake(Component& c) {
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && !c.destroyed_ && !c.onEnableCalled_ && c.gameObject_->activeInHierarchy()) {
        c.onEnableCalled_ = true;
        SyncPhases(c);
        c.OnEnable();
        QueueStart(c);
    }
}

void Scene::QueueStart(Component& c) {
    if (c.started_ || c.queuedForStart_) return;
    c.queuedForStart_ = true;
    startQueue_.push_back(&c);
}

void Scene::RunStarts() {
    // Start may create objects whose components then start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared before the tests, so a component skipped here as disabled can enter the queue
        // again.
        c->queuedForStart_ = false;
        if (c->started_ || c->destroyed_ || c->gameObject_->pendingDestroy_) continue;
        if (!c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;  // re-queued on enable
        c->started_ = true;
        SyncPhases(*c);
        c->Start();
    }
    startQueue_.clear();
}

// Derives membership from the flags, so callers set the flag first and call this after. Each bit
// of phases_ picks a list: 5, binary 101, means lists 0 and 2, FixedUpdate and LateUpdate.
// Inserting by serial keeps creation order even for a component that joins late.
void Scene::SyncPhases(Component& c) {
    bool live = c.started_ && c.onEnableCalled_ && !c.destroyed_ && !c.gameObject_->pendingDestroy_;
    if (live == c.inPhaseLists_) return;
    c.inPhaseLists_ = live;
    for (int p = 0; p < Phases::kCount; ++p) {
        if (!(c.phases_ & (1u << p))) continue;
        PhaseList& list = phaseLists_[p];
        auto at = std::lower_bound(list.items.begin(), list.items.end(), c.serial_, BySerial);
        if (live) {
            list.items.insert(at, &c);
        } else if (at != list.items.end() && *at == &c) {
            list.items.erase(at);
        }
        ++list.edits;
    }
}

bool Scene::AffectsInterface(const GameObject& o) const {
    if (o.transform_.inInterface_) return true;
    // An object above a canvas carries the interface with it.
    for (const GameObject* root : interfaceRootObjects_)
        if (root->transform_.IsChildOf(o.transform_)) return true;
    return false;
}

// Returns at once when no object holds a canvas. The answer depends on the object's present place
// in the tree, so SetParent calls this both before and after the move.
void Scene::TouchInterface(const GameObject& o, bool structural) {
    if (interfaceRootObjects_.empty() || !AffectsInterface(o)) return;
    ++interfaceLayout_;
    if (structural) ++interfaceStructure_;
}

// Walks the list by index and finds its place again by serial after an edit. With serials 3, 5 and
// 8, if 5 destroys the object of 3, the list becomes 5 and 8 while the cursor stands at 2, past
// the end; searching for 6 moves it to 1, so 8 still runs.
template <class F>
void Scene::RunPhase(int phase, F&& f) {
    if (fullScanFrames_) return ForEachLive(f);
    PhaseList& list = phaseLists_[phase];
    const uint64_t bound = gNextComponentSerial;  // made during the phase: next frame
    uint64_t edits = list.edits;
    uint64_t last = 0;
    size_t i = 0;
    for (;;) {
        if (list.edits != edits) {
            // The list changed under the cursor: go on after the last component run.
            edits = list.edits;
            i = static_cast<size_t>(
                std::lower_bound(list.items.begin(), list.items.end(), last + 1, BySerial) -
                list.items.begin());
        }
        if (i >= list.items.size()) break;
        Component* c = list.items[i++];
        if (c->serial_ >= bound) break;
        last = c->serial_;
        f(*c);
    }
}

template <class F>
void Scene::ForEachLive(F&& f) {
    // Only components that existed when the phase began; later ones start next frame.
    size_t n = components_.size();
    // Indexes rather than iterators, because f may add components and move the storage. n stays
    // valid only while nothing is removed, so FlushDestroyed must not run inside f.
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // onEnableCalled_ holds exactly while the component is enabled on an active object, so
        // the many pooled objects that wait inactive cost one test each.
        if (!c->onEnableCalled_ || !c->started_ || c->destroyed_) continue;
        if (c->gameObject_->pendingDestroy_) continue;
        f(*c);
    }
}

void Scene::RunFixedUpdate() {
    RunPhase(0, [](Component& c) { c.FixedUpdate(); });
}
void Scene::RunUpdate() {
    RunPhase(1, [](Component& c) { c.Update(); });
}
void Scene::RunLateUpdate() {
    RunPhase(2, [](Component& c) { c.LateUpdate(); });
}

// Asks only for an awoken component on an active object, so disabled ones and those not yet
// started hear it too.
void Scene::BroadcastFocus(bool hasFocus) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->awoken_ || c->destroyed_ || c->gameObject_->pendingDestroy_) continue;
        if (!c->gameObject_->activeInHierarchy()) continue;
        c->OnApplicationFocus(hasFocus);
    }
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name_ == name && Visible(*o)) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    if (tag == kDefaultTag) {
        for (const auto& o : objects_)
            if (o->tag_ == tag && Visible(*o)) return o.get();
        return nullptr;
    }
    auto list = tagged_.find(tag);
    if (list == tagged_.end()) return nullptr;
    // The list still holds inactive objects and ones waiting to be destroyed, so each is tested.
    for (GameObject* o : list->second)
        if (Visible(*o)) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (tag == kDefaultTag) {
        for (const auto& o : objects_)
            if (o->tag_ == tag && Visible(*o)) out.push_back(o.get());
        return out;
    }
    auto list = tagged_.find(tag);
    if (list == tagged_.end()) return out;
    for (GameObject* o : list->second)
        if (Visible(*o)) out.push_back(o);
    return out;
}

void Scene::ActivityChanged(const GameObject& o) {
    if (o.tag_ != kDefaultTag || !o.transform_.children_.empty()) ++hierarchyEdits_;
}

// The old entry must go while tag_ still names its list. Insertion is by serial, not by time of
// tagging: in a list with serials 2 and 9, object 4 lands between them, so FindWithTag still
// returns the oldest visible one.
void Scene::Retag(GameObject& o, std::string tag) {
    auto bySerial = [](const GameObject* g, uint64_t serial) { return g->serial_ < serial; };
    if (o.tag_ != kDefaultTag) {
        auto& old = tagged_[o.tag_];
        auto at = std::lower_bound(old.begin(), old.end(), o.serial_, bySerial);
        if (at != old.end() && *at == &o) old.erase(at);
    }
    o.tag_ = std::move(tag);
    ++hierarchyEdits_;
    if (o.tag_ != kDefaultTag) {
        auto& now = tagged_[o.tag_];
        now.insert(std::lower_bound(now.begin(), now.end(), o.serial_, bySerial), &o);
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    TouchInterface(object, true);
    MarkDestroyed(object);
    destroyQueue_.push_back(&object);
}

// pendingDestroy_ is set before SyncPhases, which reads it and takes the components out of their
// phase lists at once.
void Scene::MarkDestroyed(GameObject& o) {
    o.pendingDestroy_ = true;
    ++hierarchyEdits_;
    Scheduler& sched = engine_->scheduler();
    for (auto& c : o.components_) {
        SyncPhases(*c);
        sched.StopOwnedBy(*c);
        sched.CancelCallsOf(*c, {});
    }
    for (Transform* child : o.transform_.children_) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyRequested_ = true;
    TouchInterface(*component.gameObject_, true);
    Scheduler& sched = engine_->scheduler();
    sched.StopOwnedBy(component);
    sched.CancelCallsOf(component, {});
    componentDestroyQueue_.push_back(&component);
}

// Marks the whole tree from its root down, whichever object was passed, because Clear looks only
// at the flag of each root.
void Scene::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform_.parent_) root = root->transform_.parent_->owner_;
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.persistent_ = true;
        for (Transform* c : g.transform_.children_) mark(c->gameObject());
    };
    mark(*root);
}

void Scene::TearDown(GameObject& o) {
    Scheduler& sched = engine_->scheduler();
    for (Transform* child : o.transform_.children_) TearDown(child->gameObject());
    for (auto& c : o.components_) {
        if (c->destroyed_) continue;
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            SyncPhases(*c);
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        // Stopped again after the entry moments, as OnDisable or OnDestroy may have started new
        // work.
        sched.StopOwnedBy(*c);
        sched.CancelCallsOf(*c, {});
        c->destroyed_ = true;
        SyncPhases(*c);
    }
}

void Scene::MarkErased(GameObject& o) {
    o.erased_ = true;
    if (o.tag_ != kDefaultTag) erasingTagged_ = true;
    for (Transform* child : o.transform_.children_) MarkErased(child->gameObject());
}

void Scene::EraseObjects(const std::vector<GameObject*>& tops) {
    // Detach each dying tree from the living, mark it, then drop everything marked in one pass
    // over the object and root lists, so that clearing a scene of n objects costs O(n).
    bool anyRoot = false;
    for (GameObject* o : tops) {
        if (Transform* p = o->transform_.parent_) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), &o->transform_), sib.end());
        } else {
            anyRoot = true;
        }
        MarkErased(*o);
    }
    if (erasingTagged_) {
        erasingTagged_ = false;
        for (auto& [tag, list] : tagged_)
            list.erase(
                std::remove_if(list.begin(), list.end(), [](GameObject* g) { return g->erased_; }),
                list.end());
    }
    auto& canvases = interfaceRootObjects_;
    canvases.erase(
        std::remove_if(canvases.begin(), canvases.end(), [](GameObject* g) { return g->erased_; }),
        canvases.end());
    if (anyRoot)
        roots_.erase(
            std::remove_if(roots_.begin(), roots_.end(), [](GameObject* g) { return g->erased_; }),
            roots_.end());
    // Frees the objects, so it runs last: the filters above read erased_ through plain pointers.
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(), [](const auto& p) { return p->erased_; }),
        objects_.end());
}

// Swapping out the queues lets OnDisable and OnDestroy queue further destroys, which the next
// round of the loop takes.
void Scene::FlushDestroyed() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                SyncPhases(*c);
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            engine_->scheduler().StopOwnedBy(*c);
            engine_->scheduler().CancelCallsOf(*c, {});
            c->destroyed_ = true;
            SyncPhases(*c);
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        for (GameObject* o : objs) TearDown(*o);  // entry moments may queue more destroys

        // Drop the dead from the phase lists before their memory goes.
        auto dead = [](Component* c) { return c->destroyed_; };
        components_.erase(std::remove_if(components_.begin(), components_.end(), dead),
                          components_.end());
        startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), dead),
                          startQueue_.end());
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), dead),
                            pendingAwake_.end());

        for (Component* c : comps) {
            auto& list = c->gameObject_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end() && !c->gameObject_->pendingDestroy_) {
                GameObject& owner = *c->gameObject_;
                if (c->receivesContacts()) --owner.contactReceivers_;
                // Copied because c is gone after the erase below.
                bool rooted = c->rootsInterface_;
                list.erase(it);
                if (rooted && --owner.interfaceRoots_ == 0) {
                    auto& roots = interfaceRootObjects_;
                    roots.erase(std::remove(roots.begin(), roots.end(), &owner), roots.end());
                    owner.RefreshInterface();
                }
            }
        }
        // Erase only the top of each dying tree; its descendants go with it.
        std::vector<GameObject*> tops;
        // If a child is destroyed and then its parent, both are queued; the child finds the parent
        // above it and is left out, so only the parent is erased as a top.
        for (GameObject* o : objs) {
            bool underAnother = false;
            for (Transform* p = o->transform_.parent_; p && !underAnother; p = p->parent_)
                underAnother = std::find(objs.begin(), objs.end(), p->owner_) != objs.end();
            if (!underAnother && std::find(tops.begin(), tops.end(), o) == tops.end())
                tops.push_back(o);
        }
        EraseObjects(tops);
    }
}

void Scene::Clear(std::string newName) {
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (!r->persistent_) doomed.push_back(r);
    for (GameObject* r : doomed) Destroy(*r);
    // Flushes now instead of at the end of the frame, so the old objects are gone before the new
    // name is set.
    FlushDestroyed();
    name_ = std::move(newName);
}

}  // namespace dw
