/*
 * Lets one object serve three analytics interfaces, so the board and the quests can share it.
 * Calls are translated as they come in; the only state is the source of the funnel time, which is
 * read when FunnelTime is called.
 */
#pragma once

#include "board/ItemAbilityServices.h"
#include "board/PlayerModel.h"
#include "progression/QuestAnalytics.h"

#include <functional>

namespace lumvale {

// The analytics calls of the board and the order book, made into the game's events and handed to
// the analytics service.
class GameAnalytics final : public PlayerModel::IAnalytics, public IItemAnalytics, public IQuestAnalytics {
public:
    // funnelTime: the total play seconds sent with every funnel step.
    explicit GameAnalytics(std::function<double()> funnelTime)
        : funnelTime_(std::move(funnelTime))
    { }

    // Callers pass the collectable's amount as it is and let spend decide the sign; negating it
    // beforehand would turn a spend of 50 into +50.
    void LogCollectable(const Collectable& collectable, const AdditionalAnalyticsEventData& data,
        const std::string& balance, bool spend) override;
    void LogEnergyRefreshTransaction(const std::string& screenName, std::int32_t amount, const std::string& subtypeId,
        const std::string& balance) override;
    void LogGiftBagItem(const AdditionalAnalyticsEventData& data, std::int32_t amount) override;
    void LogBoardItemTransaction(
        const AdditionalAnalyticsEventData& data, std::int32_t amount, const std::string& itemId) override;
    // An empty screenName is sent as absent; expertId and taskId are sent as they are.
    void LogUnlockExpert(
        const std::string& screenName, const std::string& expertId, const std::string& taskId) override;
    void LogUserFunnel(const std::string& screenName, const std::string& step, double length,
        const std::map<std::string, std::string>& extraPayload) override;
    void LogAdditionalUserFunnel(
        const std::string& screenName, const std::string& argumentType, const std::string& argumentValue) override;
    void LogAdditionalUserFunnel(const std::string& screenName, const std::string& argumentType,
        const std::string& argumentValue, const std::map<std::string, std::string>& payload) override;
    void LogUserAcquisition(const std::string& eventName) override;
    void LogLevelUp(const std::string& level, float progress) override;
    void LogUnlock(const std::string& name) override;
    void LogUnlockItem(const std::string& itemId, const std::string& method) override;
    void LogQuestEvent(const QuestReport& event) override;
    // Asks the source on each call, so the value is current and not the one at construction. An
    // empty function would throw std::bad_function_call here, so the constructor must be given a
    // callable one.
    double FunnelTime() const override { return funnelTime_(); }

private:
    // Whatever the callable captures by reference must stay alive until the last FunnelTime call.
    std::function<double()> funnelTime_;
};

} // namespace lumvale
