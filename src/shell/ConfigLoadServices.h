#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// What the configuration load manager needs of the postcard album (progression layer).
class IPostcardAlbum {
public:
    virtual ~IPostcardAlbum() = default;
    // The current postcard's id; throws when the album has neither a record nor a postcard list.
    virtual std::string CurrentPostcardId() = 0;
    // Raised with the new current postcard's id once the album moved on from a completed one.
    virtual engine::Event<std::string>& PostcardCompleted() = 0;
};

// Services of other layers the manager reports to or asks; the composition root fills them.
struct ConfigLoadHooks {
    // Whether the game server's init call has completed.
    std::function<bool()> initCallCompleted;
    // Sets the live-ops attribute "ab_variant_ids" (none clears it).
    std::function<void(std::optional<std::vector<std::int32_t>>)> setAbVariantIds;
    // Sets the live-ops user id to the account's public id (none when there is no account).
    std::function<void(std::optional<std::string>)> setLiveOpsUserId;
};

} // namespace lumvale
