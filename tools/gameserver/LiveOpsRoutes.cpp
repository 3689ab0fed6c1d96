#include "gameserver/LiveOpsRoutes.h"

#include "gameserver/JsonReader.h"
#include "gameserver/RequestContext.h"

#include <httplib.h>

#include <functional>
#include <string>

namespace gameserver {

namespace {

using Json = nlohmann::ordered_json;

// The body of every call: {"install_id": text, "attributes": list, "triggers": list or null, ...}.
bool IsLiveOpsRequest(const Json& body)
{
    if (!body.is_object())
        return false;
    const auto installId = body.find("install_id");
    if (installId == body.end() || !installId->is_string())
        return false;
    const auto attributes = body.find("attributes");
    if (attributes != body.end() && !attributes->is_null() && !attributes->is_array())
        return false;
    const auto triggers = body.find("triggers");
    return triggers == body.end() || triggers->is_null() || triggers->is_array();
}

} // namespace

void LiveOpsRoutes::Add(httplib::Server& http, const nlohmann::ordered_json& content, std::size_t maxValues)
{
    const auto catalog = content.find("liveops_catalog");
    const std::string answer = Json { { "catalog", catalog != content.end() ? *catalog : Json(nullptr) } }.dump();

    auto serve = [&http, answer, maxValues](const char* path, std::function<bool(const Json&)> handle) {
        http.Post(path, [answer, handle, maxValues](const httplib::Request& req, httplib::Response& res) {
            res.set_content("{}", "application/json");
            JsonRead read;
            try {
                read = ReadJson(req.body, maxValues);
            } catch (const DeadlinePassed&) {
                res.status = 503;
                return;
            }
            if (read.outcome == JsonOutcome::TooLarge) {
                res.status = 413;
                return;
            }
            const Json& body = read.value;
            if (read.outcome != JsonOutcome::Read || !IsLiveOpsRequest(body) || !handle(body)) {
                res.status = 400;
                return;
            }
            res.status = 200;
            res.set_content(answer, "application/json");
        });
    };

    serve("/api/v1/init", [](const Json&) { return true; });
    serve("/api/v1/catalog", [](const Json&) { return true; });
    serve("/api/v1/campaigns", [this](const Json& body) {
        const auto triggers = body.find("triggers");
        if (triggers == body.end() || !triggers->is_array())
            return false;
        for (const auto& trigger : *triggers) {
            if (!trigger.is_object() || !trigger.contains("key") || !trigger["key"].is_string())
                return false;
        }
        std::lock_guard lock(mutex_);
        for (const auto& trigger : *triggers)
            triggers_.push_back(Json { { "install_id", body["install_id"] }, { "key", trigger["key"] },
                { "arguments", trigger.value("arguments", Json::object()) } });
        return true;
    });
}

std::vector<nlohmann::ordered_json> LiveOpsRoutes::Triggers() const
{
    std::lock_guard lock(mutex_);
    return triggers_;
}

} // namespace gameserver
