/*
 * Builds the server's settings from the test's options, starts it, and reaches straight into its
 * forced answers and database on the test's behalf. GrantReward and Save first turn a public id
 * into an account, then work on that account. The database file lives in dir_, which is declared
 * before server_, so the folder is removed only after the server is destroyed.
 */
#include "support/LoopbackGameServer.h"

#include "gameserver/Crypto.h"

#include <stdexcept>

namespace testsupport {

LoopbackGameServer::LoopbackGameServer()
    : LoopbackGameServer(Options {})
{ }

LoopbackGameServer::LoopbackGameServer(Options options)
{
    gameserver::ServerSettings settings;
    settings.database = dir_ / "gameserver.db";
    settings.staticDir = std::move(options.staticDir);
    settings.signatureKey = std::move(options.signatureKey);
    settings.content = std::move(options.content);
    settings.limits = options.limits;
    settings.maxBodyBytes = options.maxBodyBytes;
    settings.maxJsonValues = options.maxJsonValues;
    settings.maxSaveBytes = options.maxSaveBytes;
    settings.adminToken = gameserver::RandomHex(16);
    server_ = std::make_unique<gameserver::Server>(std::move(settings));
    // Port 0 asks the system for a free port, so several servers can run at once; Port() tells
    // which one it got.
    server_->Start(0);
}

LoopbackGameServer::~LoopbackGameServer()
{
    server_->Stop();
}

void LoopbackGameServer::Force(const std::string& endpoint, gameserver::ForcedAnswer answer)
{
    server_->Forced().Set(endpoint, std::move(answer));
}

void LoopbackGameServer::ClearForced()
{
    server_->ClearForced();
}

std::int64_t LoopbackGameServer::GrantReward(
    const std::string& publicId, const nlohmann::ordered_json& reward, const nlohmann::ordered_json& metadata)
{
    // An unknown account throws here, while Save answers nullopt for the same case.
    const auto account = server_->Database().AccountByPublicId(publicId);
    if (!account)
        throw std::invalid_argument("no account " + publicId);
    return server_->Database().GrantReward(*account, reward, metadata);
}

std::vector<gameserver::StoredEvent> LoopbackGameServer::Events()
{
    return server_->Database().Events();
}

std::optional<gameserver::StoredSave> LoopbackGameServer::Save(const std::string& publicId)
{
    const auto account = server_->Database().AccountByPublicId(publicId);
    if (!account)
        return std::nullopt;
    return server_->Database().LoadSave(*account);
}

} // namespace testsupport
