/*
 * Caches one advertising id for the process and asks the plugin for it on demand. An empty cache
 * means no answer yet, so GetAsync polls it until the plugin's callback fills it.
 */
#include "services/core/IDFAHelper.h"

#include "platform/core/Awaitables.h"
#include "services/core/IDFAPlugin.h"

namespace orvani {

namespace {

std::string& Idfa()
{
    static std::string idfa;
    return idfa;
}

} // namespace

engine::Event<>& IDFAHelper::ForceRefreshed()
{
    static engine::Event<> event;
    return event;
}

std::string IDFAHelper::Get()
{
    return Idfa().empty() ? std::string(ZeroIDFA) : Idfa();
}

engine::Task<std::string> IDFAHelper::GetAsync()
{
    if (!Idfa().empty())
        co_return Idfa();
    // The callback writes the static cache and captures nothing, so an answer that comes after the
    // wait still serves later calls.
    IDFAPlugin::RequestIDFA(
        [](const std::string& id, bool trackingEnabled) { Idfa() = trackingEnabled ? id : std::string(ZeroIDFA); });
    for (int step = 0; step < 10 && Idfa().empty(); ++step) {
        co_await engine::Delay(1.0, {}, engine::TimeKind::Real);
    }
    co_return Get();
}

engine::Task<std::string> IDFAHelper::ForceRefresh()
{
    // Without this, GetAsync would return the cached id and ask nothing.
    Idfa().clear();
    auto id = co_await GetAsync();
    ForceRefreshed().Invoke();
    co_return id;
}

void IDFAHelper::Reset()
{
    Idfa().clear();
}

} // namespace orvani
