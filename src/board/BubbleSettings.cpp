/*
 * Keeps a parsed copy of the bubble settings and replaces it whenever the remote configuration
 * announces an update.
 */
#include "board/BubbleSettings.h"

#include "platform/core/Log.h"
#include "services/core/RemoteConfig.h"

namespace lumvale {

BubbleSettings::BubbleSettings(orvani::RemoteConfig& remoteConfig)
    : remoteConfig_(remoteConfig)
{
    Refresh();
    // The callback captures this, so the object must stay at its address while subscribed.
    updated_ = remoteConfig_.Updated.Subscribe([this] { Refresh(); });
}

void BubbleSettings::Refresh()
{
    // Cleared first, so missing or unreadable values leave no settings instead of outdated ones.
    config_.reset();
    const auto* world = remoteConfig_.Find("world");
    if (!world || !world->is_object())
        return;
    auto member = world->find("unbubbling_configuration");
    if (member == world->end() || member->is_null())
        return;
    try {
        config_ = member->get<BubbleConfig>();
    } catch (const std::exception& error) {
        engine::Log::Error(
            std::string("Remote \"world\" has unreadable \"unbubbling_configuration\": ") + error.what());
    }
}

} // namespace lumvale
