#pragma once

#include "services/analytics/Stat.h"
#include "services/server/GameServerRecords.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace orvani {

// The body of "/events/log"; the session adds the token.
struct EventsRequest : GameServerRequest {
    // Not on mobile data (also true with no connection at all).
    bool wifi = true;
    std::vector<Stat> events;
};

inline void to_json(nlohmann::json& j, const EventsRequest& r)
{
    j = nlohmann::json { { "token", r.token }, { "wifi", r.wifi }, { "events", r.events } };
}

} // namespace orvani
