#pragma once

#include "platform/vendors/JsonLinesRecorder.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The cloud analytics and crash-reporting SDK. Before it is used it checks its dependencies on the
// device and answers with a status some time later; its crash reporter keeps custom keys and the
// exception reports it would upload. Tests script the check's answer and read what was recorded.
class CloudAnalyticsSdk {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailableOther
    };

    struct DependencyAnswer {
        DependencyStatus status = DependencyStatus::Available;
        double delaySeconds = 0.3; // real time before the answer
        bool answers = true; // false: the check never completes
    };

    static CloudAnalyticsSdk& Instance();
    CloudAnalyticsSdk() = default;
    void Reset();

    DependencyAnswer dependencyAnswer;
    int dependencyChecks = 0;
    // Answers on the main thread through the frame loop.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);

    // Crash reporter.
    void SetCustomKey(const std::string& key, const std::string& value);
    void LogException(const std::string& text);
    const std::map<std::string, std::string>& CustomKeys() const { return customKeys_; }
    const std::vector<std::string>& ReportedExceptions() const { return exceptions_; }

    // Analytics. Events and user properties are dropped while collection is off, as the SDK does.
    // Every call that the SDK acts on, crash-reporter ones included, is recorded as a line of
    // "cloud_analytics_sdk.jsonl" in the data folder.
    struct Parameter {
        std::string name;
        std::variant<std::string, double, std::int64_t> value;
    };
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool AnalyticsCollectionEnabled() const { return collectionEnabled_; }
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    void SetUserProperty(const std::string& name, const std::string& value);
    JsonLinesRecorder& Records() { return records_; }

private:
    std::map<std::string, std::string> customKeys_;
    std::vector<std::string> exceptions_;
    int generation_ = 0;
    bool collectionEnabled_ = false;
    JsonLinesRecorder records_ { "cloud_analytics_sdk.jsonl" };
};

} // namespace engine
