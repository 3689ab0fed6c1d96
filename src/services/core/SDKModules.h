#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "services/core/GameServerConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace orvani {

// What the facade needs of each module that a later part of the platform services provides. The
// module's own library implements the interface; the game installs it into the facade (SDK::Set...)
// or registers a factory for it before SDK::Init. A slot left empty is skipped by SDK::Init.

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Init() = 0;
    virtual void LogAppStartTime(std::int64_t inhouseMilliseconds, std::int64_t engineMilliseconds,
        std::int64_t sysctlMilliseconds, bool firstStartup)
        = 0;
    virtual void LogIfAppFirstStartup() = 0;
    virtual void LogAdTrackingStatus() = 0;
    virtual void LogIfAppUpdated() = 0;
    // The event fan-out for modules below the analytics library: name, argument, game type, screen
    // and a text payload (null texts allowed); the service adds its sub-game.
    virtual void LogEvent(const std::string& name, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, std::optional<std::string> gameType,
        std::optional<std::string> screenName, std::optional<std::map<std::string, std::optional<std::string>>> payload,
        std::optional<engine::DateTime> customTimestamp)
        = 0;
    virtual std::optional<std::string> GameType() const = 0;
};

// The analytics session helper's process-wide side.
class IAnalyticsSessions {
public:
    virtual ~IAnalyticsSessions() = default;
    virtual void MigratePreferences() = 0;
    virtual int SessionNumber() const = 0;
    virtual float SessionLength(bool includeBackgroundTime) const = 0;
    virtual float LifetimeSessionLength(bool includeBackgroundTime) const = 0;
};

class IAppsFlyerManager {
public:
    virtual ~IAppsFlyerManager() = default;
    // Starts the attribution SDK.
    virtual void Init() = 0;
    virtual void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) = 0;
    // The attribution last received, for the init request; empty when none.
    virtual std::string MediaSource() const = 0;
    virtual std::string Campaign() const = 0;
};

class IGameServer {
public:
    virtual ~IGameServer() = default;
    virtual void SetApiLevel(int level) = 0;
    // Validates the settings, subscribes to the lifecycle events and starts the init-call loop
    // without waiting for the server.
    virtual void Init(const GameServerConfig& config) = 0;
    virtual std::string ExternalId() const = 0;
};

enum class BannerType { Banner = 1, BigBanner = 2 };

class IAdManager {
public:
    virtual ~IAdManager() = default;
    // Makes the ads manager ready and starts its own initialisation routine; does not wait for it.
    virtual void Init() = 0;
    // The kind of advert banner in use; a manager that shows no big banner keeps the small one.
    virtual BannerType GetBannerType() const { return BannerType::Banner; }
};

class IRewardsManager {
public:
    virtual ~IRewardsManager() = default;
    // Loads the pending reports and fetches the unconsumed rewards after every successful init call.
    virtual void Init() = 0;
};

class ICloudSave {
public:
    virtual ~ICloudSave() = default;
    // Updates the local progress summary the conflict check compares.
    virtual void SaveProgress(std::int64_t level, std::int64_t experience, std::int64_t coins, std::int64_t gems) = 0;
    // Conflict detection with the "progress" record of a successful init-call response; none when
    // the answer carried no record.
    virtual void Init(const std::optional<nlohmann::json>& serverProgress) = 0;
};

class IFacebook {
public:
    virtual ~IFacebook() = default;
    virtual void Init() = 0;
};

class IAppleSignIn {
public:
    virtual ~IAppleSignIn() = default;
    virtual void Init() = 0;
};

class IAssetBundleManager {
public:
    virtual ~IAssetBundleManager() = default;
    virtual void Init() = 0;
};

class IDataRegulationsManager {
public:
    virtual ~IDataRegulationsManager() = default;
    // The stored GDPR consent answer; false when none is stored.
    virtual bool GDPRConsentStatus() const = 0;
    // Stores the answer and raises GDPRConsentStatusChanged, on every write.
    virtual void SetGDPRConsentStatus(bool consent) = 0;
    virtual bool HasGDPRConsentStatus() const = 0;
    virtual engine::Event<bool>& GDPRConsentStatusChanged() = 0;
};

} // namespace orvani
