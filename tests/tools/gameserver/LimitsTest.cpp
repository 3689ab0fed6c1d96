/*
 * Drives the server to its limits over loopback: body size, nesting, value counts, head size, idle
 * and request time, admin access and the reach of static files. Complete requests go through an
 * HTTP client, while unfinished or malformed ones go through a raw socket that can stop anywhere.
 * Many tests end with an ordinary install request, which succeeds only if the refused or slow
 * traffic left the server able to work. Time limits are set far apart from the clients' 20 s wait,
 * so that a worker held by mistake shows as a failed request and not as a slow one.
 */
#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"

#include "gameserver/Crypto.h"
#include "gameserver/ErrorCodes.h"
#include "gameserver/RequestContext.h"
#include "gameserver/StaticRoute.h"

#include <httplib.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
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
    // A failed connect does not throw; it is kept for Connected(), so a test can assert on it.
    explicit RawConnection(int port)
        : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // Set after the connect, so it bounds the receives and not the connect itself.
        timeval limit { 20, 0 };
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    ~RawConnection() { ::close(fd_); }
    // The descriptor has one owner; a copy would close it a second time, perhaps after the number
    // was given to another socket.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    // MSG_NOSIGNAL turns a send to a closed connection into an error result; without it SIGPIPE
    // would end the whole test process. True means that at least one byte was taken.
    bool Send(std::string_view bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    // True when the server closed the connection (a receive ends with no bytes or an error other
    // than the time-out).
    bool ClosedByServer()
    {
        char buffer[256];
        while (true) {
            const auto got = ::recv(fd_, buffer, sizeof buffer, 0);
            // An answer sent before the close is skipped, since only the end of the connection
            // matters here.
            if (got > 0)
                continue;
            // EAGAIN and EWOULDBLOCK are the receive's own time-out, meaning the server still
            // holds the connection open; a reset counts as closed.
            return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }
    // Everything the server sends until it closes; what came so far when a receive times out.
    std::string Received()
    {
        std::string bytes;
        char buffer[4096];
        while (true) {
            const auto got = ::recv(fd_, buffer, sizeof buffer, 0);
            // A close, an error and the time-out all end the loop alike, so a caller judges the
            // answer by its bytes alone.
            if (got <= 0)
                return bytes;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

// Without a second argument the body limit is 8 MiB (8 << 20 bytes), far above what the timing
// tests send.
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
    // A new client for each call means a new connection, so the request has to be accepted and
    // given a worker like that of any stranger.
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(20, 0);
    return client.Post("/api/v4/install_init", Json { { "install_id", installId } }.dump(), "application/json");
}

// The status of a raw answer, and the code of its error body; 0 for what is missing.
std::pair<int, std::int64_t> StatusAndCode(const std::string& answer)
{
    int status = 0;
    // A text that does not start like an HTTP/1.1 status line leaves the status at 0.
    std::sscanf(answer.c_str(), "HTTP/1.1 %d", &status);
    // The blank line ends the headers, and the body starts after its four bytes.
    const auto bodyAt = answer.find("\r\n\r\n");
    // With exceptions off, a body that is not JSON becomes a discarded value, which is no object
    // and so yields code 0.
    const Json body = bodyAt == std::string::npos ? Json() : Json::parse(answer.substr(bodyAt + 4), nullptr, false);
    return { status, body.is_object() ? body.value("code", std::int64_t { 0 }) : 0 };
}

std::string Nested(int depth)
{
    // Nested(2) gives "[[]]": depth counts the arrays, and the innermost one is empty.
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(GameServerLimitsIntegrationTest, OversizedOrDeepBodiesAreRefusedAndTheServerGoesOn)
{
    // The body limit is low enough for a 5000 byte body to pass it, yet leaves room for the deep
    // and the many-valued bodies, so those meet their own limits.
    testsupport::LoopbackGameServer::Options options = WithLimits({}, 4096);
    options.maxJsonValues = 300;
    testsupport::LoopbackGameServer server(options);
    auto installed = Install(server, "install-a");
    ASSERT_TRUE(installed);
    const auto token = Json::parse(installed->body).value("token", "");
    // 200 levels are more than the 128 that the JSON reader accepts, in only 400 bytes.
    const std::string deep = Nested(200);
    // 301 zeros and the array around them make 302 values, over the limit of 300, in about 600
    // bytes.
    std::string many = "[0";
    for (int i = 0; i < 300; ++i)
        many += ",0";
    many += "]";
    // The signature is correct, so a refusal must come from the document inside the save and not
    // from the signature check. The body leaves out "synchronize", while the signed text names it
    // as false.
    const auto signedSave = [&](const std::string& board) {
        const std::string save = gameserver::Base64Encode(R"({"progress":{},"data":{"board":)" + board + "}}");
        return Json {
            { "token", token }, { "save", save },
            { "signature",
                gameserver::HmacSha256Hex(server.SignatureKey(), "save=" + save + "&synchronize=false&token=" + token) }
        }.dump();
    };

    struct Case {
        const char* name;
        std::string path;
        std::string body;
        bool admin;
        int status;
    };
    // Excess depth gives 400 where the request body itself is too deep, but 422 inside a save,
    // where the body is sound and the encoded document is not. Too many values give 413 in both
    // places.
    const Case cases[] = {
        { "body over the limit", "/api/v4/events/log", std::string(5000, ' '), false, 413 },
        { "deep events", "/api/v4/events/log", R"({"token":")" + token + R"(","events":)" + deep + "}", false, 400 },
        { "deep save document", "/api/v4/save", signedSave(deep), false, 422 },
        { "deep live-ops body", "/api/v1/campaigns", R"({"install_id":"a","triggers":)" + deep + "}", false, 400 },
        { "deep admin body", "/admin/rewards", R"({"reward":)" + deep + "}", true, 400 },
        { "too many events", "/api/v4/events/log", R"({"token":")" + token + R"(","events":)" + many + "}", false,
            413 },
        { "too many values in a save document", "/api/v4/save", signedSave(many), false, 413 },
        { "too many triggers", "/api/v1/campaigns", R"({"install_id":"a","triggers":)" + many + "}", false, 413 },
        { "too many values in an admin body", "/admin/rewards", R"({"reward":)" + many + "}", true, 413 },
    };
    httplib::Client client("127.0.0.1", server.Port());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The admin routes get their headers here, as without them the answer would be a 403
        // before the body's limits came into play.
        auto result
            = client.Post(c.path, c.admin ? server.AdminHeaders() : httplib::Headers {}, c.body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        const auto code = Json::parse(result->body, nullptr, false).value("code", std::int64_t { 0 });
        // The error code is compared for 413 outside "/api/v1" and for 422; the remaining cases
        // are judged by their status alone.
        if (c.status == 413 && !c.path.starts_with("/api/v1")) {
            EXPECT_EQ(code, gameserver::ErrorCodes::RequestTooLarge);
        } else if (c.status == 422) {
            EXPECT_EQ(code, gameserver::ErrorCodes::InvalidSave);
        }
    }
    // Three of the refused requests went to the events endpoint; none of them may leave a part of
    // its batch behind.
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
    // The store is called directly below, so the account has to be looked up from the public id
    // that the install answer carried.
    ASSERT_TRUE(account);
    // A save stored before bodies were limited, written straight into the database.
    server.Server().Database().StoreSave(*account, Json::object(), Json { { "board", "x" } }, 1);
    // A second connection to the same database file gets round the server's own checks, which
    // would refuse text this deep.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(server.Server().Settings().database.c_str(), &db), SQLITE_OK);
    const std::string deep = R"({"board":)" + Nested(10000) + "}";
    sqlite3_stmt* update = nullptr;
    // The statement has no WHERE, which is enough because the store call above made the only save.
    // Without that row the update would change nothing and still report SQLITE_DONE.
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE saves SET data = ?1", -1, &update, nullptr), SQLITE_OK);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    sqlite3_bind_text(update, 1, deep.c_str(), static_cast<int>(deep.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    // The statement has to be finalized before the close, which otherwise fails and leaves the
    // connection open.
    sqlite3_finalize(update);
    sqlite3_close(db);

    httplib::Client client("127.0.0.1", server.Port());
    // The second round shows that the first failure neither ended the server nor changed the
    // answer.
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
    // The connections are kept in the vector so that they stay open during the request; each would
    // close at once if it were a local of the loop.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(idle.back()->Connected());
    }
    auto result = Install(server, "install-a");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);

    // A second server with a short idle time checks the other half: a connection that sends
    // nothing is closed, well before the 20 s after which ClosedByServer gives up.
    testsupport::LoopbackGameServer quick(WithLimits({ .idleTimeoutMs = 50 }));
    RawConnection silent(quick.Port());
    EXPECT_TRUE(silent.ClosedByServer());
}

TEST(GameServerLimitsIntegrationTest, SlowClientsAreCutOffAtTheRequestTimeOut)
{
    // Four slow clients against two workers: if a worker read each request, both would be taken
    // while the install below waits.
    testsupport::LoopbackGameServer server(WithLimits({ .requestTimeoutMs = 300, .workerThreads = 2 }));
    // Counted from four threads, hence atomic.
    std::atomic<int> cut { 0 };
    std::vector<std::thread> slow;
    for (int i = 0; i < 4; ++i) {
        slow.emplace_back([&] {
            RawConnection connection(server.Port());
            // The headers never end, so the request stays incomplete. A client that fails here is
            // not counted, and the total of 4 below then fails the test.
            if (!connection.Send("POST /api/v4/install_init HTTP/1.1\r\nX-Slow: "))
                return;
            // A byte every 20 ms, for as long as the server takes them (at most 40 s).
            for (int k = 0; k < 2000; ++k) {
                // The gaps of 20 ms are far shorter than the 300 ms limit, so only a limit on the
                // request's whole time, and not on the time between bytes, can cut the client off.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                // The first send after the server closes may still succeed, as the kernel only
                // learns of the close from the reply; a later one fails and is counted.
                if (!connection.Send("x")) {
                    ++cut;
                    return;
                }
            }
        });
    }
    auto result = Install(server, "install-a");
    // The joins come before the assertion, because ASSERT_TRUE returns from the test and
    // destroying a thread that was not joined would terminate the process.
    for (auto& thread : slow)
        thread.join();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(cut, 4);
}

TEST(GameServerLimitsIntegrationTest, RequestsStillArrivingHoldNoWorker)
{
    // One worker and a minute to read each request: were a request given the worker before it is
    // whole, the call below would wait for the others far longer than its client does.
    testsupport::LoopbackGameServer server(WithLimits({ .requestTimeoutMs = 60000, .workerThreads = 1 }));
    // Holds the unfinished connections open until the test ends, so that all 50 are pending during
    // the install.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(slow.back()->Connected());
        // Half stop inside the headers, half inside the body.
        ASSERT_TRUE(slow.back()->Send(i % 2 == 0
                ? "POST /api/v4/install_init HTTP/1.1\r\nX-Slow: "
                : "POST /api/v4/install_init HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"install_id\""));
    }
    auto result = Install(server, "install-a");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
}

TEST(GameServerLimitsIntegrationTest, OversizedHeadsAndMalformedLengthsAreAnsweredAtOnce)
{
    // A minute to read a request: only an answer given at once comes within a receive's 20 s.
    testsupport::LoopbackGameServer server(
        WithLimits({ .requestTimeoutMs = 60000, .workerThreads = 1, .maxHeadBytes = 4096, .maxHeaders = 20 }, 4096));
    // The Host line is one header already, so adding the twenty below makes 21, one over the
    // limit.
    const std::string start = "POST /api/v4/install_init HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += "X-Header-" + std::to_string(i) + ": 1\r\n";
    using gameserver::ErrorCodes::MalformedRequest;
    using gameserver::ErrorCodes::RequestTooLarge;
    struct Case {
        const char* name;
        std::string head;
        int status;
        std::int64_t code;
    };
    // The second case never sends the blank line that ends a head, so the server has to refuse it
    // by size while still reading. The cases with a bad or excessive length send no body at all,
    // so their answer must come from the headers alone.
    const Case cases[] = {
        { "one header too many", start + twenty + "\r\n", 431, RequestTooLarge },
        { "head too large before it ends", start + "X-Big: " + std::string(5000, 'x'), 431, RequestTooLarge },
        { "negative length", start + "Content-Length: -5\r\n\r\n", 400, MalformedRequest },
        { "length in exponent form", start + "Content-Length: 1e23\r\n\r\n", 400, MalformedRequest },
        { "length followed by text", start + "Content-Length: 12abc\r\n\r\n", 400, MalformedRequest },
        { "length too long to hold", start + "Content-Length: 99999999999999999999999\r\n\r\n", 400, MalformedRequest },
        { "two lengths", start + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n", 400, MalformedRequest },
        { "length over the body limit", start + "Content-Length: 5000\r\n\r\n", 413, RequestTooLarge },
        { "body of unknown length", start + "Transfer-Encoding: chunked\r\n\r\n", 411, MalformedRequest },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own connection, as the state of one after a refused head is not relied
        // on.
        RawConnection connection(server.Port());
        ASSERT_TRUE(connection.Send(c.head));
        // Received() returns when the server closes or the receive times out after 20 s; a server
        // waiting for the rest of the request would have sent nothing by then, giving 0 and 0.
        EXPECT_EQ(StatusAndCode(connection.Received()), std::make_pair(c.status, c.code));
    }
    // At the limits the request is served: twenty headers with Host and Content-Length.
    RawConnection full(server.Port());
    // Cutting before "X-Header-18" keeps numbers 0 to 17, so 18 headers with Host and
    // Content-Length make exactly 20. The body is exactly 21 bytes long.
    ASSERT_TRUE(full.Send(start + twenty.substr(0, twenty.find("X-Header-18")) + "Content-Length: 21\r\n\r\n"
        + R"({"install_id":"full"})"));
    EXPECT_EQ(StatusAndCode(full.Received()).first, 200);
    auto after = Install(server, "install-a");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
}

TEST(GameServerLimitsIntegrationTest, ForcedDelaysHoldNoWorkerAndEndAtTheDeadlineWithAnAnswer)
{
    testsupport::LoopbackGameServer server(WithLimits({ .requestTimeoutMs = 60000, .workerThreads = 1 }));
    // The 0 keeps the delay in force until ClearForced, so the first of the four requests does not
    // use it up.
    server.Force("/init", gameserver::ForcedAnswer::Delay(60000, 0));
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(held.back()->Send("POST /api/v4/init HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}"));
    }
    // With a single worker this passes only if none of the four delayed requests is holding it.
    auto result = Install(server, "install-a");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // Clearing releases the held requests long before their 60 s are over.
    server.ClearForced();
    for (auto& connection : held)
        EXPECT_EQ(StatusAndCode(connection->Received()), std::make_pair(422, gameserver::ErrorCodes::TokenIsEmpty));

    // A delay that outlasts the request's deadline ends there, and the client is answered. The
    // request goes in one send, so that its deadline cannot pass while it is still being read.
    testsupport::LoopbackGameServer quick(WithLimits({ .requestTimeoutMs = 200 }));
    quick.Force("/init", gameserver::ForcedAnswer::Delay(60000));
    RawConnection late(quick.Port());
    ASSERT_TRUE(late.Send("POST /api/v4/init HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}"));
    // The 200 ms deadline comes long before the end of the 60 s delay, and the client gets a 503
    // with a code of its own instead of a closed connection.
    EXPECT_EQ(StatusAndCode(late.Received()), std::make_pair(503, gameserver::ErrorCodes::RequestTimedOut));
}

TEST(GameServerLimitsIntegrationTest, WorkPastTheRequestsDeadlineStopsAndStoresNothing)
{
    testsupport::LoopbackGameServer server;
    auto installed = Install(server, "install-a");
    ASSERT_TRUE(installed);
    auto& store = server.Server().Database();
    const auto account = store.AccountByPublicId(Json::parse(installed->body)["account"]["public_id"]);
    ASSERT_TRUE(account);
    {
        // The deadline has passed by the time StoreSave runs. The braces end the scope, so the
        // calls after them are not bound by it.
        const gameserver::RequestScope late({ std::chrono::steady_clock::now(), {} });
        EXPECT_THROW(store.StoreSave(*account, Json::object(), Json { { "board", 1 } }, 1), gameserver::DeadlinePassed);
    }
    // The exception alone would not show that nothing was written, so the store is asked for the
    // save.
    EXPECT_FALSE(store.LoadSave(*account));
    // The same call without the deadline succeeds, which shows that the abandoned one left the
    // store usable; its other value tells the two apart.
    store.StoreSave(*account, Json::object(), Json { { "board", 2 } }, 1);
    ASSERT_TRUE(store.LoadSave(*account));
    EXPECT_EQ(store.LoadSave(*account)->data, Json({ { "board", 2 } }));
}

TEST(GameServerAdminIntegrationTest, AdminRoutesNeedTheTokenJsonAndNoOrigin)
{
    testsupport::LoopbackGameServer server;
    const std::string body = Json { { "endpoint", "/init" }, { "times", 1 } }.dump();
    const std::string token = server.AdminToken();
    // The wrong token below has 32 characters as well; this check makes sure that it fails by its
    // content and not by its length.
    ASSERT_EQ(token.size(), 32u);
    struct Case {
        const char* name;
        httplib::Headers headers;
        const char* contentType;
        int status;
    };
    // The token is necessary but not enough: with the right one, a body type other than JSON gives
    // 415 and an Origin header gives 403. Browsers can send form and plain text posts to another
    // site without asking first, which JSON does not allow. Parameters after the type, such as a
    // charset, are accepted.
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
    // No admin token is set here, and that decides whether the admin routes exist.
    gameserver::ServerSettings settings;
    settings.database = dir / "gameserver.db";
    gameserver::Server server(std::move(settings));
    // Port 0 lets the system choose a free port, which Port() then reports to the client.
    server.Start(0);
    httplib::Client client("127.0.0.1", server.Port());
    for (const char* path : { "/admin/force", "/admin/rewards", "/admin/hold_save", "/admin/clear_forced" }) {
        auto result = client.Post(path, { { "X-Admin-Token", "" } }, "{}", "application/json");
        ASSERT_TRUE(result) << path;
        // 404 and not 403: the routes are absent, and not merely closed to this caller.
        EXPECT_EQ(result->status, 404) << path;
    }
    server.Stop();
}

TEST(StaticRouteTest, OnlyRegularFilesInsideTheFolderAreServed)
{
    testsupport::TempDir outside;
    // The file lies in a folder of its own, so each path that reaches it has left the served
    // folder.
    const auto secret = outside.Write("secret.txt", "secret");
    testsupport::TempDir folder;
    folder.Write("configs/world.json", "{}");
    // Three links: a folder link and a file link that lead outside, and one file link that stays
    // inside.
    std::filesystem::create_directory_symlink(outside.Path(), folder / "away");
    std::filesystem::create_symlink(secret, folder / "configs/leak.txt");
    std::filesystem::create_symlink(folder / "configs/world.json", folder / "alias.json");

    // What counts is where a path ends up and not how it is written: the alias and the path with
    // ".." inside the folder are served, while links to the outside are not. The explicit 24 keeps
    // the zero byte and ".png" in the string, which would otherwise stop after the 19 characters
    // of the real file's path. Folders and missing files give no result either.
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

    // The same folder is now served over HTTP, to check that the route applies the rule tested
    // above.
    testsupport::LoopbackGameServer::Options options;
    options.staticDir = folder.Path();
    testsupport::LoopbackGameServer server(options);
    httplib::Client client("127.0.0.1", server.Port());
    EXPECT_EQ(client.Get("/configs/world.json")->status, 200);
    EXPECT_EQ(client.Get("/configs/leak.txt")->status, 404);
    // "%00" brings the zero byte through the URL, where the client could not send it as it is.
    EXPECT_EQ(client.Get("/configs/world.json%00.png")->status, 404);
}

} // namespace
