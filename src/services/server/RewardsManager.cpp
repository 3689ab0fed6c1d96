#include "services/server/RewardsManager.h"

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/FileWriter.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "services/storage/PreferencesEx.h"

#include <algorithm>
#include <memory>

namespace orvani {

RewardsManager* RewardsManager::Current()
{
    return dynamic_cast<RewardsManager*>(SDK::Rewards());
}

void RewardsManager::InstallModule()
{
    SDK::RewardsSlot().SetFactory([] { return std::make_shared<RewardsManager>(); });
}

void RewardsManager::Init()
{
    unreportedIds = PreferencesEx::GetObject<std::vector<std::int64_t>>(UnreportedIdsPrefsKey, {});
    auto* server = GameServer::Current();
    if (!server) {
        SDK::LogError("[OVSSDK] Rewards: no game-server session is installed; rewards are not fetched");
        return;
    }
    initCallHandler_ = server->RegisterInitCallHandler(
        [this](const gameserver::InitCallResponse& response) { HandleInitCall(response); });
}

void RewardsManager::HandleInitCall(const gameserver::InitCallResponse&)
{
    routines_.Run(FetchUnconsumed());
}

engine::Task<> RewardsManager::FetchUnconsumed()
{
    auto* server = GameServer::Current();
    if (!server)
        co_return;
    std::string endpoint = "/rewards/unconsumed";
    auto call = server->Call<UnconsumedResponse>(std::move(endpoint), UnconsumedRequest {});
    auto response = co_await std::move(call);
    if (!response.IsSuccessful() || response.Data->items.empty())
        co_return;
    for (const auto& item : response.Data->items)
        AddReward(item);
    StartConsumeLoop();
}

void RewardsManager::AddReward(const UserReward& userReward)
{
    // Applied already, its report still pending: handing it over again would grant it twice.
    if (std::find(unreportedIds.begin(), unreportedIds.end(), userReward.Id) != unreportedIds.end())
        return;
    RewardReceived.Invoke(userReward);
}

void RewardsManager::ConsumeRewards(const UserReward& reward)
{
    ConsumeRewards(std::vector<std::int64_t> { reward.Id });
}

void RewardsManager::ConsumeRewards(const std::vector<std::int64_t>& ids)
{
    unreportedIds.insert(unreportedIds.end(), ids.begin(), ids.end());
    SaveIds();
    StartConsumeLoop();
}

void RewardsManager::SaveIds()
{
    PreferencesEx::SetObject(UnreportedIdsPrefsKey, unreportedIds);
    PreferencesEx::Store().Save();
}

void RewardsManager::StartConsumeLoop()
{
    if (consumeLoopActive)
        return;
    routines_.Run(ConsumeLoop());
}

engine::Task<int> RewardsManager::ConsumeOnce(std::vector<std::int64_t> ids)
{
    ConsumeCallRequest2 request;
    request.user_reward_ids = std::move(ids);
    std::string endpoint = "/rewards/consume";
    auto call = GameServer::LoggedCall<GameServerEmptyResponse>(std::move(endpoint), std::move(request));
    auto response = co_await std::move(call);
    co_return response.HttpStatusCode;
}

engine::Task<> RewardsManager::ConsumeLoop()
{
    if (consumeLoopActive)
        co_return;
    consumeLoopActive = true;
    // Cleared however the loop ends, so a later report starts a new one.
    struct Active {
        bool& flag;
        ~Active() { flag = false; }
    } active { consumeLoopActive };

    int failures = 0;
    while (!unreportedIds.empty()) {
        // A report makes the grants the player's for good: it goes out once the writes handed over
        // before it (the grants among them) are on disk, and not while saves fail, when a grant may
        // not be. The ids are stored again for the next try.
        const bool onDisk = co_await engine::FileWriter::Shared().Written();
        if (!onDisk || engine::AtomicFile::AnyFailing()) {
            SaveIds();
            ++failures;
            co_await SDK::RetryCooldown(10.0f * static_cast<float>(failures), MaxCooldown);
            continue;
        }
        const std::vector<std::int64_t> idsToSend = unreportedIds;
        auto outcome = co_await ConsumeOnce(idsToSend);
        if (outcome == 200) {
            failures = 0;
            std::erase_if(unreportedIds,
                [&](std::int64_t id) { return std::find(idsToSend.begin(), idsToSend.end(), id) != idsToSend.end(); });
            SaveIds();
            continue;
        }
        ++failures;
        co_await SDK::RetryCooldown(10.0f * static_cast<float>(failures), MaxCooldown);
    }
}

} // namespace orvani
