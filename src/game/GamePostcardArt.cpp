/*
 * Wires the scene's postcard downloader from the installer's models and the process-wide bundle
 * and file downloaders. Construction throws when no asset-bundle manager is current, so that
 * module must be installed before a GamePostcardArt is made. The configuration adapter forwards
 * its calls straight to the load manager and keeps no copy of its own.
 */
#include "game/GamePostcardArt.h"

#include "game/GameInstaller.h"
#include "platform/core/FrameLoop.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/downloads/FileDownloader.h"

#include <stdexcept>

namespace lumvale {

namespace {

orvani::AssetBundleManager& InstalledBundles()
{
    auto* bundles = orvani::AssetBundleManager::Current();
    if (!bundles)
        throw std::logic_error("The postcard downloader needs the asset-bundle module installed first");
    return *bundles;
}

} // namespace

// The parameter is moved into builtIn_ before the downloader is built, so the collection is read
// through the member; it must not be null.
GamePostcardArt::GamePostcardArt(GameInstaller& installer, std::shared_ptr<const PostcardCollectionConfig> builtIn)
    : configs_(installer.ConfigLoads())
    , cutsceneSource_(installer.ConfigLoads())
    , builtIn_(std::move(builtIn))
    , downloader_(configs_, cutscenes_, installer.CharacterCollection(), *builtIn_, InstalledBundles(),
          orvani::FileDownloader::Instance())
    , nextPostcard_(engine::FrameLoop::Current(), installer.Connection(), installer.Album(), downloader_)
{ }

const std::vector<PostcardPreviewConfig>& GamePostcardArt::ArtConfigs::PostcardPreviews() const
{
    return manager_.GetPostcardPreviews();
}

const PostcardConfig* GamePostcardArt::ArtConfigs::GetPostcardConfig(const std::string& postcardId) const
{
    return manager_.GetPostcardConfig(postcardId);
}

std::uint64_t GamePostcardArt::ArtConfigs::AppliedVersion() const
{
    return manager_.AppliedVersion();
}

engine::Task<> GamePostcardArt::ArtConfigs::TryDownloadNextPostcard()
{
    return manager_.TryDownloadNextPostcard();
}

} // namespace lumvale
