#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/scene/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
struct Sprite;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// What a clip curve drives on the object at its path: the local position (the anchored position
// and z on a rect transform), the local scale, the local Euler angles, the alpha (of a canvas
// group, else of the graphic), the graphic's colour, the active flag or the image's sprite.
enum class ClipProperty { Position, Scale, Rotation, Alpha, Color, Active, Sprite };

struct ClipCurve {
    std::string path; // child names from the animated object, "A/B"; empty for the object itself
    ClipProperty property = ClipProperty::Position;
    std::array<AnimationCurve, 4> channels; // x y z, or r g b a, or the one value
    std::vector<std::pair<float, bool>> activeKeys; // Active: step keys
    std::vector<std::pair<float, std::string>> spriteKeys; // Sprite: step keys by sprite name
};

// A named point of a clip; the player raises it as its playhead passes.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// Keyframes of object properties over time, authored as JSON:
// {"name": "Pop", "length": 0.3, "wrap": "once|loop|ping_pong|clamp_forever",
//  "curves": [{"path": "Icon", "property": "scale", "interpolation": "smooth|linear|constant",
//              "keys": [{"time": 0, "value": [1, 1, 1]}, ...]}],
//  "events": [{"time": 0.1, "function": "OnHit", "string": "", "float": 0, "int": 0}]}
// Vector keys may carry "in" and "out" tangent arrays; "active" keys hold booleans, "sprite" keys names.
class AnimationClip {
public:
    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events; // in time order

    // Null with one error line when the JSON is not a clip.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, std::string fallbackName = {});
    bool IsLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    // Time inside the clip for a play time, by the wrap mode.
    float WrapTime(float time) const;
    // Shows the clip at a clip time on the object (binds anew; players keep a ClipBinding).
    void SampleAnimation(GameObject& root, float time) const;

    // Looks sprite names up for sprite curves; without one, sprite keys change nothing.
    using SpriteResolver = std::function<std::shared_ptr<Sprite>(std::string_view)>;
    static void SetSpriteResolver(SpriteResolver resolver);
    static std::shared_ptr<Sprite> ResolveSprite(std::string_view name);
};

// The objects a clip drives under one root, found once. Targets destroyed later are skipped.
class ClipBinding {
public:
    ClipBinding() = default;
    ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root);

    const AnimationClip* Clip() const { return clip_.get(); }
    // Writes the clip's values at a clip time (already wrapped).
    void Sample(float clipTime);

private:
    struct Target {
        const ClipCurve* curve = nullptr;
        std::shared_ptr<const Object::Lifetime> lifetime;
        GameObject* object = nullptr;
        Transform* transform = nullptr;
        RectTransform* rect = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        Image* image = nullptr;
        std::vector<std::shared_ptr<Sprite>> sprites; // resolved sprite keys
    };
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Target> targets_;
};

// Clips by name: loaded once from the built-in resources ("Animations/<name>.json") or registered
// from code.
class ClipLibrary {
public:
    // Null (logged once) when there is no such clip.
    static std::shared_ptr<AnimationClip> Get(std::string_view name);
    static void Register(std::shared_ptr<AnimationClip> clip);
    static void Clear();
};

} // namespace engine
