#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/render/Sprite.h"
#include "postcards/CutsceneCatalog.h"
#include "postcards/IPostcardArtConfigs.h"
#include "postcards/PostcardAssetConfig.h"
#include "postcards/PostcardCollectionConfig.h"
#include "progression/CharacterCollectionConfig.h"
#include "progression/IPostcardDownloader.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/downloads/FileDownloader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumvale {

enum class PostcardImageAsset : std::int32_t { Polaroid = 0, Logo = 1 };

// Where a postcard's art comes from (the built-in collection, else the bundle its list entry
// names), whether all of it is on the device, and its download. Keeps no saved state: presence is
// read from the bundle and file caches. One per scene, main thread only.
class PostcardDownloader final : public IPostcardDownloader {
public:
    PostcardDownloader(IPostcardArtConfigs& configs, const CutsceneCatalog& cutscenes,
        CharacterCollectionConfig& characters, const PostcardCollectionConfig& collection,
        orvani::AssetBundleManager& bundles, orvani::FileDownloader& files);
    PostcardDownloader(const PostcardDownloader&) = delete;
    PostcardDownloader& operator=(const PostcardDownloader&) = delete;

    PostcardReachability GetPostcardReachability(const std::string& postcardId) const override;
    // Null when the postcard is not reachable or its bundle is not cached or holds no art of it.
    std::shared_ptr<const PostcardAssetConfig> GetPostcardAsset(const std::string& postcardId) const;
    // Read every frame: the asset record, the character list and what was found present are kept
    // per postcard until the applied files or its bundle's version change.
    bool IsPostcardAssetDownloaded(const std::string& postcardId) const override;
    bool IsPostcardAssetDownloading(const std::string& postcardId) const;
    // The bundle's progress; 1 for a postcard without a bundle.
    float GetPostcardAssetDownloadingProgress(const std::string& postcardId) const;
    // Completes when the attempt is over. A bundle postcard's attempt ends with one
    // PostcardDownloadCompleted, a call while one runs returns at once; a built-in postcard only
    // fetches its characters, without the event.
    engine::Task<> DownloadPostcardAsset(std::string postcardId);
    // The same attempt, not awaited: it runs as long as the downloader lives.
    void StartPostcardAssetDownload(std::string postcardId)
    {
        routines_.Run(DownloadPostcardAsset(std::move(postcardId)));
    }
    // None for a postcard that is not reachable or whose picture does not arrive.
    engine::Task<std::shared_ptr<engine::Sprite>> GetPostcardImageAsync(
        std::string postcardId, PostcardImageAsset kind);
    engine::Event<std::string, bool>& PostcardDownloadCompleted() override { return postcardDownloadCompleted_; }

    // The characters of the cutscenes the postcard can show, then its experts; each once.
    std::vector<std::string> GetPostcardCharacters(const std::string& postcardId) const;

private:
    struct Memo {
        std::uint64_t appliedVersion = std::uint64_t(-1);
        std::uint64_t cutscenesVersion = std::uint64_t(-1);
        std::string bundleUrl;
        std::string bundleHash;
        bool bundleCached = false;
        bool charactersPresent = false;
        bool previewsPresent = false;
        std::optional<std::shared_ptr<const PostcardAssetConfig>> asset;
        std::optional<std::vector<std::string>> characters;
    };

    const PostcardPreviewConfig* FindPreview(const std::string& postcardId) const;
    bool IsBundleKnown(const std::string& bundleId) const;
    Memo& MemoOf(const std::string& postcardId, PostcardReachability reachability) const;
    std::shared_ptr<const PostcardAssetConfig> AssetOf(
        const std::string& postcardId, PostcardReachability reachability, Memo& memo) const;
    std::shared_ptr<const PostcardAssetConfig> LoadBundleAsset(const std::string& postcardId) const;
    const std::vector<std::string>& CharactersOf(const PostcardConfig& postcard, Memo& memo) const;
    std::vector<std::string> GetCutscenesCharacters(const PostcardConfig& postcard) const;
    bool ArePreviewsDownloaded(const PostcardPreviewConfig& preview) const;

    static engine::Task<> DownloadBundlePostcard(
        PostcardDownloader* self, std::string postcardId, std::string bundleId);
    static engine::Task<> DownloadPostcardContacts(PostcardDownloader* self, std::string postcardId);
    static engine::Task<> WhenAllSettled(std::vector<engine::Task<>> parts, engine::TaskCompletionSource<> done);
    static engine::Task<> Discard(engine::Task<std::shared_ptr<engine::Sprite>> image);

    IPostcardArtConfigs& configs_;
    const CutsceneCatalog& cutscenes_;
    CharacterCollectionConfig& characters_;
    const PostcardCollectionConfig& collection_;
    orvani::AssetBundleManager& bundles_;
    orvani::FileDownloader& files_;
    std::map<std::string, engine::TaskCompletionSource<>> downloadingPostcards_;
    mutable std::unordered_map<std::string, Memo> memos_;
    engine::Event<std::string, bool> postcardDownloadCompleted_;
    engine::TaskScope routines_;
};

} // namespace lumvale
