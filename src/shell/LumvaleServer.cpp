/*
 * Sends one init attempt to the game server, reports it to analytics and returns its outcome to
 * the caller. The answer is parsed as the game's own response type, and a successful one is handed
 * to the base session before the outcome is returned.
 */
#include "shell/LumvaleServer.h"

#include "services/core/SDK.h"

#include <fmt/format.h>

#include <map>
#include <optional>

namespace lumvale {

LumvaleServer::LumvaleServer(std::shared_ptr<engine::IWebTransport> transport)
    : GameServer(std::move(transport), nullptr)
{ }

engine::Task<orvani::GameServer::InitAttempt> LumvaleServer::SendInitCall(
    std::string path, nlohmann::json request, bool firstInit, int attempt)
{
    auto response = co_await HttpClient()->SendAsync<MergeInitCallResponse, orvani::GameServerErrorResponse>(
        std::move(path), orvani::network::HttpMethod::POST, std::move(request));
    // Reported before the success check, so failed attempts are counted too. The error data must
    // still be in place here, since the return below moves it out.
    MergeLogInitCall(firstInit ? "Install_Init_Call_Completed" : "Init_Call_Completed", response, attempt);
    if (response.IsSuccessful())
        AcceptInitResponse(*response.Data, firstInit);
    co_return InitAttempt { response.IsSuccessful(), response.HttpStatusCode, std::move(response.ErrorData) };
}

void LumvaleServer::MergeLogInitCall(const std::string& analyticsEvent,
    const orvani::network::ResponseMessage<MergeInitCallResponse, orvani::GameServerErrorResponse>& response,
    int retryCount)
{
    auto* analytics = orvani::SDK::Analytics();
    if (!analytics)
        return;
    // Runs from the start of the request to this report, so reading the answer is included in the
    // time.
    const auto elapsed = engine::LoopUtcNow() - response.RequestStartTime;
    // Invariant culture: fmt's "{}" never reads the device locale.
    std::map<std::string, std::optional<std::string>> payload { { "time",
                                                                    fmt::format("{}", elapsed.TotalMilliseconds()) },
        { "http_code", std::to_string(response.HttpStatusCode) }, { "count", std::to_string(retryCount) } };
    if (response.ErrorData)
        payload["error"] = std::to_string(response.ErrorData->code);
    analytics->LogEvent(analyticsEvent, std::nullopt, std::nullopt, analytics->GameType(), std::nullopt,
        std::move(payload), std::nullopt);
}

} // namespace lumvale
