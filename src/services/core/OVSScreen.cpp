/*
 * Answers the screen density from the first source that knows the device model: remote overrides,
 * then the built-in table, then the value the device reports. The first dpi call subscribes to
 * remote-config updates and reads the overrides, and later updates read them again, so calls in
 * between use the cached map.
 */
#include "services/core/OVSScreen.h"

#include "platform/core/Event.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"

#include <array>
#include <utility>

namespace orvani {

namespace {

struct ScreenState {
    bool initialized = false;
    std::optional<std::map<std::string, float>> overrides;
    engine::Subscription updated;
};

ScreenState& State()
{
    static ScreenState state;
    return state;
}

void ReadOverrides()
{
    // Replaces the whole map, so a model dropped from the remote config falls back to the table or
    // the device.
    State().overrides = SDK::RemoteConfig().GetObject<std::map<std::string, float>>("ios_screen_dpi_overrides");
}

constexpr std::array<std::pair<const char*, float>, 9> kBuiltIn { {
    { "iPhone12,8", 326 },
    { "iPhone13,1", 476 },
    { "iPhone13,2", 460 },
    { "iPhone13,3", 460 },
    { "iPhone13,4", 458 },
    { "iPhone14,2", 460 },
    { "iPhone14,3", 458 },
    { "iPhone14,4", 476 },
    { "iPhone14,5", 460 },
} };

} // namespace

float OVSScreen::dpi()
{
    auto& state = State();
    // Subscribing once is enough; after Reset the next call subscribes and reads again.
    if (!state.initialized) {
        state.updated = SDK::RemoteConfig().Updated.Subscribe([] { ReadOverrides(); });
        ReadOverrides();
        state.initialized = true;
    }
    const auto& device = engine::AndroidDevice::Instance();
    // An override for "iPhone13,2" wins over the built-in 460. Models must match exactly,
    // including case.
    if (state.overrides) {
        if (auto it = state.overrides->find(device.deviceModel); it != state.overrides->end())
            return it->second;
    }
    for (const auto& [model, value] : kBuiltIn)
        if (device.deviceModel == model)
            return value;
    return device.screenDpi;
}

void OVSScreen::Reset()
{
    State() = ScreenState {};
}

} // namespace orvani
