/*
 * Advance drives the animation: it enters the first clip if none is current, checks transitions,
 * moves the playhead while firing events and the end callback, writes the sampled values through
 * Apply and checks transitions again. Every switch goes through Play and Enter, which bumps
 * generation_. FireEvents and CallEnd compare that counter around callbacks, so Advance can drop
 * the rest of a step once its clip has been left.
 */
#include "platform/render/animator.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"

namespace dw {

namespace {
const std::string kNoState;
}

void Animator::AddClip(AnimationClip clip) {
    states_.push_back({std::move(clip)});
}

void Animator::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
}

bool Animator::HasState(std::string_view name) const {
    for (const State& s : states_)
        if (s.clip.name == name) return true;
    return false;
}

void Animator::SetTrigger(std::string_view name) {
    triggers_[std::string(name)] = true;
}
void Animator::ResetTrigger(std::string_view name) {
    triggers_.erase(std::string(name));
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return triggers_.contains(std::string(name));
}
void Animator::SetBool(std::string_view name, bool value) {
    flags_[std::string(name)] = value;
}
bool Animator::GetBool(std::string_view name) const {
    auto it = flags_.find(std::string(name));
    return it != flags_.end() && it->second;
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states_[current_].clip.name : kNoState;
}

void Animator::Play(std::string_view state, float time) {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].clip.name == state) {
            Enter(static_cast<int>(i), time);
            // Writes the new clip's values at once instead of waiting for the next step. No event
            // fires here; one exactly at the start time is left to the next step, whose range
            // includes its start.
            Apply();
            return;
        }
}

void Animator::Enter(int state, float time) {
    current_ = state;
    const AnimationClip& clip = states_[state].clip;
    // A negative length counts as zero, which also keeps the clamp bounds in order.
    time_ = std::clamp(time, 0.0f, std::max(clip.length, 0.0f));
    cycles_ = 0;
    // Re-entering the same state counts too, which comparing current_ alone would miss.
    ++generation_;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    const std::string& now = currentState();
    // An empty `from` excludes the target itself, but a transition that names the same state in
    // `from` and `to` may restart it, given a trigger or atEnd.
    if (t.from.empty() ? t.to == now : t.from != now) return false;
    // A flag-only transition into the current state would restart it every frame.
    if (t.to == now && t.trigger.empty() && !t.atEnd) return false;
    if (t.atEnd && !clipEnded()) return false;
    if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) return false;
    for (const auto& [flag, value] : t.flags)
        if (GetBool(flag) != value) return false;
    // A transition to an unknown state does not hold, so CheckTransitions does not spend its
    // trigger.
    return HasState(t.to);
}

bool Animator::CheckTransitions() {
    for (const AnimatorTransition& t : transitions_) {
        if (!Holds(t)) continue;
        // Cleared before the switch, so one SetTrigger causes one transition; left set, it could
        // cause another at the next check. Flags are not used up.
        if (!t.trigger.empty()) ResetTrigger(t.trigger);
        Play(t.to);
        return true;
    }
    return false;
}

bool Animator::FireEvents(float from, float to, bool inclusive) {
    unsigned gen = generation_;
    // Indexed afresh each time: a callback may add clips and move the states.
    for (size_t i = 0; i < states_[current_].clip.events.size(); ++i) {
        const AnimationEvent& e = states_[current_].clip.events[i];
        // Leaving out the end keeps an event on a step boundary from firing twice: with steps 0.1
        // to 0.2 and 0.2 to 0.3, an event at 0.2 fires in the second.
        if (e.time < from || e.time > to || (!inclusive && e.time == to)) continue;
        // Calls a copy, because the callback may add clips and so move the stored function while
        // it runs.
        if (auto call = e.call) call();
        if (gen != generation_) return false;
    }
    return true;
}

bool Animator::CallEnd() {
    unsigned gen = generation_;
    // Counted before the callback, so clipEnded() is already true inside it. If the callback plays
    // a state, Enter sets the count back to zero.
    ++cycles_;
    if (auto end = states_[current_].clip.onEnd) end();
    return gen == generation_;
}

void Animator::Advance(float seconds) {
    if (current_ < 0 && !states_.empty()) Play(states_.front().clip.name);
    if (current_ < 0) return;
    // When this switches the state, the whole step below is spent on the new clip.
    CheckTransitions();
    float step = seconds * speed;
    // A zero or negative step leaves the playhead and the values alone, yet transitions are still
    // checked.
    if (step > 0) {
        const AnimationClip& clip = states_[current_].clip;
        float length = std::max(clip.length, 0.0f);
        float next = time_ + step;
        bool stillHere = true;
        // A looping clip without length is handled here too, since the wrapping loop below would
        // subtract zero forever.
        if (!clip.loop || length <= 0) {
            // Once the end is reached, events and onEnd do not run again, while Apply goes on
            // writing the held values.
            if (cycles_ == 0) {
                bool reachesEnd = next >= length;
                float to = reachesEnd ? length : next;
                stillHere = FireEvents(time_, to, reachesEnd);
                if (stillHere) time_ = to;
                if (stillHere && reachesEnd) stillHere = CallEnd();
            }
        } else {
            // One long step may wrap several times. With length 1, time_ 0.8 and step 1.5, next is
            // 2.3: events fire in [0.8, 1), then in [0, 1), and the remainder in [0, 0.3), with
            // CallEnd after each of the first two.
            while (stillHere && next >= length) {
                stillHere = FireEvents(time_, length, false);
                if (!stillHere) break;
                next -= length;
                time_ = 0;
                stillHere = CallEnd();
            }
            if (stillHere) {
                stillHere = FireEvents(time_, next, false);
                if (stillHere) time_ = next;
            }
        }
        if (stillHere) Apply();
    }
    // Lets a clip end reached in this step, or a trigger set by a callback, switch the state in
    // the same frame.
    CheckTransitions();
}

void Animator::Apply() {
    if (current_ < 0) return;
    const AnimationClip& clip = states_[current_].clip;
    Transform& t = transform();
    // Starts from the current values so that axes without a track keep theirs.
    Vector3 pos = t.localPosition(), scale = t.localScale();
    bool moved = false, scaled = false;
    for (const AnimationTrack& track : clip.tracks) {
        float v = track.Evaluate(time_);
        switch (track.property) {
            case AnimatedProperty::PositionX:
                pos.x = v;
                moved = true;
                break;
            case AnimatedProperty::PositionY:
                pos.y = v;
                moved = true;
                break;
            case AnimatedProperty::ScaleX:
                scale.x = v;
                scaled = true;
                break;
            case AnimatedProperty::ScaleY:
                scale.y = v;
                scaled = true;
                break;
            case AnimatedProperty::RotationZ:
                t.SetLocalRotation(Quaternion::AngleZ(v));
                break;
            case AnimatedProperty::Alpha:
                if (alphaTarget) {
                    alphaTarget(v);
                } else if (auto* r = gameObject().GetComponent<SpriteRenderer>()) {
                    r->color.a = v;
                }
                break;
        }
    }
    if (moved) {
        // Interface objects are placed by their rectangle, world objects by their transform.
        if (auto* rect = gameObject().GetComponent<RectTransform>()) {
            Vector2 a = rect->anchoredPosition;
            // Copies only the tracked axes, since on the others pos holds the transform's local
            // value and not the anchored one.
            for (const AnimationTrack& track : clip.tracks) {
                if (track.property == AnimatedProperty::PositionX) a.x = pos.x;
                if (track.property == AnimatedProperty::PositionY) a.y = pos.y;
            }
            // Skips LayoutChanged when the position is the same as before, as while a clip holds
            // its last key.
            if (!(a == rect->anchoredPosition)) {
                rect->anchoredPosition = a;
                rect->LayoutChanged();
            }
        } else {
            t.SetLocalPosition(pos);
        }
    }
    if (scaled) t.SetLocalScale(scale);
    if (const Sprite* s = clip.SpriteAtTime(time_)) {
        if (spriteTarget) {
            spriteTarget(*s);
        } else if (auto* r = gameObject().GetComponent<SpriteRenderer>()) {
            r->sprite = *s;
        }
    }
}

void Animator::Start() {
    if (current_ < 0 && !states_.empty()) Play(states_.front().clip.name);
}

void Animator::Update() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace dw
