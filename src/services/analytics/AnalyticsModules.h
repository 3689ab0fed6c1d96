#pragma once

namespace orvani {

// Fills the facade's analytics, analytics-sessions and attribution slots with this library's
// modules, made on first read. Call before SDK::Init.
void InstallAnalyticsModules();

} // namespace orvani
