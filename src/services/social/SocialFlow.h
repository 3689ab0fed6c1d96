#pragma once

#include "platform/core/Task.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "services/server/GameServerRecords.h"
#include "services/social/SocialLogin.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>

#include <exception>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace orvani::social {

// The server-side steps both social logins share.
struct Flow {
    const char* provider; // analytics argument value
    const char* tag; // log prefix, "[OVSSDK][<tag>]"
    const char* isLoggedInKey; // stored flag of a finished login
};

// The module passed in, else the facade's; a flow without one fails.
GameServer& ServerOf(GameServer* server);
CloudSave& SavesOf(CloudSave* cloudSave);

enum class ServerLoginOutcome { LoggedIn, AlreadyLoggedIn, SaveDeclined, HandshakeFailed, LoginFailed, SaveFailed };

// The reason a failed outcome is reported with.
std::string FailureReason(ServerLoginOutcome outcome);

inline constexpr int AlreadyLoggedInCode = 2103;

// Logs an exception that ended a login or a logout; the reason the failure is reported with.
std::string LoginExceptionReason(Flow flow, const std::exception& error);
std::string LogoutExceptionReason(Flow flow, const std::exception& error);

// "/auth/handshake", then the same request to "/auth/login". A social account that owns another
// save asks the player which to keep and, when the server's is kept, loads it. A finished login
// sets the stored flag and reports the success event.
template <class HandshakeResponse, class Request>
engine::Task<ServerLoginOutcome> ServerLogin(
    Flow flow, GameServer* server, CloudSave* cloudSave, Request request, std::string screenName)
{
    auto& session = ServerOf(server);
    auto handshake = co_await session.template Call<HandshakeResponse>("/auth/handshake", request);
    bool root = true;
    if (handshake.IsSuccessful()) {
        root = handshake.Data->root;
        if (!root) {
            auto takeServerSave
                = co_await SavesOf(cloudSave).FacebookHandshakeReturnedNonRoot(handshake.Data->progress);
            if (!takeServerSave)
                co_return ServerLoginOutcome::SaveDeclined;
        }
    } else if (handshake.ErrorData && handshake.ErrorData->code == AlreadyLoggedInCode) {
        SDK::Log(fmt::format(
            "[OVSSDK][{}] Already logged-in with this account on server. Calling success callback", flow.tag));
        co_return ServerLoginOutcome::AlreadyLoggedIn;
    } else {
        SDK::Log(fmt::format("[OVSSDK][{}] /auth/handshake returned non 200 OK response. Failing", flow.tag));
        co_return ServerLoginOutcome::HandshakeFailed;
    }

    auto login = co_await session.template Call<GameServerEmptyResponse>("/auth/login", request);
    if (login.HttpStatusCode != 200) {
        SDK::Log(fmt::format("[OVSSDK][{}] /auth/login returned non 200 OK response. Failing", flow.tag));
        co_return ServerLoginOutcome::LoginFailed;
    }
    if (!root) {
        auto loaded = co_await SavesOf(cloudSave).ResolveCloudSaveConflictUsingServerVersion();
        if (!loaded) {
            SDK::Log(fmt::format("[OVSSDK][{}] Failed to download server save. Failing", flow.tag));
            co_return ServerLoginOutcome::SaveFailed;
        }
    }
    PreferencesEx::Store().SetInt(flow.isLoggedInKey, 1);
    LogSignInEvent("Signin_Success", flow.provider, screenName);
    SDK::Log(fmt::format("[OVSSDK][{}] Login success", flow.tag));
    co_return ServerLoginOutcome::LoggedIn;
}

// "/auth/logout", then the logged-out save from the server; serverLoggedOut runs once the server has
// unlinked. The failure reason, or none when the player is logged out.
template <class Request>
engine::Task<std::optional<std::string>> ServerLogout(Flow flow, GameServer* server, CloudSave* cloudSave,
    std::optional<std::string> screenName, std::function<void()> serverLoggedOut)
{
    Request request;
    SDK::Log(fmt::format("[OVSSDK][{}] Logout started", flow.tag));
    LogSignInEvent("Signout_Started", flow.provider, screenName);
    auto response = co_await ServerOf(server).template Call<GameServerEmptyResponse>("/auth/logout", request);
    if (response.HttpStatusCode != 200) {
        SDK::Log(fmt::format("[OVSSDK][{}] /auth/logout returned non 200 OK response. Failing", flow.tag));
        co_return std::string("/auth/logout returned non 200 OK response. Failing");
    }
    if (serverLoggedOut)
        serverLoggedOut();
    auto loaded = co_await SavesOf(cloudSave).LoadFullSaveFromServer();
    if (!loaded) {
        SDK::Log(fmt::format("[OVSSDK][{}] Loading logged-out save from server failed. Failing", flow.tag));
        co_return std::string("Loading logged-out save from server failed. Failing");
    }
    PreferencesEx::Store().SetInt(flow.isLoggedInKey, 0);
    SDK::Log(fmt::format("[OVSSDK][{}] Logout success", flow.tag));
    co_return std::nullopt;
}

} // namespace orvani::social
