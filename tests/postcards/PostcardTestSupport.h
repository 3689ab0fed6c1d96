/*
 * Feeds postcard tests from memory: previews, postcards, cutscenes and character lists sit in
 * public fields that a test fills and reads directly. The postcard and cutscene sources pair their
 * data with a version that their Add methods raise, so a test that edits the fields itself has to
 * raise the version too if the code under test watches it. Character bundles are the exception:
 * their cache state and downloads come from an AssetBundleManager that the test supplies.
 */
#pragma once

#include "platform/core/Task.h"
#include "postcards/CutsceneCatalog.h"
#include "postcards/IPostcardArtConfigs.h"
#include "progression/ICharacterBundles.h"
#include "services/bundles/AssetBundleManager.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace postcardtest {

using namespace lumvale;

// Postcard files held in memory; every change raises the applied version, as an apply does.
class StandInArtConfigs final : public IPostcardArtConfigs {
public:
    const std::vector<PostcardPreviewConfig>& PostcardPreviews() const override { return previews; }
    // An unknown id gives null. The pointer leads into the map, so it stays valid while other
    // postcards are added, but adding the same id again overwrites what it points to.
    const PostcardConfig* GetPostcardConfig(const std::string& postcardId) const override
    {
        const auto it = postcards.find(postcardId);
        return it == postcards.end() ? nullptr : &it->second;
    }
    std::uint64_t AppliedVersion() const override { return version; }
    engine::Task<> TryDownloadNextPostcard() override
    {
        // Only counted: the returned task is already complete, and neither the data nor the
        // version changes.
        ++nextPostcardFetches;
        return engine::Task<>::CompletedTask();
    }

    void AddPreview(std::string id, std::string bundleId = {}, std::string polaroid = {}, std::string logo = {})
    {
        PostcardPreviewConfig entry;
        entry.Id = std::move(id);
        // Positions count from 1 in order of adding. The size is read before the push, so the
        // third preview gets 2 + 1 = 3.
        entry.Position = static_cast<std::int32_t>(previews.size()) + 1;
        entry.BundleId = std::move(bundleId);
        entry.PolaroidImageUrl = std::move(polaroid);
        entry.LogoImageUrl = std::move(logo);
        previews.push_back(std::move(entry));
        ++version;
    }
    // A postcard file whose story orders have these ids.
    void AddPostcard(const std::string& id, const std::vector<std::string>& storyOrders)
    {
        PostcardConfig postcard;
        postcard.Id = id;
        for (const auto& orderId : storyOrders) {
            OrderConfig order;
            order.Id = orderId;
            postcard.StoryOrders.push_back(std::move(order));
        }
        // Adding an id a second time replaces its postcard and still raises the version.
        postcards[id] = std::move(postcard);
        ++version;
    }

    std::vector<PostcardPreviewConfig> previews;
    std::map<std::string, PostcardConfig> postcards;
    std::uint64_t version = 1;
    int nextPostcardFetches = 0;
};

// Cutscene lists held as JSON, read through the records' own reader.
class StandInCutscenes final : public ICutsceneSource {
public:
    std::uint64_t CutscenesVersion() const override { return version; }
    // Parses the files anew on each call and joins their lists in the order they were added.
    // Without files the result is an empty list, not nullopt.
    std::optional<std::vector<CutsceneConfig>> GetCutscenes() const override
    {
        std::vector<CutsceneConfig> all;
        for (const auto& file : files) {
            const auto list = file.get<CutsceneConfigList>();
            all.insert(all.end(), list.Values.begin(), list.Values.end());
        }
        return all;
    }
    void AddFile(nlohmann::json file)
    {
        files.push_back(std::move(file));
        ++version;
    }

    std::vector<nlohmann::json> files;
    std::uint64_t version = 1;
};

// One phrase stage with these characters.
inline nlohmann::json Cutscene(const std::string& id, const std::string& triggerType, const std::string& triggerValue,
    const std::vector<std::string>& characters)
{
    // Made an array explicitly, so that a cutscene without characters carries [] and not null.
    auto portraits = nlohmann::json::array();
    for (const auto& character : characters)
        portraits.push_back({ { "id", character }, { "side", 0 }, { "position", 1 }, { "depth", 0 } });
    // The extra braces around the stage make "stages" an array of one object; without them it
    // would be the object itself. An id of "intro" gives the stage "intro_1".
    return { { "id", id }, { "trigger_type", triggerType }, { "trigger_value", triggerValue },
        { "stages", { { { "id", id + "_1" }, { "type", "phrase" }, { "characters", portraits } } } } };
}

class StandInCharacterConfigs final : public ICharacterConfigs {
public:
    const std::vector<ContactConfig>& Contacts() const override { return contacts; }
    const std::vector<ExpertConfig>& Experts() const override { return experts; }
    std::vector<ContactConfig> contacts;
    std::vector<ExpertConfig> experts;
};

// Character bundles as the bundle service holds them; a cached bundle's visual is named after it.
class ManagerCharacterBundles final : public ICharacterBundles {
public:
    explicit ManagerCharacterBundles(orvani::AssetBundleManager& manager)
        : manager_(manager)
    { }
    bool IsBundleCached(const std::string& bundleId) const override { return manager_.IsBundleCached(bundleId); }
    bool IsBundleFailed(const std::string& bundleId) const override { return manager_.IsBundleFailed(bundleId); }
    engine::Task<> DownloadBundle(const std::string& bundleId) override
    {
        // This is a plain function and not a coroutine, so the exception leaves the call itself,
        // before there is a task to await.
        if (throwOnDownload)
            throw std::runtime_error("character bundle service unavailable");
        return manager_.DownloadBundle(bundleId);
    }
    // The manager is not asked: any id yields a visual, cached or not, with nothing but its Id
    // filled in.
    std::optional<CharacterAssetConfig> LoadCharacterVisual(const std::string& bundleId) override
    {
        CharacterAssetConfig visual;
        visual.Id = bundleId;
        return visual;
    }

    bool throwOnDownload = false;

private:
    // Held by reference, so the manager has to outlive this object.
    orvani::AssetBundleManager& manager_;
};

} // namespace postcardtest
