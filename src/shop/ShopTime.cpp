/*
 * Turns date-times into the shop's stored text and back, reading field by field so that a
 * malformed part gives the default date-time instead of an error.
 */
#include "shop/ShopTime.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace lumvale::ShopTime {

std::string Format(engine::DateTime t)
{
    return fmt::format("{}/{}/{:04} {:02}:{:02}:{:02}", t.Month(), t.Day(), t.Year(), t.Hour(), t.Minute(), t.Second());
}

namespace {

// Reads digits up to the separator (or the end when sep is 0) and steps past it.
bool Field(std::string_view& text, char sep, int& value)
{
    const auto end = sep ? text.find(sep) : text.size();
    // A missing separator or an empty field, as in "3//2024", fails here.
    if (end == std::string_view::npos || end == 0)
        return false;
    const auto part = text.substr(0, end);
    const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character that is no digit, so this check rejects "5x". A
    // leading minus does get through.
    if (error != std::errc() || ptr != part.data() + part.size())
        return false;
    text.remove_prefix(sep ? end + 1 : end);
    return true;
}

} // namespace

engine::DateTime Parse(std::string_view text)
{
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!Field(text, '/', month) || !Field(text, '/', day) || !Field(text, ' ', year) || !Field(text, ':', hour)
        || !Field(text, ':', minute) || !Field(text, 0, second))
        return {};
    if (hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
        return {};
    // A date such as 2/30 passes the checks above; if FromParts throws, the result is the default
    // value.
    try {
        return engine::DateTime::FromParts(year, month, day, hour, minute, second);
    } catch (const std::exception&) {
        return {};
    }
}

engine::DateTime NextMidnight(engine::DateTime t)
{
    // Dropping the time first gives 00:00 and 23:59 of one day the same result.
    return t.Date().AddDays(1);
}

} // namespace lumvale::ShopTime
