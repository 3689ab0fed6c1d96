#pragma once

#include "board/PlayerModel.h"
#include "platform/core/Event.h"
#include "platform/core/TaskScope.h"
#include "progression/ExpertRecords.h"
#include "progression/ICharacterBundles.h"
#include "progression/RandomOrderSpawner.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

class Order;
class PostcardAlbum;

// The runtime expert: its saved record and, looked up on every access, its configuration.
class Expert {
public:
    Expert(ExpertData& data, const ICharacterConfigs& configs)
        : data_(&data)
        , configs_(&configs)
    { }

    ExpertData& Data() const { return *data_; }
    const std::string& Id() const { return data_->Id; }
    // The first configuration of the experts file with this id; null when the file has none.
    const ExpertConfig* Config() const;
    // Records a completed random order of the expert while `postcardId` is current: a config at or
    // below the order index adds nothing.
    void CompleteOrder(const Order& order, const std::string& postcardId);

private:
    ExpertData* data_;
    const ICharacterConfigs* configs_;
};

// The experts, their lock state and progress (cloud key "experts"), unlocking, the count of their
// random orders per postcard and the download of their art. One per scene, main thread only.
class ExpertManager final : public PlayerModel::IExpertManager, public IRandomOrderExperts {
public:
    static constexpr const char* DataStorageKey = "experts";

    // Follows the album's completed orders.
    ExpertManager(const ICharacterConfigs& configs, ICharacterBundles& bundles, PlayerModel::ILiveOps& liveOps,
        PostcardAlbum& postcardAlbum);
    ExpertManager(const ExpertManager&) = delete;
    ExpertManager& operator=(const ExpertManager&) = delete;

    engine::Event<Expert&> ExpertUnlocked;
    // A started download of an expert's bundle ended, with or without success.
    engine::Event<std::string> ExpertDownloaded;

    // After the album has loaded.
    void Load();
    void Save();

    const std::vector<std::unique_ptr<Expert>>& Experts() const { return experts_; }
    Expert* FindExpert(const std::string& expertId) const;
    bool IsUnlocked(const std::string& expertId) const override;
    std::optional<std::int32_t> GetOrderIndex(const std::string& expertId) const override;
    void UnlockExpert(const std::string& expertId) { UnlockExperts({ expertId }); }
    // Unlocks every locked expert named, saves once, then raises their events.
    void UnlockExperts(const std::vector<std::string>& expertIds) override;
    // Debug: unlocks the experts whose postcard span has come, without events; one save.
    void UnlockAllExpertsWithoutCutscenes();
    // Starts fetching the expert's bundle and returns at once.
    void DownloadExpert(const std::string& expertId);

private:
    static engine::Task<> DownloadRoutine(ExpertManager* self, std::string expertId, std::string bundleId);
    bool ShouldUnlockByPostcards(const Expert& expert) const;
    void Announce(const std::vector<Expert*>& unlocked);
    void OnOrderCompletedInModel(Order& order);

    const ICharacterConfigs& configs_;
    ICharacterBundles& bundles_;
    PlayerModel::ILiveOps& liveOps_;
    PostcardAlbum& postcardAlbum_;
    ExpertManagerData data_;
    std::vector<std::unique_ptr<Expert>> experts_;
    engine::Subscription orderCompleted_;
    engine::TaskScope routines_;
};

} // namespace lumvale
