/*
 * Turns the save request into JSON and reads both answers back. Parsing rejects an answer without
 * its required part by throwing, so the caller never works with a half-filled result.
 */
#include "services/cloudsave/CloudSaveCalls.h"

#include <stdexcept>

namespace orvani {

void to_json(nlohmann::json& j, const SaveCallRequest& r)
{
    j = nlohmann::json { { "save", r.save }, { "signature", r.signature }, { "synchronize", r.synchronize } };
}

void from_json(const nlohmann::json& j, SaveCallResponse& r)
{
    const auto progress = j.find("progress");
    if (progress == j.end() || !progress->is_object())
        throw std::invalid_argument("the answer of /save carries no progress record");
    r.progress = progress->get<CloudSaveProgress>();
}

void to_json(nlohmann::json& j, const LoadCallRequest&)
{
    j = nlohmann::json::object();
}

void from_json(const nlohmann::json& j, LoadCallResponse& r)
{
    // A missing "save" throws here, while an absent or null "signature" is accepted and leaves the
    // optional as it was, empty in a fresh response.
    j.at("save").get_to(r.save);
    const auto signature = j.find("signature");
    if (signature != j.end() && !signature->is_null())
        r.signature = signature->get<std::string>();
}

} // namespace orvani
