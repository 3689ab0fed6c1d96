#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"

#include "gameserver/Crypto.h"
#include "gameserver/StaticRoute.h"

#include <httplib.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Json = nlohmann::ordered_json;

// A raw loopback connection, closed when it goes away; a receive gives up after 20 s.
class RawConnection {
public:
    explicit RawConnection(int port)
        : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        timeval limit { 20, 0 };
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    bool Send(std::string_view bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    // True when the server closed the connection (a receive ends with no bytes or an error other
    // than the time-out).
    bool ClosedByServer()
    {
        char buffer[256];
        while (true) {
            const auto got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got > 0)
                continue;
            return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

testsupport::LoopbackGameServer::Options WithLimits(gameserver::ConnectionLimits limits, std::size_t maxBody = 8u << 20)
{
    testsupport::LoopbackGameServer::Options options;
    options.limits = limits;
    options.maxBodyBytes = maxBody;
    return options;
}

// A client that waits long enough that only a server holding its workers makes it fail.
httplib::Result Install(const testsupport::LoopbackGameServer& server, const std::string& installId)
{
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(20, 0);
    return client.Post("/api/v4/install_init", Json { { "install_id", installId } }.dump(), "application/json");
}

std::string Nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(GameServerLimitsIntegrationTest, OversizedOrDeepBodiesAreRefusedAndTheServerGoesOn)
{
    testsupport::LoopbackGameServer server(WithLimits({}, 4096));
    auto installed = Install(server, "install-a");
    ASSERT_TRUE(installed);
    const auto token = Json::parse(installed->body).value("token", "");
    const std::string deep = Nested(200);
    const std::string deepSave = gameserver::Base64Encode(R"({"progress":{},"data":{"board":)" + deep + "}}");

    struct Case {
        const char* name;
        std::string path;
        std::string body;
        bool admin;
        int status;
    };
    const Case cases[] = {
        { "body over the limit", "/api/v4/events/log", std::string(5000, ' '), false, 413 },
        { "deep events", "/api/v4/events/log", R"({"token":")" + token + R"(","events":)" + deep + "}", false, 400 },
        { "deep save document", "/api/v4/save", Json { { "token", token }, { "save", deepSave } }.dump(), false, 422 },
        { "deep live-ops body", "/api/v1/campaigns", R"({"install_id":"a","triggers":)" + deep + "}", false, 400 },
        { "deep admin body", "/admin/rewards", R"({"reward":)" + deep + "}", true, 400 },
    };
    httplib::Client client("127.0.0.1", server.Port());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result
            = client.Post(c.path, c.admin ? server.AdminHeaders() : httplib::Headers {}, c.body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
    }
    EXPECT_TRUE(server.Events().empty());
    auto after = Install(server, "install-b");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
}

TEST(GameServerLimitsIntegrationTest, AnUnreadableStoredSaveFailsItsLoadAndNothingElse)
{
    testsupport::LoopbackGameServer server;
    auto installed = Install(server, "install-a");
    ASSERT_TRUE(installed);
    const auto answer = Json::parse(installed->body);
    const auto account = server.Server().Database().AccountByPublicId(answer["account"]["public_id"]);
    ASSERT_TRUE(account);
    // A save stored before bodies were limited, written straight into the database.
    server.Server().Database().StoreSave(*account, Json::object(), Json { { "board", "x" } }, 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(server.Server().Settings().database.c_str(), &db), SQLITE_OK);
    const std::string deep = R"({"board":)" + Nested(10000) + "}";
    sqlite3_stmt* update = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE saves SET data = ?1", -1, &update, nullptr), SQLITE_OK);
    sqlite3_bind_text(update, 1, deep.c_str(), static_cast<int>(deep.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    sqlite3_finalize(update);
    sqlite3_close(db);

    httplib::Client client("127.0.0.1", server.Port());
    for (int i = 0; i < 2; ++i) {
        auto load = client.Post("/api/v4/load", Json { { "token", answer["token"] } }.dump(), "application/json");
        ASSERT_TRUE(load);
        EXPECT_EQ(load->status, 500);
    }
    auto other = Install(server, "install-b");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
}

TEST(GameServerLimitsIntegrationTest, IdleConnectionsHoldNoWorkerAndAreClosedAtTheirTimeOut)
{
    // Two workers and a minute of idle time: were idle connections given workers, the request
    // below would wait for them far longer than its client does.
    testsupport::LoopbackGameServer server(WithLimits({ .idleTimeoutMs = 60000, .workerThreads = 2 }));
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(idle.back()->Connected());
    }
    auto result = Install(server, "install-a");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);

    testsupport::LoopbackGameServer quick(WithLimits({ .idleTimeoutMs = 50 }));
    RawConnection silent(quick.Port());
    EXPECT_TRUE(silent.ClosedByServer());
}

TEST(GameServerLimitsIntegrationTest, SlowClientsAreCutOffAtTheRequestTimeOut)
{
    testsupport::LoopbackGameServer server(WithLimits({ .requestTimeoutMs = 300, .workerThreads = 2 }));
    std::atomic<int> cut { 0 };
    std::vector<std::thread> slow;
    for (int i = 0; i < 4; ++i) {
        slow.emplace_back([&] {
            RawConnection connection(server.Port());
            if (!connection.Send("POST /api/v4/install_init HTTP/1.1\r\nX-Slow: "))
                return;
            // A byte every 20 ms, for as long as the server takes them (at most 40 s).
            for (int k = 0; k < 2000; ++k) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (!connection.Send("x")) {
                    ++cut;
                    return;
                }
            }
        });
    }
    auto result = Install(server, "install-a");
    for (auto& thread : slow)
        thread.join();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(cut, 4);
}

TEST(GameServerAdminIntegrationTest, AdminRoutesNeedTheTokenJsonAndNoOrigin)
{
    testsupport::LoopbackGameServer server;
    const std::string body = Json { { "endpoint", "/init" }, { "times", 1 } }.dump();
    const std::string token = server.AdminToken();
    ASSERT_EQ(token.size(), 32u);
    struct Case {
        const char* name;
        httplib::Headers headers;
        const char* contentType;
        int status;
    };
    const Case cases[] = {
        { "no token", {}, "application/json", 403 },
        { "wrong token", { { "X-Admin-Token", std::string(32, '0') } }, "application/json", 403 },
        { "token of another length", { { "X-Admin-Token", token + "0" } }, "application/json", 403 },
        { "form post", { { "X-Admin-Token", token } }, "application/x-www-form-urlencoded", 415 },
        { "text post", { { "X-Admin-Token", token } }, "text/plain", 415 },
        { "from a web page", { { "X-Admin-Token", token }, { "Origin", "http://evil.example" } }, "application/json",
            403 },
        { "allowed", { { "X-Admin-Token", token } }, "application/json; charset=utf-8", 200 },
    };
    httplib::Client client("127.0.0.1", server.Port());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = client.Post("/admin/force", c.headers, body, c.contentType);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
    }
}

TEST(GameServerAdminIntegrationTest, WithoutATokenThereAreNoAdminRoutes)
{
    testsupport::TempDir dir;
    gameserver::ServerSettings settings;
    settings.database = dir / "gameserver.db";
    gameserver::Server server(std::move(settings));
    server.Start(0);
    httplib::Client client("127.0.0.1", server.Port());
    for (const char* path : { "/admin/force", "/admin/rewards", "/admin/hold_save", "/admin/clear_forced" }) {
        auto result = client.Post(path, { { "X-Admin-Token", "" } }, "{}", "application/json");
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
    }
    server.Stop();
}

TEST(StaticRouteTest, OnlyRegularFilesInsideTheFolderAreServed)
{
    testsupport::TempDir outside;
    const auto secret = outside.Write("secret.txt", "secret");
    testsupport::TempDir folder;
    folder.Write("configs/world.json", "{}");
    std::filesystem::create_directory_symlink(outside.Path(), folder / "away");
    std::filesystem::create_symlink(secret, folder / "configs/leak.txt");
    std::filesystem::create_symlink(folder / "configs/world.json", folder / "alias.json");

    const std::pair<std::string, bool> cases[] = {
        { "/configs/world.json", true },
        { "/alias.json", true },
        { "/configs/leak.txt", false },
        { "/away/secret.txt", false },
        { "/configs/../configs/world.json", true },
        { "/../" + outside.Path().filename().string() + "/secret.txt", false },
        { std::string("/configs/world.json\0.png", 24), false },
        { "/configs", false },
        { "/", false },
        { "/missing.json", false },
    };
    for (const auto& [path, served] : cases)
        EXPECT_EQ(gameserver::StaticFile(folder.Path(), path).has_value(), served) << path;

    testsupport::LoopbackGameServer::Options options;
    options.staticDir = folder.Path();
    testsupport::LoopbackGameServer server(options);
    httplib::Client client("127.0.0.1", server.Port());
    EXPECT_EQ(client.Get("/configs/world.json")->status, 200);
    EXPECT_EQ(client.Get("/configs/leak.txt")->status, 404);
    EXPECT_EQ(client.Get("/configs/world.json%00.png")->status, 404);
}

} // namespace
