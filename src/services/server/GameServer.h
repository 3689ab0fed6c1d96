#pragma once

#include "platform/core/Cancellation.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Format.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/device/SecureStore.h"
#include "platform/net/IWebTransport.h"
#include "services/core/GameServerConfig.h"
#include "services/core/SDKModules.h"
#include "services/server/GameServerRecords.h"
#include "services/server/HttpClient.h"
#include "services/server/ResponseMessage.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvani {

namespace detail {
// A request body with the session token written into it.
template <class Request> struct WithToken {
    Request request;
    std::string token;
};
template <class Request> void to_json(nlohmann::json& j, const WithToken<Request>& r)
{
    j = r.request;
    if (j.is_null())
        j = nlohmann::json::object();
    if (j.is_object())
        j["token"] = r.token;
}
void LogCallNotSent(const std::string& url);
void LogCallReport(const std::string& endpoint, int httpCode, const GameServerErrorResponse* error, bool success,
    engine::DateTime requestStartTime);
} // namespace detail

// The game-server session: install and external ids, the session token, the init call that opens
// the session and renews it, and the envelope of every call ("/api/v{level}{endpoint}", the token in
// the body).
class GameServer : public IGameServer {
public:
    static constexpr float InitCallCooldownInSeconds = 120.0f;
    static constexpr double ReinitAfterSeconds = 120.0;
    static constexpr const char* TokenKey = "OVS_GameServer_Token";
    static constexpr const char* InstallIdKey = "OVS_GameServer_InstallId";
    static constexpr const char* ExternalIdKey = "OVS_GameServer_ExternalId";
    static constexpr const char* ForceUpdateKey = "OVS_GameServer_ForceUpdate";

    template <class T, class TError = GameServerErrorResponse> using Response = network::ResponseMessage<T, TError>;

    // The transport carries the client that Init makes; a given client is used as it is.
    explicit GameServer(
        std::shared_ptr<engine::IWebTransport> transport, std::shared_ptr<network::IHttpClient> httpClient = nullptr);
    ~GameServer() override;
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // The session in the facade's slot; null when the slot holds none (or another kind).
    static GameServer* Current();

    void SetApiLevel(int level) override { apiLevel_ = level; }
    int ApiLevel() const { return apiLevel_; }
    void Init(const GameServerConfig& config) override;

    std::string InstallId() const;
    std::string ExternalId() const override;

    // POST "/api/v{level}{url}" with request (a record with to_json, or JSON) and the stored token
    // as "token", once the current init call has succeeded. After the init call gave up (or could
    // not start) the call ends Failed with HTTP code 0 without going out.
    template <class T, class Request, class TError = GameServerErrorResponse>
    engine::Task<Response<T, TError>> Call(std::string url, Request request)
    {
        auto ready = co_await WaitForInitCall();
        if (!ready) {
            detail::LogCallNotSent(url);
            Response<T, TError> failed;
            failed.RequestStartTime = engine::LoopUtcNow();
            co_return failed;
        }
        detail::WithToken<Request> body { std::move(request), Token() };
        auto path = ApiPath(url);
        auto response
            = co_await httpClient_->SendAsync<T, TError>(std::move(path), network::HttpMethod::POST, std::move(body));
        co_return response;
    }

    // Call on the facade's session, reported as the analytics event "GS_Request_Completed" and a
    // debug line.
    template <class T, class Request> static engine::Task<Response<T>> LoggedCall(std::string endpoint, Request request)
    {
        auto* server = Current();
        if (!server) {
            detail::LogCallNotSent(endpoint);
            Response<T> failed;
            failed.RequestStartTime = engine::LoopUtcNow();
            co_return failed;
        }
        auto url = endpoint;
        auto response = co_await server->Call<T>(std::move(url), std::move(request));
        detail::LogCallReport(endpoint, response.HttpStatusCode, response.ErrorData ? &*response.ErrorData : nullptr,
            response.IsSuccessful(), response.RequestStartTime);
        co_return response;
    }

    // Completes with the response of the first successful init call since it was made.
    engine::Task<gameserver::InitCallResponse> InitCallTask() const { return initTask_.GetTask(); }
    bool IsInitCallTaskCompleted() const { return initTask_.IsCompleted(); }
    // True once the current init call succeeded; false once it gave up; pending before.
    engine::Task<bool> WaitForInitCall() const;

    // Raised after each successful init call, before the init task completes.
    engine::Event<const gameserver::InitCallResponse&> InitCallCompleted;
    // Raised with the error code when the init call gives up.
    engine::Event<std::int64_t> InitCallFailed;
    // Subscribes to InitCallCompleted and, when the session is ready, calls the handler at once.
    engine::Subscription RegisterInitCallHandler(std::function<void(const gameserver::InitCallResponse&)> handler);

    // The session token from the secure store; empty when there is none.
    std::string Token() const;
    void InvalidateToken();

    void ForceReinit() { shouldReinit_ = true; }
    // Ends the retry wait under way so the next attempt starts now.
    void ForceRetryInit();

    bool ShowForceUpdatePopup() const;
    void SetShowForceUpdatePopup(bool show);
    bool DebugMode() const { return debugMode_; }
    const GameServerConfig& Config() const { return config_; }
    const std::string& BuildVariant() const { return buildVariant_; }
    void SetBuildVariant(std::string variant) { buildVariant_ = std::move(variant); }
    void SetCustomAttribute(std::string key, std::string value)
    {
        customAttributes_[std::move(key)] = std::move(value);
    }

    // Lower-case hexadecimal HMAC-SHA256 of message keyed with the selected environment's signature
    // key; empty (with an error line) when that environment has no key.
    std::string ComputeSignature(std::string_view message) const;

    network::IHttpClient* HttpClient() const { return httpClient_.get(); }
    // "/api/v{level}{endpoint}".
    std::string ApiPath(std::string_view endpoint) const;

protected:
    // One init call: attempts with retry waits until a success or a give-up.
    engine::Task<> InitCall();
    // What the retry loop reads of one init attempt.
    struct InitAttempt {
        bool Successful = false;
        int HttpStatusCode = 0;
        std::optional<GameServerErrorResponse> ErrorData;
    };
    // Sends one init attempt, reports it and, on success, takes the answer in (AcceptInitResponse);
    // a game that reads a richer answer overrides it.
    virtual engine::Task<InitAttempt> SendInitCall(
        std::string path, nlohmann::json request, bool firstInit, int attempt);
    // A successful answer: the first init stores the session token, then the answer is taken in.
    void AcceptInitResponse(const gameserver::InitCallResponse& response, bool firstInit);
    engine::Task<nlohmann::json> PrepareInitCallRequest(bool firstInit);
    void ProcessSuccessfullInitResponse(const gameserver::InitCallResponse& response);
    void FireInitCallCompleted(const gameserver::InitCallResponse& response);
    void FireInitCallFailed(std::int64_t errorCode);
    void LogInitCall(const std::string& eventName,
        const network::ResponseMessage<gameserver::InitCallResponse, GameServerErrorResponse>& response, int retryCount,
        std::int64_t initCallStartTime);
    bool ShouldLoop() const { return true; }
    // Writes the session token to the secure store this session reads it from.
    bool StoreToken(const std::string& token) { return Secure().Set(TokenKey, token); }
    void InitializeServiceClient();
    static std::string GetOperatingSystem();
    // On resume and focus: asks for a renewal when the last success is more than 120 s old.
    void Reinit();

    GameServerConfig config_;
    bool debugMode_ = false;
    bool shouldReinit_ = false;
    engine::DateTime initCallCompletedTime_;
    std::shared_ptr<engine::CancellationTokenSource> initCallCooldownCts_;

private:
    engine::Task<> InitCallLoop();
    void NewInitTask();
    engine::SecureStore& Secure() const;
    static engine::DateTime Now();

    std::shared_ptr<engine::IWebTransport> transport_;
    std::shared_ptr<network::IHttpClient> httpClient_;
    int apiLevel_ = 4;
    std::string buildVariant_ = "default";
    std::map<std::string, std::string> customAttributes_;
    engine::TaskCompletionSource<gameserver::InitCallResponse> initTask_;
    engine::TaskCompletionSource<bool> initOutcome_;
    // Init tasks replaced before they completed; they complete with the next success.
    std::vector<engine::TaskCompletionSource<gameserver::InitCallResponse>> replacedInitTasks_;
    mutable std::unique_ptr<engine::SecureStore> secure_;
    std::vector<engine::Subscription> subscriptions_;
    engine::TaskScope routines_;
};

} // namespace orvani
