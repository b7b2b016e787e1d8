/*
 * Turns the input state into pointer and keyboard events, one Update at a time. Update works out
 * position and button state, refreshes the hover chain when a hit test is needed, then runs Press
 * or Move, then Release, then the wheel, and last the keyboard. Press picks the down, click and
 * drag targets, and Move and Release work on those until the press ends. Handlers may destroy
 * objects, so targets are held as Refs between steps and the hit test is repeated where a stale
 * answer would matter.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/world_tap.h"

namespace dw {

namespace PE = PointerEvents;

namespace {
// Every event system in existence, in creation order.
std::vector<EventSystem*>& AllEventSystems() {
    static std::vector<EventSystem*> all;
    return all;
}
}  // namespace

EventSystem::EventSystem() {
    AllEventSystems().push_back(this);
}

EventSystem::~EventSystem() {
    auto& all = AllEventSystems();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

EventSystem* EventSystem::current() {
    if (!Engine::HasCurrent()) return nullptr;
    Scene& scene = Engine::Current().scene();
    if (scene.fullScanFrames()) return scene.FindObjectOfType<EventSystem>();
    // As a find would: the first object in creation order whose first event system is enabled.
    EventSystem* best = nullptr;
    // The list is in construction order of the components, which need not be that of their
    // objects, so the smallest object serial is searched for.
    for (EventSystem* es : AllEventSystems()) {
        if (!es->attached()) continue;
        GameObject& o = es->gameObject();
        if (&o.scene() != &scene || o.pendingDestroy() || !o.activeInHierarchy()) continue;
        // Only the first event system on an object counts: if that one is disabled, an enabled
        // second one beside it is not used.
        if (!es->enabled() || o.GetComponent<EventSystem>() != es) continue;
        if (!best || o.serial() < best->gameObject().serial()) best = es;
    }
    return best;
}

InputField* EventSystem::focusedInputField() const {
    auto* f = ComponentCast<InputField>(focused_.Get());
    // A field can stop being focused without SetFocus, so the reference counts only while the
    // field itself agrees.
    return f && f->isFocused() ? f : nullptr;
}

void EventSystem::SetFocus(InputField* field) {
    InputField* old = focusedInputField();
    if (old == field) return;
    // Cleared before the old field is deactivated, so whatever that call runs already finds no
    // focused field.
    focused_.Reset();
    if (old) old->DeactivateInputField();
    if (field) {
        field->ActivateInputField();
        // Activation may leave the field unfocused; it is remembered only if it took the focus.
        if (field->isFocused()) focused_ = field;
    }
}

GameObject* EventSystem::FindHandlerObject(GameObject* from, unsigned event) {
    for (GameObject* o = from; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        for (const auto& c : o->components()) {
            auto* h = ComponentCast<PointerHandler>(c.get());
            if (h && c->isActiveAndEnabled() && (h->handledPointerEvents() & event)) return o;
        }
    }
    return nullptr;
}

// Looks at the object alone, unlike FindHandlerObject, which climbs to the ancestors.
bool EventSystem::HasFlag(GameObject* o, unsigned flag) {
    if (!o) return false;
    for (const auto& c : o->components()) {
        auto* h = ComponentCast<PointerHandler>(c.get());
        if (h && c->isActiveAndEnabled() && (h->handledPointerEvents() & flag)) return true;
    }
    return false;
}

void EventSystem::Send(GameObject* o, unsigned event, Call call, const PointerEventData& e) {
    if (!o) return;
    // A handler may add or destroy components or objects: work on handles taken beforehand.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : o->components())
        if (ComponentCast<PointerHandler>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& r : handlers) {
        Component* c = r.Get();
        // An earlier handler in this loop may have destroyed or disabled this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* h = ComponentCast<PointerHandler>(c);
        if (h->handledPointerEvents() & event) (h->*call)(e);
    }
}

void EventSystem::UpdateHover(GameObject* over, const PointerEventData& e) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = over; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        chain.emplace_back(o);
    // entered_ is replaced before any event goes out, so if a handler disables this event system,
    // the clearing in OnDisable is not overwritten afterwards. Moving from A to its sibling B
    // under P turns {A, P} into {B, P}: A gets exit, B gets enter, and P gets nothing. Exits run
    // deepest first, enters outermost first.
    std::vector<Ref<GameObject>> old = std::move(entered_);
    entered_ = chain;
    for (const Ref<GameObject>& o : old)
        if (o && std::find(chain.begin(), chain.end(), o) == chain.end())
            Send(o.Get(), PE::kExit, &PointerHandler::OnPointerExit, e);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (*it && std::find(old.begin(), old.end(), *it) == old.end())
            Send(it->Get(), PE::kEnter, &PointerHandler::OnPointerEnter, e);
}

void EventSystem::Press(GameObject* over, PointerEventData& e, Vector2 screen) {
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = e.position;
    e.pressPosition = e.position;
    press_.Reset();
    click_.Reset();
    drag_.Reset();
    clickEligible_ = false;
    // pressed_ stays set although there are no targets, so holding the button is not taken for a
    // new press on the next update and the world is tapped once.
    if (!over) {
        SetFocus(nullptr);
        TapWorld(gameObject().scene().engine(), screen);
        return;
    }
    GameObject* press = FindHandlerObject(over, PE::kDown);
    GameObject* click = FindHandlerObject(over, PE::kClick);
    // Without a down handler the click object stands in, so Move can still tell a drag on the
    // control itself from one that belongs to an enclosing object.
    if (!press) press = click;
    InputField* f = focusedInputField();
    // The old edit ends before the down event goes out. A press on the focused field itself keeps
    // its focus.
    if (f && (!press || &f->gameObject() != press)) SetFocus(nullptr);
    press_ = press;
    click_ = click;
    drag_ = FindHandlerObject(over, PE::kDrag);
    clickEligible_ = click != nullptr;
    Send(press, PE::kDown, &PointerHandler::OnPointerDown, e);
    if (press)
        if (auto* field = press->GetComponent<InputField>(); field && field->isFocused())
            focused_ = field;
}

void EventSystem::Move(PointerEventData& e) {
    GameObject* drag = drag_.Get();
    if (!drag || (e.delta.x == 0 && e.delta.y == 0)) return;
    if (!dragging_) {
        // Measured from where the press began, not per frame, so slow movement adds up until it
        // reaches the threshold. A handler with kImmediateDrag starts on the first movement.
        Vector2 moved = e.position - pressPosition_;
        if (!HasFlag(drag, PE::kImmediateDrag) &&
            moved.Magnitude() < PointerHandler::kDragThreshold)
            return;
        dragging_ = true;
        e.dragging = true;
        Send(drag, PE::kBeginDrag, &PointerHandler::OnBeginDrag, e);
        if (press_.Get() != drag) {
            // The drag belongs to an enclosing control (a list): the press ends without a click.
            Send(press_.Get(), PE::kUp, &PointerHandler::OnPointerUp, e);
            press_.Reset();
            clickEligible_ = false;
        }
    }
    e.dragging = true;
    // The update that begins a drag also sends its first drag event. drag_ is read again because
    // the handlers above may have destroyed the object or reset the press.
    Send(drag_.Get(), PE::kDrag, &PointerHandler::OnDrag, e);
}

void EventSystem::Release(GameObject* over, PointerEventData& e) {
    e.dragging = dragging_;
    Send(press_.Get(), PE::kUp, &PointerHandler::OnPointerUp, e);
    // The handler objects are compared, not the graphics: a press on a button's icon released on
    // its label still clicks, since both lead up to the same button. Releasing over another
    // control gives only the up event.
    if (clickEligible_ && click_ && FindHandlerObject(over, PE::kClick) == click_.Get())
        Send(click_.Get(), PE::kClick, &PointerHandler::OnPointerClick, e);
    if (dragging_) Send(drag_.Get(), PE::kEndDrag, &PointerHandler::OnEndDrag, e);
    pressed_ = dragging_ = clickEligible_ = false;
    press_.Reset();
    click_.Reset();
    drag_.Reset();
}

Graphic* EventSystem::HitTest(Vector2 canvasPoint) {
    const Scene& scene = gameObject().scene();
    if (scene.fullScanFrames()) return RaycastCanvases(scene, canvasPoint);
    return raycaster_.Raycast(scene, canvasPoint);
}

void EventSystem::Update() {
    Scene& scene = gameObject().scene();
    InputState& in = scene.engine().input();
    bool touching = in.touchCount() > 0;
    bool pointer = touching || in.mousePresent();
    Vector2 screen = touching ? in.GetTouch(0).position : in.mousePosition();
    bool held = touching || in.GetMouseButton(0);
    // If the button went down but is no longer held, this still starts a press, and the release
    // step below ends it in the same update, so a very short click is not lost.
    bool downEdge = !pressed_ && (held || in.GetMouseButtonDown(0));

    PointerEventData e;
    e.position = ScreenToCanvas(screen);
    // With no earlier position the pointer counts as moved but its delta is zero, so the first
    // update tests for hover without reporting a jump.
    bool moved = !hasLastPosition_ || e.position != lastPosition_;
    e.delta = hasLastPosition_ ? e.position - lastPosition_ : Vector2{};
    e.pressPosition = pressPosition_;
    e.scrollDelta = {0, in.mouseScrollDelta()};
    lastPosition_ = e.position;
    hasLastPosition_ = true;

    GameObject* over = nullptr;
    uint64_t layout = scene.interfaceLayout();
    bool look =
        scene.fullScanFrames() || (pointer && (moved || downEdge || (pressed_ && !held) ||
                                               e.scrollDelta.y != 0 || layout != layoutSeen_));
    if (look) {
        // The value read before the test is kept, so a layout change made by an enter or exit
        // handler brings a new hit test on the next update.
        layoutSeen_ = layout;
        Graphic* hit = HitTest(e.position);
        over = hit ? &hit->gameObject() : nullptr;
        hovered_ = over;
        UpdateHover(over, e);
    } else if (pointer) {
        over = hovered_.Get();  // nothing under the pointer changed
    } else if (hovered_ || !entered_.empty()) {
        hovered_.Reset();  // the pointer went away (the last finger lifted)
        UpdateHover(nullptr, e);
    }

    // A new press sends no drag in the same update; movement counts from the next one.
    if (downEdge) {
        Press(over, e, screen);
    } else if (pressed_) {
        Move(e);
    }
    // `over` may have been destroyed or moved by a handler; look again for the release.
    if (pressed_ && !held) {
        Graphic* now = HitTest(e.position);
        Release(now ? &now->gameObject() : nullptr, e);
    }
    // `over` is only checked for null; the wheel's target comes from a new hit test, because the
    // handlers above may have changed what lies there.
    if (e.scrollDelta.y != 0 && over) {
        if (Graphic* now = HitTest(e.position))
            Send(FindHandlerObject(&now->gameObject(), PE::kScroll), PE::kScroll,
                 &PointerHandler::OnScroll, e);
    }
    // Comes last, so a press in this update has already settled which field gets the typed text.
    if (InputField* f = focusedInputField()) f->ProcessKeyboard(in);
}

void EventSystem::OnDisable() {
    // Switched off (or torn down with its scene): forget the pointer without raising events,
    // which could reach objects that are going away.
    pressed_ = dragging_ = clickEligible_ = hasLastPosition_ = false;
    // With the last position forgotten too, the first update after enabling starts with a zero
    // delta.
    press_.Reset();
    click_.Reset();
    drag_.Reset();
    entered_.clear();
    hovered_.Reset();
    focused_.Reset();
}

}  // namespace dw
