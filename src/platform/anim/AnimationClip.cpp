/*
 * Reads animation clips from JSON and applies them to an object tree. FromJson turns the text into
 * curves and time-sorted events, or into null on any error. A ClipBinding then looks up each
 * curve's object and sprites once, and its Sample writes the values for a time the caller has
 * already wrapped. ClipLibrary caches clips by name for the whole program. The sprite resolver is
 * shared as well and must be set before a binding is made, since sprites are resolved in the
 * constructor.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace engine {

namespace {

// A local static is built on first use, so the resolver can be set from other static initialisers
// whatever their order.
AnimationClip::SpriteResolver& Resolver()
{
    static AnimationClip::SpriteResolver resolver;
    return resolver;
}

const std::map<std::string, ClipProperty, std::less<>> PropertyNames = {
    { "position", ClipProperty::Position },
    { "scale", ClipProperty::Scale },
    { "rotation", ClipProperty::Rotation },
    { "alpha", ClipProperty::Alpha },
    { "color", ClipProperty::Color },
    { "active", ClipProperty::Active },
    { "sprite", ClipProperty::Sprite },
};

const std::map<std::string, WrapMode, std::less<>> WrapNames = {
    { "once", WrapMode::Once },
    { "loop", WrapMode::Loop },
    { "ping_pong", WrapMode::PingPong },
    { "clamp_forever", WrapMode::ClampForever },
};

// Active and Sprite have no float channels and give 0; ReadCurve returns before asking for theirs.
int ChannelCount(ClipProperty property)
{
    switch (property) {
    case ClipProperty::Position:
    case ClipProperty::Scale:
    case ClipProperty::Rotation:
        return 3;
    case ClipProperty::Color:
        return 4;
    case ClipProperty::Alpha:
        return 1;
    default:
        return 0;
    }
}

// Throws on bad input. FromJson catches it, so one bad curve rejects the whole clip.
ClipCurve ReadCurve(const nlohmann::json& j)
{
    ClipCurve curve;
    curve.path = j.value("path", "");
    const std::string property = j.at("property").get<std::string>();
    const auto found = PropertyNames.find(property);
    if (found == PropertyNames.end())
        throw std::runtime_error("unknown property \"" + property + "\"");
    curve.property = found->second;
    const std::string interpolation = j.value("interpolation", "smooth");
    // Checked for every curve, even for Active and Sprite, which make no use of it.
    if (interpolation != "smooth" && interpolation != "linear" && interpolation != "constant")
        throw std::runtime_error("unknown interpolation \"" + interpolation + "\"");
    const auto& keys = j.at("keys");
    if (curve.property == ClipProperty::Active) {
        for (const auto& key : keys)
            curve.activeKeys.emplace_back(key.at("time").get<float>(), key.at("value").get<bool>());
        return curve;
    }
    if (curve.property == ClipProperty::Sprite) {
        for (const auto& key : keys)
            curve.spriteKeys.emplace_back(key.at("time").get<float>(), key.at("value").get<std::string>());
        return curve;
    }
    const int channels = ChannelCount(curve.property);
    std::array<std::vector<Keyframe>, 4> perChannel;
    // Stays true only while every key has both "in" and "out". One key without them hands the
    // whole curve to AutoTangents.
    bool tangents = true;
    for (const auto& key : keys) {
        const float time = key.at("time").get<float>();
        const auto& value = key.at("value");
        // A single number fills every channel, so a scale of 2 becomes 2, 2, 2.
        std::vector<float> values
            = value.is_array() ? value.get<std::vector<float>>() : std::vector<float>(channels, value.get<float>());
        // Too few values fail the clip; extra ones are ignored.
        if (static_cast<int>(values.size()) < channels)
            throw std::runtime_error("a key of \"" + property + "\" needs " + std::to_string(channels) + " values");
        const bool hasTangents = key.contains("in") && key.contains("out");
        tangents = tangents && hasTangents;
        for (int c = 0; c < channels; ++c) {
            Keyframe frame { time, values[c], 0, 0 };
            if (hasTangents) {
                // Tangents must be arrays with an entry per channel, even for alpha. A plain
                // number makes at() throw.
                frame.inTangent = key.at("in").at(c).get<float>();
                frame.outTangent = key.at("out").at(c).get<float>();
            }
            perChannel[c].push_back(frame);
        }
    }
    for (int c = 0; c < channels; ++c) {
        curve.channels[c] = AnimationCurve(std::move(perChannel[c]));
        // Tested first, so it wins over tangents given in the file: each key gets infinite ones,
        // for a step instead of a slope.
        if (interpolation == "constant") {
            std::vector<Keyframe> stepped = curve.channels[c].Keys();
            for (auto& frame : stepped)
                frame.inTangent = frame.outTangent = std::numeric_limits<float>::infinity();
            curve.channels[c] = AnimationCurve(std::move(stepped));
        } else if (!tangents) {
            curve.channels[c].AutoTangents(
                interpolation == "linear" ? AnimationCurve::TangentMode::Linear : AnimationCurve::TangentMode::Smooth);
        }
    }
    return curve;
}

// Gives the last key at or before the time, and the first key when the time lies before them all.
// With keys at 0.5 and 1, time 0.2 and 0.7 both give the first, and 1 gives the second. Keys must
// be in ascending time, as the search stops at the first later one. Null only when there are none.
template <class Key> const Key* StepKey(const std::vector<Key>& keys, float time)
{
    const Key* current = keys.empty() ? nullptr : &keys.front();
    for (const auto& key : keys) {
        if (key.first > time)
            break;
        current = &key;
    }
    return current;
}

// Walks down one level per part, looking at direct children only. An empty path is the root
// itself. Among siblings of the same name the first is taken, with no return to the others if the
// rest of the path is missing below it; the result is then null.
GameObject* FindPath(GameObject& root, std::string_view path)
{
    GameObject* object = &root;
    while (!path.empty() && object) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
        GameObject* next = nullptr;
        Transform& t = object->GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            if (t.GetChild(i).GetGameObject().Name() == part) {
                next = &t.GetChild(i).GetGameObject();
                break;
            }
        }
        object = next;
    }
    return object;
}

} // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string fallbackName)
{
    auto clip = std::make_shared<AnimationClip>();
    try {
        clip->name = json.value("name", fallbackName);
        clip->length = json.at("length").get<float>();
        // Written as a negation so that NaN is refused as well.
        if (!(clip->length >= 0))
            throw std::runtime_error("the length must not be negative");
        const std::string wrap = json.value("wrap", "once");
        const auto found = WrapNames.find(wrap);
        if (found == WrapNames.end())
            throw std::runtime_error("unknown wrap mode \"" + wrap + "\"");
        clip->wrapMode = found->second;
        for (const auto& curve : json.value("curves", nlohmann::json::array()))
            clip->curves.push_back(ReadCurve(curve));
        for (const auto& e : json.value("events", nlohmann::json::array())) {
            AnimationEvent event;
            event.time = e.at("time").get<float>();
            event.functionName = e.at("function").get<std::string>();
            event.stringParameter = e.value("string", "");
            event.floatParameter = e.value("float", 0.0f);
            event.intParameter = e.value("int", 0);
            clip->events.push_back(std::move(event));
        }
        // Animation raises events in this order. The stable sort keeps events of equal time as the
        // file lists them.
        std::stable_sort(clip->events.begin(), clip->events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    } catch (const std::exception& error) {
        // The clip's name is still empty if reading failed before it was set, hence the fallback.
        Log::Error("Animation clip \"" + (clip->name.empty() ? fallbackName : clip->name)
            + "\" is not readable: " + error.what());
        return nullptr;
    }
    return clip;
}

float AnimationClip::WrapTime(float time) const
{
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (length <= 0)
        return 0;
    switch (wrapMode) {
    case WrapMode::Loop:
        // With a length of 2, time 5 gives 1 and time 2 gives 0, so the exact end shows the first
        // frame.
        return std::fmod(std::max(0.0f, time), length);
    case WrapMode::PingPong: {
        // One round is there and back. With a length of 2, time 3 lies on the way back and gives 4
        // - 3 = 1.
        const float t = std::fmod(std::max(0.0f, time), 2 * length);
        return t <= length ? t : 2 * length - t;
    }
    default:
        // Once and ClampForever both hold the last pose; they differ only in whether Animation
        // ends the clip.
        return std::clamp(time, 0.0f, length);
    }
}

// Builds a new binding on each call, with all its path and sprite lookups. To sample repeatedly,
// keep a ClipBinding instead.
void AnimationClip::SampleAnimation(GameObject& root, float time) const
{
    // The binding only reads the clip; the aliasing pointer does not own it.
    ClipBinding binding(std::shared_ptr<const AnimationClip>(std::shared_ptr<const AnimationClip> {}, this), root);
    binding.Sample(WrapTime(time));
}

void AnimationClip::SetSpriteResolver(SpriteResolver resolver)
{
    Resolver() = std::move(resolver);
}

std::shared_ptr<Sprite> AnimationClip::ResolveSprite(std::string_view name)
{
    return Resolver() ? Resolver()(name) : nullptr;
}

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root)
    : clip_(std::move(clip))
{
    for (const ClipCurve& curve : clip_->curves) {
        GameObject* object = FindPath(root, curve.path);
        if (!object)
            continue; // the designer's path is not in this object: that curve animates nothing
        Target target;
        // Points into the clip's own vector. clip_ keeps the clip alive, but its curves must not
        // be added to or removed while a binding exists.
        target.curve = &curve;
        // The other pointers do not keep the object alive. Sample reads this first to learn
        // whether they may still be used.
        target.lifetime = object->GetLifetime();
        target.object = object;
        target.transform = &object->GetTransform();
        target.rect = target.transform->AsRect();
        target.group = object->GetComponent<CanvasGroup>();
        target.graphic = object->GetComponent<Graphic>();
        target.image = dynamic_cast<Image*>(target.graphic);
        // Null results are stored too, so that sprites and spriteKeys keep the same indexes.
        for (const auto& key : curve.spriteKeys)
            target.sprites.push_back(AnimationClip::ResolveSprite(key.second));
        targets_.push_back(std::move(target));
    }
}

// Does not wrap the time. Curves whose object has been destroyed are skipped, and the rest still
// play.
void ClipBinding::Sample(float time)
{
    for (Target& target : targets_) {
        if (!target.lifetime->alive)
            continue;
        const ClipCurve& curve = *target.curve;
        const auto value = [&](int c) { return curve.channels[c].Evaluate(time); };
        switch (curve.property) {
        case ClipProperty::Position:
            if (target.rect) {
                target.rect->SetAnchoredPosition({ value(0), value(1) });
                // Read after the anchored position is set, so that writing z back keeps the new x
                // and y.
                Vector3 local = target.rect->LocalPosition();
                local.z = value(2);
                target.rect->SetLocalPosition(local);
            } else {
                target.transform->SetLocalPosition({ value(0), value(1), value(2) });
            }
            break;
        case ClipProperty::Scale:
            target.transform->SetLocalScale({ value(0), value(1), value(2) });
            break;
        case ClipProperty::Rotation:
            target.transform->SetLocalEulerAngles({ value(0), value(1), value(2) });
            break;
        case ClipProperty::Alpha:
            // A CanvasGroup is preferred to the graphic's own alpha. With neither, the curve does
            // nothing.
            if (target.group)
                target.group->alpha = value(0);
            else if (target.graphic)
                target.graphic->color.a = value(0);
            break;
        case ClipProperty::Color:
            if (target.graphic)
                target.graphic->color = { value(0), value(1), value(2), value(3) };
            break;
        case ClipProperty::Active:
            // SetActive is called only on a change and not at every sample.
            if (const auto* key = StepKey(curve.activeKeys, time); key && target.object->ActiveSelf() != key->second)
                target.object->SetActive(key->second);
            break;
        case ClipProperty::Sprite:
            if (const auto* key = StepKey(curve.spriteKeys, time); key && target.image) {
                // The key's distance from the start of the array is its index in sprites. An
                // unresolved sprite leaves the image as it is.
                const auto index = static_cast<std::size_t>(key - curve.spriteKeys.data());
                if (target.sprites[index])
                    target.image->sprite = target.sprites[index];
            }
            break;
        }
    }
}

namespace {
std::unordered_map<std::string, std::shared_ptr<AnimationClip>>& Library()
{
    static std::unordered_map<std::string, std::shared_ptr<AnimationClip>> clips;
    return clips;
}
} // namespace

// Cached under the requested name, even if the JSON gives the clip another. A failed load is
// cached as null, so it is not tried again until Clear; Register can still put a clip in its
// place.
std::shared_ptr<AnimationClip> ClipLibrary::Get(std::string_view name)
{
    auto& clips = Library();
    if (const auto found = clips.find(std::string(name)); found != clips.end())
        return found->second;
    std::shared_ptr<AnimationClip> clip;
    if (auto json = Resources().LoadJson("Animations/" + std::string(name)))
        clip = AnimationClip::FromJson(*json, std::string(name));
    clips[std::string(name)] = clip; // a missing clip is reported once
    return clip;
}

void ClipLibrary::Register(std::shared_ptr<AnimationClip> clip)
{
    // Filed under the clip's own name, replacing whatever was there. Those who already hold the
    // former clip keep it.
    if (clip)
        Library()[clip->name] = clip;
}

// Drops only the library's references: clips held elsewhere live on, and the next Get loads a new
// copy.
void ClipLibrary::Clear()
{
    Library().clear();
}

} // namespace engine
