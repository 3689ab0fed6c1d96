#pragma once

#include "platform/core/Cancellation.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "services/core/GameServerConfig.h"
#include "services/core/ModuleSlot.h"
#include "services/core/PushNotifications.h"
#include "services/core/SDKModules.h"
#include "services/core/SDKSettings.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace orvani {

class AppLifecycleHelper;
class RemoteConfig;
class SDKStats;

// The one way into the platform services. Every module is made on its first read and lives for the
// process; the game installs its own subclasses through the setters before SDK::Init. Slots of
// modules that no library has filled stay empty and SDK::Init skips them.
class SDK {
public:
    // Module table.
    static SDKSettings& Settings();
    static SDKStats& Stats();
    static void SetStats(std::shared_ptr<SDKStats> stats);
    static orvani::RemoteConfig& RemoteConfig();
    static void SetRemoteConfig(std::shared_ptr<orvani::RemoteConfig> remoteConfig);
    static IPushNotifications* PushNotifications();
    static void SetPushNotifications(std::shared_ptr<IPushNotifications> push);

    static IAnalytics* Analytics();
    static ModuleSlot<IAnalytics>& AnalyticsSlot();
    static IAnalyticsSessions* AnalyticsSessions();
    static ModuleSlot<IAnalyticsSessions>& AnalyticsSessionsSlot();
    static IAppsFlyerManager* AppsFlyer();
    static ModuleSlot<IAppsFlyerManager>& AppsFlyerSlot();
    static IGameServer* GameServer();
    static ModuleSlot<IGameServer>& GameServerSlot();
    static IAdManager* Ads();
    static ModuleSlot<IAdManager>& AdsSlot();
    static IRewardsManager* Rewards();
    static ModuleSlot<IRewardsManager>& RewardsSlot();
    static ICloudSave* CloudSave();
    static ModuleSlot<ICloudSave>& CloudSaveSlot();
    static IFacebook* Facebook();
    static ModuleSlot<IFacebook>& FacebookSlot();
    static IAppleSignIn* AppleSignIn();
    static ModuleSlot<IAppleSignIn>& AppleSignInSlot();
    static IAssetBundleManager* AssetBundles();
    static ModuleSlot<IAssetBundleManager>& AssetBundlesSlot();
    static IDataRegulationsManager* DataRegulations();
    static ModuleSlot<IDataRegulationsManager>& DataRegulationsSlot();

    // The start-up sequence, in its fixed order. A second call only writes "[OVSSDK] Already initialized".
    static void Init(const GameServerConfig& gameServerConfig);
    static bool Initialized();

    // The debug log: written only while SDKSettings::DebugLogsEnabled.
    static void Log(std::string_view text);
    static void LogError(std::string_view text);

    // Waits min(seconds, maxCooldown) seconds; cancelling ends the wait early and normally.
    static engine::Task<> RetryCooldown(float seconds, float maxCooldown, engine::CancellationToken cts = {});
    static float CooldownScale();
    static void SetCooldownScale(float millisecondsPerSecond);

    // The pair goes to the engine's crash-report metadata now and to the crash reporter as a custom
    // key once the cloud SDK's readiness check has completed.
    static void SetCrashMetadata(const std::string& key, const std::string& value);
    static void SetDefaultCrashMetadata();
    static void LogStartupTime();

    // The object "OrvaniSDK" that survives scene loads, with its AppLifecycleHelper.
    static void InitHostObject();
    static engine::GameObject* HostObject();
    static AppLifecycleHelper* LifecycleHelper();

    // Work of the facade that runs past its caller; lives for the process.
    static engine::TaskScope& Routines();

    // Drops every module, the host object and the log handler, and clears the initialized flag: the
    // state of a process that has not started the services. For the end of the process and tests.
    static void Reset();
};

} // namespace orvani
