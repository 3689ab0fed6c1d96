/*
 * Brings the stored install date, start count and app version up to date in Init, and reads
 * session figures from the analytics sessions on demand. Each Init call counts as one start.
 */
#include "services/core/SDKStats.h"

#include "platform/core/FrameLoop.h"
#include "platform/device/AppInfo.h"
#include "services/core/SDK.h"
#include "services/storage/PreferencesEx.h"

namespace orvani {

void SDKStats::Init()
{
    auto& store = PreferencesEx::Store();
    if (!store.HasKey(InstallDateKey))
        PreferencesEx::SetDateTime(InstallDateKey, engine::FrameLoop::Current().GetClock().UtcNow());
    InstallDate = PreferencesEx::GetDateTime(InstallDateKey, engine::DateTime {});

    // Without a stored count the session number seeds it: 7 earlier sessions make this start 8,
    // while none gives 0 and then 1, which FirstStartup reports.
    if (!store.HasKey(AppStartCountKey))
        store.SetInt(AppStartCountKey, SessionCount());
    AppStartCount = store.GetInt(AppStartCountKey, 0) + 1;
    store.SetInt(AppStartCountKey, AppStartCount);

    PreferencesEx::RenameStringKey("AppVersion", AppVersionKey);
    // Read before the write below replaces it; with nothing stored, the previous version equals
    // the current one.
    PrevAppVersion = store.GetString(AppVersionKey, AppVersion());
    store.SetString(AppVersionKey, AppVersion());
}

std::string SDKStats::AppVersion() const
{
    return engine::AppInfo::Current().Version();
}

int SDKStats::SessionCount() const
{
    const auto* sessions = SDK::AnalyticsSessions();
    return sessions ? sessions->SessionNumber() : 0;
}

float SDKStats::SessionLength(bool includeBackgroundTime) const
{
    const auto* sessions = SDK::AnalyticsSessions();
    return sessions ? sessions->SessionLength(includeBackgroundTime) : 0.0f;
}

float SDKStats::LifetimeSessionLength(bool includeBackgroundTime) const
{
    const auto* sessions = SDK::AnalyticsSessions();
    return sessions ? sessions->LifetimeSessionLength(includeBackgroundTime) : 0.0f;
}

} // namespace orvani
