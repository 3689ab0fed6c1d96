#pragma once

#include "platform/core/Task.h"
#include "platform/scene/Handle.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
}

namespace lumvale {

class PostcardDownloader;
class ProgressBar;

struct SplashScreenDownloadAssetsIntent {
    // Postcard ids or asset-bundle ids, downloaded in this order.
    std::vector<std::string> AssetsToDownload;
};

// The start-up download of art the game cannot go on without: each id is tried until it is on
// the device, behind a progress bar; a failure shows DownloadFailedScreen and closing that tries
// again. Closes itself once every id is downloaded.
class SplashScreenDownloadAssets : public UIScreen<SplashScreenDownloadAssetsIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    engine::Handle<engine::Label> versionLabel;
    engine::Handle<engine::Label> progressLabel;
    ProgressBar* progressBar = nullptr;

    void Init(PostcardDownloader& postcardDownloader);

    float Progress() const;

    void OnResume() override;
    void Update() override;

protected:
    void OnScreenLoading() override;

private:
    engine::Task<> DownloadAllAssetBundles();
    engine::Task<bool> DownloadOne(std::string id);
    void ShowProgress(float progress);

    PostcardDownloader* postcardDownloader_ = nullptr;
    std::optional<std::string> currentDownloadingBundleName_;
    int assetsCount_ = 0;
    int assetsDownloaded_ = 0;
    bool suspended_ = false;
};

} // namespace lumvale
