#pragma once

#include "platform/core/DateTime.h"
#include "services/analytics/Event.h"
#include "services/core/SceneSingleton.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace orvani {

// The analytics session: a stretch of use not interrupted by more than 300 s away. Decides when a
// session starts, resumes and ends, numbers the sessions and keeps their lengths, all in the
// preferences so a session spans process restarts. Lives on the facade's host object.
class AnalyticsSessionHelper : public SceneSingleton<AnalyticsSessionHelper> {
public:
    static constexpr const char* SessionStartTimePrefsKey = "OVS_SessionStartTime";
    static constexpr const char* SessionEndTimePrefsKey = "OVS_SessionEndTime";
    static constexpr const char* SessionNumberPrefsKey = "OVS_SessionNumber";
    static constexpr const char* SessionTotalBreakLengthKey = "OVS_Session_TotalBreakLength";
    static constexpr const char* LifetimeSessionLengthKey = "OVS_Session_LifetimeSessionLength";
    static constexpr const char* LifetimeBreakLengthKey = "OVS_Session_LifetimeBreakLength";

    const std::int64_t SessionTimeout = 300;
    static constexpr std::array<int, 4> SessionStartReportIndexes { 1, 2, 3, 4 };

    // Moves the keys of the older layout ("SessionStartTime", "SessionEndTime", "SessionNumber").
    static void MigratePreferences();

    void CheckForSessionRestart(bool freshStart);
    float GetSessionLength(bool includeBackgroundTime) const;
    float GetLifetimeSessionLength(bool includeBackgroundTime) const;
    void UpdateSessionTime();
    // The number the helper last read or wrote; stamped on every record, so kept in memory.
    int CurrentSessionNumber() const { return sessionNumber_; }
    // True once when a session started before anyone listened to the facade's SessionStarted (the
    // first session of a process starts before the game's scene exists).
    bool TakeUnheardSessionStart() { return std::exchange(unheardSessionStart_, false); }

    static engine::DateTime SessionStartTime();
    static void SetSessionStartTime(engine::DateTime value);
    static engine::DateTime SessionEndTime();
    static void SetSessionEndTime(engine::DateTime value);
    static bool SessionEndTimeExists();
    static int SessionNumber();
    static void SetSessionNumber(int value);
    static float SessionTotalBreakLength();
    static void SetSessionTotalBreakLength(float value);
    static float LifetimeSessionLength();
    static void SetLifetimeSessionLength(float value);
    static float LifetimeBreakLength();
    static void SetLifetimeBreakLength(float value);

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void LogSessionStart(bool freshStart);
    void LogEvent(const std::string& name, analytics::TextMap payload, std::optional<engine::DateTime> timestamp);
    static std::string GetStateForPayload(bool freshStart) { return freshStart ? "fresh" : "background"; }

    int sessionNumber_ = 0;
    bool appWasPaused_ = false;
    float sessionDelta_ = 0;
    bool unheardSessionStart_ = false;
};

} // namespace orvani
