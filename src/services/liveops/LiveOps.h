#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/net/IWebTransport.h"
#include "services/liveops/LiveOpsConfig.h"
#include "services/liveops/LiveOpsHttpClient.h"
#include "services/liveops/LiveOpsLogger.h"
#include "services/liveops/LiveOpsRecords.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvani::liveops {

// The live-ops client: attributes and triggers go to the live-ops server, offers come back as a
// catalog. Triggers wait in a queue mirrored in a file until a batch holding them is accepted.
class LiveOps {
public:
    static constexpr const char* UserIdKey = "OVS_LiveOps_UsedId";
    static constexpr const char* AttributesKey = "OVS_LiveOps_Attributes";

    // One queued trigger; its task completes with true when the server accepted a batch holding
    // it, and with false when the server refused that batch for good.
    class TriggerRequest {
    public:
        engine::Task<bool> Task() const { return completion_.GetTask(); }
        bool IsCompleted() const { return completion_.IsCompleted(); }

    private:
        friend class LiveOps;
        engine::TaskCompletionSource<bool> completion_;
    };

    // transport: what the client made by Init sends through; unused when Init is given a client.
    explicit LiveOps(std::shared_ptr<engine::IWebTransport> transport = nullptr);
    ~LiveOps();
    LiveOps(const LiveOps&) = delete;
    LiveOps& operator=(const LiveOps&) = delete;

    // "LiveOps/trigger_queue.json" below the persistent data folder.
    static std::filesystem::path TriggerQueuePath();

    // Restores the stored state, starts sending restored triggers and starts the init call, which
    // retries for ever; returns at once.
    void Init(std::string installId, std::shared_ptr<network::IHttpClient> httpClient = nullptr);

    template <class T> void SetAttribute(const std::string& key, const T& value) { SetAttributeJson(key, value); }
    void SetAttributeJson(const std::string& key, nlohmann::json value);
    void SetUserId(std::optional<std::string> userId);
    TriggerRequest Trigger(const std::string& trigger, std::optional<nlohmann::json> arguments = std::nullopt);

    // Ends once a catalog request was answered; at once (after a frame) while another is running.
    engine::Task<> LoadCatalog();

    const std::optional<liveops::Catalog>& Catalog() const { return catalog_; }
    ILiveOpsLogger& Logger() { return *logger_; }
    const LiveOpsConfig& Config() const { return config_; }
    engine::Event<> CatalogUpdated;

    bool IsInitialized() const { return initTask_.IsCompleted(); }
    std::size_t QueuedTriggerCount() const { return triggers_.size(); }
    const std::string& UserId() const { return userId_; }
    const std::vector<std::pair<std::string, nlohmann::json>>& Attributes() const { return attributes_; }

private:
    void LoadState();
    void SaveTriggerQueue();
    void SaveAttributes();
    void StartSendLoop();
    InitCallRequest FillRequest() const;
    void UpdateCatalog(std::optional<liveops::Catalog> catalog);
    engine::Task<> InitCall();
    engine::Task<> SendLoop();
    engine::Task<> LoadCatalogRoutine();

    std::shared_ptr<engine::IWebTransport> transport_;
    std::unique_ptr<ILiveOpsLogger> logger_;
    LiveOpsConfig config_;
    std::optional<liveops::Catalog> catalog_;
    std::shared_ptr<network::IHttpClient> httpClient_;
    engine::TaskCompletionSource<InitCallResponse> initTask_;
    std::string installId_;
    std::string userId_;
    // In the order the names were first set.
    std::vector<std::pair<std::string, nlohmann::json>> attributes_;
    std::deque<BaseRequest::Trigger> triggers_;
    std::deque<TriggerRequest> handles_;
    std::optional<engine::TaskCompletionSource<bool>> allSent_;
    bool sendLoopRunning_ = false;
    bool fetchingCatalog_ = false;
    engine::TaskScope routines_;
};

// The process's one live-ops client, made on first use.
class LiveOpsSDK {
public:
    // The transport the client sends through; set before the first use.
    static void SetWebTransport(std::shared_ptr<engine::IWebTransport> transport);
    static LiveOps& Instance();

    static void Init(std::string installId);
    template <class T> static void SetAttribute(const std::string& key, const T& value)
    {
        Instance().SetAttribute(key, value);
    }
    static LiveOps::TriggerRequest Trigger(
        const std::string& name, std::optional<nlohmann::json> arguments = std::nullopt);
    static void SetUserId(std::optional<std::string> userId);
    static engine::Task<> LoadCatalog();
    static const std::optional<liveops::Catalog>& Catalog();
    static bool DebugLogsEnabled();
    static void SetDebugLogsEnabled(bool enabled);

    // Drops the client; for the end of the process and tests.
    static void Reset();
};

} // namespace orvani::liveops
