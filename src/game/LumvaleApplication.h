#pragma once

#include "extras/IApplicationControl.h"
#include "game/GameInstaller.h"
#include "game/adapters/BoardProducerReminders.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "progression/PostcardRecords.h"
#include "services/cloudsave/CloudSaveProgress.h"
#include "services/storage/SaveFailureNotice.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace orvani::gameserver {
struct InitCallResponse;
}

namespace lumvale {

class LumvaleNavigationScreen;
class MainScreen;
class SplashScreen;
class UIScreenWithoutIntent;
enum class CloudSaveConflictType;

// The game's application object: owns the scene's GameInstaller and runs the start-up sequence
// when the scene starts: the splash for at least MinFetchConfigTimeout, on a first start the wait
// for the game server, the configuration window, the models, then the main screen. Afterwards it
// keeps the sessions and play time, shows cloud-save conflicts and reloads the scene when a
// server save or a fetched configuration changes the world. A scene reload destroys it; the new
// one starts again from the beginning.
class LumvaleApplication final : public engine::Component, public IApplicationControl {
public:
    static constexpr double MinFetchConfigTimeout = 1.0;
    static constexpr double MaxFetchConfigTimeout = 5.0;
    static constexpr double InitCallTimeout = 5.0;
    static constexpr std::int64_t SaveFunnelLengthCooldown = 5;
    static constexpr const char* FunnelLengthTimeKey = "FunnelLengthTime";
    static constexpr const char* SessionStartTimePrefsKey = "OVS_SessionStartTime";
    static constexpr const char* SessionEndTimePrefsKey = "OVS_SessionEndTime";
    static constexpr const char* SessionTotalBreakLengthKey = "OVS_Session_TotalBreakLength";
    // The init call refused because the app is too old.
    static constexpr std::int64_t UpdateRequiredCode = 3001;
    // The message shown once each time saving begins to fail.
    static constexpr const char* SavingFailedTitle = "Progress not saved";
    static constexpr const char* SavingFailedMessage
        = "Your progress cannot be saved on this device right now. Free some storage space; the game keeps "
          "trying and saves again as soon as it can.";

    // The debug switch of the last successful init response; outlives scene reloads.
    static inline bool ServerDebugEnabled = false;
    // The device half of the debug gate: true in a debug build; tests replace it.
    static bool DebugBuild;
    // The device preference that opens the debug menu on a release build (1 = on).
    static constexpr const char* DeveloperSwitchKey = "Lumvale_DeveloperSwitch";
    // The server's flag, and a debug build or the stored developer switch: a forged init answer
    // alone opens nothing.
    static bool DebugEnabled();

    LumvaleApplication(std::unique_ptr<GameInstaller> installer, LumvaleNavigationScreen& navigation);

    GameInstaller& Installer() { return *installer_; }
    PostcardDownloader& GetPostcardDownloader() { return installer_->PostcardArt().Downloader(); }
    LumvaleNavigationScreen& Navigation() { return navigation_; }
    // The models are loaded.
    bool LoadingFinished() const { return loadingAppTcs_.IsCompleted(); }
    // The main screen, once the start-up sequence has pushed it.
    MainScreen* GetMainScreen() const { return mainScreen_; }
    bool IsFirstStart() const { return firstStart_; }

    // (FirstGameStartup), once per start-up sequence, after the main screen was pushed.
    engine::Event<bool> Started;
    // (newDay): a new analytics session was seen, at the end of start-up or on resume.
    engine::Event<bool> SessionStarted;
    // Just before a reload for a save loaded from the server.
    engine::Event<> BeforeSceneReloaded;

    // Play seconds of this scene; stores the total under FunnelLengthTimeKey at most every
    // SaveFunnelLengthCooldown seconds.
    std::int64_t SaveSessionLength();
    // Play seconds over every scene and process.
    std::int64_t FunnelTime() { return SaveSessionLength() + allSessionsLength_; }
    bool CheckForSessionRestart();
    double GetSessionSummaryLength() const;
    bool SoftUpdatePopupExists() const;
    void ReloadScene();
    void ReloadScene(std::function<void()> betweenScenes) override;

    bool DebugMenuAllowed() const override { return DebugEnabled(); }
    void DeleteAllData() override;
    void Reset() override;
    void CancelAllNotifications();

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // The start-up sequence and its steps, in their order.
    engine::Task<> AppStart();
    void PrepareCloudSave();
    // The splash's close, which the main screen waits on; null without a splash.
    std::shared_ptr<engine::Task<bool>> ShowSplash();
    void StartPlayTime();
    void SubscribeToConfigLoads();
    engine::Task<bool> LoadConfigurations();
    engine::Task<bool> EnsureCurrentPostcardConfig();
    engine::Task<> DownloadCurrentPostcardArt();
    void LogStartupAnalytics();
    engine::Task<> WaitForConflictResolution();
    void LoadLiveOpsAttributes();
    bool LoadModels();
    void StartWorldServices();
    void FinishLoading();
    void MigrateIfNeeded();
    void PushMainScreen(std::shared_ptr<engine::Task<bool>> splashClosed);
    void AnnounceStarted();

    engine::Task<bool> WaitForFirstStartServer();
    engine::Task<> StartConnectToServerTimer();
    void FirstStartInitCallCompleted();
    void FirstStartInitCallGaveUp(std::int64_t errorCode);
    void InitCallFailed();
    void OnRetryClicked();
    void CloseNoInternetPopup();
    void OnInitCallCompleted(const orvani::gameserver::InitCallResponse& response);
    void ShowNetworkError();
    void InitPopupManager();
    ShopCatalog::Source GetCurrentShopSource() const;
    void FireAppOpenTrigger();

    void OnCurrentPostcardUpdated(const std::optional<PostcardResponse>& local, const PostcardResponse& remote);
    void StorePostcardUpdateGifts(const PostcardResponse& local, const PostcardResponse& remote);

    void SetupSessionAnalytics();
    engine::Task<> OnSessionStarted();
    engine::Task<> OnSessionEnded();
    engine::Task<> WaitForLoading();

    void SetupCloudSaveConflictResolver();
    engine::Task<> ResolveConflict(
        orvani::CloudSaveProgress local, orvani::CloudSaveProgress server, CloudSaveConflictType type);
    engine::Task<> WaitForSoftUpdateToBeClosed();
    engine::Task<> CloudSaveLoaded();

    void OnConfigLoadFetchingStarted();
    engine::Task<> ShowLoadingCover();
    void OnConfigLoadFetched(bool success);

    std::unique_ptr<GameInstaller> installer_;
    LumvaleNavigationScreen& navigation_;
    BoardProducerReminders producerReminders_;
    // The start-up splash until the models are loaded.
    // Weak: a screen change of the navigation may close the splash first.
    engine::Handle<SplashScreen> splash_;
    MainScreen* mainScreen_ = nullptr;
    engine::TaskCompletionSource<bool> loadingAppTcs_;
    bool applicationStarted_ = false;
    bool firstStart_ = false;
    bool reloading_ = false;

    // The first start's wait for the server: true once an init call succeeded, false when it gave up.
    std::optional<engine::TaskCompletionSource<bool>> connectToServerTcs_;
    std::optional<engine::CancellationTokenSource> noConnectCancellation_;
    engine::Handle<UIScreenWithoutIntent> noInternetPopup_;

    std::optional<engine::Task<bool>> cloudConflictResolveTask_;
    engine::Handle<UIScreenWithoutIntent> conflictScreen_;
    bool conflictPending_ = false;

    bool currentPostcardUpdated_ = false;
    std::optional<PostcardResponse> localPostcardConfig_;
    std::optional<PostcardResponse> remotePostcardConfig_;

    int prevSessionNumber_ = 0;
    int prevSessionFetchNumber_ = 0;
    std::int64_t currentSessionStart_ = 0;
    std::int64_t allSessionsLength_ = 0;
    std::int64_t currentSessionLength_ = 0;
    std::int64_t lastSaveTime_ = 0;

    orvani::SaveFailureNotice saveFailures_ { engine::FrameLoop::Current() };
    std::vector<engine::Subscription> subscriptions_;
    // Declared last so that the start-up stops before the services it uses are destroyed.
    engine::TaskScope tasks_;
};

} // namespace lumvale
