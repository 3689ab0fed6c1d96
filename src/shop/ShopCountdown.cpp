/*
 * Turns the time left into the shop tiles' countdown texts, split into whole hours and the minutes
 * beyond them, with fractions dropped.
 */
#include "shop/ShopCountdown.h"

#include <algorithm>

namespace lumvale::ShopCountdown {

std::int64_t TotalHours(engine::TimeSpan left)
{
    return static_cast<std::int64_t>(left.TotalSeconds()) / 3600;
}

std::int64_t MinutesPart(engine::TimeSpan left)
{
    return (static_cast<std::int64_t>(left.TotalSeconds()) / 60) % 60;
}

std::string ProductResetText(engine::TimeSpan left)
{
    return "Reset in <mspace=0.75em>" + std::to_string(TotalHours(left)) + "</mspace>h <mspace=0.75em>"
        + std::to_string(MinutesPart(left)) + "</mspace>m";
}

std::string ProductHoursText(engine::TimeSpan left)
{
    return "<mspace=0.75em>" + std::to_string(TotalHours(left)) + "</mspace> h";
}

std::string BundleText(engine::TimeSpan left)
{
    const auto hours = TotalHours(left);
    // Under one hour the minutes are held at 1 or more, so 40 seconds left reads "0h 1m", while 2
    // hours and 40 seconds reads "2h 0m".
    const auto minutes = hours <= 0 ? std::max<std::int64_t>(MinutesPart(left), 1) : MinutesPart(left);
    return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
}

} // namespace lumvale::ShopCountdown
