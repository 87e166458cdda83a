#pragma once
// Keyframed clips for the animator. A clip is a list of tracks; each track drives one property of
// the animator's object or of a child reached by a path of names, from keys sampled linearly (or
// held, for steps). Scene code builds clips once and shares them between controllers.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MathTypes.h"

namespace eng {

enum class AnimatorProperty : uint8_t {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerX,  // degrees
    LocalEulerY,
    LocalEulerZ,
    Active,  // the target object's active flag: on while the value is above 0.5, always stepped
    Custom,  // the track's setter receives the value
};

struct AnimatorKey {
    float time = 0.0f;  // seconds from the clip's start
    float value = 0.0f;
};

struct AnimatorTrack {
    // Child path from the animator's object, names separated by '/'; empty for the object itself.
    std::string path;
    AnimatorProperty property = AnimatorProperty::Custom;
    // In ascending time. Before the first key the first value holds, after the last the last.
    std::vector<AnimatorKey> keys;
    // Hold each key's value until the next key instead of blending.
    bool step = false;
    // For Custom tracks: writes the sampled value onto the target object.
    std::function<void(GameObject& target, float value)> setter;

    float Evaluate(float time) const;

    static AnimatorTrack Of(std::string path, AnimatorProperty property, std::vector<AnimatorKey> keys) {
        AnimatorTrack t;
        t.path = std::move(path);
        t.property = property;
        t.keys = std::move(keys);
        t.step = property == AnimatorProperty::Active;
        return t;
    }
    static AnimatorTrack Float(std::string path, std::vector<AnimatorKey> keys,
                               std::function<void(GameObject&, float)> setter) {
        AnimatorTrack t = Of(std::move(path), AnimatorProperty::Custom, std::move(keys));
        t.setter = std::move(setter);
        return t;
    }
    // The colour alpha of the target's first component of type T (a sprite renderer, a UI graphic:
    // anything with color() and SetColor(Color)). A target without one is left alone.
    template <class T>
    static AnimatorTrack ColorAlpha(std::string path, std::vector<AnimatorKey> keys);
};

struct AnimatorClip {
    std::string name;
    // Seconds; 0 takes the time of the last key.
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimatorTrack> tracks;

    float Length() const;
};

template <class T>
AnimatorTrack AnimatorTrack::ColorAlpha(std::string path, std::vector<AnimatorKey> keys) {
    return Float(std::move(path), std::move(keys), [](GameObject& target, float value) {
        if (T* c = target.GetComponent<T>()) {
            Color color = c->color();
            color.a = value;
            c->SetColor(color);
        }
    });
}
}  // namespace eng
