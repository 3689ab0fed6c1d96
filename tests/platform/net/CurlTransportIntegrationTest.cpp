/*
 * Runs CurlTransport against a real HTTP server on the loopback address, so codes, headers,
 * bodies, progress, downloads, time-outs and cancellation are checked over actual sockets. SetUp
 * registers the routes, starts the server on another thread and notes its port. Send starts a
 * request and Run turns the frame loop by hand until its task completes. Handlers share big,
 * received and release with the test thread, and TearDown drops the client and raises release
 * before it stops the server.
 */
#include "support/HttpServerThread.h"
#include "support/TempDir.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/CurlTransport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using engine::WebMethod;
using engine::WebRequest;
using engine::WebResponse;

namespace {

// A port nothing listens on: bound once to learn a free number, then closed.
int UnusedLoopbackPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port at bind; getsockname then writes the number it
    // picked into address.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The bytes repeat every 251, which does not divide the 16 KiB pieces sent below, so a lost,
// doubled or swapped piece changes the result: byte 0 is 0, while byte 16384, the start of the
// second piece, is 131.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 31 % 251);
    return bytes;
}

class CurlTransportIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test server answers into sockets the client already closed; that must not end the run.
        std::signal(SIGPIPE, SIG_IGN);
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content("hi there", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            {
                // Handlers run on a server thread while the test body reads received on its own,
                // so both sides take the mutex.
                std::lock_guard lock(mutex);
                received = req;
            }
            res.status = 201;
            res.set_content("stored", "text/plain");
        };
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                big.size(), "application/octet-stream", [this](size_t offset, size_t length, httplib::DataSink& sink) {
                    // The server calls this again with a new offset until the announced length is
                    // sent. Pieces of at most 16 KiB split the 716800 bytes into 44 writes, so the
                    // client can see the body grow.
                    sink.write(big.data() + offset, std::min<size_t>(length, 16 * 1024));
                    return true;
                });
        });
        server.Get("/chunked", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                    // A chunked answer announces no length, so the end has to be signalled with
                    // done() once the offset reaches the size; the last piece before that is 12288
                    // bytes.
                    if (offset >= big.size()) {
                        sink.done();
                        return true;
                    }
                    sink.write(big.data() + offset, std::min<size_t>(big.size() - offset, 16 * 1024));
                    return true;
                });
        });
        server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // One byte past the cap is the smallest body that must be cut off. It is made up in
            // pieces of at most 64 KiB, so the server does not hold it whole.
            res.set_content_provider(engine::CurlTransport::MaxTextBytes + 1, "application/octet-stream",
                [](size_t, size_t length, httplib::DataSink& sink) {
                    const std::string chunk(std::min<size_t>(length, 64 * 1024), 'x');
                    sink.write(chunk.data(), chunk.size());
                    return true;
                });
        });
        server.Get("/truncated", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                big.size(), "application/octet-stream", [this](size_t offset, size_t, httplib::DataSink& sink) {
                    // The first call sends half of the promised 716800 bytes. The second arrives
                    // with offset 358400 and returns false, which drops the connection, so the
                    // client gets less than Content-Length said.
                    if (offset >= big.size() / 2)
                        return false;
                    sink.write(big.data() + offset, big.size() / 2);
                    return true;
                });
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Waits up to 500 times 10 ms, about 5 s, unless TearDown raises release earlier.
            for (int i = 0; i < 500 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        // The routes are in place before the server starts, so no request can arrive while they
        // are being added.
        serving.emplace(server);
        port = serving->Port();
    }

    void TearDown() override
    {
        // Closing the client's kept-alive connections first lets the server stop at once.
        transport.reset();
        // Has to come before Stop: a /slow handler left waiting could otherwise hold up the
        // shutdown for seconds.
        release = true;
        serving->Stop();
    }

    std::string Url(std::string_view path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
    }

    // Turns frames until the task completes or the limit passes, sleeping 1 ms between them to
    // leave the processor to the server thread. At the limit it records a failure and returns an
    // empty response, since Result() on a pending task has nothing to give.
    WebResponse Run(engine::Task<WebResponse>& task, double limitSeconds = 10.0)
    {
        const double deadline = clock.RealtimeSinceStartup() + limitSeconds;
        while (!task.IsCompleted() && clock.RealtimeSinceStartup() < deadline) {
            loop.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(task.IsCompleted()) << "no answer within " << limitSeconds << " s";
        return task.IsCompleted() ? task.Result() : WebResponse {};
    }

    WebResponse Send(WebRequest request)
    {
        auto task = transport->Send(std::move(request));
        return Run(task);
    }

    // Being const, it can be read by server threads and the test without a lock. It is declared
    // before the server, so it also outlives the handlers that point into it.
    const std::string big = Pattern(700 * 1024);
    httplib::Server server;
    std::optional<testsupport::HttpServerThread> serving;
    int port = 0;
    std::atomic<bool> release { false };
    std::mutex mutex;
    httplib::Request received;

    engine::SystemClock clock;
    engine::FrameLoop loop { clock };
    // Built on the loop, so it is declared after it and goes away first.
    std::unique_ptr<engine::CurlTransport> transport = std::make_unique<engine::CurlTransport>(loop);
};

TEST_F(CurlTransportIntegrationTest, GetAnswersCodeTextAndHeadersOnALaterFrame)
{
    auto task = transport->Send(WebRequest::Get(Url("/hello")));
    // However fast the server is, no frame has run yet, so the task must still be pending.
    EXPECT_FALSE(task.IsCompleted());
    auto hello = Run(task);
    EXPECT_TRUE(hello.IsSuccess());
    EXPECT_EQ(hello.responseCode, 200);
    EXPECT_EQ(hello.text, "hi there");
    EXPECT_EQ(hello.Header("X-Answer"), "42");
    EXPECT_EQ(transport->PendingCount(), 0u);

    auto missing = Send(WebRequest::Get(Url("/missing")));
    // A 404 is an answer that arrived: not a network error, yet not a success either, and its text
    // is kept.
    EXPECT_FALSE(missing.isNetworkError);
    EXPECT_FALSE(missing.IsSuccess());
    EXPECT_EQ(missing.responseCode, 404);
    EXPECT_EQ(missing.text, "nope");
}

TEST_F(CurlTransportIntegrationTest, PostAndPutDeliverBodyAndHeaders)
{
    // The explicit length of 9 covers seven JSON characters, a zero byte and 0xff. Without it the
    // string would end at the zero byte, and the test would not show that bodies are binary.
    const std::string body = std::string("{\"a\":1}\0\xff", 9) + Pattern(5000);
    for (auto method : { WebMethod::Post, WebMethod::Put }) {
        SCOPED_TRACE(std::string(engine::ToString(method)));
        auto request = method == WebMethod::Post ? WebRequest::Post(Url("/echo"), body, "application/json")
                                                 : WebRequest::Put(Url("/echo"), body, "application/json");
        request.SetHeader("X-Session", "abc");
        auto response = Send(request);
        EXPECT_EQ(response.responseCode, 201);
        EXPECT_EQ(response.text, "stored");

        // Released at the end of the iteration. Held across the next Send, it would block the echo
        // handler and Run would reach its limit.
        std::lock_guard lock(mutex);
        EXPECT_EQ(received.method, engine::ToString(method));
        EXPECT_EQ(received.body, body);
        EXPECT_EQ(received.get_header_value("Content-Type"), "application/json");
        EXPECT_EQ(received.get_header_value("X-Session"), "abc");
    }
}

TEST_F(CurlTransportIntegrationTest, ProgressGrowsToTheFullSize)
{
    struct Case {
        const char* path;
        bool lengthKnown;
    };
    for (const Case& c : { Case { "/big", true }, Case { "/chunked", false } }) {
        SCOPED_TRACE(c.path);
        std::vector<engine::WebProgress> steps;
        auto request = WebRequest::Get(Url(c.path));
        // Capturing steps by reference works because Send does not return before the request is
        // done or the limit has passed.
        request.onProgress = [&](const engine::WebProgress& step) { steps.push_back(step); };
        auto response = Send(request);
        ASSERT_TRUE(response.IsSuccess()) << response.error;
        EXPECT_EQ(response.text, big);

        // Must stop the test here when empty, because back() below needs an element.
        ASSERT_FALSE(steps.empty());
        for (std::size_t i = 1; i < steps.size(); ++i)
            EXPECT_GT(steps[i].bytesReceived, steps[i - 1].bytesReceived);
        EXPECT_EQ(steps.back().bytesReceived, static_cast<std::int64_t>(big.size()));
        if (c.lengthKnown)
            EXPECT_EQ(steps.back().totalBytes, static_cast<std::int64_t>(big.size()));
        else
            EXPECT_EQ(steps.back().totalBytes, std::nullopt);
    }
}

TEST_F(CurlTransportIntegrationTest, DownloadReplacesTheFileOnlyWhenComplete)
{
    testsupport::TempDir dir;
    // Existing content makes an early or partial overwrite visible after the failed downloads.
    const auto target = dir.Write("cache/pack.bin", "old");
    auto download = [&](std::string_view path) {
        auto request = WebRequest::Get(Url(path));
        request.downloadFile = target;
        return Send(request);
    };

    auto truncated = download("/truncated");
    EXPECT_TRUE(truncated.isNetworkError);
    EXPECT_FALSE(truncated.error.empty());
    EXPECT_EQ(dir.Read("cache/pack.bin"), "old");

    auto missing = download("/missing");
    EXPECT_EQ(missing.responseCode, 404);
    // The error page goes to text, not into the target file.
    EXPECT_EQ(missing.text, "nope");
    EXPECT_EQ(dir.Read("cache/pack.bin"), "old");

    auto complete = download("/big");
    EXPECT_TRUE(complete.IsSuccess()) << complete.error;
    EXPECT_EQ(complete.text, "");
    EXPECT_EQ(dir.Read("cache/pack.bin"), big);
    // The working file beside the target must be gone after success.
    EXPECT_FALSE(dir.Exists("cache/pack.bin.download"));

    auto fresh = WebRequest::Get(Url("/hello"));
    // Neither folder exists yet, so the download has to create them.
    fresh.downloadFile = dir / "new/folder/hello.txt";
    EXPECT_TRUE(Send(fresh).IsSuccess());
    EXPECT_EQ(dir.Read("new/folder/hello.txt"), "hi there");
}

TEST_F(CurlTransportIntegrationTest, AnAnswerPastTheCapIsCutOffUnlessItGoesToAFile)
{
    auto response = Send(WebRequest::Get(Url("/huge")));
    EXPECT_TRUE(response.isNetworkError);
    EXPECT_EQ(response.text, "");
    EXPECT_NE(response.error.find("answer over"), std::string::npos) << response.error;

    testsupport::TempDir dir;
    auto download = WebRequest::Get(Url("/huge"));
    // The cap applies to answers held in memory; the same body passes when it is written to a
    // file.
    download.downloadFile = dir / "huge.bin";
    EXPECT_TRUE(Send(download).IsSuccess());
    EXPECT_EQ(std::filesystem::file_size(dir / "huge.bin"), engine::CurlTransport::MaxTextBytes + 1);
}

TEST_F(CurlTransportIntegrationTest, RefusedConnectionIsANetworkError)
{
    // The port was closed again just before, so the connection is refused and no HTTP code exists,
    // which leaves responseCode at 0.
    auto response = Send(WebRequest::Get("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/hello"));
    EXPECT_TRUE(response.isNetworkError);
    EXPECT_FALSE(response.IsSuccess());
    EXPECT_EQ(response.responseCode, 0);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(CurlTransportIntegrationTest, TimeOutIsANetworkError)
{
    auto request = WebRequest::Get(Url("/slow"));
    request.timeoutSeconds = 0.3;
    const double started = clock.RealtimeSinceStartup();
    auto response = Send(request);
    // The handler would answer after about 5 s. A bound of 3 s tells a time-out at 0.3 s from that
    // late answer and leaves room for a slow machine.
    EXPECT_LT(clock.RealtimeSinceStartup() - started, 3.0);
    EXPECT_TRUE(response.isNetworkError);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
}

TEST_F(CurlTransportIntegrationTest, DestroyingTheTransportCancelsRunningRequests)
{
    // A separate transport, so the fixture's own is still there for TearDown.
    auto owned = std::make_unique<engine::CurlTransport>(loop);
    auto task = owned->Send(WebRequest::Get(Url("/slow")));
    loop.RunFrame();
    EXPECT_FALSE(task.IsCompleted());
    owned.reset();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), engine::TaskCanceledException);
    // The loop outlives the transport; another frame shows that nothing left in it reaches for the
    // destroyed object.
    loop.RunFrame();
}

TEST_F(CurlTransportIntegrationTest, OnlyWebUrlsAreFetched)
{
    testsupport::TempDir dir;
    // The file really exists, so the empty text below cannot come from a missing file.
    const auto secret = dir.Write("secret.txt", "local file");
    auto response = Send(WebRequest::Get("file://" + secret.string()));
    EXPECT_TRUE(response.isNetworkError);
    EXPECT_EQ(response.text, "");
}

} // namespace
