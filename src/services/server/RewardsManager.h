#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "services/core/SDKModules.h"
#include "services/server/GameServerRecords.h"
#include "services/server/RewardRecords.h"

#include <cstdint>
#include <vector>

namespace orvani {

// Rewards granted on the server: fetched after every successful init call and handed to the game
// one by one; the ids the game applied are reported back until the server confirms them. Those
// ids are kept in preferences, so a reward is neither handed over twice nor left unreported
// across restarts. Talks to the facade's game-server session.
class RewardsManager : public IRewardsManager {
public:
    static constexpr const char* UnreportedIdsPrefsKey = "OVS_RewadsManager_ConsumedIds";
    static constexpr float MaxCooldown = 180.0f;

    RewardsManager() = default;
    RewardsManager(const RewardsManager&) = delete;
    RewardsManager& operator=(const RewardsManager&) = delete;

    // The module in the facade's slot; null when the slot holds none.
    static RewardsManager* Current();
    // Lets SDK::Rewards() make the module on first read.
    static void InstallModule();

    void Init() override;

    // The game applied the reward: report it (and keep it reported across restarts).
    void ConsumeRewards(const UserReward& reward);
    void ConsumeRewards(const std::vector<std::int64_t>& ids);

    const std::vector<std::int64_t>& UnreportedIds() const { return unreportedIds; }
    bool ConsumeLoopActive() const { return consumeLoopActive; }

    engine::Event<const UserReward&> RewardReceived;

private:
    void HandleInitCall(const gameserver::InitCallResponse& response);
    engine::Task<> FetchUnconsumed();
    void AddReward(const UserReward& userReward);
    void StartConsumeLoop();
    engine::Task<> ConsumeLoop();
    // The HTTP code of one report of the ids; 0 when no answer came.
    engine::Task<int> ConsumeOnce(std::vector<std::int64_t> ids);
    void SaveIds();

    std::vector<std::int64_t> unreportedIds;
    bool consumeLoopActive = false;
    engine::Subscription initCallHandler_;
    // Last, so its work goes before the state it uses.
    engine::TaskScope routines_;
};

} // namespace orvani
