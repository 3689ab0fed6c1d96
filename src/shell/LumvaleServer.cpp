#include "shell/LumvaleServer.h"

#include "platform/core/Log.h"
#include "services/core/SDK.h"

#include <fmt/format.h>

#include <map>
#include <optional>

namespace lumvale {

LumvaleServer::LumvaleServer(std::shared_ptr<engine::IWebTransport> transport)
    : GameServer(std::move(transport), nullptr)
{ }

engine::Task<> LumvaleServer::InitCall()
{
    int attempt = 0;
    int refusals = 0;
    while (ShouldLoop()) {
        ++attempt;
        const bool firstInit = Token().empty();
        auto request = co_await PrepareInitCallRequest(firstInit);
        shouldReinit_ = false;
        const std::string endpoint = firstInit ? "/install_init" : "/init";
        auto path = ApiPath(endpoint);
        auto response = co_await HttpClient()->SendAsync<MergeInitCallResponse, orvani::GameServerErrorResponse>(
            std::move(path), orvani::network::HttpMethod::POST, std::move(request));
        MergeLogInitCall(firstInit ? "Install_Init_Call_Completed" : "Init_Call_Completed", response, attempt);

        if (response.IsSuccessful()) {
            if (firstInit && !StoreToken(response.Data->token))
                engine::Log::Error("[OVSSDK][GameServer] The session token could not be stored");
            ProcessSuccessfullInitResponse(*response.Data);
            co_return;
        }
        if (response.HttpStatusCode == 422) {
            ++refusals;
            const auto code = response.ErrorData ? response.ErrorData->code : 0;
            if (refusals >= 3) {
                engine::Log::Error("[OVSSDK][GameServer] /api/init failed for more than three times. No more retries");
                FireInitCallFailed(code);
                co_return;
            }
            engine::Log::Error(fmt::format("[OVSSDK][GameServer] /api/init failed. Code {} \"{}\"", code,
                response.ErrorData ? response.ErrorData->message : std::string()));
            if (code == orvani::ErrorCodes::TokenIsEmpty || code == orvani::ErrorCodes::InvalidToken) {
                InvalidateToken();
            } else if (code == orvani::ErrorCodes::UpdateRequired) {
                SetShowForceUpdatePopup(true);
                FireInitCallFailed(code);
                co_return;
            } else if (code == orvani::ErrorCodes::UserBanned) {
                FireInitCallFailed(code);
                co_return;
            }
        }
        auto cooldown = std::make_shared<engine::CancellationTokenSource>();
        initCallCooldownCts_ = cooldown;
        const auto token = cooldown->Token();
        co_await orvani::SDK::RetryCooldown(10.0f * static_cast<float>(attempt), InitCallCooldownInSeconds, token);
        if (initCallCooldownCts_ == cooldown)
            initCallCooldownCts_.reset();
    }
}

void LumvaleServer::MergeLogInitCall(const std::string& analyticsEvent,
    const orvani::network::ResponseMessage<MergeInitCallResponse, orvani::GameServerErrorResponse>& response,
    int retryCount)
{
    auto* analytics = orvani::SDK::Analytics();
    if (!analytics)
        return;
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
