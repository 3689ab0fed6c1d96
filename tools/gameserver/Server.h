#pragma once

#include "gameserver/ForcedAnswers.h"
#include "gameserver/GuardedHttpServer.h"
#include "gameserver/LiveOpsRoutes.h"
#include "gameserver/Store.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

namespace gameserver {

// The key of the local environment's "GameServerConfig", which the client signs its saves with.
inline constexpr std::string_view DefaultSignatureKey = "lumvale-local-signature-key";

struct ServerSettings {
    std::filesystem::path database;
    // Folder served for GET requests (configuration files, bundles); empty serves none.
    std::filesystem::path staticDir;
    std::string signatureKey = std::string(DefaultSignatureKey);
    // What the server hands out: "settings", "asset_bundle_config", "data_regulations", "debug",
    // "configs", "soft_update" of the init answer and "catalogs" by world id. A "url" that begins
    // with "/" is taken below the server's own address.
    nlohmann::ordered_json content = nlohmann::ordered_json::object();
    // Idle and request time-outs and the worker pool. The idle time-out gives the game's transport,
    // which sends on the frame after it connects, time to send.
    ConnectionLimits limits;
    // Larger request bodies are answered 413 before they are read.
    std::size_t maxBodyBytes = 8u * 1024u * 1024u;
    // A JSON document of a request (a save document too) with more values is answered 413.
    std::size_t maxJsonValues = 100000;
    // The largest save data an account keeps, as JSON text; an upload that would make it larger is
    // refused with 413.
    std::size_t maxSaveBytes = 8u * 1024u * 1024u;
    // The "/admin" routes exist only with a token, which every admin request carries in the header
    // AdminTokenHeader.
    std::string adminToken;
};

inline constexpr const char* AdminTokenHeader = "X-Admin-Token";

// The loopback game server: the client's calls under "/api/v4", the test controls under "/admin"
// (with an admin token only) and the static folder, on 127.0.0.1.
class Server {
public:
    explicit Server(ServerSettings settings);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1:port (0: a free port) and serves on a thread of its own; returns the port.
    int Start(int port);
    void Stop();

    int Port() const { return port_; }
    std::string BaseUrl() const;
    const ServerSettings& Settings() const { return settings_; }
    // Forced answers by API endpoint ("/init") or by a static file's path ("/bundles/a.bundle").
    ForcedAnswers& Forced() { return forced_; }
    // Clears the endpoint's forced answer, or every one when none is named, and ends the delays
    // still holding requests, which then go on to be answered.
    void ClearForced(std::string_view endpoint = {});
    Store& Database() { return store_; }
    LiveOpsRoutes& LiveOps() { return liveOps_; }

private:
    struct Call;
    using Handler = std::function<std::string(const Call&)>;

    int Bind(int port);
    // Answers POST "/api/v4" + endpoint: forced answers first, then the session check when asked.
    void Serve(const std::string& endpoint, bool needsSession, Handler handler);
    // The answer forced for a request as it arrives (its delay is waited out before it is handled).
    std::optional<ForcedAnswer> TakeForced(std::string_view method, const std::string& path);
    // Gives the error forced for the request being handled, if any; true when it was given.
    static bool AnswerForced(httplib::Response& res);
    void AddRoutes();
    void AddAdminRoutes();
    std::string InitAnswer(const std::string& token, std::int64_t accountId);
    nlohmann::ordered_json WithOwnAddress(nlohmann::ordered_json entries) const;
    nlohmann::ordered_json ProgressOf(std::int64_t accountId);

    ServerSettings settings_;
    Store store_;
    ForcedAnswers forced_;
    LiveOpsRoutes liveOps_;
    std::unique_ptr<GuardedHttpServer> http_;
    std::set<std::string, std::less<>> endpoints_;
    std::thread thread_;
    std::atomic<bool> listening_ { false };
    int port_ = 0;
};

} // namespace gameserver
