/*
 * Publishes the application object, keeps the debug-log switch in step with the device preferences
 * and starts the SDK on creation. Setting the switch stores it first, then copies it into the SDK
 * settings.
 */
#include "services/core/BaseApplication.h"

#include "platform/scene/Handle.h"
#include "services/core/GameServerConfig.h"
#include "services/core/SDK.h"
#include "services/storage/PreferencesEx.h"

namespace orvani {

namespace {

engine::Handle<BaseApplication>& InstanceHandle()
{
    static engine::Handle<BaseApplication> instance;
    return instance;
}

} // namespace

BaseApplication* BaseApplication::Instance()
{
    return InstanceHandle().Get();
}

bool BaseApplication::EnableDebugLogs() const
{
    // The live setting is the fallback, so with nothing stored UpdateDebugLogsSettings writes back
    // the value already in force.
    return PreferencesEx::GetBool(EnableDebugLogsKey, SDK::Settings().DebugLogsEnabled);
}

void BaseApplication::SetEnableDebugLogs(bool enabled)
{
    PreferencesEx::SetBool(EnableDebugLogsKey, enabled);
    PreferencesEx::Store().Save();
    UpdateDebugLogsSettings();
}

void BaseApplication::UpdateDebugLogsSettings()
{
    SDK::Settings().DebugLogsEnabled = EnableDebugLogs();
}

void BaseApplication::ToggleDebugLogs()
{
    SetEnableDebugLogs(!EnableDebugLogs());
}

void BaseApplication::Awake()
{
    InstanceHandle() = this;
    // Runs before SDK::Init so that start-up already sees the stored switch.
    UpdateDebugLogsSettings();
    SDK::Init(GameServerConfig::Load());
}

void BaseApplication::Start()
{
    AppStart();
}

} // namespace orvani
