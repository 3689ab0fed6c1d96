#pragma once

#include "platform/net/JsonHttp.h"
#include "services/server/GameServer.h"
#include "shell/MergeRemoteConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace lumvale {

// The body of the shop catalog call.
struct CatalogRequest : orvani::GameServerRequest {
    std::int32_t world_id = 0;
};
void to_json(nlohmann::json& j, const CatalogRequest& request);

class LumvaleServerHelper {
public:
    static constexpr const char* CatalogEndpoint = "/merge/payments/catalog";

    // The shop catalog of the current world, once the session is open. The catalog record belongs
    // to the shop, which names its type; the default hands the answer on as it came.
    template <class TCatalog = nlohmann::json> static engine::Task<orvani::GameServer::Response<TCatalog>> CatalogCall()
    {
        auto* server = orvani::GameServer::Current();
        if (!server) {
            orvani::detail::LogCallNotSent(CatalogEndpoint);
            orvani::GameServer::Response<TCatalog> failed;
            failed.RequestStartTime = engine::LoopUtcNow();
            co_return failed;
        }
        CatalogRequest request;
        request.world_id = CurrentWorldId();
        auto response = co_await server->Call<TCatalog>(CatalogEndpoint, request);
        co_return response;
    }

    // The id of "world"; 0 when there is none.
    static std::int32_t CurrentWorldId();
};

} // namespace lumvale
