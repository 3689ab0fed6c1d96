#pragma once

#include "services/cloudsave/CloudSaveProgress.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace orvani {

// The bodies of "/save" and "/load". GameServer::Call adds "token".
struct SaveCallRequest {
    // Standard Base64 of the save document's UTF-8 bytes.
    std::string save;
    // Lower-case hex HMAC-SHA256 of "save=<save>&synchronize=<true|false>&token=<token>".
    std::string signature;
    bool synchronize = false;
};
void to_json(nlohmann::json& j, const SaveCallRequest& r);

struct SaveCallResponse {
    CloudSaveProgress progress;
};
void from_json(const nlohmann::json& j, SaveCallResponse& r);

struct LoadCallRequest { };
void to_json(nlohmann::json& j, const LoadCallRequest& r);

struct LoadCallResponse {
    std::string save;
    std::optional<std::string> signature;
};
void from_json(const nlohmann::json& j, LoadCallResponse& r);

} // namespace orvani
