/*
 * Owns the session and daily stores and empties the daily one when the local date differs from
 * that of the last check. Init restores that check as local time and starts ClearRoutine, which
 * calls ClearIfNeeded and then waits a second. Each check updates the time in memory as local time
 * and in the preferences as UTC.
 */
#include "services/storage/Storage.h"

#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "services/storage/PreferencesEx.h"

namespace orvani {

namespace {

engine::DateTime& LastCheck()
{
    static engine::DateTime lastCheckTime {};
    return lastCheckTime;
}

engine::DateTime ToLocal(engine::DateTime utc)
{
    const auto offset = engine::FrameLoop::Current().GetClock().LocalOffset();
    return utc + engine::TimeSpan { offset.count() * engine::TimeSpan::TicksPerSecond };
}

} // namespace

StorageContainer& Storage::Session()
{
    static StorageContainer session("SessionStorage");
    return session;
}

StorageContainer& Storage::Daily()
{
    static StorageContainer daily("DailyStorage");
    return daily;
}

engine::DateTime Storage::LastCheckTime()
{
    return LastCheck();
}

void Storage::Init(engine::TaskScope& host)
{
    const auto stored = PreferencesEx::GetDateTime(LastTimeCheckedKey, engine::DateTime {});
    // The zero time stays zero, so a process with no stored check empties the daily store.
    LastCheck() = stored.ticks == 0 ? stored : ToLocal(stored);
    host.Run(ClearRoutine(host.Token()));
}

void Storage::ClearIfNeeded()
{
    auto& clock = engine::FrameLoop::Current().GetClock();
    const auto now = clock.LocalNow();
    // Compared for difference, not order: a clock set back to the previous day empties the store
    // as well.
    if (now.Date() != LastCheck().Date())
        Daily().DeleteAll();
    LastCheck() = now;
    PreferencesEx::SetDateTime(LastTimeCheckedKey, clock.UtcNow());
}

engine::Task<> Storage::ClearRoutine(engine::CancellationToken token)
{
    while (!token.IsCancellationRequested()) {
        ClearIfNeeded();
        co_await engine::Delay(1.0, token, engine::TimeKind::Real);
    }
}

} // namespace orvani
