/*
 * Forwards to the attribution manager only events named in a remotely configured list. Init must
 * load that list first; while it is empty, nothing is sent.
 */
#include "services/analytics/AppsFlyerAnalyticsTracker.h"

#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace orvani {

void AppsFlyerAnalyticsTracker::Init()
{
    auto* manager = SDK::AppsFlyer();
    // The exception makes Analytics::Init leave this tracker out.
    if (!manager)
        throw std::runtime_error("no attribution manager is installed");
    manager->Init();
    const auto list = SDK::RemoteConfig().GetString("appsflyer_event_whitelist");
    if (!list || list->empty())
        return;
    std::size_t start = 0;
    // Splits at commas without trimming or changing case, so entries must be lower case to match:
    // "win,lose" gives "win" and "lose".
    for (;;) {
        const auto comma = list->find(',', start);
        eventWhitelist_.insert(list->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

std::optional<std::string> AppsFlyerAnalyticsTracker::AdaptEventName(const std::optional<std::string>& name)
{
    if (!name)
        return name;
    const auto trimmed = [](char c) { return c == '_' || c == ' '; };
    auto begin = std::find_if_not(name->begin(), name->end(), trimmed);
    // The backward search stops at begin, so a name of only underscores and spaces becomes empty.
    // "_Game Start's_ " becomes "Game_Starts".
    auto end = std::find_if_not(name->rbegin(), std::string::const_reverse_iterator(begin), trimmed).base();
    std::string adapted;
    adapted.reserve(static_cast<std::size_t>(std::max(end - begin, std::ptrdiff_t { 0 })));
    for (auto it = begin; it < end; ++it) {
        if (*it == '\'')
            continue;
        adapted.push_back(*it == ' ' ? '_' : *it);
    }
    return adapted;
}

void AppsFlyerAnalyticsTracker::LogEventImplementation(analytics::Event e, std::optional<engine::DateTime>)
{
    if (!e.Name || eventWhitelist_.empty())
        return;
    // The lower-case copy serves only the lookup; the name is sent in its own case, without the
    // payload or timestamp.
    std::string lower = *e.Name;
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!eventWhitelist_.contains(lower))
        return;
    if (auto* manager = SDK::AppsFlyer())
        manager->SendEvent(*e.Name, {});
}

} // namespace orvani
