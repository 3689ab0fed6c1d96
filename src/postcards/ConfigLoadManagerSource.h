/*
 * Adapts a manager type to the two interfaces through which postcards and cutscenes are read. Each
 * call goes straight to the manager and nothing is cached here, so version numbers and data come
 * from the same place.
 */
#pragma once

#include "postcards/CutsceneCatalog.h"
#include "postcards/IPostcardArtConfigs.h"

namespace lumvale {

// The configuration manager as the story services read it; Manager is the game's instantiation
// of ConfigLoadManager.
template <class Manager> class ConfigLoadManagerSource final : public IPostcardArtConfigs, public ICutsceneSource {
public:
    explicit ConfigLoadManagerSource(Manager& manager)
        : manager_(manager)
    { }

    const std::vector<PostcardPreviewConfig>& PostcardPreviews() const override
    {
        return manager_.GetPostcardPreviews();
    }
    // The pointer is passed on as it comes, null included.
    const PostcardConfig* GetPostcardConfig(const std::string& postcardId) const override
    {
        return manager_.GetPostcardConfig(postcardId);
    }
    std::uint64_t AppliedVersion() const override { return manager_.AppliedVersion(); }
    engine::Task<> TryDownloadNextPostcard() override { return manager_.TryDownloadNextPostcard(); }
    std::uint64_t CutscenesVersion() const override { return manager_.CutscenesVersion(); }
    std::optional<std::vector<CutsceneConfig>> GetCutscenes() const override { return manager_.GetCutscenes(); }

private:
    // Held by reference, so the manager must outlive this adapter.
    Manager& manager_;
};

} // namespace lumvale
