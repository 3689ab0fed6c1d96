#include "services/server/GameServer.h"

#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/core/AppLifecycleHelper.h"
#include "services/core/CrossPromoHelper.h"
#include "services/core/DeviceDisplay.h"
#include "services/core/IDFAHelper.h"
#include "services/core/LanguageCode.h"
#include "services/core/OVSScreen.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "services/core/SetAppIdPlugin.h"
#include "services/core/StartupTime.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

namespace orvani {

namespace detail {

void LogCallNotSent(const std::string& url)
{
    engine::Log::Error(fmt::format("[OVSSDK][GameServer] {} call not sent: the session could not be initialized", url));
}

namespace {

// Invariant-culture decimal text of a length, as the shortest text that reads back the same.
std::string DecimalText(double value)
{
    return fmt::format("{}", value);
}

std::string MillisecondsSince(engine::DateTime start)
{
    return DecimalText((engine::LoopUtcNow() - start).TotalMilliseconds());
}

} // namespace

void LogCallReport(const std::string& endpoint, int httpCode, const GameServerErrorResponse* error, bool success,
    engine::DateTime requestStartTime)
{
    if (auto* analytics = SDK::Analytics()) {
        std::map<std::string, std::optional<std::string>> payload { { "time", MillisecondsSince(requestStartTime) },
            { "http_code", std::to_string(httpCode) } };
        if (error)
            payload["error"] = std::to_string(error->code);
        analytics->LogEvent("GS_Request_Completed", std::string("endpoint"), endpoint, analytics->GameType(),
            std::nullopt, std::move(payload), std::nullopt);
    }
    if (!SDK::Settings().DebugLogsEnabled)
        return;
    if (success)
        SDK::Log(fmt::format("[OVSSDK][GameServer] {} call completed {}", endpoint, httpCode));
    else if (error)
        SDK::Log(fmt::format("[OVSSDK][GameServer] {} call failed {} errorData: {} \"{}\"", endpoint, httpCode,
            error->code, error->message));
    else
        SDK::Log(fmt::format("[OVSSDK][GameServer] {} call failed {} errorData: null", endpoint, httpCode));
}

} // namespace detail

namespace {

std::string NewGuid()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for a new id");
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

// "scheme://host..." with a non-empty host.
bool IsAbsoluteUri(const std::string& url)
{
    const auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    const auto host = url.substr(colon + 3);
    return !host.empty() && host[0] != '/' && host.find_first_of(" \t\r\n") == std::string::npos;
}

std::string UtcOffsetText(std::chrono::seconds offset)
{
    auto total = offset.count();
    const bool west = total < 0;
    if (west)
        total = -total;
    return fmt::format("{}{:02}:{:02}:{:02}", west ? "-" : "", total / 3600, (total / 60) % 60, total % 60);
}

} // namespace

GameServer::GameServer(
    std::shared_ptr<engine::IWebTransport> transport, std::shared_ptr<network::IHttpClient> httpClient)
    : transport_(std::move(transport))
    , httpClient_(std::move(httpClient))
{ }

GameServer::~GameServer() = default;

GameServer* GameServer::Current()
{
    return dynamic_cast<GameServer*>(SDK::GameServer());
}

void GameServer::Init(const GameServerConfig& config)
{
    config_ = config;
    const auto url = config_.ServerUrl();
    if (!url || !IsAbsoluteUri(*url)) {
        engine::Log::Error(
            fmt::format("[OVSSDK][GameServer] Failed to initialize. Invalid server url \"{}\"", url.value_or("")));
        // Nothing can ever answer; waiting calls end instead of hanging on.
        initOutcome_.TrySetResult(false);
        return;
    }

    subscriptions_.clear();
    if (auto* helper = SDK::LifecycleHelper()) {
        subscriptions_.push_back(helper->OnApplicationPauseEvent.Subscribe([this](bool paused, float) {
            if (!paused)
                Reinit();
        }));
        subscriptions_.push_back(helper->OnApplicationFocusEvent.Subscribe([this](bool focused) {
            if (focused)
                Reinit();
        }));
    }
    subscriptions_.push_back(IDFAHelper::ForceRefreshed().Subscribe([this] { shouldReinit_ = true; }));

    InitializeServiceClient();
    routines_.Run(InitCallLoop());
}

void GameServer::InitializeServiceClient()
{
    if (httpClient_)
        return;
    auto client = std::make_shared<network::EngineHttpClient>(transport_);
    client->SetBaseAddress(config_.ServerUrl().value_or(""));
    if (config_.requestTimeoutSeconds > 0)
        client->SetTimeout(config_.requestTimeoutSeconds);
    httpClient_ = std::move(client);
}

std::string GameServer::ApiPath(std::string_view endpoint) const
{
    return fmt::format("/api/v{}{}", apiLevel_, endpoint);
}

engine::Task<bool> GameServer::WaitForInitCall() const
{
    auto outcome = initOutcome_;
    auto ready = co_await outcome.GetTask();
    co_return ready;
}

engine::Task<> GameServer::InitCallLoop()
{
    co_await InitCall();
    while (ShouldLoop()) {
        if (shouldReinit_) {
            NewInitTask();
            co_await InitCall();
        } else {
            const engine::CancellationToken none;
            co_await engine::Delay(1.0, none, engine::TimeKind::Real);
        }
    }
}

void GameServer::NewInitTask()
{
    if (!initTask_.IsCompleted())
        replacedInitTasks_.push_back(initTask_);
    initTask_ = {};
    if (initOutcome_.IsCompleted())
        initOutcome_ = {};
}

engine::Task<> GameServer::InitCall()
{
    int attempt = 0;
    int refusals = 0;
    while (ShouldLoop()) {
        ++attempt;
        const bool firstInit = Token().empty();
        auto request = co_await PrepareInitCallRequest(firstInit);
        shouldReinit_ = false;
        const std::string endpoint = firstInit ? "/install_init" : "/init";
        auto response = co_await SendInitCall(ApiPath(endpoint), std::move(request), firstInit, attempt);
        if (response.Successful)
            co_return;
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
            if (code == ErrorCodes::TokenIsEmpty || code == ErrorCodes::InvalidToken) {
                InvalidateToken();
            } else if (code == ErrorCodes::UpdateRequired) {
                SetShowForceUpdatePopup(true);
                FireInitCallFailed(code);
                co_return;
            } else if (code == ErrorCodes::UserBanned) {
                FireInitCallFailed(code);
                co_return;
            }
        }
        auto cooldown = std::make_shared<engine::CancellationTokenSource>();
        initCallCooldownCts_ = cooldown;
        const auto token = cooldown->Token();
        co_await SDK::RetryCooldown(10.0f * static_cast<float>(attempt), InitCallCooldownInSeconds, token);
        if (initCallCooldownCts_ == cooldown)
            initCallCooldownCts_.reset();
    }
}

engine::Task<GameServer::InitAttempt> GameServer::SendInitCall(
    std::string path, nlohmann::json request, bool firstInit, int attempt)
{
    const auto startFromStartup = StartupTime::GetTimeFromStartup();
    auto response = co_await httpClient_->SendAsync<gameserver::InitCallResponse, GameServerErrorResponse>(
        std::move(path), network::HttpMethod::POST, std::move(request));
    LogInitCall(firstInit ? "Install_Init_Call_Completed" : "Init_Call_Completed", response, attempt, startFromStartup);
    if (response.IsSuccessful())
        AcceptInitResponse(*response.Data, firstInit);
    co_return InitAttempt { response.IsSuccessful(), response.HttpStatusCode, std::move(response.ErrorData) };
}

void GameServer::AcceptInitResponse(const gameserver::InitCallResponse& response, bool firstInit)
{
    if (firstInit && !StoreToken(response.token))
        engine::Log::Error("[OVSSDK][GameServer] The session token could not be stored");
    ProcessSuccessfullInitResponse(response);
}

engine::Task<nlohmann::json> GameServer::PrepareInitCallRequest(bool firstInit)
{
    BaseInitCallRequest device;
    device.os = GetOperatingSystem();
    device.language_code = LanguageCode::Get();
    auto idfa = co_await IDFAHelper::GetAsync();
    device.idfa = std::move(idfa);
    auto setAppId = co_await SetAppIdPlugin::RequestSetAppId();
    device.set_app_id = std::move(setAppId);
    const auto& android = engine::AndroidDevice::Instance();
    const auto& app = engine::AppInfo::Current();
    device.idfv = android.deviceUniqueIdentifier;
    device.device_model = android.deviceModel;
    device.app_version = app.Version();
    device.screen
        = { static_cast<int>(DeviceDisplay::width()), static_cast<int>(DeviceDisplay::height()), OVSScreen::dpi() };
    auto* loop = engine::FrameLoop::TryCurrent();
    device.utc_offset = UtcOffsetText(loop ? loop->GetClock().LocalOffset() : std::chrono::seconds(0));
    device.session_id = SDK::Stats().SessionCount();
    if (auto* attribution = SDK::AppsFlyer())
        device.attribution = { attribution->MediaSource(), attribution->Campaign() };
    device.installed_applications = CrossPromoHelper::InstalledApps();
    device.custom_attributes = customAttributes_;
    device.install_mode = app.InstallerName();
    device.build_variant = buildVariant_;

    if (firstInit) {
        InstallInitCallRequest request;
        static_cast<BaseInitCallRequest&>(request) = device;
        request.app_id = config_.AppId();
        request.install_id = InstallId();
        request.external_id = ExternalId();
        request.installed_at = SDK::Stats().InstallDate;
        co_return nlohmann::json(request);
    }
    gameserver::InitCallRequest request;
    static_cast<BaseInitCallRequest&>(request) = device;
    request.token = Token();
    co_return nlohmann::json(request);
}

void GameServer::ProcessSuccessfullInitResponse(const gameserver::InitCallResponse& response)
{
    initCallCompletedTime_ = Now();
    SetShowForceUpdatePopup(false);
    debugMode_ = response.debug ? response.debug->enabled : false;
    SDK::RemoteConfig().NewValuesFetched(response.settings);
    FireInitCallCompleted(response);
    // Conflict detection compares the server's progress record with the local one.
    if (auto* cloudSave = SDK::CloudSave())
        cloudSave->Init(response.progress);
    initTask_.TrySetResult(response);
    auto replaced = std::move(replacedInitTasks_);
    replacedInitTasks_.clear();
    for (auto& task : replaced)
        task.TrySetResult(response);
    initOutcome_.TrySetResult(true);
}

void GameServer::FireInitCallCompleted(const gameserver::InitCallResponse& response)
{
    InitCallCompleted.Invoke(response);
}

void GameServer::FireInitCallFailed(std::int64_t errorCode)
{
    InitCallFailed.Invoke(errorCode);
    initOutcome_.TrySetResult(false);
}

void GameServer::LogInitCall(const std::string& eventName,
    const network::ResponseMessage<gameserver::InitCallResponse, GameServerErrorResponse>& response, int retryCount,
    std::int64_t initCallStartTime)
{
    auto* analytics = SDK::Analytics();
    if (!analytics)
        return;
    std::map<std::string, std::optional<std::string>> payload {
        { "time", detail::MillisecondsSince(response.RequestStartTime) },
        { "http_code", std::to_string(response.HttpStatusCode) }, { "count", std::to_string(retryCount) },
        { "time_from_startup", std::to_string(initCallStartTime) }
    };
    if (response.ErrorData)
        payload["error"] = std::to_string(response.ErrorData->code);
    analytics->LogEvent(
        eventName, std::nullopt, std::nullopt, analytics->GameType(), std::nullopt, std::move(payload), std::nullopt);
}

engine::Subscription GameServer::RegisterInitCallHandler(
    std::function<void(const gameserver::InitCallResponse&)> handler)
{
    auto subscription = InitCallCompleted.Subscribe(handler);
    auto task = initTask_.GetTask();
    if (task.IsCompletedSuccessfully())
        handler(task.Result());
    return subscription;
}

void GameServer::Reinit()
{
    if (!initTask_.IsCompleted())
        return;
    if ((Now() - initCallCompletedTime_).TotalSeconds() > ReinitAfterSeconds)
        shouldReinit_ = true;
}

void GameServer::ForceRetryInit()
{
    if (initCallCooldownCts_)
        initCallCooldownCts_->Cancel();
}

engine::SecureStore& GameServer::Secure() const
{
    if (!secure_)
        secure_ = std::make_unique<engine::SecureStore>(engine::SecureStore::DefaultFile());
    return *secure_;
}

std::string GameServer::Token() const
{
    return Secure().Get(TokenKey).value_or("");
}

void GameServer::InvalidateToken()
{
    Secure().Delete(TokenKey);
    SDK::Log("[OVSSDK][GameServer] - Token invalidated");
}

namespace {

std::string StoredId(const char* key)
{
    auto& preferences = PreferencesEx::Store();
    auto id = preferences.GetString(key);
    if (id.empty()) {
        id = NewGuid();
        preferences.SetString(key, id);
        preferences.Save();
    }
    return id;
}

} // namespace

std::string GameServer::InstallId() const
{
    return StoredId(InstallIdKey);
}

std::string GameServer::ExternalId() const
{
    return StoredId(ExternalIdKey);
}

bool GameServer::ShowForceUpdatePopup() const
{
    const auto marker = PreferencesEx::Store().GetString(ForceUpdateKey);
    return !marker.empty() && marker == engine::AppInfo::Current().Version();
}

void GameServer::SetShowForceUpdatePopup(bool show)
{
    auto& preferences = PreferencesEx::Store();
    preferences.SetString(ForceUpdateKey, show ? engine::AppInfo::Current().Version() : std::string());
    preferences.Save();
}

std::string GameServer::ComputeSignature(std::string_view message) const
{
    const auto key = config_.SignatureKey();
    if (!key || key->empty()) {
        engine::Log::Error("[OVSSDK][GameServer] No signature key in the selected environment");
        return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key->data(), static_cast<int>(key->size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length)) {
        engine::Log::Error("[OVSSDK][GameServer] The signature could not be computed");
        return {};
    }
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
        hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

std::string GameServer::GetOperatingSystem()
{
    utsname name {};
    if (uname(&name) != 0)
        return "Linux";
    return fmt::format("{} {}", name.sysname, name.release);
}

engine::DateTime GameServer::Now()
{
    return engine::LoopUtcNow();
}

} // namespace orvani
