#pragma once

#include "postcards/PostcardAssetConfig.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lumvale {

// The postcards whose art ships with the game, each read from its packed bundle.
class PostcardCollectionConfig {
public:
    using Entry = std::shared_ptr<const PostcardAssetConfig>;

    PostcardCollectionConfig() = default;
    explicit PostcardCollectionConfig(std::vector<Entry> entries);

    // The packed bundles shipped with the content: $LUMVALE_PACKED_CONTENT_DIR when set, else the
    // build's "packed" folder; bundles lie in its "bundles" folder.
    static std::filesystem::path DefaultPackedDir();
    // Reads "<id>.bundle" of bundlesDir for each id, checked against the CRC of its ".manifest". A
    // postcard whose bundle is missing or holds no art of it is left out with an error line.
    static PostcardCollectionConfig Load(const std::vector<std::string>& ids, const std::filesystem::path& bundlesDir);
    // The game settings' "postcard_collection": {"entries": [{"id": ...}, ...]}, each entry read
    // from its bundle as Load does. Entries without a text "id" are left out with an error line.
    static PostcardCollectionConfig FromSettings(
        const nlohmann::json& settings, const std::filesystem::path& bundlesDir);

    const std::vector<Entry>& Entries() const { return entries_; }
    // The first entry of that id; null when there is none.
    const Entry* Find(const std::string& postcardId) const;

private:
    std::vector<Entry> entries_;
};

} // namespace lumvale
