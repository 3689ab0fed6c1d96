/*
 * On each cooldown, checks whether the board has at least two producers and all of them are
 * charging, and if so reports it as a funnel step and as an analytics event. The board and the
 * funnel manager are held by reference and must outlive this object.
 */
#include "shell/ProducerRechargeableEventManager.h"

#include "platform/core/Format.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/ScreenNames.h"
#include "shell/GameEvents.h"
#include "shell/LumvaleAnalyticEvents.h"

namespace lumvale {

using E = LumvaleAnalyticEvents;

ProducerRechargeableEventManager::ProducerRechargeableEventManager(
    const IBoardProducers& board, FunnelAttributesManager& funnel, std::function<std::int64_t()> funnelTime)
    : board_(board)
    , funnel_(funnel)
    , funnelTime_(std::move(funnelTime))
{ }

void ProducerRechargeableEventManager::OnProducerCooldown()
{
    const auto producers = board_.BoardProducers();
    if (producers.size() < 2)
        return;
    MergeEvent::Payload items;
    // One producer that is not charging ends the call with nothing reported. Numbering starts at
    // 1: charging producers A and B give ItemId + "1" = A and ItemId + "2" = B.
    for (std::size_t k = 0; k < producers.size(); ++k) {
        if (!producers[k].IsCharging)
            return;
        items.emplace(E::ItemId + MergeEvent::IntegerText(static_cast<std::int64_t>(k + 1)), producers[k].ItemId);
    }
    auto* analytics = orvani::Analytics::Instance();
    if (!analytics)
        return;
    // The step name is the funnel name followed by "_1".
    funnel_.LogStepOnce(E::FunnelProducerCooldownAll, engine::Format("{0}_{1}", E::FunnelProducerCooldownAll, 1),
        orvani::ScreenNames::Game, funnelTime_(), items);
    // Sent on every call that gets this far. Its count comes from ProducersCount, which may differ
    // from producers.size().
    analytics->LogEvent(AdditionalUserFunnelEvent(orvani::ScreenNames::Game, E::GameEventProducerCooldownValue,
        E::FunnelProducerCooldownAll,
        MergeEvent::Payload { { E::FunnelProducerCooldownAll, MergeEvent::IntegerText(board_.ProducersCount()) } })
                            .ToEvent());
}

} // namespace lumvale
