/*
 * Builds each clip as JSON and has AnimationClip parse it. Make covers the clips with one linear
 * curve, SwitchClip the toggles with their four. Each getter keeps its clip in a function-local
 * static, made on the first call, so all users share one object and a change to it would show
 * everywhere. Paired clips meet at their end values, so playing one after the other does not jump.
 */
#include "screenkit/StockClips.h"

#include "screenkit/Theme.h"

#include <nlohmann/json.hpp>

namespace lumvale {

namespace {

nlohmann::json Keys(std::initializer_list<std::pair<float, nlohmann::json>> keys)
{
    auto out = nlohmann::json::array();
    // Pairs that start with a string make nlohmann::json build an object, so out becomes a list of
    // {time, value} objects.
    for (const auto& [time, value] : keys)
        out.push_back({ { "time", time }, { "value", value } });
    return out;
}

std::shared_ptr<engine::AnimationClip> Make(
    const char* name, float length, const char* path, const char* property, nlohmann::json keys)
{
    // The extra braces make the curves a list, here of one object.
    return engine::AnimationClip::FromJson({ { "name", name }, { "length", length }, { "wrap", "once" },
        { "curves",
            { { { "path", path }, { "property", property }, { "interpolation", "linear" },
                { "keys", std::move(keys) } } } } });
}

nlohmann::json Rgba(const engine::Color& colour)
{
    // With no leading string the braces give an array, in the order red, green, blue, alpha.
    return { colour.r, colour.g, colour.b, colour.a };
}

// The knob slides to the side of the state, the track takes its colour and the state's word shows.
std::shared_ptr<engine::AnimationClip> SwitchClip(const char* name, bool on)
{
    constexpr float Length = 0.12f;
    // On runs from -30 to 30, off from 30 to -30: the end is the negated start.
    const float from = on ? -30 : 30;
    const auto curve = [](const char* path, const char* property, const char* interpolation, nlohmann::json keys) {
        return nlohmann::json { { "path", path }, { "property", property }, { "interpolation", interpolation },
            { "keys", std::move(keys) } };
    };
    // Both keys hold this colour, so it changes at once while the knob is still sliding.
    const auto colour = Rgba(on ? Theme::Palette::Action() : Theme::Palette::Idle());
    return engine::AnimationClip::FromJson({ { "name", name }, { "length", Length }, { "wrap", "once" },
        { "curves",
            { curve("Knob", "position", "linear", Keys({ { 0.0f, { from, 0, 0 } }, { Length, { -from, 0, 0 } } })),
                curve("", "color", "constant", Keys({ { 0.0f, colour }, { Length, colour } })),
                curve("OnLabel", "active", "constant", Keys({ { 0.0f, on } })),
                curve("OffLabel", "active", "constant", Keys({ { 0.0f, !on } })) } } });
}

} // namespace

std::shared_ptr<engine::AnimationClip> StockClips::ButtonPressed()
{
    // Linear, so halfway, at 0.04, the scale is 0.96.
    static const auto clip
        = Make("ButtonPressed", 0.08f, "", "scale", Keys({ { 0.0f, { 1, 1, 1 } }, { 0.08f, { 0.92f, 0.92f, 1 } } }));
    return clip;
}

std::shared_ptr<engine::AnimationClip> StockClips::ButtonNormal()
{
    // Starts at the pressed scale of 0.92, overshoots to 1.04 at 0.1 and settles at 1; change it
    // together with ButtonPressed.
    static const auto clip = Make("ButtonNormal", 0.15f, "", "scale",
        Keys({ { 0.0f, { 0.92f, 0.92f, 1 } }, { 0.1f, { 1.04f, 1.04f, 1 } }, { 0.15f, { 1, 1, 1 } } }));
    return clip;
}

std::shared_ptr<engine::AnimationClip> StockClips::ControlEnabled()
{
    // The reverse of ControlDisabled; halfway, at 0.05, alpha is 0.75.
    static const auto clip = Make("ControlEnabled", 0.1f, "", "alpha", Keys({ { 0.0f, 0.5f }, { 0.1f, 1 } }));
    return clip;
}

std::shared_ptr<engine::AnimationClip> StockClips::ControlDisabled()
{
    static const auto clip = Make("ControlDisabled", 0.1f, "", "alpha", Keys({ { 0.0f, 1 }, { 0.1f, 0.5f } }));
    return clip;
}

std::shared_ptr<engine::AnimationClip> StockClips::ToggleOn()
{
    static const auto clip = SwitchClip("ToggleOn", true);
    return clip;
}

std::shared_ptr<engine::AnimationClip> StockClips::ToggleOff()
{
    static const auto clip = SwitchClip("ToggleOff", false);
    return clip;
}

std::shared_ptr<engine::AnimationClip> StockClips::NotificationOff()
{
    // Both keys are 0, so this hides at once, where NotificationClose fades out.
    static const auto clip = Make("NotificationOff", 0.01f, "", "alpha", Keys({ { 0.0f, 0 }, { 0.01f, 0 } }));
    return clip;
}

std::shared_ptr<engine::AnimationClip> StockClips::NotificationOpen()
{
    static const auto clip = Make("NotificationOpen", 0.15f, "", "alpha", Keys({ { 0.0f, 0 }, { 0.15f, 1 } }));
    return clip;
}

std::shared_ptr<engine::AnimationClip> StockClips::NotificationClose()
{
    static const auto clip = Make("NotificationClose", 0.25f, "", "alpha", Keys({ { 0.0f, 1 }, { 0.25f, 0 } }));
    return clip;
}

} // namespace lumvale
