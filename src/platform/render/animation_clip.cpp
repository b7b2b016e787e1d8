/*
 * Keeps a clip's keys, pictures and events sorted by time as they are added, and looks up values
 * in them. Evaluate and SpriteAtTime rely on that order, and the adding methods return the clip so
 * calls can be chained.
 */
#include "platform/render/animation_clip.h"

#include <algorithm>

namespace dw {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Where two inner keys share a time the value jumps: the search passes both, so the later one
    // counts from that moment on.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    if (span <= 0) return hi->value;
    // Keys (0, 10) and (2, 20) at time 0.5 give 10 + 10 * 0.25 = 12.5.
    return lo->value + (hi->value - lo->value) * ((time - lo->time) / span);
}

AnimationClip& AnimationClip::Track(AnimatedProperty property, std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back({property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::SpriteAt(float time, Sprite sprite) {
    auto at = std::upper_bound(sprites.begin(), sprites.end(), time,
                               [](float t, const SpriteKey& k) { return t < k.time; });
    sprites.insert(at, {time, std::move(sprite)});
    return *this;
}

AnimationClip& AnimationClip::EventAt(float time, std::function<void()> call) {
    // Inserting after equal times keeps simultaneous events in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, {time, std::move(call)});
    return *this;
}

const Sprite* AnimationClip::SpriteAtTime(float time) const {
    const Sprite* found = nullptr;
    for (const SpriteKey& k : sprites) {
        if (k.time > time) break;
        found = &k.sprite;
    }
    return found;
}

}  // namespace dw
