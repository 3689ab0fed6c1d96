#pragma once

#include "game/GameRecords.h"
#include "progression/ICharacterBundles.h"
#include "progression/PostcardServices.h"

namespace lumvale {

class ExpertManager;
class ItemRegistry;

// The applied configuration files as the order book and the characters read them.
class ConfigFiles final : public IPostcardConfigs, public ICharacterConfigs {
public:
    explicit ConfigFiles(const GameConfigLoadManager& manager)
        : manager_(manager)
    { }
    const std::vector<PostcardPreviewConfig>& PostcardPreviews() const override;
    const PostcardConfig* GetPostcardConfig(const std::string& postcardId) const override;
    const std::vector<ContactConfig>& Contacts() const override;
    const std::vector<ExpertConfig>& Experts() const override;

private:
    const GameConfigLoadManager& manager_;
};

// The process's asset-bundle manager; without one installed no bundle is cached.
class AssetBundles final : public ICharacterBundles, public IPostcardBundles {
public:
    bool IsBundleCached(const std::string& bundleId) const override;
    bool IsBundleFailed(const std::string& bundleId) const override;
    engine::Task<> DownloadBundle(const std::string& bundleId) override;
    // Character art comes from bundles once the story screens read it; until then the built-in
    // collection is the only source.
    std::optional<CharacterAssetConfig> LoadCharacterVisual(const std::string&) override { return std::nullopt; }
    void DeleteBundle(const std::string& bundleId) override;
};

// The experts as postcards ask about them.
class PostcardExperts final : public IPostcardExperts {
public:
    PostcardExperts(const ExpertManager& experts, const ItemRegistry& registry)
        : experts_(experts)
        , registry_(registry)
    { }
    std::optional<std::int32_t> GetOrderIndex(const std::string& expertId) const override;
    std::optional<std::string> GetExpertIdFromItemId(const std::string& itemId) const override;

private:
    const ExpertManager& experts_;
    const ItemRegistry& registry_;
};

} // namespace lumvale
