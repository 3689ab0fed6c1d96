#pragma once

#include "board/ItemConfig.h"
#include "platform/core/Event.h"

#include <optional>

namespace orvani {
class RemoteConfig;
}

namespace lumvale {

// The bubble settings of the remote "world" object ("unbubbling_configuration"). Read once and again
// whenever new remote values come into force, so a bubble's tick never parses "world".
class BubbleSettings {
public:
    explicit BubbleSettings(orvani::RemoteConfig& remoteConfig);
    BubbleSettings(const BubbleSettings&) = delete;
    BubbleSettings& operator=(const BubbleSettings&) = delete;

    // None when "world" or its member is missing or unreadable (logged).
    const std::optional<BubbleConfig>& Config() const { return config_; }

private:
    void Refresh();

    orvani::RemoteConfig& remoteConfig_;
    std::optional<BubbleConfig> config_;
    engine::Subscription updated_;
};

} // namespace lumvale
