/*
 * In-memory analytics and consent modules for tests that need to see what was logged or stored.
 * RecordingAnalytics turns each LogEvent call into an entry, read back through the list itself or
 * in short form through Names, while its other logging calls do nothing. MemoryRegulations keeps
 * one optional answer and reports each write.
 */
#pragma once

#include "platform/core/Event.h"
#include "services/core/SDKModules.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kittest {

// What the analytics module was asked to log.
struct LoggedEvent {
    std::string name;
    std::optional<std::string> argumentValue;
    std::optional<std::string> screenName;
    std::map<std::string, std::optional<std::string>> payload;
};

struct RecordingAnalytics : orvani::IAnalytics {
    void Init() override { }
    void LogAppStartTime(std::int64_t, std::int64_t, std::int64_t, bool) override { }
    void LogIfAppFirstStartup() override { }
    void LogAdTrackingStatus() override { }
    void LogIfAppUpdated() override { }
    void LogEvent(const std::string& name, std::optional<std::string>, std::optional<std::string> argumentValue,
        std::optional<std::string>, std::optional<std::string> screenName,
        std::optional<std::map<std::string, std::optional<std::string>>> payload,
        std::optional<engine::DateTime>) override
    {
        // A call without a payload is stored with an empty map, so tests can look up keys without
        // first checking for a payload.
        events.push_back({ name, std::move(argumentValue), std::move(screenName),
            payload.value_or(std::map<std::string, std::optional<std::string>> {}) });
    }
    std::optional<std::string> GameType() const override { return "merge"; }

    // "name" or "name:argument" of every event, in order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& e : events)
            names.push_back(e.argumentValue ? e.name + ":" + *e.argumentValue : e.name);
        return names;
    }

    std::vector<LoggedEvent> events;
};

// The stored consent answer, in memory.
struct MemoryRegulations : orvani::IDataRegulationsManager {
    // No answer and a refusal both read as false here; HasGDPRConsentStatus tells them apart.
    bool GDPRConsentStatus() const override { return consent.value_or(false); }
    void SetGDPRConsentStatus(bool value) override
    {
        // Stored before the event goes out, so a handler that reads the status sees the new value.
        // Writing the same value again is reported too.
        consent = value;
        changed.Invoke(value);
    }
    bool HasGDPRConsentStatus() const override { return consent.has_value(); }
    engine::Event<bool>& GDPRConsentStatusChanged() override { return changed; }

    std::optional<bool> consent;
    engine::Event<bool> changed;
};

} // namespace kittest
