#pragma once

#include "platform/core/Event.h"
#include "progression/IPostcardDownloader.h"

#include <string>

namespace lumvale {

// The models' postcard downloader. The scene's real one needs the installer's files, so it is made
// after the installer and plugged in here before the world loads; unplugged, nothing is reachable.
class PostcardDownloaderSlot final : public IPostcardDownloader {
public:
    void Plug(IPostcardDownloader& target)
    {
        target_ = &target;
        forwarded_ = target.PostcardDownloadCompleted().Subscribe(
            [this](const std::string& postcardId, bool downloaded) { completed_.Invoke(postcardId, downloaded); });
    }
    void Unplug()
    {
        target_ = nullptr;
        forwarded_ = {};
    }

    PostcardReachability GetPostcardReachability(const std::string& postcardId) const override
    {
        return target_ ? target_->GetPostcardReachability(postcardId) : PostcardReachability::NotReachable;
    }
    bool IsPostcardAssetDownloaded(const std::string& postcardId) const override
    {
        return target_ && target_->IsPostcardAssetDownloaded(postcardId);
    }
    bool IsPostcardAssetDownloading(const std::string& postcardId) const override
    {
        return target_ && target_->IsPostcardAssetDownloading(postcardId);
    }
    float GetPostcardAssetDownloadingProgress(const std::string& postcardId) const override
    {
        return target_ ? target_->GetPostcardAssetDownloadingProgress(postcardId) : 1.0f;
    }
    engine::Event<std::string, bool>& PostcardDownloadCompleted() override { return completed_; }

private:
    IPostcardDownloader* target_ = nullptr;
    engine::Subscription forwarded_;
    engine::Event<std::string, bool> completed_;
};

} // namespace lumvale
