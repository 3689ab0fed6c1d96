#pragma once

#include "board/PlayerModel.h"
#include "progression/PostcardRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// The postcard files as the configuration manager holds them; the composition root adapts it.
class IPostcardConfigs {
public:
    virtual ~IPostcardConfigs() = default;
    // The postcard list, sorted by position.
    virtual const std::vector<PostcardPreviewConfig>& PostcardPreviews() const = 0;
    // Null while the postcard's file is not loaded.
    virtual const PostcardConfig* GetPostcardConfig(const std::string& postcardId) const = 0;
};

// What postcards ask of the experts.
class IPostcardExperts {
public:
    virtual ~IPostcardExperts() = default;
    // The expert's place in its random-order sequence; none for an expert the player does not have.
    virtual std::optional<std::int32_t> GetOrderIndex(const std::string& expertId) const = 0;
    // The expert whose item line holds the item; none for an item on no expert's line.
    virtual std::optional<std::string> GetExpertIdFromItemId(const std::string& itemId) const = 0;
};

// Live-ops player attributes, with the question whether the mirror already holds one.
class IAlbumLiveOps : public PlayerModel::ILiveOps {
public:
    virtual bool HasAttribute(const std::string& name) const = 0;
};

// Removes a downloaded asset bundle from the device.
class IPostcardBundles {
public:
    virtual ~IPostcardBundles() = default;
    virtual void DeleteBundle(const std::string& bundleId) = 0;
};

} // namespace lumvale
