#pragma once

#include "platform/render/Sprite.h"
#include "services/bundles/AssetBundle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace lumvale {

// The art of one postcard, read from its bundle: the scene description its template names, the
// complete and incomplete pictures and the pictures of the scene's elements.
struct PostcardAssetConfig {
    // The asset that describes a postcard's bundle: {"type": "postcard_asset", "id", "template",
    // "complete_sprite", "incomplete_sprite"}, the last three asset names of the same bundle.
    static constexpr const char* AssetName = "postcard.json";
    static constexpr const char* AssetType = "postcard_asset";
    static constexpr std::uint32_t MaxImageSide = 4096;

    std::string Id;
    std::string Template;
    std::shared_ptr<const orvani::BundleAsset> TemplateAsset;
    std::shared_ptr<engine::Sprite> CompleteSprite;
    std::shared_ptr<engine::Sprite> IncompleteSprite;
    // Every other picture an element of the template names, by asset name.
    std::map<std::string, std::shared_ptr<engine::Sprite>> SceneSprites;

    // The picture of that asset name among the three kinds above; null when there is none.
    std::shared_ptr<engine::Sprite> FindSprite(const std::string& name) const;

    // The bundle's record when it describes postcardId and every asset it names is a plain name
    // of that bundle that reads (pictures as PNGs of at most MaxImageSide a side); none, with one
    // error line naming the cause, otherwise.
    static std::optional<PostcardAssetConfig> FromBundle(orvani::AssetBundle& bundle, const std::string& postcardId);
};

} // namespace lumvale
