/*
 * Builds the story's analytics events from plain strings and hands each to the analytics service
 * through one shared helper.
 */
#include "postcards/StoryAnalytics.h"

#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"
#include "shell/LumvaleAnalyticEvents.h"

namespace lumvale::storyanalytics {

namespace {

// Without an analytics instance the event is dropped, not queued.
void Log(const MergeEvent& event)
{
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(event.ToEvent());
}

// Null becomes an absent value, while an empty string is kept as a present one.
std::optional<std::string> Optional(const std::string* text)
{
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

} // namespace

void LogFunnel(const std::string& step, std::int64_t funnelTime, const std::map<std::string, std::string>& payload)
{
    // An empty map is sent as no payload at all; otherwise its entries are copied into the event's
    // own payload type.
    std::optional<MergeEvent::Payload> extra;
    if (!payload.empty())
        extra = MergeEvent::Payload(payload.begin(), payload.end());
    Log(UserFunnelEvent(LumvaleAnalyticEvents::StoryScreen, step, funnelTime, extra));
}

void LogCutsceneShown(
    const std::string& screenName, const std::string& cutsceneId, const std::string* details, const std::string* type)
{
    Log(ScreenShownEvent(screenName, std::nullopt, cutsceneId, LumvaleAnalyticEvents::HomeScreen, std::nullopt,
        Optional(details), Optional(type)));
}

void LogCutsceneInteraction(const std::string& action, const std::string& cutsceneId)
{
    Log(CutsceneInteractionEvent(LumvaleAnalyticEvents::StoryScreen, action, cutsceneId));
}

} // namespace lumvale::storyanalytics
