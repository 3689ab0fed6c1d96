#include "services/social/SocialLoginRecords.h"

namespace orvani {

namespace {

template <class Response> void ReadHandshake(const nlohmann::json& j, Response& r)
{
    r.root = j.value("root", false);
    const auto progress = j.find("progress");
    r.progress
        = progress != j.end() && progress->is_object() ? progress->get<CloudSaveProgress>() : CloudSaveProgress {};
}

} // namespace

void to_json(nlohmann::json& j, const FacebookHandshakeRequest& r)
{
    j = { { "provider", r.provider }, { "access_token", r.access_token } };
}

void from_json(const nlohmann::json& j, FacebookHandshakeResponse& r)
{
    ReadHandshake(j, r);
}

void to_json(nlohmann::json& j, const FacebookLogoutRequest& r)
{
    j = { { "provider", r.provider } };
}

void to_json(nlohmann::json& j, const AppleSignInRequest& r)
{
    j = { { "provider", r.provider }, { "access_token", r.access_token } };
}

void from_json(const nlohmann::json& j, AppleSignInHandshakeResponse& r)
{
    ReadHandshake(j, r);
}

void to_json(nlohmann::json& j, const AppleSignInLogoutRequest& r)
{
    j = { { "provider", r.provider } };
}

} // namespace orvani
