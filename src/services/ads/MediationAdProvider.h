/*
 * Adapts the mediation SDK to the AdProvider interface, with calls going down to one shared SDK
 * instance and its events coming back through subscriptions. A request remembers its unit id, and
 * the later show, expiry check and ad info use that same id. Each full-screen format has room for
 * one waiting callback, so its shows are meant to follow one another. Banners keep their own
 * record of what was created and where.
 */
#pragma once

#include "platform/core/FrameLoop.h"
#include "platform/vendors/AdsMediationSdk.h"
#include "services/ads/AdProvider.h"

#include <exception>
#include <vector>

namespace orvani {

// The provider over the ads mediation SDK. Unit ids come from remote configuration under
// "ads_mediation_<platform>_<format>_id", with the AdUnitsConfig asset as default.
class MediationAdProvider : public AdProvider {
public:
    // Also forms part of the remote configuration keys, such as "ads_mediation_mute", so a new
    // value would read different settings.
    static constexpr const char* ShortName = "mediation";
    // How long a close may precede the reward of a watched video.
    static constexpr double RewardGraceSeconds = 2.0;

    MediationAdProvider();
    ~MediationAdProvider() override;

    bool Initialized() const override { return sdkInitialized_; }
    std::string Name() const override { return ShortName; }
    std::string LogPrefix() const override { return "[Mediation]"; }
    void Initialize(const AdUnitsConfig& config) override;

    bool InterstitialAdsAvailable() const override { return true; }
    // Gives the unit that a request made now would use, while InterstitialAdInfo describes the one
    // last requested.
    std::string InterstitialAdUnit() override { return GetInterstitialID(); }
    AdInfo InterstitialAdInfo() override { return GetAdInfoForAdUnit(currentInterstitialAdUnit_); }
    void RequestInterstitialAd() override;
    void ShowInterstitialAd(ShowCallback callback) override;
    void CheckIfInterstitialAdExpired() override;

    bool RewardedVideoAdsAvailable() const override { return true; }
    std::string RewardedVideoAdUnit() override;
    AdInfo RewardedVideoAdInfo() override { return GetAdInfoForAdUnit(currentRewardedAdUnit_); }
    void RequestRewardedVideo() override;
    void ShowRewardedVideo(RewardCallback callback) override;
    void CheckIfRewardedVideoExpired() override;

    bool BannerAdsAvailable() const override { return true; }
    // Empty until ShowBanner has created a banner.
    std::string BannerAdUnit() override { return currentBannerAdUnit_; }
    AdInfo BannerAdInfo() override { return GetAdInfoForAdUnit(currentBannerAdUnit_); }
    void ShowBanner(BannerPosition position) override;
    void HideBanner() override;
    BannerType GetBannerType() const override;
    void SetGDPRConsentStatus(bool status) override;
    void ShowMediationDebugger() override;

    std::string GetInterstitialID();
    AdInfo GetAdInfoForAdUnit(const std::string& unit) const;

private:
    std::string UnitId(const char* format, const std::string& ios, const std::string& android) const;
    void Subscribe();
    void OnSdkInitialized();
    void OnInterstitialHidden();
    void OnRewardedHidden();
    void OnRewardReceived();
    void OnRewardedDisplayFailed(int code);
    void FinishRewarded();
    void RunGuarded(const char* reason, const std::function<void()>& call);
    static void ReportException(const char* reason, std::exception_ptr error);

    std::string currentInterstitialAdUnit_;
    std::string currentRewardedAdUnit_;
    std::string currentBannerAdUnit_;
    bool sdkInitialized_ = false;
    // Empty when no show is waiting to report back.
    ShowCallback interstitialCallback_;
    RewardCallback rewardedVideoCallback_;
    // Belongs to the video being shown; it is reset at each show and again when the result is
    // handed over.
    bool rewardedVideoResult_ = false;
    // Nonzero only between a close without a reward and the settling of that video.
    engine::TimerId rewardGraceTimer_ = 0;
    bool bannerCreated_ = false;
    // Has meaning only while bannerCreated_ is true, which is why ShowBanner tests that flag
    // first.
    BannerPosition bannerCreatedForPosition_ = BannerPosition::Bottom;
    // The handlers capture this, so their handles are kept in the object and go with it.
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace orvani
