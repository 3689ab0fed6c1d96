/*
 * Turns calls about games, screens, asset bundles and app starts into event records and hands each
 * record to the trackers that started successfully. The named helpers choose an event name and
 * argument, go through the LogEvent overloads, which fill a record with MakeEvent, and end in the
 * one overload that loops over the trackers. Init has to run first: until then the tracker list is
 * empty, and events and user properties go nowhere. The game type and subgame held by the service
 * are read when a record is built, so a later change does not touch events already logged.
 */
#include "services/analytics/Analytics.h"

#include "platform/core/Log.h"
#include "platform/device/Paths.h"
#include "platform/scene/GameObject.h"
#include "services/analytics/AnalyticEvents.h"
#include "services/analytics/AnalyticsSessionHelper.h"
#include "services/analytics/AppsFlyerAnalyticsTracker.h"
#include "services/analytics/FirebaseAnalyticsTracker.h"
#include "services/analytics/OrvaniAnalyticsTracker.h"
#include "services/analytics/ScreenNames.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "services/core/SceneSingleton.h"

#include <filesystem>
#include <type_traits>
#include <typeinfo>

namespace orvani {

namespace {

// Adds up the regular files under the cache folder at any depth. It works with error codes instead
// of exceptions: a missing folder gives 0, and a failure during the walk ends it with the total so
// far. The cost grows with the number of cached files and is paid on the calling thread.
std::int64_t CacheSizeBytes()
{
    std::error_code error;
    std::int64_t total = 0;
    const auto folder = engine::Paths::CacheDir();
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // A file whose type or size cannot be read, for instance one deleted since it was listed,
        // is left out of the sum and the walk goes on.
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) {
            const auto size = it->file_size(sizeError);
            // On failure file_size returns the largest unsigned value, which the cast would turn
            // into -1, so the size counts only after this check.
            if (!sizeError)
                total += static_cast<std::int64_t>(size);
        }
    }
    return total;
}

// Gives the argument value of the game-start event. With no default label, a compiler that checks
// enum switches can flag an enumerator added without a case; a number outside the enum comes out
// as "new".
const char* LowerName(GameStartType type)
{
    switch (type) {
    case GameStartType::New:
        return "new";
    case GameStartType::Replay:
        return "replay";
    case GameStartType::Continue:
        return "continue";
    }
    return "new";
}

const char* LowerName(GameEndReason reason)
{
    switch (reason) {
    case GameEndReason::Win:
        return "win";
    case GameEndReason::Lose:
        return "lose";
    case GameEndReason::Abandon:
        return "abandon";
    case GameEndReason::Discontinue:
        return "discontinue";
    case GameEndReason::Draw:
        return "draw";
    }
    return "win";
}

// The overloads differ only in which fields they are given and in the kind of payload: a text map
// goes to "payload", an object map to the object payload.
template <class Payload>
analytics::Event MakeEvent(std::optional<std::string> name, std::optional<std::string> argumentType,
    std::optional<std::string> argumentValue, std::optional<std::string> gameType,
    std::optional<std::string> screenName, std::optional<std::string> subgame, Payload payload)
{
    analytics::Event e;
    e.Name = std::move(name);
    e.ArgumentType = std::move(argumentType);
    e.ArgumentValue = std::move(argumentValue);
    e.GameType = std::move(gameType);
    e.ScreenName = std::move(screenName);
    e.Subgame = std::move(subgame);
    // The branch not taken is discarded at compile time; a plain if would need both assignments to
    // compile for each payload type.
    if constexpr (std::is_same_v<Payload, analytics::ObjectMap>)
        e.PayloadObject = std::move(payload);
    else
        e.Payload = std::move(payload);
    return e;
}

} // namespace

// Null when the facade returns no service or one of another class, as dynamic_cast yields null in
// both cases, so callers have to test the result.
Analytics* Analytics::Instance()
{
    return dynamic_cast<Analytics*>(SDK::Analytics());
}

// The order here is the order of delivery. Being virtual, it lets a subclass supply other trackers
// without touching Init.
std::vector<std::shared_ptr<AnalyticsTracker>> Analytics::SetupTrackerList()
{
    return { std::make_shared<OrvaniAnalyticsTracker>(), std::make_shared<FirebaseAnalyticsTracker>(),
        std::make_shared<AppsFlyerAnalyticsTracker>() };
}

// Meant to run once: the list is appended to, not replaced, so a second call would add a second
// set of trackers and deliver each event twice.
void Analytics::Init()
{
    for (auto& tracker : SetupTrackerList()) {
        try {
            tracker->Init();
            // Reached only when the tracker's Init did not throw, so a failed tracker gets no
            // events while the others carry on.
            trackers_.push_back(std::move(tracker));
        } catch (const std::exception& e) {
            // typeid needs the object, not the pointer, to name the tracker's actual class in the
            // log.
            const auto& failed = *tracker;
            SDK::LogError("[OVSSDK][Analytics] Exception during " + SimpleTypeName(typeid(failed)) + " initialization");
            engine::Log::Exception(e);
        }
    }
    auto* host = SDK::HostObject();
    if (!host) {
        SDK::LogError("[OVSSDK][Analytics] No host object: session tracking is off");
        return;
    }
    // Has to follow the loop above, because the check logs session events at once and they would
    // reach no tracker otherwise. Passing true marks a process start, reported as state "fresh".
    auto& sessions = host->AddComponent<AnalyticsSessionHelper>();
    sessions.CheckForSessionRestart(true);
}

// The end point of all the overloads; it sends the record as given and fills in nothing but the
// name. Earlier trackers get copies, so e.Name stays the caller's name until the last turn, when
// nothing reads the record any more and it can be moved. With three trackers that makes at most
// two payload copies.
void Analytics::LogEvent(analytics::Event e, Timestamp customTimestamp)
{
    // Every tracker adapts the caller's name; the last one gets the caller's record itself.
    for (std::size_t i = 0; i < trackers_.size(); ++i) {
        auto& tracker = *trackers_[i];
        if (i + 1 == trackers_.size()) {
            e.Name = tracker.AdaptEventName(e.Name);
            tracker.LogEventImplementation(std::move(e), customTimestamp);
        } else if (tracker.ReadsOnlyTheName()) {
            analytics::Event named;
            named.Name = tracker.AdaptEventName(e.Name);
            tracker.LogEventImplementation(std::move(named), customTimestamp);
        } else {
            auto copy = e;
            copy.Name = tracker.AdaptEventName(e.Name);
            tracker.LogEventImplementation(std::move(copy), customTimestamp);
        }
    }
}

// Takes the game type from the service and leaves the argument and screen fields null.
void Analytics::LogEvent(const std::string& name, std::optional<TextMap> payload, Timestamp customTimestamp)
{
    LogEvent(MakeEvent(name, std::nullopt, std::nullopt, gameType_, std::nullopt, Subgame, std::move(payload)),
        customTimestamp);
}

void Analytics::LogEvent(const std::string& name, ObjectMap payload, Timestamp customTimestamp)
{
    LogEvent(MakeEvent(name, std::nullopt, std::nullopt, gameType_, std::nullopt, Subgame, std::move(payload)),
        customTimestamp);
}

// Uses the game type exactly as passed, even when it is null; only the subgame comes from the
// service. The shorter overloads below pass the service's game type instead.
void Analytics::LogEvent(const std::string& name, std::optional<std::string> argumentType,
    std::optional<std::string> argumentValue, std::optional<std::string> gameType,
    std::optional<std::string> screenName, std::optional<TextMap> payload, Timestamp customTimestamp)
{
    LogEvent(MakeEvent(name, std::move(argumentType), std::move(argumentValue), std::move(gameType),
                 std::move(screenName), Subgame, std::move(payload)),
        customTimestamp);
}

void Analytics::LogEvent(const std::string& name, std::optional<std::string> argumentType,
    std::optional<std::string> argumentValue, std::optional<std::string> gameType,
    std::optional<std::string> screenName, ObjectMap payload, Timestamp customTimestamp)
{
    LogEvent(MakeEvent(name, std::move(argumentType), std::move(argumentValue), std::move(gameType),
                 std::move(screenName), Subgame, std::move(payload)),
        customTimestamp);
}

void Analytics::LogEvent(const std::string& name, std::optional<std::string> argumentType,
    std::optional<std::string> argumentValue, std::optional<TextMap> payload)
{
    LogEvent(name, std::move(argumentType), std::move(argumentValue), gameType_, std::nullopt, std::move(payload),
        std::nullopt);
}

void Analytics::LogEvent(const std::string& name, std::optional<std::string> argumentType,
    std::optional<std::string> argumentValue, ObjectMap payload)
{
    LogEvent(name, std::move(argumentType), std::move(argumentValue), gameType_, std::nullopt, std::move(payload),
        std::nullopt);
}

// Overwrites whatever name the record carried. The screen name has to be remembered before the
// record is moved away, and a null one is remembered too, so later session events then carry no
// screen.
void Analytics::LogScreenShown(analytics::Event e)
{
    LastShownScreenName = e.ScreenName;
    e.Name = AnalyticEvents::ScreenShown;
    LogEvent(std::move(e), std::nullopt);
}

// Leaves the name null because the overload taking a record sets it.
void Analytics::LogScreenShown(std::optional<std::string> screenName, std::optional<std::string> argumentType,
    std::optional<std::string> argumentValue, std::optional<TextMap> payload)
{
    LogScreenShown(MakeEvent(std::nullopt, std::move(argumentType), std::move(argumentValue), gameType_,
        std::move(screenName), Subgame, std::move(payload)));
}

void Analytics::LogScreenShown(std::optional<std::string> screenName, std::optional<std::string> argumentType,
    std::optional<std::string> argumentValue, ObjectMap payload)
{
    LogScreenShown(MakeEvent(std::nullopt, std::move(argumentType), std::move(argumentValue), gameType_,
        std::move(screenName), Subgame, std::move(payload)));
}

void Analytics::LogGameStart(GameStartType type, std::optional<std::string> screenName, std::optional<TextMap> payload)
{
    LogEvent(AnalyticEvents::GameStart, "game_start_type", LowerName(type), gameType_, std::move(screenName),
        std::move(payload), std::nullopt);
}

void Analytics::LogGameEnd(GameEndReason reason, std::optional<std::string> screenName, std::optional<TextMap> payload)
{
    LogEvent(AnalyticEvents::GameEnded, "reason", LowerName(reason), gameType_, std::move(screenName),
        std::move(payload), std::nullopt);
}

// Measures the whole cache folder on each call, so every load or delete event pays for one walk of
// it.
Analytics::TextMap Analytics::AssetBundleEventPayload(const std::string& url)
{
    return TextMap { { "asset_url", url }, { "cache_size", std::to_string(CacheSizeBytes()) } };
}

// All stages share one payload shape: "error" is present even when it is null, and a missing
// duration becomes empty text. A failure after 1200 ms gives stage "fail", "time" "1200" and the
// error text.
void Analytics::LogAssetBundleLoad(const std::string& url, const std::string& stage,
    std::optional<std::int64_t> milliseconds, std::optional<std::string> error)
{
    auto payload = AssetBundleEventPayload(url);
    payload["error"] = std::move(error);
    payload["time"] = milliseconds ? std::to_string(*milliseconds) : std::string();
    LogEvent(AnalyticEvents::AssetBundleLoad, "stage", stage, std::move(payload));
}

void Analytics::LogAssetBundleLoadStart(const std::string& url)
{
    LogAssetBundleLoad(url, "start", std::nullopt, std::nullopt);
}

void Analytics::LogAssetBundleLoadComplete(const std::string& url, std::int64_t milliseconds)
{
    LogAssetBundleLoad(url, "complete", milliseconds, std::nullopt);
}

void Analytics::LogAssetBundleLoadFailed(const std::string& url, std::int64_t milliseconds, const std::string& error)
{
    LogAssetBundleLoad(url, "fail", milliseconds, error);
}

void Analytics::LogAssetBundleDelete(const std::string& url, bool success)
{
    LogEvent(AnalyticEvents::AssetBundleDelete, "stage", success ? "complete" : "fail", AssetBundleEventPayload(url));
}

void Analytics::LogIfAppFirstStartup()
{
    // The typed empty optional selects the text-map overload and sends no payload.
    if (SDK::Stats().FirstStartup())
        LogEvent(AnalyticEvents::AppFirstOpen, std::nullopt, std::nullopt, std::optional<TextMap> {});
}

void Analytics::LogAdTrackingStatus()
{
    SDK::Routines().Run(LogAdTrackingStatusRoutine());
}

// Logs only while the start count is 1. The routine is static and looks the service up again after
// the wait, so it holds no pointer to a service that may have gone while the identifier was being
// fetched.
engine::Task<> Analytics::LogAdTrackingStatusRoutine()
{
    if (SDK::Stats().AppStartCount != 1)
        co_return;
    auto id = co_await IDFAHelper::GetAsync();
    auto* self = Instance();
    if (!self)
        co_return;
    // An empty identifier and ZeroIDFA both count as tracking being off.
    const bool limited = id.empty() || id == IDFAHelper::ZeroIDFA;
    self->LogEvent(limited ? AnalyticEvents::AdTrackingOff : AnalyticEvents::AdTrackingOn, std::optional<TextMap> {});
}

// Any difference from the previous version counts, a downgrade included. Going from "1.4" to "1.5"
// sends "1.5" as the argument value and both versions in the payload.
void Analytics::LogIfAppUpdated()
{
    const auto& stats = SDK::Stats();
    const auto current = stats.AppVersion();
    if (current == stats.PrevAppVersion)
        return;
    LogEvent(AnalyticEvents::AppUpdate, "to", current, gameType_, ScreenNames::AppStart,
        TextMap { { "from", stats.PrevAppVersion }, { "to", current } }, std::nullopt);
}

// Sends the three measurements side by side as text; the engine's figure goes under the key
// "velmar". The first startup has its own event name, so its times do not mix with those of later
// starts.
void Analytics::LogAppStartTime(std::int64_t inhouseMilliseconds, std::int64_t engineMilliseconds,
    std::int64_t sysctlMilliseconds, bool firstStartup)
{
    TextMap payload { { "time", std::to_string(inhouseMilliseconds) }, { "velmar", std::to_string(engineMilliseconds) },
        { "sysctl", std::to_string(sysctlMilliseconds) } };
    LogEvent(firstStartup ? AnalyticEvents::AppStartTimeFirst : AnalyticEvents::AppStartTime, std::nullopt,
        std::nullopt, std::move(payload));
}

// Nothing is stored here, so a property set before Init is lost. Trackers that do not override the
// base method ignore the call.
void Analytics::SetUserProperty(const std::string& key, const std::string& value)
{
    for (const auto& tracker : trackers_)
        tracker->SetUserProperty(key, value);
}

} // namespace orvani
