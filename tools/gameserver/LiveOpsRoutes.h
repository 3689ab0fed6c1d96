#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <mutex>
#include <vector>

namespace httplib {
class Server;
}

namespace gameserver {

// The live-ops calls "/api/v1/init", "/api/v1/campaigns" and "/api/v1/catalog", served beside the
// game server. Each answers {"catalog": ...} with the "liveops_catalog" of the content (none when
// missing); campaigns keeps the triggers it was sent. A body with more than maxValues JSON values is
// answered 413, one whose request ran out of time 503, each with the body {}.
class LiveOpsRoutes {
public:
    void Add(httplib::Server& http, const nlohmann::ordered_json& content, std::size_t maxValues);

    // Every trigger received, oldest first, each {"install_id", "key", "arguments"}.
    std::vector<nlohmann::ordered_json> Triggers() const;

private:
    mutable std::mutex mutex_;
    std::vector<nlohmann::ordered_json> triggers_;
};

} // namespace gameserver
