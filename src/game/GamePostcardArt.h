/*
 * Keeps the adapters, cutscene catalog and downloaders for postcard art in one object, so they are
 * built and destroyed together. The accessors return references into that object, which must
 * outlive whoever keeps them.
 */
#pragma once

#include "game/adapters/StoryAdapters.h"
#include "postcards/CutsceneCatalog.h"
#include "postcards/IPostcardArtConfigs.h"
#include "postcards/NextPostcardAssetDownloader.h"
#include "postcards/PostcardCollectionConfig.h"
#include "postcards/PostcardDownloader.h"

#include <memory>

namespace lumvale {

class GameInstaller;

// The scene's postcard downloader over the applied configuration files, the built-in postcard
// collection and the process's bundle and file downloaders, and the next postcard's background
// download over it.
class GamePostcardArt {
public:
    GamePostcardArt(GameInstaller& installer, std::shared_ptr<const PostcardCollectionConfig> builtIn);
    GamePostcardArt(const GamePostcardArt&) = delete;
    GamePostcardArt& operator=(const GamePostcardArt&) = delete;

    PostcardDownloader& Downloader() { return downloader_; }
    NextPostcardAssetDownloader& NextPostcard() { return nextPostcard_; }

private:
    // Narrows the configuration load manager to what the postcard downloader takes; the manager is
    // held by reference and must outlive this object.
    class ArtConfigs final : public IPostcardArtConfigs {
    public:
        explicit ArtConfigs(GameConfigLoadManager& manager)
            : manager_(manager)
        { }
        const std::vector<PostcardPreviewConfig>& PostcardPreviews() const override;
        const PostcardConfig* GetPostcardConfig(const std::string& postcardId) const override;
        std::uint64_t AppliedVersion() const override;
        engine::Task<> TryDownloadNextPostcard() override;

    private:
        GameConfigLoadManager& manager_;
    };

    // Members are built in declaration order: the configurations, cutscene catalog and built-in
    // collection precede the downloader made from them, and nextPostcard_ follows the downloader
    // it is made from.
    ArtConfigs configs_;
    GameCutsceneSource cutsceneSource_;
    CutsceneCatalog cutscenes_ { cutsceneSource_ };
    std::shared_ptr<const PostcardCollectionConfig> builtIn_;
    PostcardDownloader downloader_;
    NextPostcardAssetDownloader nextPostcard_;
};

} // namespace lumvale
