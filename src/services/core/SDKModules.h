#pragma once

#include "services/core/GameServerConfig.h"

#include <cstdint>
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

class IAdManager {
public:
    virtual ~IAdManager() = default;
    // Makes the ads manager ready and starts its own initialisation routine; does not wait for it.
    virtual void Init() = 0;
};

class IRewardsManager {
public:
    virtual ~IRewardsManager() = default;
    virtual void Init() = 0;
};

class ICloudSave {
public:
    virtual ~ICloudSave() = default;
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
};

} // namespace orvani
