/*
 * Downloads the intent's ids one after another behind a progress bar and closes the screen when
 * the last is done. OnScreenLoading starts a single coroutine that retries each id until its
 * download is confirmed; on a failure it pushes the failure screen and waits on suspended_, which
 * OnResume clears. Meanwhile Update redraws the bar from the finished count and the current id's
 * own progress. Init has to come before loading if postcards are to go through the postcard
 * downloader.
 */
#include "postcards/SplashScreenDownloadAssets.h"

#include "hud/ProgressBar.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "postcards/DownloadFailedScreen.h"
#include "postcards/PostcardDownloader.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"

#include <algorithm>
#include <cmath>

namespace lumvale {

namespace {

engine::RectTransform& Node(engine::Transform& parent, const char* name, engine::Vector2 position, engine::Vector2 size)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Label& Text(engine::Transform& parent, const char* name, engine::Vector2 position, float fontSize)
{
    auto& label = Node(parent, name, position, { 900, 90 }).GetGameObject().AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::TextAlignment::Center);
    label.raycastTarget = false;
    return label;
}

engine::GameObject& BuildScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("SplashScreenDownloadAssets", parent);
    auto& screen = root.AddComponent<SplashScreenDownloadAssets>();
    screen.AndroidBackClosesScreen = false;
    auto& background = engine::GameObject::Create("Background", &root.GetTransform());
    background.AddComponent<engine::RectTransform>().Stretch();
    background.AddComponent<engine::Image>().color = Theme::Palette::Splash();

    Text(root.GetTransform(), "Title", { 0, 200 }, Theme::Type::Brand).SetText("<b>Lumvale</b>");
    Text(root.GetTransform(), "Caption", { 0, -80 }, Theme::Type::Lead).SetText("Downloading the postcard");
    auto& bar = Node(root.GetTransform(), "ProgressBar", { 0, -180 }, { 700, 48 });
    bar.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::SplashTrack();
    auto& fill = Node(bar, "Fill", { 0, 0 }, { 0, 0 });
    // Anchored to the left edge over the full height with zero size, so the fill starts with no
    // width.
    fill.SetAnchors({ 0, 0 }, { 0, 1 });
    fill.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::Fill();
    auto& progressBar = bar.GetGameObject().AddComponent<ProgressBar>();
    progressBar.fill = &fill;
    screen.progressBar = &progressBar;
    screen.progressLabel = Text(root.GetTransform(), "Progress", { 0, -260 }, Theme::Type::Body);

    auto& version = Text(root.GetTransform(), "Version", { 0, 120 }, Theme::Type::Counter);
    auto& versionRect = static_cast<engine::RectTransform&>(version.GetTransform());
    // Anchored to the bottom centre, so the position of 120 counts up from the lower edge on a
    // screen of any height.
    versionRect.SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    screen.versionLabel = version;
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> SplashScreenDownloadAssets::Template()
{
    return ScreenTemplate::Of<SplashScreenDownloadAssets>("SplashScreenDownloadAssets", BuildScreen);
}

void SplashScreenDownloadAssets::Init(PostcardDownloader& postcardDownloader)
{
    postcardDownloader_ = &postcardDownloader;
}

void SplashScreenDownloadAssets::OnScreenLoading()
{
    if (versionLabel)
        versionLabel->SetText(orvani::SDK::Stats().AppVersion());
    // Without an intent the count is 0, and the task below goes straight to 100% and closes.
    assetsCount_ = Intent ? static_cast<int>(Intent->AssetsToDownload.size()) : 0;
    ShowProgress(0);
    Tasks().Run(DownloadAllAssetBundles());
}

engine::Task<> SplashScreenDownloadAssets::DownloadAllAssetBundles()
{
    // A copy, so the loop does not depend on the intent across its awaits.
    const auto ids = Intent ? Intent->AssetsToDownload : std::vector<std::string> {};
    for (const auto& id : ids) {
        currentDownloadingBundleName_ = id;
        for (;;) {
            while (suspended_)
                co_await engine::NextFrame(Tasks().Token());
            const bool downloaded = co_await DownloadOne(id);
            if (downloaded)
                break;
            engine::Log::Warning("The start-up download of \"" + id + "\" failed; waiting for the player to retry");
            // Suspended before the push: the failure screen's close resumes this one.
            suspended_ = true;
            // If the failure screen could not be pushed, its close would never resume this one, so
            // the flag is taken back and the loop tries again.
            if (!Navigation || !Navigation->Push<DownloadFailedScreen>(true))
                suspended_ = false;
        }
        ++assetsDownloaded_;
    }
    // Clearing the name stops Update from redrawing, so the final 100% stays.
    currentDownloadingBundleName_.reset();
    ShowProgress(1);
    Close();
}

// Ids that the postcard downloader can reach go through it; the rest are treated as asset bundles.
// Either way the answer comes from asking afterwards whether the asset is there, so a download
// that ends without delivering it counts as failed. Having no bundle manager also counts as a
// failure.
engine::Task<bool> SplashScreenDownloadAssets::DownloadOne(std::string id)
{
    if (postcardDownloader_ && postcardDownloader_->GetPostcardReachability(id) != PostcardReachability::NotReachable) {
        co_await postcardDownloader_->DownloadPostcardAsset(id);
        co_return postcardDownloader_->IsPostcardAssetDownloaded(id);
    }
    auto* bundles = orvani::AssetBundleManager::Current();
    if (!bundles)
        co_return false;
    co_await bundles->DownloadBundle(id);
    co_return bundles->IsBundleCached(id);
}

void SplashScreenDownloadAssets::OnResume()
{
    UIScreen::OnResume();
    suspended_ = false;
}

// Adds the current id's fraction to the finished ids and divides by the total: with 4 ids, 1
// finished and the second half done, (0.5 + 1) / 4 = 0.375, shown as 38%. An empty list counts as
// complete, which also avoids dividing by zero.
float SplashScreenDownloadAssets::Progress() const
{
    if (assetsCount_ <= 0)
        return 1;
    float current = 0;
    // An id fetched as a plain bundle has no fraction here and counts as 1 while it downloads, so
    // its share of the bar fills at the start.
    if (currentDownloadingBundleName_ && postcardDownloader_
        && postcardDownloader_->GetPostcardReachability(*currentDownloadingBundleName_)
            != PostcardReachability::NotReachable)
        current = postcardDownloader_->GetPostcardAssetDownloadingProgress(*currentDownloadingBundleName_);
    else if (currentDownloadingBundleName_)
        current = 1;
    return std::clamp((current + static_cast<float>(assetsDownloaded_)) / static_cast<float>(assetsCount_), 0.0f, 1.0f);
}

void SplashScreenDownloadAssets::Update()
{
    if (currentDownloadingBundleName_)
        ShowProgress(Progress());
}

void SplashScreenDownloadAssets::ShowProgress(float progress)
{
    if (progressBar)
        progressBar->SetValue(progress);
    if (progressLabel)
        progressLabel->SetText(engine::Format("{0}%", static_cast<int>(std::lround(progress * 100))));
}

} // namespace lumvale
