#pragma once
// A small animation: keyframed tracks of an object's local position, scale, z rotation and
// picture alpha, picture changes at given times, and calls at given times. Values between two
// keys are interpolated linearly and held before the first key and after the last.

#include <functional>
#include <string>
#include <vector>

#include "platform/render/painter.h"

namespace dw {

enum class AnimatedProperty { PositionX, PositionY, ScaleX, ScaleY, RotationZ, Alpha };

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;  // in time order
    float Evaluate(float time) const;
};

struct SpriteKey {
    float time = 0;
    Sprite sprite;
};

struct AnimationEvent {
    float time = 0;
    std::function<void()> call;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<SpriteKey> sprites;  // in time order
    std::vector<AnimationEvent> events;
    // Called when a non-looping clip reaches its end, and at every wrap of a looping one.
    std::function<void()> onEnd;

    AnimationClip& Track(AnimatedProperty property, std::vector<Keyframe> keys);
    AnimationClip& SpriteAt(float time, Sprite sprite);
    AnimationClip& EventAt(float time, std::function<void()> call);
    // The picture the clip shows at `time`: the last sprite key at or before it; empty if none.
    const Sprite* SpriteAtTime(float time) const;
};

}  // namespace dw
