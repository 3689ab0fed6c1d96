#pragma once

#include "services/cloudsave/CloudSaveProgress.h"

#include <nlohmann/json.hpp>

#include <string>

namespace orvani {

// "/auth/handshake", then the same object to "/auth/login".
struct FacebookHandshakeRequest {
    std::string provider = "facebook";
    std::string access_token;
};

// root: false when the social account already owns a save other than this account's.
struct FacebookHandshakeResponse {
    bool root = false;
    CloudSaveProgress progress;
};

struct FacebookLogoutRequest {
    std::string provider = "facebook";
};

struct AppleSignInRequest {
    std::string provider = "apple";
    std::string access_token;
};

struct AppleSignInHandshakeResponse {
    bool root = false;
    CloudSaveProgress progress;
};

struct AppleSignInLogoutRequest {
    std::string provider = "apple";
};

void to_json(nlohmann::json& j, const FacebookHandshakeRequest& r);
void from_json(const nlohmann::json& j, FacebookHandshakeResponse& r);
void to_json(nlohmann::json& j, const FacebookLogoutRequest& r);
void to_json(nlohmann::json& j, const AppleSignInRequest& r);
void from_json(const nlohmann::json& j, AppleSignInHandshakeResponse& r);
void to_json(nlohmann::json& j, const AppleSignInLogoutRequest& r);

} // namespace orvani
