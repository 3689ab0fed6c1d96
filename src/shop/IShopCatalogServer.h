#pragma once

#include "platform/core/Task.h"
#include "services/liveops/LiveOpsRecords.h"
#include "services/server/GameServer.h"
#include "shop/ShopRecords.h"

#include <optional>
#include <string>

namespace lumvale {

// What a catalog fetch asks of the platform services; SdkShopCatalogServer answers over the real
// ones, tests script the answers.
class IShopCatalogServer {
public:
    virtual ~IShopCatalogServer() = default;
    // The first successful init answer of the session; none once the session gave up.
    virtual engine::Task<std::optional<orvani::gameserver::InitCallResponse>> WaitForInitCall() = 0;
    // The local path of the URL's file; none when it could not be fetched.
    virtual engine::Task<std::optional<std::string>> DownloadFile(std::string url) = 0;
    // The live-ops catalog after one request for it; none while none was ever received.
    virtual engine::Task<std::optional<orvani::liveops::Catalog>> LoadLiveOpsCatalog() = 0;
    virtual engine::Task<orvani::GameServer::Response<CatalogResponse>> CatalogCall() = 0;
};

} // namespace lumvale
