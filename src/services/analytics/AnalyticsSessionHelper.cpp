/*
 * Decides on each process start and each return from the background whether the stored session
 * goes on or a new one begins, and logs the matching events through the analytics service. The
 * running helper writes the current time as the session end about once a second, so after a kill
 * or a long pause that value tells when the app was last in use. Start, end, number and break
 * totals live in the preferences, and several steps read them back, so the order of writes and
 * events matters.
 */
#include "services/analytics/AnalyticsSessionHelper.h"

#include "platform/core/FrameLoop.h"
#include "services/analytics/AnalyticEvents.h"
#include "services/analytics/Analytics.h"
#include "services/storage/PreferencesEx.h"
#include "services/storage/Storage.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvani {

namespace {

engine::DateTime UtcNow()
{
    return engine::FrameLoop::Current().GetClock().UtcNow();
}

// Invariant-culture decimal text of a length, as the shortest text that reads back the same.
std::string DecimalText(double value)
{
    return fmt::format("{}", value);
}

} // namespace

// Has to run before the keys are read, or a session stored under the older names would look like
// none at all.
void AnalyticsSessionHelper::MigratePreferences()
{
    PreferencesEx::RenameStringKey("SessionStartTime", SessionStartTimePrefsKey);
    PreferencesEx::RenameStringKey("SessionEndTime", SessionEndTimePrefsKey);
    PreferencesEx::RenameIntKey("SessionNumber", SessionNumberPrefsKey);
}

engine::DateTime AnalyticsSessionHelper::SessionStartTime()
{
    return PreferencesEx::GetDateTime(SessionStartTimePrefsKey, engine::DateTime {});
}

void AnalyticsSessionHelper::SetSessionStartTime(engine::DateTime value)
{
    PreferencesEx::SetDateTime(SessionStartTimePrefsKey, value);
}

engine::DateTime AnalyticsSessionHelper::SessionEndTime()
{
    return PreferencesEx::GetDateTime(SessionEndTimePrefsKey, engine::DateTime {});
}

void AnalyticsSessionHelper::SetSessionEndTime(engine::DateTime value)
{
    PreferencesEx::SetDateTime(SessionEndTimePrefsKey, value);
}

// Tells a session that was never recorded from a stored time, which the default value returned by
// SessionEndTime cannot do.
bool AnalyticsSessionHelper::SessionEndTimeExists()
{
    return PreferencesEx::Store().HasKey(SessionEndTimePrefsKey);
}

int AnalyticsSessionHelper::SessionNumber()
{
    return PreferencesEx::Store().GetInt(SessionNumberPrefsKey, 0);
}

void AnalyticsSessionHelper::SetSessionNumber(int value)
{
    PreferencesEx::Store().SetInt(SessionNumberPrefsKey, value);
}

float AnalyticsSessionHelper::SessionTotalBreakLength()
{
    return PreferencesEx::Store().GetFloat(SessionTotalBreakLengthKey, 0.0f);
}

void AnalyticsSessionHelper::SetSessionTotalBreakLength(float value)
{
    PreferencesEx::Store().SetFloat(SessionTotalBreakLengthKey, value);
}

float AnalyticsSessionHelper::LifetimeSessionLength()
{
    return PreferencesEx::Store().GetFloat(LifetimeSessionLengthKey, 0.0f);
}

void AnalyticsSessionHelper::SetLifetimeSessionLength(float value)
{
    PreferencesEx::Store().SetFloat(LifetimeSessionLengthKey, value);
}

float AnalyticsSessionHelper::LifetimeBreakLength()
{
    return PreferencesEx::Store().GetFloat(LifetimeBreakLengthKey, 0.0f);
}

void AnalyticsSessionHelper::SetLifetimeBreakLength(float value)
{
    PreferencesEx::Store().SetFloat(LifetimeBreakLengthKey, value);
}

void AnalyticsSessionHelper::UpdateSessionTime()
{
    SetSessionEndTime(UtcNow());
}

void AnalyticsSessionHelper::Awake()
{
    SceneSingleton::Awake();
    sessionNumber_ = SessionNumber();
}

// Either resumes the stored session or closes it and starts the next one. With no stored end time
// there is nothing to close, so it goes straight to a start.
void AnalyticsSessionHelper::CheckForSessionRestart(bool freshStart)
{
    MigratePreferences();
    sessionNumber_ = SessionNumber();
    if (SessionEndTimeExists()) {
        const auto end = SessionEndTime();
        const double breakSeconds = (UtcNow() - end).TotalSeconds();
        // The limit itself still resumes: 300 s away continues the session, 301 s ends it.
        if (breakSeconds <= static_cast<double>(SessionTimeout)) {
            LogEvent(AnalyticEvents::SessionResume,
                { { "state", GetStateForPayload(freshStart) }, { "break_length", DecimalText(breakSeconds) } },
                std::nullopt);
            if (auto* analytics = Analytics::Instance())
                analytics->SessionResumed.Invoke();
            SetSessionTotalBreakLength(SessionTotalBreakLength() + static_cast<float>(breakSeconds));
            // Moves the end time to now, so the next break is not counted from before this one.
            UpdateSessionTime();
            return;
        }
        // The old start time, break total and number must be read before LogSessionStart
        // overwrites them. A session from 0 s to 900 s with 120 s of breaks gives "time" 900000
        // and "session_length" 780.
        const auto span = end - SessionStartTime();
        const double totalBreak = SessionTotalBreakLength();
        LogEvent(AnalyticEvents::SessionEnd,
            { { "count", std::to_string(SessionNumber()) }, { "time", DecimalText(span.TotalMilliseconds()) },
                { "session_length", DecimalText(span.TotalSeconds() - totalBreak) } },
            end);
        // The lifetime total takes the full span, breaks included, and the breaks are summed
        // apart; GetLifetimeSessionLength subtracts them on request.
        SetLifetimeSessionLength(LifetimeSessionLength() + static_cast<float>(span.TotalSeconds()));
        SetLifetimeBreakLength(LifetimeBreakLength() + static_cast<float>(totalBreak));
        if (auto* analytics = Analytics::Instance())
            analytics->SessionEnded.Invoke();
    }
    LogSessionStart(freshStart);
    UpdateSessionTime();
}

// Stores the new number before logging, because LogEvent reads it back for the argument value. The
// start time and break total are reset first too, so listeners already see the new session.
void AnalyticsSessionHelper::LogSessionStart(bool freshStart)
{
    const int number = SessionNumber() + 1;
    SetSessionNumber(number);
    sessionNumber_ = number;
    SetSessionStartTime(UtcNow());
    SetSessionTotalBreakLength(0.0f);
    LogEvent(AnalyticEvents::SessionStart,
        { { "state", GetStateForPayload(freshStart) }, { "count", std::to_string(number) } }, std::nullopt);
    auto* analytics = Analytics::Instance();
    // Counted before the event is raised; a missing service also leaves the start marked as
    // unheard.
    unheardSessionStart_ = !analytics || analytics->SessionStarted.Count() == 0;
    if (analytics)
        analytics->SessionStarted.Invoke();
    if (analytics
        && std::find(SessionStartReportIndexes.begin(), SessionStartReportIndexes.end(), number)
            != SessionStartReportIndexes.end()) {
        // The first four sessions get an extra event with the number in its name, such as
        // "SessionStart_3".
        analytics::Event e;
        e.Name = "SessionStart_" + std::to_string(number);
        e.GameType = analytics->GameType();
        e.Subgame = analytics->Subgame;
        analytics->LogEvent(std::move(e));
    }
    Storage::Session().DeleteAll();
}

// Without the service the event is dropped, while the callers still update the preferences. A null
// timestamp means none is given; only the session end passes one, since it is logged after the
// fact.
void AnalyticsSessionHelper::LogEvent(
    const std::string& name, analytics::TextMap payload, std::optional<engine::DateTime> timestamp)
{
    auto* analytics = Analytics::Instance();
    if (!analytics)
        return;
    analytics::Event e;
    e.Name = name;
    e.ScreenName = analytics->LastShownScreenName;
    e.ArgumentType = "count";
    e.ArgumentValue = std::to_string(SessionNumber());
    e.Subgame = analytics->Subgame;
    e.Payload = std::move(payload);
    analytics->LogEvent(std::move(e), timestamp);
}

float AnalyticsSessionHelper::GetSessionLength(bool includeBackgroundTime) const
{
    auto seconds = static_cast<float>((UtcNow() - SessionStartTime()).TotalSeconds());
    if (!includeBackgroundTime)
        seconds -= SessionTotalBreakLength();
    return seconds;
}

// With 1000 s stored, 100 s of them breaks, and a current session of 60 s with a 20 s break, the
// result is 1060 with background time and 1000 + 40 - 100 = 940 without.
float AnalyticsSessionHelper::GetLifetimeSessionLength(bool includeBackgroundTime) const
{
    auto seconds = LifetimeSessionLength() + GetSessionLength(includeBackgroundTime);
    if (!includeBackgroundTime)
        seconds -= LifetimeBreakLength();
    return seconds;
}

void AnalyticsSessionHelper::Update()
{
    sessionDelta_ -= engine::FrameLoop::Current().GetClock().DeltaTime();
    if (sessionDelta_ <= 0) {
        // Adds a second instead of resetting, so the overshoot carries over and the writes keep
        // their average pace. The counter starts at 0, so the first update normally writes at
        // once.
        sessionDelta_ += 1.0f;
        UpdateSessionTime();
    }
}

void AnalyticsSessionHelper::OnApplicationPause(bool paused)
{
    if (paused) {
        appWasPaused_ = true;
        return;
    }
    // A resume call with no pause before it is ignored, so it cannot trigger a second check.
    if (appWasPaused_) {
        CheckForSessionRestart(false);
        appWasPaused_ = false;
    }
}

} // namespace orvani
