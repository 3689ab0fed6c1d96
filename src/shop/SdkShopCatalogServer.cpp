/*
 * Serves the shop's catalog requests from the game server, the file downloader and the live-ops
 * SDK, each as a coroutine. A server that is absent or not ready gives an empty result instead of
 * an exception.
 */
#include "shop/SdkShopCatalogServer.h"

#include "services/downloads/FileDownloader.h"
#include "services/liveops/LiveOps.h"
#include "shell/LumvaleServerHelper.h"

namespace lumvale {

engine::Task<std::optional<orvani::gameserver::InitCallResponse>> SdkShopCatalogServer::WaitForInitCall()
{
    auto* server = orvani::GameServer::Current();
    if (!server)
        co_return std::nullopt;
    auto ready = co_await server->WaitForInitCall();
    // The wait can end without success, so both its answer and the task's own state are checked
    // before the response is read.
    if (!ready || !server->IsInitCallTaskCompleted())
        co_return std::nullopt;
    auto response = co_await server->InitCallTask();
    co_return response;
}

// The address is taken by value, so it stays valid while the coroutine is suspended, whatever the
// caller does with its string.
engine::Task<std::optional<std::string>> SdkShopCatalogServer::DownloadFile(std::string url)
{
    auto path = co_await orvani::FileDownloader::Instance().DownloadFile(std::move(url));
    co_return path;
}

engine::Task<std::optional<orvani::liveops::Catalog>> SdkShopCatalogServer::LoadLiveOpsCatalog()
{
    // Loading and reading are separate calls: the catalog is read from the SDK once the load has
    // ended.
    co_await orvani::liveops::LiveOpsSDK::LoadCatalog();
    co_return orvani::liveops::LiveOpsSDK::Catalog();
}

engine::Task<orvani::GameServer::Response<CatalogResponse>> SdkShopCatalogServer::CatalogCall()
{
    auto response = co_await LumvaleServerHelper::CatalogCall<CatalogResponse>();
    co_return response;
}

} // namespace lumvale
