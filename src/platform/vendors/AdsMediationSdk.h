#pragma once

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/vendors/JsonLinesRecorder.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// The ads mediation SDK. It is given an application key and started; it then reports itself
// initialised. Per format it loads an advert under a unit id, answers loaded or load failed (with an
// integer code) after a delay, keeps the advert ready until its expiry, and shows it: a display
// failure (code), or a play of some seconds with the revenue paid at the start and the reward and the
// close at the end. Banners, advert information, mute, user id, consent, the debugger and the tablet
// flag are recorded. Callbacks run from the frame loop (or at once, for tests); every call is also
// recorded to "ads_mediation_sdk.jsonl". While an advert plays, Playing() describes it, so a window
// can draw it and Close() ends it early.
class AdsMediationSdk {
public:
    enum class Format { Interstitial, Rewarded };
    enum class BannerPosition { TopCenter, BottomCenter };
    enum class InitMode { Delayed, Never, Throwing };

    struct AdInfo {
        std::optional<std::string> NetworkName;
        std::optional<std::string> CreativeId;
        double Revenue = 0;
    };

    struct PlayingAd {
        Format format = Format::Interstitial;
        std::string unit;
        double endsAt = 0; // real time
    };

    struct Banner {
        std::string unit;
        BannerPosition position = BannerPosition::BottomCenter;
        bool shown = false;
    };

    // The SDK's callbacks; every one names the unit it is about.
    Event<> Initialized;
    Event<std::string> InterstitialLoaded;
    Event<std::string, int> InterstitialLoadFailed;
    Event<std::string, int> InterstitialDisplayFailed;
    Event<std::string> InterstitialRevenuePaid;
    Event<std::string> InterstitialClicked;
    Event<std::string> InterstitialHidden;
    Event<std::string> RewardedLoaded;
    Event<std::string, int> RewardedLoadFailed;
    Event<std::string, int> RewardedDisplayFailed;
    Event<std::string> RewardedRevenuePaid;
    Event<std::string> RewardedClicked;
    Event<std::string> RewardedRewardReceived;
    Event<std::string> RewardedHidden;
    Event<std::string> BannerLoaded;
    Event<std::string, int> BannerLoadFailed;
    Event<std::string> BannerClicked;

    static constexpr int NoFillCode = 204;

    static AdsMediationSdk& Instance();
    // Forgets everything, drops callbacks still on their way and restores the default behaviour.
    void Reset();

    // The SDK's own interface.
    void SetSdkKey(const std::string& key);
    void SetVerboseLogging(bool enabled);
    // Throws std::runtime_error in the throwing mode.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    void SetMuted(bool muted);
    void SetUserId(const std::string& id);
    void SetHasUserConsent(bool consent);
    void ShowMediationDebugger();
    bool IsTablet() const { return tablet_; }

    void LoadAd(Format format, const std::string& unit);
    bool IsReady(Format format, const std::string& unit) const;
    void ShowAd(Format format, const std::string& unit);
    std::optional<AdInfo> GetAdInfo(const std::string& unit) const;

    void CreateBanner(const std::string& unit, BannerPosition position);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);

    // Behaviour, set by tests and the player's options.
    void SetInitMode(InitMode mode, double delaySeconds = 0.5);
    // Callbacks run inside the call that causes them, and waits of zero seconds do not wait.
    void SetSynchronous(bool synchronous) { synchronous_ = synchronous; }
    // Nothing loads: every load fails with the no-fill code.
    void SetAvailable(bool available) { available_ = available; }
    void SetLoadDelay(double seconds) { loadDelay_ = seconds; }
    // The next loads of the format fail with this code; none lets them succeed again.
    void SetLoadFailure(Format format, std::optional<int> code);
    // A loaded advert stops being ready this many seconds after it loaded; none keeps it ready.
    void SetExpiry(std::optional<double> seconds) { expiry_ = seconds; }
    void SetDisplayFailure(std::optional<int> code) { displayFailure_ = code; }
    void SetPlaySeconds(double seconds) { playSeconds_ = seconds; }
    // The close is reported first and the reward that many seconds later.
    void SetRewardAfterHidden(std::optional<double> lagSeconds) { rewardLag_ = lagSeconds; }
    void SetAdInfo(const std::string& network, const std::string& creative, double revenue);
    void SetTablet(bool tablet) { tablet_ = tablet; }

    // The advert on screen.
    const std::optional<PlayingAd>& Playing() const { return playing_; }
    // Closes the advert on screen before its end: no reward.
    void Close();
    void Click();

    bool Muted() const { return muted_; }
    const std::string& UserId() const { return userId_; }
    std::optional<bool> Consent() const { return consent_; }
    bool Verbose() const { return verbose_; }
    int DebuggerShown() const { return debuggerShown_; }
    const std::map<std::string, Banner>& Banners() const { return banners_; }
    int LoadCount(Format format) const;
    JsonLinesRecorder& Records() { return records_; }

private:
    struct Slot {
        bool loading = false;
        bool loaded = false;
        double loadedAt = 0;
        std::optional<int> failure;
        int loads = 0;
    };

    template <class F> void Deliver(F call);
    void After(double seconds, std::function<void()> call);
    double Now() const;
    Slot& SlotOf(Format format, const std::string& unit);
    const Slot* FindSlot(Format format, const std::string& unit) const;
    void FinishLoad(Format format, std::string unit);
    void EndPlay(bool completed);
    void Record(const std::string& kind, nlohmann::json fields = nlohmann::json::object());

    bool initialized_ = false;
    InitMode initMode_ = InitMode::Delayed;
    double initDelay_ = 0.5;
    bool synchronous_ = false;
    bool available_ = true;
    double loadDelay_ = 1.0;
    std::map<Format, std::optional<int>> loadFailure_;
    std::optional<double> expiry_;
    std::optional<int> displayFailure_;
    double playSeconds_ = 5.0;
    std::optional<double> rewardLag_;
    static AdInfo DefaultInfo() { return { "stand_in_network", "stand_in_creative", 0.002 }; }
    AdInfo info_ = DefaultInfo();
    bool tablet_ = false;
    bool muted_ = false;
    bool verbose_ = false;
    std::string userId_;
    std::optional<bool> consent_;
    int debuggerShown_ = 0;
    std::map<std::pair<Format, std::string>, Slot> slots_;
    std::map<std::string, Banner> banners_;
    std::optional<PlayingAd> playing_;
    TimerId playTimer_ = 0;
    int generation_ = 0;
    JsonLinesRecorder records_ { "ads_mediation_sdk.jsonl" };
};

} // namespace engine
