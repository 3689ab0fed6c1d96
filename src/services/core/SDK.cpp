/*
 * Holds the process-wide state of the services facade and runs its start-up sequence. All static
 * accessors reach one FacadeState, made on first use, whose slots hold the modules. Init installs
 * the log handler and then runs named steps in a fixed order, where a later step may rely on an
 * earlier one; slots without a module are skipped, and a step that throws a std::exception is
 * logged without stopping the rest. Reset swaps in a fresh state, after which Init can run again.
 */
#include "services/core/SDK.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "platform/vendors/CloudAnalyticsSdk.h"
#include "platform/vendors/CrashReportMetadata.h"
#include "services/core/AppLifecycleHelper.h"
#include "services/core/CloudSdkReadiness.h"
#include "services/core/FileSystem.h"
#include "services/core/IDFAHelper.h"
#include "services/core/IDFAPlugin.h"
#include "services/core/OVSScreen.h"
#include "services/core/OneSignalPushNotifications.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDKLogHandler.h"
#include "services/core/SDKStats.h"
#include "services/core/SetAppIdPlugin.h"
#include "services/core/StartupTime.h"
#include "services/storage/JSON.h"
#include "services/storage/Storage.h"

#include <algorithm>

namespace orvani {

namespace {

// Serves as the factory that a slot is given in FacadeState.
template <class T> std::shared_ptr<T> Make()
{
    return std::make_shared<T>();
}

// The first three slots have a factory, so they can fill themselves; the others start empty until
// something is put in through their slot accessor.
struct FacadeState {
    SDKSettings settings;
    ModuleSlot<SDKStats> stats { Make<SDKStats> };
    ModuleSlot<orvani::RemoteConfig> remoteConfig { Make<orvani::RemoteConfig> };
    ModuleSlot<IPushNotifications> push { Make<orvani::OneSignalPushNotifications> };
    ModuleSlot<IAnalytics> analytics;
    ModuleSlot<IAnalyticsSessions> analyticsSessions;
    ModuleSlot<IAppsFlyerManager> appsFlyer;
    ModuleSlot<IGameServer> gameServer;
    ModuleSlot<IAdManager> ads;
    ModuleSlot<IRewardsManager> rewards;
    ModuleSlot<ICloudSave> cloudSave;
    ModuleSlot<IFacebook> facebook;
    ModuleSlot<IAppleSignIn> appleSignIn;
    ModuleSlot<IAssetBundleManager> assetBundles;
    ModuleSlot<IDataRegulationsManager> dataRegulations;

    engine::Handle<engine::GameObject> hostObject;
    engine::Handle<AppLifecycleHelper> lifecycleHelper;
    bool initialized = false;
    // Milliseconds waited per second of cooldown; a smaller value shortens the waits of
    // RetryCooldown.
    float cooldownScale = 1000.0f;
    // Declared last and so destroyed first, before the modules its tasks may be using.
    engine::TaskScope routines;
};

// Both lambdas ask the facade at the time of the call, so they follow later changes to the
// settings and the fresh state after Reset. That is why Reset can make a plain FacadeState without
// registering them again.
std::unique_ptr<FacadeState> MakeState()
{
    // The storage layer reads these two settings through the facade.
    JSON::SetMoveSwitchSource(
        [] { return SDK::RemoteConfig().GetBoolWithExplicitDefaultValue("json_move_serialized_files", false); });
    JSON::SetEncryptionKeySource([] { return SDK::Settings().LocalFileEncryptionKey; });
    return std::make_unique<FacadeState>();
}

std::unique_ptr<FacadeState>& StatePtr()
{
    static std::unique_ptr<FacadeState> state = MakeState();
    return state;
}

FacadeState& State()
{
    return *StatePtr();
}

void Step(std::string_view name)
{
    engine::Log::Debug("[OVSSDK] Init step: " + std::string(name));
}

// Runs one step; a failing step is logged and the sequence goes on.
template <class F> void Guarded(std::string_view name, F&& run)
{
    try {
        run();
    } catch (const std::exception& e) {
        SDK::LogError("[OVSSDK] Init step " + std::string(name) + " failed");
        engine::Log::Exception(e);
    }
}

// A null module means its slot is empty, which is a normal setup and only worth a debug line. The
// pointer also works as a mere condition: the StartupTime step passes Analytics but does not use
// it in its lambda.
template <class I, class F> void ModuleStep(std::string_view name, I* module, F&& run)
{
    if (!module) {
        engine::Log::Debug("[OVSSDK] Init step: " + std::string(name) + " not installed, skipped");
        return;
    }
    Step(name);
    Guarded(name, [&] { run(*module); });
}

// SetHandler hands back the handler it replaces, so passing null takes the current one out for
// inspection. A handler of another kind is wrapped, which lets Reset restore it later.
void InstallLogHandler()
{
    auto current = engine::Log::SetHandler(nullptr);
    // A scene reload runs Init again; the handler already in force is kept, so an exception is
    // reported once, not once per reload.
    if (current.target<SDKLogHandler>())
        engine::Log::SetHandler(std::move(current));
    else
        engine::Log::SetHandler(SDKLogHandler(std::move(current)));
}

// The advertising id comes last because it has to be awaited; the other values do not wait for it.
// The disk figures go only to the engine's metadata, not to the cloud SDK's custom keys.
engine::Task<> DefaultCrashMetadataRoutine()
{
    if (auto* server = SDK::GameServer())
        SDK::SetCrashMetadata("external_id", server->ExternalId());
    SDK::SetCrashMetadata("idfv", engine::AndroidDevice::Instance().deviceUniqueIdentifier);
    engine::CrashReportMetadata::Set("total_disk_space", FileSystem::GetTotalDiskSpacePretty());
    engine::CrashReportMetadata::Set("free_disk_space", FileSystem::GetFreeDiskSpacePretty());
    auto idfa = co_await IDFAHelper::GetAsync();
    SDK::SetCrashMetadata("idfa", idfa);
}

} // namespace

SDKSettings& SDK::Settings()
{
    return State().settings;
}

SDKStats& SDK::Stats()
{
    // Dereferenced without a check, relying on the slot's factory; the accessors that return
    // pointers may give null instead.
    return *State().stats.Get();
}

void SDK::SetStats(std::shared_ptr<SDKStats> stats)
{
    State().stats.Set(std::move(stats));
}

orvani::RemoteConfig& SDK::RemoteConfig()
{
    return *State().remoteConfig.Get();
}

// The parameter type is qualified because inside SDK the plain name RemoteConfig means the getter.
void SDK::SetRemoteConfig(std::shared_ptr<orvani::RemoteConfig> remoteConfig)
{
    State().remoteConfig.Set(std::move(remoteConfig));
}

IPushNotifications* SDK::PushNotifications()
{
    return State().push.Get();
}

void SDK::SetPushNotifications(std::shared_ptr<IPushNotifications> push)
{
    State().push.Set(std::move(push));
}

// Defines two accessors per module: Name() for the module itself, null while none is installed,
// and NameSlot() for the slot through which a library or the game fills it. Each use needs
// matching declarations in SDK.h and a member in FacadeState.
#define ORVANI_SDK_SLOT(Name, Interface, member)                                                                       \
    Interface* SDK::Name()                                                                                             \
    {                                                                                                                  \
        return State().member.Get();                                                                                   \
    }                                                                                                                  \
    ModuleSlot<Interface>& SDK::Name##Slot()                                                                           \
    {                                                                                                                  \
        return State().member;                                                                                         \
    }

ORVANI_SDK_SLOT(Analytics, IAnalytics, analytics)
ORVANI_SDK_SLOT(AnalyticsSessions, IAnalyticsSessions, analyticsSessions)
ORVANI_SDK_SLOT(AppsFlyer, IAppsFlyerManager, appsFlyer)
ORVANI_SDK_SLOT(GameServer, IGameServer, gameServer)
ORVANI_SDK_SLOT(Ads, IAdManager, ads)
ORVANI_SDK_SLOT(Rewards, IRewardsManager, rewards)
ORVANI_SDK_SLOT(CloudSave, ICloudSave, cloudSave)
ORVANI_SDK_SLOT(Facebook, IFacebook, facebook)
ORVANI_SDK_SLOT(AppleSignIn, IAppleSignIn, appleSignIn)
ORVANI_SDK_SLOT(AssetBundles, IAssetBundleManager, assetBundles)
ORVANI_SDK_SLOT(DataRegulations, IDataRegulationsManager, dataRegulations)

#undef ORVANI_SDK_SLOT

bool SDK::Initialized()
{
    return State().initialized;
}

void SDK::Init(const GameServerConfig& gameServerConfig)
{
    // Runs before the check below, so a repeated Init also puts the log handler back if another
    // one has replaced it.
    InstallLogHandler();
    auto& state = State();
    if (state.initialized) {
        LogError("[OVSSDK] Already initialized");
        return;
    }
    Log("[OVSSDK] Init");
    // Set before the steps run, so a failed step does not allow a second pass over modules that
    // already started.
    state.initialized = true;

    Step("HostObject");
    // Comes first because storage takes its task scope from the lifecycle helper and push
    // notifications add their component to this object.
    Guarded("HostObject", [] { InitHostObject(); });
    ModuleStep("MigrateSessionPreferences", AnalyticsSessions(), [](auto& m) { m.MigratePreferences(); });
    Step("Storage");
    Guarded("Storage", [] {
        auto* helper = LifecycleHelper();
        // Without a helper, because the host step failed, storage work runs in the facade's own
        // scope.
        Storage::Init(helper ? helper->Routines() : Routines());
    });
    Step("Stats");
    Guarded("Stats", [] { Stats().Init(); });
    ModuleStep("Analytics", Analytics(), [](auto& m) { m.Init(); });
    ModuleStep("GameServer", GameServer(), [&](auto& m) {
        // The API level is set before the server's Init, which may already need it.
        m.SetApiLevel(4);
        m.Init(gameServerConfig);
    });
    ModuleStep("Ads", Ads(), [](auto& m) { m.Init(); });
    ModuleStep("Rewards", Rewards(), [](auto& m) { m.Init(); });
    ModuleStep("PushNotifications", PushNotifications(), [](auto& m) { m.Init(); });
    ModuleStep("Facebook", Facebook(), [](auto& m) { m.Init(); });
    ModuleStep("AppleSignIn", AppleSignIn(), [](auto& m) { m.Init(); });
    ModuleStep("AssetBundles", AssetBundles(), [](auto& m) { m.Init(); });
    ModuleStep("StartupTime", Analytics(), [](auto&) { LogStartupTime(); });
    // These steps follow the Stats and Analytics steps, since LogStartupTime reads FirstStartup
    // from the stats and reports through the analytics module.
    ModuleStep("StartupEvents", Analytics(), [](auto& m) {
        m.LogIfAppFirstStartup();
        m.LogAdTrackingStatus();
        m.LogIfAppUpdated();
    });
    Step("CrashMetadata");
    Guarded("CrashMetadata", [] { SetDefaultCrashMetadata(); });
}

void SDK::Log(std::string_view text)
{
    if (Settings().DebugLogsEnabled)
        engine::Log::Info(text);
}

void SDK::LogError(std::string_view text)
{
    engine::Log::Error(text);
}

float SDK::CooldownScale()
{
    return State().cooldownScale;
}

void SDK::SetCooldownScale(float millisecondsPerSecond)
{
    State().cooldownScale = millisecondsPerSecond;
}

// With seconds 5, maxCooldown 3 and the default scale of 1000 the wait is 3000 milliseconds; a
// scale of 10 makes it 30. The timer runs on real time.
engine::Task<> SDK::RetryCooldown(float seconds, float maxCooldown, engine::CancellationToken cts)
{
    const auto milliseconds = static_cast<std::int32_t>(std::min(seconds, maxCooldown) * CooldownScale());
    // Waits on a completion of its own, so a cancellation ends the wait normally instead of
    // cancelling the caller.
    engine::TaskCompletionSource<> done;
    auto& loop = engine::FrameLoop::Current();
    const auto timer = loop.After(
        milliseconds / 1000.0, [done]() mutable { done.TrySetResult(); }, engine::TimeKind::Real);
    // The timer and the cancellation both complete the same source, and TrySetResult lets
    // whichever comes second pass without effect. The loop is looked up again because it may be
    // gone when the cancellation arrives.
    auto registration = cts.Register([done, timer]() mutable {
        if (auto* current = engine::FrameLoop::TryCurrent())
            current->CancelTimer(timer);
        done.TrySetResult();
    });
    co_await done.GetTask();
}

void SDK::SetCrashMetadata(const std::string& key, const std::string& value)
{
    engine::CrashReportMetadata::Set(key, value);
    // Key and value are captured by copy, since the callback may run long after this call has
    // returned.
    CloudSdkReadiness::WhenCompleted([key, value] { engine::CloudAnalyticsSdk::Instance().SetCustomKey(key, value); });
}

void SDK::SetDefaultCrashMetadata()
{
    Routines().Run(DefaultCrashMetadataRoutine());
}

void SDK::LogStartupTime()
{
    auto* analytics = Analytics();
    if (!analytics)
        return;
    // Stays 0 when the start-up time cannot be read, so the event is still sent with the engine's
    // own figure.
    std::int64_t inhouse = 0;
    try {
        inhouse = StartupTime::GetTimeFromStartup();
    } catch (const std::exception& e) {
        LogError(std::string("[OVSSDK] Start-up time unavailable: ") + e.what());
    }
    // The clock counts in seconds: 2.5 becomes 2500.
    const auto engineMilliseconds
        = static_cast<std::int64_t>(engine::FrameLoop::Current().GetClock().RealtimeSinceStartup() * 1000.0);
    analytics->LogAppStartTime(inhouse, engineMilliseconds, 0, Stats().FirstStartup());
}

void SDK::InitHostObject()
{
    auto& object = engine::GameObject::Create("OrvaniSDK");
    engine::DontDestroyOnLoad(object);
    auto& helper = object.AddComponent<AppLifecycleHelper>();
    // The handles are stored only once both the object and its helper exist, so an exception above
    // leaves them as they were.
    State().hostObject = &object;
    State().lifecycleHelper = &helper;
}

engine::GameObject* SDK::HostObject()
{
    return State().hostObject.Get();
}

AppLifecycleHelper* SDK::LifecycleHelper()
{
    return State().lifecycleHelper.Get();
}

engine::TaskScope& SDK::Routines()
{
    return State().routines;
}

void SDK::Reset()
{
    // Undoes InstallLogHandler: our handler is replaced by the one it wrapped, and a foreign
    // handler is put back as it was.
    auto current = engine::Log::SetHandler(nullptr);
    if (const auto* ours = current.target<SDKLogHandler>())
        engine::Log::SetHandler(ours->DefaultLogHandler());
    else
        engine::Log::SetHandler(std::move(current));
    // Must come before the state is replaced, because the handle to the host lives in the old
    // state.
    if (auto* host = HostObject(); host && engine::SceneManager::HasCurrent())
        engine::Destroy(*host);
    StatePtr() = std::make_unique<FacadeState>();
    CloudSdkReadiness::Reset();
    IDFAHelper::Reset();
    IDFAPlugin::Reset();
    SetAppIdPlugin::Reset();
    OVSScreen::Reset();
}

} // namespace orvani
