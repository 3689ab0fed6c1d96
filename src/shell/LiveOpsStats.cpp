/*
 * Keeps a rolling calendar of played days next to the session count and time, and turns them into
 * live-ops attributes at each session start. The constructor loads the record, and
 * StartNewSessionAndSetAttributes then works in a fixed order: count the session, measure the day
 * gap, shift the calendar, stamp the time, save, send. The gap must be taken before the timestamp
 * is replaced, and the calendar shifted before its days are counted.
 */
#include "shell/LiveOpsStats.h"

#include "platform/core/Json.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "shell/MergeLiveOpsAttributes.h"
#include "shell/MergeSave.h"

#include <algorithm>
#include <cmath>

namespace lumvale {

namespace {

// Prefers the frame loop's clock; the system clock serves when no loop is current.
engine::DateTime UtcNow()
{
    if (auto* loop = engine::FrameLoop::TryCurrent())
        return loop->GetClock().UtcNow();
    static engine::SystemClock clock;
    return clock.UtcNow();
}

std::int32_t UnixSeconds(engine::DateTime time)
{
    return static_cast<std::int32_t>(std::floor(time.ToUnixSeconds()));
}

} // namespace

LiveOpsStats::LiveOpsStats()
{
    // Stamped with the present time, so a player without a record starts with a gap of 0 days, not
    // one counted from 1970.
    LiveOpsStatsData fresh;
    fresh.LastSessionTimestamp = UnixSeconds(UtcNow());
    data_ = MergeSave::CloudLoad(StorageKey, fresh);
}

void LiveOpsStats::StartNewSessionAndSetAttributes(bool firstStartup)
{
    if (firstStartup)
        data_.SessionCount = orvani::SDK::Stats().SessionCount();
    else
        data_.SessionCount += 1;
    const auto now = UtcNow();
    const auto last = engine::DateTime::FromUnixSeconds(data_.LastSessionTimestamp);
    // Compares UTC dates, not elapsed hours: a session at 23:50 followed by one at 00:10 counts as
    // 1 day.
    const auto days = static_cast<std::int32_t>((now.Date() - last.Date()).ticks / engine::TimeSpan::TicksPerDay);
    ShiftPlayDays(std::max(0, days));
    data_.LastSessionTimestamp = UnixSeconds(now);
    MergeSave::CloudSave(StorageKey, data_);
    MergeLiveOpsAttributes::SetAttributes({
        { LiveOpsAttribute::SessionsCount, data_.SessionCount },
        { LiveOpsAttribute::DaysFromLastSession, days },
        { LiveOpsAttribute::DaysPlayedInLast5Days, PlayedDaysAmong(5) },
        { LiveOpsAttribute::DaysPlayedInLast10Days, PlayedDaysAmong(10) },
        { LiveOpsAttribute::DaysPlayedInLast30Days, PlayedDaysAmong(30) },
    });
}

void LiveOpsStats::ShiftPlayDays(std::int32_t dayPassed)
{
    auto& days = data_.PlayDays;
    // Runs from the oldest day down so each source is read before it is overwritten. With
    // dayPassed 2, day 0 moves to 2, day 1 becomes false because its source is -1, and day 0 is
    // then set.
    for (auto k = static_cast<std::int64_t>(CalendarDays) - 1; k >= 1; --k) {
        const auto from = k - dayPassed;
        days[static_cast<std::size_t>(k)]
            = from >= 0 && from < static_cast<std::int64_t>(CalendarDays) && days[static_cast<std::size_t>(from)];
    }
    days[0] = true;
}

// Counts indexes 0 to first - 1, today included; first must not exceed CalendarDays.
std::int32_t LiveOpsStats::PlayedDaysAmong(std::size_t first) const
{
    return static_cast<std::int32_t>(
        std::count(data_.PlayDays.begin(), data_.PlayDays.begin() + static_cast<std::ptrdiff_t>(first), true));
}

void to_json(nlohmann::json& j, const LiveOpsStats::LiveOpsStatsData& data)
{
    j = nlohmann::json { { "play_days", data.PlayDays }, { "last_session_timestamp", data.LastSessionTimestamp },
        { "session_count", data.SessionCount } };
}

void from_json(const nlohmann::json& j, LiveOpsStats::LiveOpsStatsData& data)
{
    // A stored array shorter than CalendarDays throws here, so raising that constant makes
    // existing records unreadable.
    data.PlayDays = j.at("play_days").get<std::array<bool, LiveOpsStats::CalendarDays>>();
    data.LastSessionTimestamp = engine::GetInteger<std::int32_t>(j.at("last_session_timestamp"));
    data.SessionCount = engine::GetInteger<std::int32_t>(j.at("session_count"));
}

} // namespace lumvale
