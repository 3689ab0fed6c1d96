#include "services/social/SocialFlow.h"

#include <stdexcept>

namespace orvani::social {

GameServer& ServerOf(GameServer* server)
{
    if (!server)
        server = GameServer::Current();
    if (!server)
        throw std::logic_error("no game-server session");
    return *server;
}

CloudSave& SavesOf(CloudSave* cloudSave)
{
    if (!cloudSave)
        cloudSave = CloudSave::Current();
    if (!cloudSave)
        throw std::logic_error("no cloud save");
    return *cloudSave;
}

std::string LoginExceptionReason(Flow flow, const std::exception& error)
{
    SDK::LogError(fmt::format("[OVSSDK][{}] {} during login attempt. Failing", flow.tag, ErrorKindName(error, true)));
    SDK::LogError(error.what());
    return "Exception: " + ErrorKindName(error, false);
}

std::string LogoutExceptionReason(Flow flow, const std::exception& error)
{
    const auto kind = ErrorKindName(error, true);
    SDK::LogError(fmt::format("[OVSSDK][{}] {} during logout attempt. Failing", flow.tag, kind));
    SDK::LogError(error.what());
    return kind + " during logout attempt. Failing";
}

std::string FailureReason(ServerLoginOutcome outcome)
{
    switch (outcome) {
    case ServerLoginOutcome::SaveDeclined:
        return "User decided not to use server save";
    case ServerLoginOutcome::HandshakeFailed:
        return "Handshake failed";
    case ServerLoginOutcome::LoginFailed:
        return "Login failed";
    case ServerLoginOutcome::SaveFailed:
        return "Failed to download server save";
    case ServerLoginOutcome::LoggedIn:
    case ServerLoginOutcome::AlreadyLoggedIn:
        break;
    }
    return {};
}

} // namespace orvani::social
