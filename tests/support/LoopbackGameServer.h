#pragma once

#include "support/TempDir.h"

#include "gameserver/Server.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The game-server stand-in, started in-process on a free loopback port with a fresh database in a
// temporary folder, and stopped (folder removed) when the object goes away.
class LoopbackGameServer {
public:
    struct Options {
        // The key the client's "GameServerConfig" signs with; the local environment's by default.
        std::string signatureKey = std::string(gameserver::DefaultSignatureKey);
        // Init-answer sections and catalogs, as in the server's --config file.
        nlohmann::ordered_json content = nlohmann::ordered_json::object();
        // Folder served for GET requests; none when empty.
        std::filesystem::path staticDir;
        // Time-outs, workers and the request and save limits; tests that probe them drive them small.
        gameserver::ConnectionLimits limits;
        std::size_t maxBodyBytes = gameserver::ServerSettings {}.maxBodyBytes;
        std::size_t maxJsonValues = gameserver::ServerSettings {}.maxJsonValues;
        std::size_t maxSaveBytes = gameserver::ServerSettings {}.maxSaveBytes;
    };

    LoopbackGameServer();
    explicit LoopbackGameServer(Options options);
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    int Port() const { return server_->Port(); }
    // "http://127.0.0.1:<port>", the server address to configure the client with.
    std::string BaseUrl() const { return server_->BaseUrl(); }
    const std::string& SignatureKey() const { return server_->Settings().signatureKey; }
    // The "/admin" routes are on, with a token of this server's own; requests carry these headers.
    httplib::Headers AdminHeaders() const { return { { gameserver::AdminTokenHeader, AdminToken() } }; }
    const std::string& AdminToken() const { return server_->Settings().adminToken; }

    // Replaces the next answers of an endpoint ("/init", "/save", ...) or of a static file's path
    // ("/bundles/a.bundle"), for example Force("/init", ForcedAnswer::Error(422, 3001)) or
    // Force("/save", ForcedAnswer::Delay(2000)).
    void Force(const std::string& endpoint, gameserver::ForcedAnswer answer);
    // Clears every forced answer; answers a delay still holds go out at once.
    void ClearForced();

    // Holds a reward for the account; returns its "user_reward_id".
    std::int64_t GrantReward(const std::string& publicId, const nlohmann::ordered_json& reward,
        const nlohmann::ordered_json& metadata = nlohmann::ordered_json::object());
    // Every analytics record received, oldest first.
    std::vector<gameserver::StoredEvent> Events();
    // The last save the account uploaded.
    std::optional<gameserver::StoredSave> Save(const std::string& publicId);

    gameserver::Server& Server() { return *server_; }

private:
    TempDir dir_;
    std::unique_ptr<gameserver::Server> server_;
};

} // namespace testsupport
