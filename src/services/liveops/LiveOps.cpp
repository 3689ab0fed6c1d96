#include "services/liveops/LiveOps.h"

#include "platform/core/Json.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Paths.h"
#include "services/liveops/LiveOpsJSON.h"
#include "services/liveops/LiveOpsLanguageCode.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvani::liveops {

namespace {

constexpr const char* InitPath = "/api/v1/init";
constexpr const char* CampaignsPath = "/api/v1/campaigns";
constexpr const char* CatalogPath = "/api/v1/catalog";

bool IsAbsoluteUrl(const std::string& url)
{
    return url.starts_with("http://") || url.starts_with("https://");
}

} // namespace

LiveOps::LiveOps(std::shared_ptr<engine::IWebTransport> transport)
    : transport_(std::move(transport))
    , logger_(std::make_unique<EngineLiveOpsLogger>(false))
    , config_(LiveOpsConfig::Load())
{ }

LiveOps::~LiveOps() = default;

std::filesystem::path LiveOps::TriggerQueuePath()
{
    return engine::Paths::DataDir() / "LiveOps" / "trigger_queue.json";
}

void LiveOps::Init(std::string installId, std::shared_ptr<network::IHttpClient> httpClient)
{
    const auto url = config_.LiveOpsUrl();
    logger_->Log(fmt::format("[OVSLiveOps] Init \"{}\"", url.value_or("")));
    installId_ = std::move(installId);
    LoadState();
    if (!triggers_.empty())
        StartSendLoop();

    if (httpClient) {
        httpClient_ = std::move(httpClient);
    } else {
        if (!url || !IsAbsoluteUrl(*url))
            engine::Log::Error("[OVSLiveOps] The selected environment of OVSLiveOpsConfig has no absolute server "
                               "address; live-ops calls cannot go out");
        httpClient_ = std::make_shared<network::EngineHttpClient>(
            url && IsAbsoluteUrl(*url) ? *url : std::string(), logger_.get(), transport_);
    }
    routines_.Run(InitCall());
}

void LiveOps::LoadState()
{
    auto& preferences = PreferencesEx::Store();
    if (preferences.HasKey(UserIdKey))
        userId_ = preferences.GetString(UserIdKey);
    if (preferences.HasKey(AttributesKey)) {
        attributes_.clear();
        const auto stored = engine::ParseJsonOrDiscarded<nlohmann::ordered_json>(preferences.GetString(AttributesKey));
        if (stored.is_object()) {
            for (const auto& [key, value] : stored.items())
                attributes_.emplace_back(key, nlohmann::json(value));
        }
    }
    const auto restored = JSON::DeserializeFromFile<std::vector<BaseRequest::Trigger>>(
        TriggerQueuePath(), std::vector<BaseRequest::Trigger> {});
    for (const auto& trigger : restored) {
        triggers_.push_back(trigger);
        handles_.emplace_back();
    }
}

void LiveOps::SaveTriggerQueue()
{
    const std::vector<BaseRequest::Trigger> queue(triggers_.begin(), triggers_.end());
    JSON::SerializeToFile(TriggerQueuePath(), queue);
}

void LiveOps::SaveAttributes()
{
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    for (const auto& [key, value] : attributes_)
        stored[key] = engine::ParseJson<nlohmann::ordered_json>(value.dump());
    PreferencesEx::Store().SetString(AttributesKey, stored.dump());
}

void LiveOps::SetAttributeJson(const std::string& key, nlohmann::json value)
{
    logger_->Log(fmt::format("[OVSLiveOps] Attribute \"{}\" -> {}", key, value.dump()));
    auto found
        = std::find_if(attributes_.begin(), attributes_.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != attributes_.end())
        found->second = std::move(value);
    else
        attributes_.emplace_back(key, std::move(value));
    SaveAttributes();
}

void LiveOps::SetUserId(std::optional<std::string> userId)
{
    userId_ = userId.value_or("");
    PreferencesEx::Store().SetString(UserIdKey, userId_);
}

LiveOps::TriggerRequest LiveOps::Trigger(const std::string& trigger, std::optional<nlohmann::json> arguments)
{
    nlohmann::json args = arguments && arguments->is_object() ? std::move(*arguments) : nlohmann::json::object();
    logger_->Log(fmt::format("[OVSLiveOps] Trigger \"{}\" -> {}", trigger, args.dump()));
    handles_.emplace_back();
    triggers_.push_back(BaseRequest::Trigger { trigger, std::move(args) });
    SaveTriggerQueue();
    if (triggers_.size() == 1)
        StartSendLoop();
    return handles_.back();
}

void LiveOps::StartSendLoop()
{
    if (sendLoopRunning_)
        return;
    sendLoopRunning_ = true;
    // Made before the loop waits for the init call, so a catalog request that resumes first from
    // the same wait still finds it.
    allSent_.emplace();
    routines_.Run(SendLoop());
}

InitCallRequest LiveOps::FillRequest() const
{
    const auto& app = engine::AppInfo::Current();
    InitCallRequest request;
    request.bundle_id = app.BundleId();
    request.install_id = installId_;
    request.account_id = userId_;
    request.app_version = app.Version();
    request.platform = "android";
    request.language_code = LanguageCode::Get();
    for (const auto& [key, value] : attributes_)
        request.attributes.push_back(BaseRequest::Attribute { key, { value } });
    return request;
}

void LiveOps::UpdateCatalog(std::optional<liveops::Catalog> catalog)
{
    logger_->Log("[OVSLiveOps] Catalog updated");
    catalog_ = std::move(catalog);
    CatalogUpdated.Invoke();
}

engine::Task<> LiveOps::InitCall()
{
    for (int attempt = 1;; ++attempt) {
        auto response = co_await httpClient_->SendAsync<InitCallResponse, ErrorResponse>(
            InitPath, network::HttpMethod::POST, FillRequest());
        if (response.IsSuccessful()) {
            UpdateCatalog(response.Data->catalog);
            initTask_.SetResult(*response.Data);
            co_return;
        }
        co_await engine::Delay(attempt * 1.0, routines_.Token());
    }
}

engine::Task<> LiveOps::SendLoop()
{
    auto init = co_await initTask_.GetTask();
    (void)init;
    while (!triggers_.empty()) {
        auto request = FillRequest();
        const std::size_t batch = triggers_.size();
        request.triggers = std::vector<BaseRequest::Trigger>(triggers_.begin(), triggers_.end());
        auto response = co_await httpClient_->SendAsync<InitCallResponse, ErrorResponse>(
            CampaignsPath, network::HttpMethod::POST, std::move(request));
        const bool accepted = response.IsSuccessful();
        // A refused batch would be refused again on every retry and hold up every later trigger.
        const bool refused = response.HttpStatusCode >= 400 && response.HttpStatusCode < 500;
        if (!accepted && !refused) {
            co_await engine::Delay(1.0, routines_.Token());
            continue;
        }
        if (refused)
            engine::Log::Warning(
                fmt::format("[OVSLiveOps] The live-ops server refused {} trigger(s) with HTTP {}; they are dropped",
                    batch, response.HttpStatusCode));
        for (std::size_t i = 0; i < batch; ++i) {
            auto handle = std::move(handles_.front());
            handles_.pop_front();
            triggers_.pop_front();
            handle.completion_.TrySetResult(accepted);
        }
        SaveTriggerQueue();
    }
    sendLoopRunning_ = false;
    allSent_->TrySetResult(true);
}

engine::Task<> LiveOps::LoadCatalog()
{
    logger_->Log("[OVSLiveOps] Load catalog");
    auto init = co_await initTask_.GetTask();
    (void)init;
    if (fetchingCatalog_) {
        co_await engine::NextFrame();
        co_return;
    }
    fetchingCatalog_ = true;
    if (allSent_) {
        auto sent = co_await allSent_->GetTask();
        (void)sent;
    }
    auto response = co_await httpClient_->SendAsync<InitCallResponse, ErrorResponse>(
        CatalogPath, network::HttpMethod::POST, FillRequest());
    if (response.IsSuccessful())
        UpdateCatalog(response.Data->catalog);
    fetchingCatalog_ = false;
}

namespace {

struct LiveOpsHolder {
    std::shared_ptr<engine::IWebTransport> transport;
    std::unique_ptr<LiveOps> instance;
};

LiveOpsHolder& Holder()
{
    static LiveOpsHolder holder;
    return holder;
}

} // namespace

void LiveOpsSDK::SetWebTransport(std::shared_ptr<engine::IWebTransport> transport)
{
    Holder().transport = std::move(transport);
}

LiveOps& LiveOpsSDK::Instance()
{
    auto& holder = Holder();
    if (!holder.instance)
        holder.instance = std::make_unique<LiveOps>(holder.transport);
    return *holder.instance;
}

void LiveOpsSDK::Init(std::string installId)
{
    Instance().Init(std::move(installId));
}

LiveOps::TriggerRequest LiveOpsSDK::Trigger(const std::string& name, std::optional<nlohmann::json> arguments)
{
    return Instance().Trigger(name, std::move(arguments));
}

void LiveOpsSDK::SetUserId(std::optional<std::string> userId)
{
    Instance().SetUserId(std::move(userId));
}

engine::Task<> LiveOpsSDK::LoadCatalog()
{
    return Instance().LoadCatalog();
}

const std::optional<liveops::Catalog>& LiveOpsSDK::Catalog()
{
    return Instance().Catalog();
}

bool LiveOpsSDK::DebugLogsEnabled()
{
    return Instance().Logger().Enabled();
}

void LiveOpsSDK::SetDebugLogsEnabled(bool enabled)
{
    Instance().Logger().SetEnabled(enabled);
}

void LiveOpsSDK::Reset()
{
    Holder().instance.reset();
    Holder().transport.reset();
}

} // namespace orvani::liveops
