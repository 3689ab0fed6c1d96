/*
 * Drives a scene from the splash to the main screen as one coroutine, AppStart, and afterwards
 * reacts to sessions, configuration fetches and cloud saves. The constructor and Start hook up the
 * events, then AppStart runs steps that rely on the ones before them. Two completion sources join
 * the events to the coroutines: connectToServerTcs_ holds a first start until the server answers,
 * and loadingAppTcs_ holds session reports until the models are loaded. Handlers that fire during
 * loading park their result for AppStart, while later ones act at once, often by reloading the
 * scene.
 */
#include "game/LumvaleApplication.h"

#include "board/UnixTimestamp.h"
#include "extras/AppUpdatePopup.h"
#include "extras/CloudSaveConflictScreen.h"
#include "extras/ForceUpdatePopup.h"
#include "extras/LumvaleRateUsPopup.h"
#include "extras/NoInternetConnectionOnAppStartPopup.h"
#include "game/PostcardUpdateGifts.h"
#include "game/adapters/SessionFiguresReader.h"
#include "hud/AppUpdateRewardPopup.h"
#include "hud/LumvaleGDPRPopup.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainScreen.h"
#include "hud/SoftUpdateRewardScreen.h"
#include "hud/SplashScreen.h"
#include "hud/VersionNumber.h"
#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/QuitRequest.h"
#include "platform/device/SecureStore.h"
#include "platform/scene/SceneManager.h"
#include "postcards/SplashScreenDownloadAssets.h"
#include "progression/Postcard.h"
#include "screenkit/IDFAPopup.h"
#include "screenkit/PopupManager.h"
#include "screenkit/PushNotificationsPopup.h"
#include "screenkit/SimplePopup.h"
#include "screenkit/SimplePopupIntent.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsSessionHelper.h"
#include "services/bundles/AssetBundle.h"
#include "services/bundles/AssetBundleCache.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/NativePopups.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "services/liveops/LiveOps.h"
#include "services/server/GameServer.h"
#include "services/storage/PreferencesEx.h"
#include "services/storage/SimpleStorage.h"
#include "shell/GameEvents.h"
#include "shell/LumvaleNotificationManager.h"
#include "shell/MergeLiveOpsAttributes.h"
#include "shell/MergeRemoteConfig.h"
#include "shell/MergeSave.h"
#include "shell/SessionSummaryEvents.h"

#include <filesystem>
#include <string>

namespace lumvale {

namespace {

orvani::GameServer* Server()
{
    // Null covers both an SDK without a game server and one of another type, so callers have a
    // single case to test.
    return dynamic_cast<orvani::GameServer*>(orvani::SDK::GameServer());
}

int SessionCount()
{
    return orvani::SDK::Stats().SessionCount();
}

engine::DateTime LocalNow()
{
    return engine::FrameLoop::Current().GetClock().LocalNow();
}

engine::Task<> TellSavingFailed()
{
    const bool closed = co_await orvani::NativePopups::ShowPopup(
        LumvaleApplication::SavingFailedTitle, LumvaleApplication::SavingFailedMessage, "OK", {});
    (void)closed;
}

void LogEvent(const MergeEvent& event)
{
    // Without an analytics instance the event is dropped, not queued.
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(event.ToEvent());
}

} // namespace

// producerReminders_ reads the board through installer_, so installer_ has to be initialised
// first. The body must use installer_ as well, because the parameter is empty after the move.
LumvaleApplication::LumvaleApplication(std::unique_ptr<GameInstaller> installer, LumvaleNavigationScreen& navigation)
    : installer_(std::move(installer))
    , navigation_(navigation)
    , producerReminders_(installer_->Board())
{
    SetupSessionAnalytics();
    subscriptions_.push_back(saveFailures_.SavingFailed.Subscribe([this] { tasks_.Run(TellSavingFailed()); }));
    subscriptions_.push_back(SessionStarted.Subscribe(
        [&orders = installer_->RandomOrders()](bool newDay) { orders.OnSessionStarted(newDay); }));
}

void LumvaleApplication::Start()
{
    // A first start is one whose configuration was never applied on this device.
    firstStart_ = !installer_->ConfigLoads().HaveConfigsLoadedOnce();
    // The source exists only on a first start, and its presence tells the init-call handlers that
    // a start is waiting. It must be in place before the registration below, whose handler may run
    // at once.
    if (firstStart_)
        connectToServerTcs_.emplace();
    if (auto* server = Server()) {
        // Called at once when the session is already up, so an early answer is not missed.
        subscriptions_.push_back(server->RegisterInitCallHandler(
            [this](const orvani::gameserver::InitCallResponse& response) { OnInitCallCompleted(response); }));
        // A refusal matters only while a first start waits; other starts go on with the
        // configuration already on the device.
        subscriptions_.push_back(server->InitCallFailed.Subscribe([this](std::int64_t code) {
            if (connectToServerTcs_)
                FirstStartInitCallGaveUp(code);
        }));
    }
    tasks_.Run(AppStart());
}

engine::Task<> LumvaleApplication::AppStart()
{
    // The start-up sequence in its order; a step that fails has told the player and ends it.
    applicationStarted_ = true;
    PrepareCloudSave();
    auto splashClosed = ShowSplash();
    StartPlayTime();
    SubscribeToConfigLoads();
    // When this step or the next one ends the start, FinishLoading is not reached, so coroutines
    // in WaitForLoading stay suspended and their session events are not logged.
    if (!co_await LoadConfigurations())
        co_return;
    if (!co_await EnsureCurrentPostcardConfig())
        co_return;
    co_await DownloadCurrentPostcardArt();
    LogStartupAnalytics();
    // The wait stands before LoadModels so that the models are read from the save the player has
    // chosen.
    co_await WaitForConflictResolution();
    LoadLiveOpsAttributes();
    if (!LoadModels()) {
        ShowNetworkError();
        co_return;
    }
    StartWorldServices();
    FinishLoading();
    MigrateIfNeeded();
    PushMainScreen(std::move(splashClosed));
    // The main screen has subscribed to SessionStarted by now, so the session raised here reaches
    // it too.
    CheckForSessionRestart();
    AnnounceStarted();
}

void LumvaleApplication::PrepareCloudSave()
{
    if (auto* cloud = orvani::CloudSave::Current())
        cloud->SetMinimumSupportedVersion(orvani::SDK::Stats().AppVersion());
    // Subscribed ahead of the configuration load, so a conflict reported while that runs can still
    // hold the start at WaitForConflictResolution.
    SetupCloudSaveConflictResolver();
}

// Gives the task that completes when the splash closes, or null when the splash could not be
// pushed. It is taken while the splash is up because the main screen's intent carries it past
// FinishLoading, where the splash goes away.
std::shared_ptr<engine::Task<bool>> LumvaleApplication::ShowSplash()
{
    auto* splash = navigation_.Push<SplashScreen>(true);
    splash_ = engine::Handle<SplashScreen>(splash);
    if (!splash)
        return nullptr;
    return std::make_shared<engine::Task<bool>>(splash->CloseTask());
}

void LumvaleApplication::StartPlayTime()
{
    currentSessionStart_ = UnixTimestamp::GetTotalSeconds();
    // Read once per start and then left alone as the base to which SaveSessionLength adds the
    // running session.
    allSessionsLength_ = MergeSave::LocalLoad<std::int64_t>(FunnelLengthTimeKey, 0);
}

// Must run before LoadConfigurations calls Init, or events raised by the first load would find no
// listener.
void LumvaleApplication::SubscribeToConfigLoads()
{
    auto& configs = installer_->ConfigLoads();
    subscriptions_.push_back(configs.CurrentPostcardUpdated.Subscribe(
        [this](const std::optional<PostcardResponse>& local, const PostcardResponse& remote) {
            OnCurrentPostcardUpdated(local, remote);
        }));
    subscriptions_.push_back(configs.FetchingStarted.Subscribe([this] { OnConfigLoadFetchingStarted(); }));
    subscriptions_.push_back(configs.Fetched.Subscribe([this](bool success) { OnConfigLoadFetched(success); }));
}

engine::Task<bool> LumvaleApplication::LoadConfigurations()
{
    engine::Log::Info("Loading the world");
    auto& configs = installer_->ConfigLoads();
    configs.Init(firstStart_);
    if (firstStart_)
        co_return co_await WaitForFirstStartServer();
    installer_->FetchWindow().Open();
    // Created before the race and awaited after it, so even an instant fetch keeps the splash up
    // for at least MinFetchConfigTimeout.
    auto shortest = engine::Delay(MinFetchConfigTimeout);
    std::vector<engine::Task<>> either;
    either.push_back(installer_->FetchWindow().WhenClosed());
    // The lambda drops the bool so that both tasks have the type the list needs. The task comes in
    // as a parameter because a parameter lives in the coroutine's frame, while a capture would die
    // with the temporary lambda.
    either.push_back(
        [](engine::Task<bool> fetched) -> engine::Task<> { co_await fetched; }(configs.InitFetchingTask()));
    co_await engine::WhenAny(std::move(either));
    co_await shortest;
    // True whichever side won the race, even after a failed fetch: EnsureCurrentPostcardConfig
    // decides whether what is on the device is enough.
    co_return true;
}

engine::Task<bool> LumvaleApplication::EnsureCurrentPostcardConfig()
{
    // The current postcard must have its file; a forced fetch is the last chance to get it.
    auto& configs = installer_->ConfigLoads();
    if (configs.GetPostcardConfig(installer_->Album().CurrentPostcardId()))
        co_return true;
    co_await configs.FetchRemoteConfigs(true);
    const bool fetched = co_await configs.FetchingTask();
    // A successful fetch alone does not prove that this postcard's file came with it, so the
    // lookup is repeated.
    if (fetched && configs.GetPostcardConfig(installer_->Album().CurrentPostcardId()))
        co_return true;
    engine::Log::Error("The current postcard has no configuration; the start stops");
    ShowNetworkError();
    co_return false;
}

engine::Task<> LumvaleApplication::WaitForConflictResolution()
{
    // Only a conflict reported before loading finished sets this task; without one the start goes
    // straight on.
    if (!cloudConflictResolveTask_)
        co_return;
    co_await *cloudConflictResolveTask_;
    cloudConflictResolveTask_.reset();
}

void LumvaleApplication::StartWorldServices()
{
    InitPopupManager();
    installer_->PostcardArt().NextPostcard().Load();
    // An update seen during loading was parked by OnCurrentPostcardUpdated, because gifts need the
    // loaded album and player. Both are there once LoadModels has succeeded.
    if (currentPostcardUpdated_ && localPostcardConfig_ && remotePostcardConfig_)
        StorePostcardUpdateGifts(*localPostcardConfig_, *remotePostcardConfig_);
    if (auto* notifications = LumvaleNotificationManager::Instance())
        notifications->Initialize(installer_->GetSettings(), &producerReminders_);
    else
        engine::Log::Error("No notification manager in the scene; reminders stay off");
}

void LumvaleApplication::FinishLoading()
{
    // Releases the coroutines parked in WaitForLoading.
    loadingAppTcs_.TrySetResult(true);
    engine::Log::Info("World loaded: " + std::to_string(installer_->Catalog().Items().size()) + " items, level "
        + std::to_string(installer_->Player().Level()) + ", postcard " + installer_->Album().CurrentPostcardId());
    if (auto* splash = splash_.Get())
        splash->Close();
    splash_ = {};
}

void LumvaleApplication::PushMainScreen(std::shared_ptr<engine::Task<bool>> splashClosed)
{
    mainScreen_ = navigation_.Push<MainScreen>(
        MainScreenIntent { installer_->Album().CurrentPostcardId(), std::move(splashClosed) }, true);
    // A failed push does not stop the start; the main screen merely misses the two events below.
    if (!mainScreen_)
        return;
    subscriptions_.push_back(
        SessionStarted.Subscribe([main = mainScreen_](bool newDay) { main->OnSessionStarted(newDay); }));
    subscriptions_.push_back(BeforeSceneReloaded.Subscribe([main = mainScreen_] { main->OnBeforeSceneReloaded(); }));
}

void LumvaleApplication::AnnounceStarted()
{
    auto& prefs = installer_->StoragePrefs();
    // Copied before Started is raised and cleared in the preferences only at the end, so the
    // listeners and the funnel event below agree on whether this is the first start.
    const bool firstGameStartup = prefs.Data().FirstGameStartup;
    Started.Invoke(firstGameStartup);
    if (firstGameStartup)
        LogEvent(UserFunnelEvent("App_Start", "app_start_1", 0));
    // Sent once per stored preferences: the flag is saved right after the triggers, so the next
    // start skips this block.
    if (!prefs.Data().LiveOpsInstalled) {
        const auto installed = static_cast<std::int64_t>(orvani::SDK::Stats().InstallDate.ToUnixSeconds());
        orvani::liveops::LiveOpsSDK::Trigger("app_install", nlohmann::json { { "ts", installed } });
        installer_->GetLiveOpsStats().StartNewSessionAndSetAttributes(true);
        FireAppOpenTrigger();
        prefs.Data().LiveOpsInstalled = true;
        prefs.Save();
    }
    if (firstGameStartup) {
        prefs.Data().FirstGameStartup = false;
        prefs.Save();
    }
}

// Waits for the server's first answer and then for the first fetch. A timeout does not end the
// wait, it only shows a popup with a retry; the result is true after an init call and false after
// a refusal.
engine::Task<bool> LumvaleApplication::WaitForFirstStartServer()
{
    tasks_.Run(StartConnectToServerTimer());
    auto& configs = installer_->ConfigLoads();
    // Both subscriptions are locals of this coroutine, so the retry popups are offered only while
    // the first start is still waiting here.
    auto preloadFailed = configs.PreloadConfigsFailed.Subscribe([this, &configs] {
        navigation_.Push<NoInternetConnectionOnAppStartPopup>({ [&configs] { configs.RetryPreloadConfigs(); } }, true);
    });
    auto loadFailed = configs.LoadConfigsFailed.Subscribe([this, &configs] {
        navigation_.Push<NoInternetConnectionOnAppStartPopup>({ [&configs] { configs.RetryLoadConfigs(); } }, true);
    });
    const bool connected = co_await connectToServerTcs_->GetTask();
    // With the source gone, later init calls and refusals return early from the first-start
    // handlers.
    connectToServerTcs_.reset();
    if (!connected)
        co_return false;
    auto shortest = engine::Delay(MinFetchConfigTimeout);
    co_await configs.InitFetchingTask();
    co_await shortest;
    co_return true;
}

engine::Task<> LumvaleApplication::StartConnectToServerTimer()
{
    // A retry replaces the running timer, so at most one timeout is pending.
    if (noConnectCancellation_)
        noConnectCancellation_->Cancel();
    noConnectCancellation_.emplace();
    // A cancelled wait ends this routine without resuming it: the answer came in time.
    co_await engine::Delay(InitCallTimeout, noConnectCancellation_->Token());
    noConnectCancellation_.reset();
    if (connectToServerTcs_ && !connectToServerTcs_->IsCompleted())
        InitCallFailed();
}

void LumvaleApplication::FirstStartInitCallCompleted()
{
    // TrySetResult fails once the wait is decided, so a repeated answer or one that follows a
    // refusal changes nothing here.
    if (!connectToServerTcs_ || !connectToServerTcs_->TrySetResult(true))
        return;
    // The wait is complete before the timer is cancelled, so a cancelled timer shows nothing.
    if (noConnectCancellation_) {
        noConnectCancellation_->Cancel();
        noConnectCancellation_.reset();
    }
    CloseNoInternetPopup();
}

// The false result ends AppStart without a message of its own, so the player has to be told here:
// code UpdateRequiredCode brings the update popup, the others a general one.
void LumvaleApplication::FirstStartInitCallGaveUp(std::int64_t errorCode)
{
    // The server will not answer this process again: no Retry can help.
    if (!connectToServerTcs_ || !connectToServerTcs_->TrySetResult(false))
        return;
    if (noConnectCancellation_) {
        noConnectCancellation_->Cancel();
        noConnectCancellation_.reset();
    }
    CloseNoInternetPopup();
    engine::Log::Error("The game server refused the first start (code " + std::to_string(errorCode) + ")");
    if (errorCode == UpdateRequiredCode) {
        navigation_.Push<ForceUpdatePopup>(true);
        return;
    }
    SimplePopupIntent intent;
    intent.Title = "Cannot connect";
    intent.Message = "The game server cannot let this device in right now. Please try again later";
    intent.YesButtonText = "Ok";
    intent.HasNoButton = false;
    navigation_.Push<SimplePopup>(std::move(intent), true);
}

void LumvaleApplication::InitCallFailed()
{
    // A timeout that comes while the popup is still up adds no second one.
    if (noInternetPopup_)
        return;
    noInternetPopup_ = navigation_.Push<NoInternetConnectionOnAppStartPopup>({ [this] { OnRetryClicked(); } }, true);
}

void LumvaleApplication::OnRetryClicked()
{
    if (auto* server = Server())
        server->ForceRetryInit();
    // Each retry gets a full InitCallTimeout again before the connection counts as failed.
    tasks_.Run(StartConnectToServerTimer());
}

void LumvaleApplication::CloseNoInternetPopup()
{
    if (auto* popup = noInternetPopup_.Get())
        popup->Close();
    noInternetPopup_ = nullptr;
}

void LumvaleApplication::OnInitCallCompleted(const orvani::gameserver::InitCallResponse& response)
{
    ServerDebugEnabled = response.debug && response.debug->enabled;
    // Releases a waiting first start, and returns at once when none is waiting.
    FirstStartInitCallCompleted();
    installer_->GetShop().SetSource(GetCurrentShopSource());
    // At most one configuration fetch per analytics session starts here.
    const int session = SessionCount();
    if (session == prevSessionFetchNumber_)
        return;
    // Stored before the fetch begins, so a further answer in the same session stops at the check
    // above: two answers in session 4 start one fetch, and the first answer in session 5 starts
    // the next.
    prevSessionFetchNumber_ = session;
    installer_->ConfigLoads().FetchGameConfigsAndUpdateLiveOpsConfig(
        response.account ? std::optional(response.account->public_id) : std::nullopt);
}

bool LumvaleApplication::LoadModels()
{
    return installer_->LoadAppliedWorld();
}

void LumvaleApplication::ShowNetworkError()
{
    SimplePopupIntent intent;
    intent.Title = "Network Error";
    intent.Message
        = "Internet connection lost. Please reload the game and make sure your Internet connection is stable";
    intent.YesButtonText = "Ok";
    intent.HasNoButton = false;
    navigation_.Push<SimplePopup>(std::move(intent), true);
}

engine::Task<> LumvaleApplication::DownloadCurrentPostcardArt()
{
    auto& downloader = installer_->PostcardArt().Downloader();
    const auto id = installer_->Album().CurrentPostcardId();
    // Art that cannot be reached is skipped like art already on the device, because the screen
    // below stays up until the download succeeds and would hold the start back.
    if (downloader.GetPostcardReachability(id) == PostcardReachability::NotReachable
        || downloader.IsPostcardAssetDownloaded(id))
        co_return;
    // The screen retries behind the failure screen until the art is on the device.
    auto* screen = navigation_.Push<SplashScreenDownloadAssets>(SplashScreenDownloadAssetsIntent { { id } }, true);
    if (!screen)
        co_return;
    co_await screen->CloseTask();
    // The close task completes inside the navigation's pop; the start goes on once it has ended.
    co_await engine::NextFrame(tasks_.Token());
}

void LumvaleApplication::InitPopupManager()
{
    // Registration replaces a popup of the same name, so a reload adds no duplicates.
    auto& popups = PopupManager::Instance();
    auto* server = Server();
    auto* regulations = orvani::SDK::DataRegulations();
    // A missing module costs only its own popup; the others are still registered.
    if (server && regulations)
        popups.RegisterPopup(std::make_shared<LumvaleGDPRPopup>(*server, *regulations, navigation_));
    else
        engine::Log::Error("No game server or data-regulations module; the consent popup is not registered");
    popups.RegisterPopup(std::make_shared<LumvaleRateUsPopup>(navigation_));
    popups.RegisterPopup(std::make_shared<IDFAPopup>());
    if (auto* push = orvani::SDK::PushNotifications())
        popups.RegisterPopup(std::make_shared<PushNotificationsPopup>(*push));
    else
        engine::Log::Error("No push-notification module; the notifications popup is not registered");
}

ShopCatalog::Source LumvaleApplication::GetCurrentShopSource() const
{
    return MergeRemoteConfig::ShopConfigFromLiveOps() ? ShopCatalog::Source::LiveOps : ShopCatalog::Source::GameServer;
}

void LumvaleApplication::LogStartupAnalytics()
{
    auto& configs = installer_->ConfigLoads();
    const auto& clock = engine::FrameLoop::Current().GetClock();
    // Times are scaled by 1000 before the cast cuts off the fraction, so a reading of 2.3457 is
    // sent as 2345. The third value is true when the start went on without waiting for the fetch
    // to end.
    LogEvent(AppStartEvent(static_cast<std::int64_t>(clock.RealtimeSinceStartup() * 1000),
        static_cast<std::int64_t>(clock.Time() * 1000), !configs.InitFetchingTask().IsCompleted(),
        configs.GetUncompletedCalls()));
    MergeEvent::Payload ids;
    for (const auto& [name, id] : configs.GetConfigsId())
        ids[name] = id;
    LogEvent(GameConfigSetupEvent(SessionCount(), std::move(ids)));
}

void LumvaleApplication::LoadLiveOpsAttributes()
{
    for (const auto& [key, value] : MergeLiveOpsAttributes::GetSavedAttributes())
        orvani::liveops::LiveOpsSDK::SetAttribute(key, value);
}

void LumvaleApplication::FireAppOpenTrigger()
{
    orvani::liveops::LiveOpsSDK::Trigger(
        "app_open", nlohmann::json { { "ts", static_cast<std::int32_t>(UnixTimestamp::GetTotalSeconds()) } });
}

void LumvaleApplication::MigrateIfNeeded()
{
    const auto& stats = orvani::SDK::Stats();
    // Only an update that crosses from 1.0.2 or earlier to 1.0.3 or later migrates: 1.0.1 to 1.0.4
    // does, 1.0.3 to 1.0.4 does not.
    if (CompareVersions(stats.PrevAppVersion, "1.0.2") > 0 || CompareVersions(stats.AppVersion(), "1.0.3") < 0)
        return;
    auto& player = installer_->Player();
    auto& prefs = installer_->StoragePrefs();
    // A completed Order tutorial, or a step of 0 or more in it, counts as having seen the opening.
    // A step of -1 without completion leaves the flag false, and the opening background is still
    // shown.
    prefs.Data().FirstCutsceneShown
        = player.IsTutorialCompleted(TutorialType::Order) || player.GetTutorialStep(TutorialType::Order) >= 0;
    prefs.Save();
}

void LumvaleApplication::OnCurrentPostcardUpdated(
    const std::optional<PostcardResponse>& local, const PostcardResponse& remote)
{
    // With no earlier local version there is nothing to compare, so no gifts arise.
    if (!local)
        return;
    currentPostcardUpdated_ = true;
    // After loading the gifts can be stored directly; before it both versions are copied, since
    // the arguments are references that may not outlive the event, and StartWorldServices picks
    // them up.
    if (LoadingFinished()) {
        StorePostcardUpdateGifts(*local, remote);
        return;
    }
    localPostcardConfig_ = *local;
    remotePostcardConfig_ = remote;
}

// Needs the loaded album and player. A current postcard that the album does not hold gives no
// gifts.
void LumvaleApplication::StorePostcardUpdateGifts(const PostcardResponse& local, const PostcardResponse& remote)
{
    auto& album = installer_->Album();
    const auto postcard = album.GetPostcardById(album.CurrentPostcardId());
    if (!postcard)
        return;
    auto gifts = GetPostcardUpdateGifts(postcard->Data(), local, remote);
    installer_->Player().AddGift(std::move(gifts.Items), std::move(gifts.Experts));
}

std::int64_t LumvaleApplication::SaveSessionLength()
{
    const auto now = UnixTimestamp::GetTotalSeconds();
    // Measured from the session's start on each call instead of being added up, so calling this
    // often does no harm.
    currentSessionLength_ = now - currentSessionStart_;
    // The cooldown limits only the write; the returned length is up to date on each call.
    if (now - lastSaveTime_ > SaveFunnelLengthCooldown) {
        // With 600 seconds from earlier sessions and 45 in this one, 645 is written. A later write
        // at 75 seconds gives 675, because the base of 600 has not moved.
        MergeSave::LocalSave(FunnelLengthTimeKey, currentSessionLength_ + allSessionsLength_);
        lastSaveTime_ = now;
    }
    return currentSessionLength_;
}

// Compares the SDK's session count with the last one handled, so start-up and each resume can both
// call it and one session raises SessionStarted once. The result tells the caller whether a new
// session began.
bool LumvaleApplication::CheckForSessionRestart()
{
    const int session = SessionCount();
    if (session == prevSessionNumber_)
        return false;
    auto& player = installer_->Player();
    const auto last = player.LastSessionStartTime();
    const bool recorded = last != engine::DateTime {};
    const auto today = LocalNow().Date();
    // Calendar dates count, not hours: a last start at 23:50 and one at 00:10 make a new day after
    // twenty minutes. A player without a recorded start also gets a new day.
    const bool newDay = !recorded || last.Date() != today;
    // Raised before the player's record is updated, so listeners can still read the previous
    // session's start time.
    SessionStarted.Invoke(newDay);
    // The cohort day grows by the calendar days passed: a last start on the 3rd and one on the 6th
    // add 3. Without a recorded start there is no date to count from, so it stays as it is.
    if (newDay && recorded) {
        const auto days = (today - last.Date()).ticks / engine::TimeSpan::TicksPerDay;
        player.SetCohortDay(player.CohortDay() + static_cast<std::int32_t>(days));
    }
    player.SetLastSessionStartTime(LocalNow());
    prevSessionNumber_ = SessionCount();
    return true;
}

double LumvaleApplication::GetSessionSummaryLength() const
{
    using Sessions = orvani::AnalyticsSessionHelper;
    // The breaks are taken out of the whole span: 600 seconds from start to end with 120 seconds
    // of breaks give 480.
    return (Sessions::SessionEndTime() - Sessions::SessionStartTime()).TotalSeconds()
        - Sessions::SessionTotalBreakLength();
}

void LumvaleApplication::OnApplicationPause(bool paused)
{
    if (!applicationStarted_)
        return;
    // Pausing notes the energy for the session summary, as the session may end while the app is
    // away. A resume opens the fetch window only when it begins a new session, and that open
    // window lets the next fetch show the loading cover.
    if (LoadingFinished()) {
        if (paused)
            installer_->GetSessionSummary().SetEnergy(installer_->Player().Energy.Value());
        else if (CheckForSessionRestart())
            installer_->FetchWindow().Open();
    }
    // Read again on both pause and resume, because the player can change the permission in the
    // system's settings while the app is in the background.
    if (auto* push = orvani::SDK::PushNotifications())
        installer_->GetSettings().SetNotificationsDeviceSetting(push->PermissionStatus());
    SaveSessionLength();
    // The app may be killed in the background: what was handed to the writer goes to disk now.
    if (paused)
        orvani::SimpleStorage::Instance().Flush();
}

void LumvaleApplication::SetupSessionAnalytics()
{
    auto* analytics = orvani::Analytics::Instance();
    if (!analytics)
        return;
    subscriptions_.push_back(analytics->SessionStarted.Subscribe([this] { tasks_.Run(OnSessionStarted()); }));
    subscriptions_.push_back(analytics->SessionEnded.Subscribe([this] { tasks_.Run(OnSessionEnded()); }));
    // A session that began before the subscription above raises no event here, so a reported one
    // is handled by a direct call.
    if (auto* sessions = orvani::AnalyticsSessionHelper::Instance(); sessions && sessions->TakeUnheardSessionStart())
        tasks_.Run(OnSessionStarted());
}

engine::Task<> LumvaleApplication::WaitForLoading()
{
    co_await loadingAppTcs_.GetTask();
}

engine::Task<> LumvaleApplication::OnSessionStarted()
{
    // Read before the wait, since loading may last into another session and the number would then
    // belong to that one.
    const int number = orvani::AnalyticsSessionHelper::SessionNumber();
    co_await WaitForLoading();
    LogEvent(SessionStartSummaryEvent(
        ReadSessionFigures(installer_->Player(), installer_->Board(), installer_->Album(), installer_->GetInventory()),
        number));
    // Until AnnounceStarted has sent app_install and set this flag, app_open is left to it, so the
    // install trigger goes out first.
    if (installer_->StoragePrefs().Data().LiveOpsInstalled) {
        installer_->GetLiveOpsStats().StartNewSessionAndSetAttributes(false);
        FireAppOpenTrigger();
    }
}

engine::Task<> LumvaleApplication::OnSessionEnded()
{
    // The number and length are fixed before the wait, while they still describe the session that
    // ended. The figures below need the loaded models and so are read after it.
    const int number = orvani::AnalyticsSessionHelper::SessionNumber();
    const double length = GetSessionSummaryLength();
    co_await WaitForLoading();
    LogEvent(SessionEndSummaryEvent(
        ReadSessionFigures(installer_->Player(), installer_->Board(), installer_->Album(), installer_->GetInventory()),
        number, static_cast<float>(length), installer_->GetSessionSummary()));
}

void LumvaleApplication::SetupCloudSaveConflictResolver()
{
    auto* cloud = orvani::CloudSave::Current();
    if (!cloud)
        return;
    subscriptions_.push_back(cloud->CloudSaveConflict.Subscribe(
        [this](const orvani::CloudSaveProgress& local, const orvani::CloudSaveProgress& server) {
            tasks_.Run(ResolveConflict(local, server, CloudSaveConflictType::Cloud));
        }));
    subscriptions_.push_back(cloud->FacebookCloudSaveConflict.Subscribe(
        [this](const orvani::CloudSaveProgress& local, const orvani::CloudSaveProgress& server) {
            tasks_.Run(ResolveConflict(local, server, CloudSaveConflictType::Login));
        }));
    subscriptions_.push_back(cloud->CloudSaveLoadedFromServer.Subscribe([this] { tasks_.Run(CloudSaveLoaded()); }));
}

// Both progresses are taken by value, because the coroutine goes on after the event call that lent
// them has returned.
engine::Task<> LumvaleApplication::ResolveConflict(
    orvani::CloudSaveProgress local, orvani::CloudSaveProgress server, CloudSaveConflictType type)
{
    // The slot is taken before the wait, so a second report during the wait shows no second screen.
    if (conflictScreen_ || conflictPending_)
        co_return;
    conflictPending_ = true;
    // Held by the start task until the player has chosen.
    auto chosen = std::make_shared<engine::TaskCompletionSource<bool>>();
    // Published before the first wait below, so AppStart finds the task even while a soft-update
    // popup delays the conflict screen.
    if (!LoadingFinished())
        cloudConflictResolveTask_ = chosen->GetTask();
    co_await WaitForSoftUpdateToBeClosed();
    auto* screen = navigation_.Push<CloudSaveConflictScreen>(
        CloudSaveConflictIntent { std::move(local), std::move(server), type }, true);
    conflictPending_ = false;
    if (!screen) {
        // The source is completed even though no screen came up; otherwise AppStart would wait on
        // it for good.
        chosen->TrySetResult(false);
        co_return;
    }
    // From here conflictScreen_ blocks further reports in place of conflictPending_; nothing is
    // awaited between the two, so there is no gap.
    conflictScreen_ = screen;
    const bool result = co_await screen->CloseTask();
    conflictScreen_ = nullptr;
    chosen->TrySetResult(result);
}

bool LumvaleApplication::SoftUpdatePopupExists() const
{
    // The whole stack is searched, since an update screen may lie beneath another one.
    for (const auto& handle : navigation_.Stack())
        if (auto* screen = handle.Get(); dynamic_cast<AppUpdatePopup*>(screen)
            || dynamic_cast<AppUpdateRewardPopup*>(screen) || dynamic_cast<SoftUpdateRewardScreen*>(screen))
            return true;
    return false;
}

engine::Task<> LumvaleApplication::WaitForSoftUpdateToBeClosed()
{
    // Polled, because one of the three screens may follow another and a single close task would
    // miss that. The token ends the loop together with the other tasks.
    while (SoftUpdatePopupExists())
        co_await engine::Delay(0.05, tasks_.Token());
}

engine::Task<> LumvaleApplication::CloudSaveLoaded()
{
    // Before loading has finished the start task reads the new files itself.
    if (!LoadingFinished())
        co_return;
    // The loaded save may hold no player record; then the minimum version is set again and the
    // player model is loaded anew before the scene reloads.
    if (!MergeSave::CloudLoad<std::optional<nlohmann::json>>("player_data", std::nullopt)) {
        if (auto* cloud = orvani::CloudSave::Current())
            cloud->SetMinimumSupportedVersion(orvani::SDK::Stats().AppVersion());
        installer_->Player().Load();
    }
    // The main screen hears this first, and the short delay lets what it starts take effect before
    // the scene is replaced.
    BeforeSceneReloaded.Invoke();
    co_await engine::Delay(0.01, tasks_.Token());
    ReloadScene();
}

void LumvaleApplication::OnConfigLoadFetchingStarted()
{
    // The cover belongs to a resume that began a new session and opened the window; other fetches
    // run unseen behind the game.
    if (!LoadingFinished() || !installer_->FetchWindow().IsOpen())
        return;
    tasks_.Run(ShowLoadingCover());
}

engine::Task<> LumvaleApplication::ShowLoadingCover()
{
    auto* cover = navigation_.Push<SplashScreen>(true);
    // The same race as in LoadConfigurations, but with the tasks' token, because a successful
    // fetch reloads the scene and can end this wait early.
    auto shortest = engine::Delay(MinFetchConfigTimeout, tasks_.Token());
    std::vector<engine::Task<>> either;
    either.push_back(installer_->FetchWindow().WhenClosed());
    either.push_back([](engine::Task<bool> fetched) -> engine::Task<> { co_await fetched; }(
                                                        installer_->ConfigLoads().FetchingTask()));
    co_await engine::WhenAny(std::move(either));
    co_await shortest;
    if (cover)
        cover->Close();
}

void LumvaleApplication::OnConfigLoadFetched(bool success)
{
    // During loading AppStart waits for the fetch and uses its result itself, so a reload would
    // only restart it. A failed fetch leaves the running world in place.
    if (success && LoadingFinished())
        ReloadScene();
}

void LumvaleApplication::ReloadScene()
{
    ReloadScene(nullptr);
}

void LumvaleApplication::ReloadScene(std::function<void()> betweenScenes)
{
    // A reload runs once; the scene manager destroys this object at the end of the frame.
    if (reloading_) {
        if (betweenScenes)
            engine::Log::Error("A scene reload is already under way; its step between the scenes is dropped");
        return;
    }
    reloading_ = true;
    auto& scenes = engine::SceneManager::Current();
    // The active scene is loaded again under its own name, and the optional step is handed over to
    // run between the old scene and the new one.
    scenes.LoadScene(scenes.GetActiveScene().Name(), std::move(betweenScenes));
}

#ifdef NDEBUG
bool LumvaleApplication::DebugBuild = false;
#else
bool LumvaleApplication::DebugBuild = true;
#endif

bool LumvaleApplication::DebugEnabled()
{
    // The server's flag is required in either build; a release build also needs the stored switch
    // at 1, and a missing switch reads as 0.
    return ServerDebugEnabled && (DebugBuild || orvani::PreferencesEx::Store().GetInt(DeveloperSwitchKey, 0) == 1);
}

void LumvaleApplication::DeleteAllData()
{
    orvani::SimpleStorage::Instance().DeleteAll();
    // With an error code remove_all reports a failure instead of throwing, and a folder that does
    // not exist is no error, so the remaining steps run in either case.
    std::error_code error;
    std::filesystem::remove_all(orvani::CloudSave::SavePath(), error);
    if (error)
        engine::Log::Error("Cannot delete the cloud-save folder: " + error.message());
    installer_->StoragePrefs().ClearData();
    auto& prefs = orvani::PreferencesEx::Store();
    prefs.DeleteAll();
    prefs.Save();
    // A live server drops its token itself; without one the stored token is deleted directly, so
    // it does not survive the wipe.
    if (auto* server = Server())
        server->InvalidateToken();
    else
        engine::SecureStore(engine::SecureStore::DefaultFile()).Delete(orvani::GameServer::TokenKey);
    // Loaded bundles are released first, so the cache is not cleared beneath bundles still in use.
    for (const auto& bundle : orvani::AssetBundle::AllLoadedAssetBundles())
        bundle->Unload();
    if (!orvani::AssetBundleCache::ClearAll())
        engine::Log::Error("Cannot clear the asset-bundle cache");
    CancelAllNotifications();
}

void LumvaleApplication::Reset()
{
    DeleteAllData();
    engine::QuitRequest::Current().Quit();
}

void LumvaleApplication::CancelAllNotifications()
{
    if (auto* notifications = LumvaleNotificationManager::Instance())
        notifications->CancelAllNotifications();
}

void LumvaleApplication::OnDestroy()
{
    // The callbacks hold raw pointers to this object and the main screen, so they are dropped
    // before anything else here can raise an event.
    subscriptions_.clear();
    // Before AppStart has run no session start was recorded, so there is no length to save.
    if (applicationStarted_)
        SaveSessionLength();
}

} // namespace lumvale
