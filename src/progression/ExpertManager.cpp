/*
 * Holds the saved expert records and the runtime Expert objects that point into them, and drives
 * unlocking, order progress and art downloads. Load comes first: it merges the experts file into
 * the save, builds the objects and applies the unlocks the postcards call for. Later unlocks
 * change the flags, save, and only then raise events. Completed random orders arrive through the
 * album's event, update one expert and are saved at once.
 */
#include "progression/ExpertManager.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"
#include "shell/MergeSave.h"

#include <algorithm>

namespace lumvale {

// The result points into the configuration's own list, so use it right away and don't keep it
// across a change of that list.
const ExpertConfig* Expert::Config() const
{
    const auto& experts = configs_->Experts();
    auto it = std::find_if(experts.begin(), experts.end(), [&](const ExpertConfig& c) { return c.Id == data_->Id; });
    return it == experts.end() ? nullptr : &*it;
}

// The order index acts as a high-water mark: at index 2, an order at position 3 moves it to 3 and
// counts one for the postcard, while a later order at position 2 or 3 changes nothing.
void Expert::CompleteOrder(const Order& order, const std::string& postcardId)
{
    const auto position = order.Data().Config->Position;
    if (position <= data_->OrderIndex)
        return;
    data_->OrderIndex = position;
    auto& statistics = data_->PostcardOrderStatistics;
    auto it = std::find_if(statistics.begin(), statistics.end(),
        [&](const PostcardOrderStatistics& s) { return s.PostcardId == postcardId; });
    if (it == statistics.end())
        statistics.push_back(PostcardOrderStatistics { postcardId, 1 });
    else
        ++it->CompletedCount;
}

// Orders are followed from construction on, but experts_ stays empty until Load, so a random order
// completed before that would only be logged as naming an unknown expert.
ExpertManager::ExpertManager(const ICharacterConfigs& configs, ICharacterBundles& bundles,
    PlayerModel::ILiveOps& liveOps, PostcardAlbum& postcardAlbum)
    : configs_(configs)
    , bundles_(bundles)
    , liveOps_(liveOps)
    , postcardAlbum_(postcardAlbum)
    , orderCompleted_(
          postcardAlbum.OrderCompletedInModel.Subscribe([this](Order& order) { OnOrderCompletedInModel(order); }))
{ }

void ExpertManager::Load()
{
    data_ = MergeSave::CloudLoad<ExpertManagerData>(DataStorageKey, ExpertManagerData {});
    // Experts new in the file are appended as locked records; saved ones keep their progress, even
    // when the file no longer names them.
    for (const auto& config : configs_.Experts()) {
        const bool known = std::any_of(
            data_.Experts.begin(), data_.Experts.end(), [&](const ExpertData& d) { return d.Id == config.Id; });
        if (!known)
            data_.Experts.emplace_back(config);
    }
    // Each Expert keeps a pointer to its element of data_.Experts, so the vector has to be
    // complete before this loop; growing it later would leave those pointers dangling.
    experts_.clear();
    for (auto& record : data_.Experts)
        experts_.push_back(std::make_unique<Expert>(record, configs_));
    // The merged list and the unlocks the postcards call for go into one write.
    std::vector<Expert*> unlocked;
    for (const auto& expert : experts_)
        if (expert->Data().Locked && ShouldUnlockByPostcards(*expert)) {
            expert->Data().Locked = false;
            unlocked.push_back(expert.get());
        }
    Save();
    for (const auto& expert : experts_)
        if (const auto* config = expert->Config(); config && !config->AssetBundleId.empty())
            DownloadExpert(expert->Id());
    // Events come last, so handlers find every expert built, the flags set and the save written.
    Announce(unlocked);
}

void ExpertManager::Save()
{
    MergeSave::CloudSave(DataStorageKey, data_);
}

Expert* ExpertManager::FindExpert(const std::string& expertId) const
{
    auto it = std::find_if(experts_.begin(), experts_.end(), [&](const auto& e) { return e->Id() == expertId; });
    return it == experts_.end() ? nullptr : it->get();
}

bool ExpertManager::IsUnlocked(const std::string& expertId) const
{
    const auto* expert = FindExpert(expertId);
    return expert && !expert->Data().Locked;
}

std::optional<std::int32_t> ExpertManager::GetOrderIndex(const std::string& expertId) const
{
    const auto* expert = FindExpert(expertId);
    if (!expert)
        return std::nullopt;
    return expert->Data().OrderIndex;
}

// Unknown and already unlocked ids are logged and skipped without stopping the rest. An id named
// twice is unlocked and announced once, as its second pass finds the flag cleared.
void ExpertManager::UnlockExperts(const std::vector<std::string>& expertIds)
{
    std::vector<Expert*> unlocked;
    for (const auto& expertId : expertIds) {
        auto* expert = FindExpert(expertId);
        if (!expert) {
            engine::Log::Error("Attempt to unlock expert " + expertId + " which is not in the experts list");
            continue;
        }
        if (!expert->Data().Locked) {
            engine::Log::Error("Attempt to unlock expert " + expertId + " which has been already unlocked");
            continue;
        }
        expert->Data().Locked = false;
        unlocked.push_back(expert);
    }
    // With nothing unlocked there is neither a save nor an event.
    if (unlocked.empty())
        return;
    Save();
    Announce(unlocked);
}

// Expects the flags to be cleared and saved already; for each expert the game's event goes out
// before the live-ops trigger.
void ExpertManager::Announce(const std::vector<Expert*>& unlocked)
{
    for (auto* expert : unlocked) {
        ExpertUnlocked.Invoke(*expert);
        liveOps_.Trigger("expert_unlocked", nlohmann::json { { "expert_id", expert->Id() } });
    }
}

// Shares the postcard rule with Load but skips Announce, so the registry does not hear of these
// unlocks.
void ExpertManager::UnlockAllExpertsWithoutCutscenes()
{
    for (const auto& expert : experts_)
        if (expert->Data().Locked && ShouldUnlockByPostcards(*expert))
            expert->Data().Locked = false;
    Save();
}

// The introducing postcard is completed and the closing one is not (or was never reached). A saved
// expert the experts file no longer names has no span and stays as it is.
bool ExpertManager::ShouldUnlockByPostcards(const Expert& expert) const
{
    const auto* config = expert.Config();
    if (!config)
        return false;
    const auto from = postcardAlbum_.GetPostcardById(config->FromPostcard);
    const auto to = postcardAlbum_.GetPostcardById(config->ToPostcard);
    // With the span from A to B, an expert unlocks while A is completed and B is not; once both
    // are completed it stays locked here and only UnlockExperts can still open it.
    return from && from->IsCompleted() && (!to || !to->IsCompleted());
}

// Only random orders carry expert progress; other types leave before their configuration is read.
void ExpertManager::OnOrderCompletedInModel(Order& order)
{
    if (order.Data().Type != OrderType::Random)
        return;
    const auto& expertId = order.Data().Config->Expert;
    auto* expert = FindExpert(expertId);
    if (!expert) {
        engine::Log::Error(
            "Random order " + order.Id() + " names expert \"" + expertId + "\" which is not in the list");
        return;
    }
    const auto postcardId = postcardAlbum_.GetCurrentPostcardId();
    expert->CompleteOrder(order, postcardId.value_or(""));
    Save();
}

// Does nothing for an unknown expert, for one without a bundle or for a bundle already cached, and
// ExpertDownloaded is not raised in these cases.
void ExpertManager::DownloadExpert(const std::string& expertId)
{
    const auto& experts = configs_.Experts();
    auto it = std::find_if(experts.begin(), experts.end(), [&](const ExpertConfig& c) { return c.Id == expertId; });
    if (it == experts.end() || it->AssetBundleId.empty() || bundles_.IsBundleCached(it->AssetBundleId))
        return;
    routines_.Run(DownloadRoutine(this, expertId, it->AssetBundleId));
}

// The ids are taken by value because the coroutine outlives the call that started it, and
// references could dangle across the waits.
engine::Task<> ExpertManager::DownloadRoutine(ExpertManager* self, std::string expertId, std::string bundleId)
{
    auto download = self->bundles_.DownloadBundle(bundleId);
    // Checks once per frame and also stops on the failed flag, so a failure ends the wait even if
    // the task has not completed.
    while (!download.IsCompleted() && !self->bundles_.IsBundleFailed(bundleId))
        co_await engine::NextFrame(self->routines_.Token());
    self->ExpertDownloaded.Invoke(expertId);
}

} // namespace lumvale
