#pragma once
// Plays one clip at a time on its object and switches clips by named triggers and boolean
// flags, as the game's animations are driven ("explode", "isWalking").
//
// Each clip is a state named after the clip; the first one added is the entry state. A
// transition leads from one state (or from any state) to another when its trigger has been set
// and every flag it names has the wanted value, optionally only once the current clip has
// reached its end (one cycle for a looping clip). A trigger stays set until a transition
// uses it or ResetTrigger clears it. Transitions are checked in the order they were added,
// before and after the playhead moves each frame; the first that holds wins.
//
// Animated properties are written as absolute local values each frame (positions of interface
// objects as their rectangle's anchored position); alpha and picture
// changes go to the SpriteRenderer of the object unless alphaTarget / spriteTarget say
// otherwise. Clip events and end callbacks run as the playhead passes their time; a callback
// may set triggers, play another state or destroy the object.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/animation_clip.h"

namespace dw {

struct AnimatorTransition {
    std::string from;  // empty: from any state other than `to`
    std::string to;
    std::string trigger;  // empty: no trigger needed
    std::vector<std::pair<std::string, bool>> flags;
    bool atEnd = false;
};

class Animator : public Component {
  public:
    Animator() { SetReceivesContacts(false); }
    float speed = 1;
    bool useUnscaledTime = false;  // real time (menus that run while the game is paused)
    std::function<void(float)> alphaTarget;
    std::function<void(const Sprite&)> spriteTarget;

    void AddClip(AnimationClip clip);
    void AddTransition(AnimatorTransition transition);
    bool HasState(std::string_view name) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false when never set

    // Switches to a state at once, at `time` seconds into its clip. Unknown names are ignored.
    void Play(std::string_view state, float time = 0);
    // The current state's name; empty before the first state is entered.
    const std::string& currentState() const;
    float stateTime() const { return time_; }
    // The non-looping current clip has reached its end, or a looping one has wrapped.
    bool clipEnded() const { return cycles_ > 0; }

    // Moves the animation on by `seconds` (times speed): transitions, playhead, events, values.
    void Advance(float seconds);

    void Start() override;
    void Update() override;

  private:
    struct State {
        AnimationClip clip;
    };
    void Enter(int state, float time);
    bool CheckTransitions();
    bool Holds(const AnimatorTransition& t) const;
    // Fires the events in [from, to), or [from, to] when `inclusive`; false when a callback
    // switched the state (the rest of the old clip must not run).
    bool FireEvents(float from, float to, bool inclusive);
    bool CallEnd();
    void Apply();

    std::vector<State> states_;
    std::vector<AnimatorTransition> transitions_;
    std::unordered_map<std::string, bool> triggers_;
    std::unordered_map<std::string, bool> flags_;
    int current_ = -1;
    float time_ = 0;
    int cycles_ = 0;
    unsigned generation_ = 0;  // bumped at every state entry
};

}  // namespace dw
