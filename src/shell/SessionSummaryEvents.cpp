/*
 * Builds the analytics events that sum up a session at its start and at its end. The base
 * constructor fills in the name, screen, session number and the shared figures, and each derived
 * constructor then adds its own payload. The end event also takes the counters from SessionSummary
 * and resets them, so constructing it changes stored state and should happen once per session.
 */
#include "shell/SessionSummaryEvents.h"

#include "services/analytics/Analytics.h"
#include "shell/LumvaleAnalyticEvents.h"
#include "shell/SessionSummary.h"

namespace lumvale {

using E = LumvaleAnalyticEvents;

BaseSessionSummaryEvent::BaseSessionSummaryEvent(
    const char* name, const SessionFigures& figures, std::int32_t sessionNumber)
{
    Event.Name = name;
    // Without an analytics instance the screen name keeps its default and the event is still
    // built.
    if (const auto* analytics = orvani::Analytics::Instance())
        Event.ScreenName = analytics->LastShownScreenName;
    Event.ArgumentType = E::SessionCountType;
    Event.ArgumentValue = IntegerText(sessionNumber);
    AddPayload(E::PayloadPlayerLevel, IntegerText(figures.Level));
    AddPayload(E::PayloadPlayerGems, IntegerText(figures.Gems));
    AddPayload(E::PayloadPlayerCoins, IntegerText(figures.Coins));
    AddPayload(E::PayloadPlayerXp, GeneralText(figures.Xp));
    AddPayload(E::PayloadGridAvailable, IntegerText(figures.GridAvailable));
    AddPayload(E::PayloadGridEmpty, IntegerText(figures.GridEmpty));
    AddPayload(E::PayloadRandomOrders, IntegerText(figures.RandomOrders));
    AddPayload(E::PayloadStoryOrders, IntegerText(figures.StoryOrders));
    AddPayload(E::PayloadProducers, IntegerText(figures.Producers));
    AddPayload(E::PayloadProducersAvailable, IntegerText(figures.ProducersAvailable));
    // A locked inventory reports 0 for both values, whatever the figures hold: 5 slots with 2
    // available still give 0 and 0.
    AddPayload(E::PayloadInventory, IntegerText(figures.InventoryUnlocked ? figures.InventorySlots : 0));
    AddPayload(E::PayloadInventoryAvailable, IntegerText(figures.InventoryUnlocked ? figures.InventoryAvailable : 0));
}

SessionStartSummaryEvent::SessionStartSummaryEvent(const SessionFigures& figures, std::int32_t sessionNumber)
    : BaseSessionSummaryEvent(E::SessionStartSummaryName, figures, sessionNumber)
{
    // Energy is left out of the base because the two events take it from different places under
    // the same payload name: here the current balance, in the end event the value kept in the
    // summary.
    AddPayload(E::PayloadPlayerEnergy, IntegerText(figures.Energy));
}

SessionEndSummaryEvent::SessionEndSummaryEvent(
    const SessionFigures& figures, std::int32_t sessionNumber, float sessionLength, SessionSummary& summary)
    : BaseSessionSummaryEvent(E::SessionEndSummaryName, figures, sessionNumber)
{
    // A reference to the summary's own record, not a copy. Clear must stay the last step, because
    // after it these fields read as zero.
    const auto& data = summary.Data();
    AddPayload(E::PayloadMerges, IntegerText(data.MergeCount));
    AddPayload(E::PayloadItemProduced, IntegerText(data.ProduceCount));
    AddPayload(E::PayloadStoryOrdersCompleted, IntegerText(data.StoryOrderCompletedCount));
    AddPayload(E::PayloadRandomOrdersCompleted, IntegerText(data.RandomOrderCompletedCount));
    AddPayload(E::PayloadPlayerEnergy, IntegerText(data.Energy));
    AddPayload(E::PayloadBubbles, IntegerText(data.BubblesCount));
    AddPayload(E::PayloadSessionLength, TwoDecimals(sessionLength));
    summary.Clear();
}

} // namespace lumvale
