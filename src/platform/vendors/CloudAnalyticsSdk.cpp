#include "platform/vendors/CloudAnalyticsSdk.h"

#include "platform/core/FrameLoop.h"

#include <algorithm>

namespace engine {

namespace {

// The JSON text of a name. Names are nearly always printable ASCII without quotes or backslashes,
// which JSON writes as they are; anything else goes through the JSON writer.
std::string JsonString(const std::string& text)
{
    const bool plain
        = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain)
        return nlohmann::json(text).dump();
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

} // namespace

CloudAnalyticsSdk& CloudAnalyticsSdk::Instance()
{
    static CloudAnalyticsSdk sdk;
    return sdk;
}

void CloudAnalyticsSdk::Reset()
{
    dependencyAnswer = {};
    dependencyChecks = 0;
    customKeys_.clear();
    exceptions_.clear();
    ++generation_;
    collectionEnabled_ = false;
}

void CloudAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> done)
{
    ++dependencyChecks;
    if (!dependencyAnswer.answers)
        return;
    const int generation = generation_;
    const auto status = dependencyAnswer.status;
    FrameLoop::Current().After(
        dependencyAnswer.delaySeconds,
        [this, generation, status, done = std::move(done)] {
            if (generation == generation_ && done)
                done(status);
        },
        TimeKind::Real);
}

void CloudAnalyticsSdk::SetCustomKey(const std::string& key, const std::string& value)
{
    customKeys_[key] = value;
    records_.Append({ { "kind", "custom_key" }, { "key", key }, { "value", value } });
}

void CloudAnalyticsSdk::LogException(const std::string& text)
{
    exceptions_.push_back(text);
    records_.Append({ { "kind", "exception" }, { "text", text } });
}

void CloudAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled)
{
    collectionEnabled_ = enabled;
    records_.Append({ { "kind", "collection" }, { "enabled", enabled } });
}

void CloudAnalyticsSdk::LogEvent(const std::string& name)
{
    if (!collectionEnabled_)
        return;
    // The common call, written without building a document first.
    records_.AppendLine(R"({"kind":"event","name":)" + JsonString(name) + R"(,"parameters":[]})");
}

void CloudAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters)
{
    if (!collectionEnabled_)
        return;
    // Parameters keep their order, as the SDK sends them.
    auto list = nlohmann::json::array();
    for (const auto& parameter : parameters)
        std::visit([&](const auto& value) { list.push_back({ parameter.name, value }); }, parameter.value);
    records_.Append({ { "kind", "event" }, { "name", name }, { "parameters", std::move(list) } });
}

void CloudAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value)
{
    if (!collectionEnabled_)
        return;
    records_.Append({ { "kind", "user_property" }, { "name", name }, { "value", value } });
}

} // namespace engine
