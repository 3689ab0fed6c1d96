#pragma once

#include "shop/IShopCatalogServer.h"

namespace lumvale {

// The catalog fetch over the facade's game-server session, the file downloader and the live-ops client.
class SdkShopCatalogServer final : public IShopCatalogServer {
public:
    engine::Task<std::optional<orvani::gameserver::InitCallResponse>> WaitForInitCall() override;
    engine::Task<std::optional<std::string>> DownloadFile(std::string url) override;
    engine::Task<std::optional<orvani::liveops::Catalog>> LoadLiveOpsCatalog() override;
    engine::Task<orvani::GameServer::Response<CatalogResponse>> CatalogCall() override;
};

} // namespace lumvale
