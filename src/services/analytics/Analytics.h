#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/TaskScope.h"
#include "services/analytics/AnalyticsTracker.h"
#include "services/analytics/Event.h"
#include "services/core/SDKModules.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvani {

enum class GameStartType { New = 0, Replay = 1, Continue = 2 };
enum class GameEndReason { Win = 0, Lose = 1, Abandon = 2, Discontinue = 3, Draw = 4 };

// The one entry point of every analytics event: each event goes, as a copy with the tracker's own
// form of the name, to every tracker in a fixed order.
class Analytics : public IAnalytics {
public:
    using TextMap = analytics::TextMap;
    using ObjectMap = analytics::ObjectMap;
    using Timestamp = std::optional<engine::DateTime>;

    // The facade's service, when it is this class.
    static Analytics* Instance();

    // Builds and starts the trackers, then the session tracking on the facade's host object.
    void Init() override;
    virtual std::vector<std::shared_ptr<AnalyticsTracker>> SetupTrackerList();
    const std::vector<std::shared_ptr<AnalyticsTracker>>& Trackers() const { return trackers_; }

    void LogEvent(analytics::Event e, Timestamp customTimestamp = std::nullopt);
    void LogEvent(const std::string& name, std::optional<TextMap> payload, Timestamp customTimestamp = std::nullopt);
    void LogEvent(const std::string& name, ObjectMap payload, Timestamp customTimestamp = std::nullopt);
    void LogEvent(const std::string& name, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, std::optional<std::string> gameType,
        std::optional<std::string> screenName, std::optional<TextMap> payload, Timestamp customTimestamp) override;
    void LogEvent(const std::string& name, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, std::optional<std::string> gameType,
        std::optional<std::string> screenName, ObjectMap payload, Timestamp customTimestamp);
    void LogEvent(const std::string& name, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, std::optional<TextMap> payload);
    void LogEvent(const std::string& name, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, ObjectMap payload);

    void LogScreenShown(analytics::Event e);
    void LogScreenShown(std::optional<std::string> screenName, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, std::optional<TextMap> payload);
    void LogScreenShown(std::optional<std::string> screenName, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, ObjectMap payload);

    void LogGameStart(GameStartType type, std::optional<std::string> screenName, std::optional<TextMap> payload);
    void LogGameEnd(GameEndReason reason, std::optional<std::string> screenName, std::optional<TextMap> payload);

    void LogAssetBundleLoadStart(const std::string& url);
    void LogAssetBundleLoadComplete(const std::string& url, std::int64_t milliseconds);
    void LogAssetBundleLoadFailed(const std::string& url, std::int64_t milliseconds, const std::string& error);
    void LogAssetBundleLoad(const std::string& url, const std::string& stage, std::optional<std::int64_t> milliseconds,
        std::optional<std::string> error);
    TextMap AssetBundleEventPayload(const std::string& url);
    void LogAssetBundleDelete(const std::string& url, bool success);

    void LogIfAppFirstStartup() override;
    void LogAdTrackingStatus() override;
    void LogIfAppUpdated() override;
    void LogAppStartTime(std::int64_t inhouseMilliseconds, std::int64_t engineMilliseconds,
        std::int64_t sysctlMilliseconds, bool firstStartup) override;

    void SetUserProperty(const std::string& key, const std::string& value);

    // Copied into the events the service builds; null unless someone sets them.
    std::optional<std::string> Subgame;
    std::optional<std::string> GameType() const override { return gameType_; }
    void SetGameType(std::optional<std::string> gameType) { gameType_ = std::move(gameType); }
    // Replaced by every screen-shown event; the session events carry it.
    std::optional<std::string> LastShownScreenName = std::string("App_Start");

    // Raised by the session helper right after it logged "Session_Start", "Session_End" and
    // "Session_Resume".
    engine::Event<> SessionStarted;
    engine::Event<> SessionEnded;
    engine::Event<> SessionResumed;

private:
    static engine::Task<> LogAdTrackingStatusRoutine();

    std::vector<std::shared_ptr<AnalyticsTracker>> trackers_;
    std::optional<std::string> gameType_;
};

} // namespace orvani
