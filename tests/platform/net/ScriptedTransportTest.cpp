#include "support/ScriptedTransport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

#include <gtest/gtest.h>

using engine::WebMethod;
using engine::WebRequest;
using engine::WebResponse;
using testsupport::ScriptedAnswer;
using testsupport::ScriptedTransport;

namespace {

constexpr double Frame = 1.0 / 60.0;

class ScriptedTransportTest : public ::testing::Test {
protected:
    // The order matters: the loop uses the clock, and the other two use the loop, so they are
    // built after it and destroyed before it.
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    ScriptedTransport transport { loop };
};

// The url is taken by value so the coroutine keeps its own copy while suspended. A network error
// is turned into text with a prefix, which lets one string show both outcomes.
engine::Task<std::string> FetchText(engine::IWebTransport* transport, std::string url)
{
    auto response = co_await transport->Send(WebRequest::Get(url));
    co_return response.isNetworkError ? "error: " + response.error : response.text;
}

TEST_F(ScriptedTransportTest, AnswersByMethodAndUrlFromTheNextFrame)
{
    transport.Answer(WebMethod::Get, "http://game/items", ScriptedAnswer::Text("[1,2]").WithHeader("X-Version", "7"));
    transport.Answer(WebMethod::Post, "http://game/items", ScriptedAnswer::Text("created", 201));

    auto get = transport.Send(WebRequest::Get("http://game/items"));
    // The length of 3 keeps the zero byte inside the body; the recorded request is compared with
    // the same three bytes below.
    auto post
        = transport.Send(WebRequest::Post("http://game/items", std::string("a\0b", 3), "application/octet-stream"));
    EXPECT_FALSE(get.IsCompleted());
    EXPECT_EQ(transport.PendingCount(), 2u);

    loop.RunFrames(1, Frame);
    ASSERT_TRUE(get.IsCompleted());
    ASSERT_TRUE(post.IsCompleted());
    auto got = get.Result();
    EXPECT_EQ(got.responseCode, 200);
    EXPECT_EQ(got.text, "[1,2]");
    // The header was scripted as X-Version, so the lookup has to ignore case.
    EXPECT_EQ(got.Header("x-version"), "7");
    EXPECT_EQ(post.Result().responseCode, 201);
    EXPECT_EQ(post.Result().text, "created");

    // A route answers every request to it, and each request is recorded as sent.
    auto again = transport.Send(WebRequest::Get("http://game/items"));
    loop.RunFrames(1, Frame);
    EXPECT_EQ(again.Result().text, "[1,2]");
    ASSERT_EQ(transport.Requests().size(), 3u);
    EXPECT_EQ(transport.RequestsTo(WebMethod::Get, "http://game/items").size(), 2u);
    const auto sent = transport.RequestsTo(WebMethod::Post, "http://game/items").at(0);
    EXPECT_EQ(sent.body, std::string("a\0b", 3));
    EXPECT_EQ(sent.Header("content-type"), "application/octet-stream");
}

TEST_F(ScriptedTransportTest, OnceAnswersAndTheQueueComeBeforeTheHandler)
{
    transport.Answer(WebMethod::Get, "http://game/config", ScriptedAnswer::Text("steady"));
    // Added after the steady answer, yet used before it: one-time answers win over the lasting
    // route whatever the order of the calls, and among themselves go first in, first out.
    transport.AnswerOnce(WebMethod::Get, "http://game/config", ScriptedAnswer::Text("first"));
    transport.AnswerOnce(WebMethod::Get, "http://game/config", ScriptedAnswer::Text("second"));
    transport.Enqueue(ScriptedAnswer::Text("queued"));
    transport.SetHandler([](const WebRequest& request) -> std::optional<ScriptedAnswer> {
        if (request.method == WebMethod::Put)
            return ScriptedAnswer::Text("echo " + request.body);
        // An empty optional means the handler declines the request.
        return std::nullopt;
    });

    std::vector<engine::Task<WebResponse>> tasks;
    for (int i = 0; i < 3; ++i)
        tasks.push_back(transport.Send(WebRequest::Get("http://game/config")));
    // The three config requests used up first and second and then got steady, leaving the queue
    // untouched. This one has no route and takes the queued answer, so the Put after it finds the
    // queue empty and reaches the handler.
    tasks.push_back(transport.Send(WebRequest::Get("http://game/other")));
    tasks.push_back(transport.Send(WebRequest::Put("http://game/save", "slot 2", "text/plain")));
    loop.RunFrames(1, Frame);

    std::vector<std::string> texts;
    for (auto& task : tasks)
        texts.push_back(task.Result().text);
    EXPECT_EQ(texts, (std::vector<std::string> { "first", "second", "steady", "queued", "echo slot 2" }));
}

TEST_F(ScriptedTransportTest, UnscriptedRequestIsANetworkErrorWithAWarning)
{
    testsupport::LogCapture log;
    auto task = transport.Send(WebRequest::Get("http://game/unknown"));
    loop.RunFrames(1, Frame);
    auto response = task.Result();
    EXPECT_TRUE(response.isNetworkError);
    EXPECT_FALSE(response.IsSuccess());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "GET http://game/unknown"), 1);
}

TEST_F(ScriptedTransportTest, DelaysByFramesOrSeconds)
{
    transport.AnswerOnce(WebMethod::Get, "http://a", ScriptedAnswer::Text("frames").AfterFrames(3));
    transport.AnswerOnce(WebMethod::Get, "http://b", ScriptedAnswer::Text("seconds").AfterSeconds(1.0));
    transport.AnswerOnce(WebMethod::Get, "http://c", ScriptedAnswer::Text("at once").AfterFrames(0));

    auto byFrames = transport.Send(WebRequest::Get("http://a"));
    auto bySeconds = transport.Send(WebRequest::Get("http://b"));
    auto atOnce = transport.Send(WebRequest::Get("http://c"));
    // No frame has run: a delay of 0 frames completes the task within Send.
    EXPECT_EQ(atOnce.Result().text, "at once");

    loop.RunFrames(2, 0.1);
    EXPECT_FALSE(byFrames.IsCompleted());
    loop.RunFrames(1, 0.1);
    EXPECT_EQ(byFrames.Result().text, "frames");

    // With the three frames above this makes 0.9 s, still short of 1.0 s. Two further frames go to
    // 1.1 s rather than just 1.0 s, because ten additions of 0.1 can end slightly below 1.
    loop.RunFrames(6, 0.1);
    EXPECT_FALSE(bySeconds.IsCompleted());
    loop.RunFrames(2, 0.1);
    EXPECT_EQ(bySeconds.Result().text, "seconds");
}

TEST_F(ScriptedTransportTest, AwaitingCoroutineResumesWithTheAnswer)
{
    transport.Answer(WebMethod::Get, "http://game/ok", ScriptedAnswer::Text("fine"));
    transport.Answer(WebMethod::Get, "http://game/down", ScriptedAnswer::NetworkError("Could not resolve host: game"));

    auto ok = FetchText(&transport, "http://game/ok");
    auto down = FetchText(&transport, "http://game/down");
    // One frame both delivers the answers and resumes the coroutines waiting for them, so their
    // own tasks are complete as well.
    loop.RunFrames(1, Frame);
    EXPECT_EQ(ok.Result(), "fine");
    EXPECT_EQ(down.Result(), "error: Could not resolve host: game");
}

TEST_F(ScriptedTransportTest, NeverAnsweredRequestTimesOutOrIsCanceledWithTheTransport)
{
    // Owned here so it can be destroyed in the middle of the test.
    auto owned = std::make_unique<ScriptedTransport>(loop);
    owned->Answer(WebMethod::Get, "http://slow", ScriptedAnswer::Never());
    auto request = WebRequest::Get("http://slow");
    request.timeoutSeconds = 2.0;
    auto timed = owned->Send(request);
    auto untimed = owned->Send(WebRequest::Get("http://slow"));
    // A late answer loses against the time-out too.
    owned->AnswerOnce(WebMethod::Get, "http://late", ScriptedAnswer::Text("late").AfterSeconds(5));
    auto lateRequest = WebRequest::Get("http://late");
    lateRequest.timeoutSeconds = 2.0;
    auto late = owned->Send(lateRequest);

    // 19 frames of 0.1 s reach 1.9 s, just before the limit of 2 s; the next two pass it at 2.1 s.
    loop.RunFrames(19, 0.1);
    EXPECT_FALSE(timed.IsCompleted());
    loop.RunFrames(2, 0.1);
    ASSERT_TRUE(timed.IsCompleted());
    EXPECT_TRUE(timed.Result().isNetworkError);
    EXPECT_NE(timed.Result().error.find("timed out"), std::string::npos);
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_TRUE(late.Result().isNetworkError);

    loop.RunFrames(100, 0.1);
    EXPECT_FALSE(untimed.IsCompleted());
    // Both timed requests have left the count; the one without a limit still waits after 12.1 s.
    EXPECT_EQ(owned->PendingCount(), 1u);
    owned.reset();
    ASSERT_TRUE(untimed.IsCompleted());
    EXPECT_THROW(untimed.Result(), engine::TaskCanceledException);
    // Goes well past the 5 s of the late answer, so a leftover callback into the destroyed
    // transport would have its chance to run.
    loop.RunFrames(100, 0.1);
}

TEST_F(ScriptedTransportTest, DownloadWritesTheFileOnlyOnSuccess)
{
    testsupport::TempDir dir;
    const auto target = dir / "bundles/pack.bin";
    // Used up in this order by the three sends below: a success, a 404 and a network error.
    transport.AnswerOnce(WebMethod::Get, "http://cdn/pack", ScriptedAnswer::Text("new bytes"));
    transport.AnswerOnce(WebMethod::Get, "http://cdn/pack", ScriptedAnswer::Text("missing", 404));
    transport.AnswerOnce(WebMethod::Get, "http://cdn/pack", ScriptedAnswer::NetworkError("Connection reset"));

    std::vector<engine::WebProgress> progress;
    auto request = WebRequest::Get("http://cdn/pack");
    request.downloadFile = target;
    request.onProgress = [&](const engine::WebProgress& step) { progress.push_back(step); };

    auto ok = transport.Send(request);
    loop.RunFrames(1, Frame);
    EXPECT_TRUE(ok.Result().IsSuccess());
    EXPECT_EQ(ok.Result().text, "");
    EXPECT_EQ(dir.Read("bundles/pack.bin"), "new bytes");
    // The whole body arrives as a single step, with its 9 bytes as both the received count and the
    // total.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].bytesReceived, 9);
    EXPECT_EQ(progress[0].totalBytes, 9);

    auto missing = transport.Send(request);
    auto broken = transport.Send(request);
    loop.RunFrames(1, Frame);
    EXPECT_EQ(missing.Result().responseCode, 404);
    EXPECT_EQ(missing.Result().text, "missing");
    EXPECT_TRUE(broken.Result().isNetworkError);
    // Neither failure may touch the file the first request wrote.
    EXPECT_EQ(dir.Read("bundles/pack.bin"), "new bytes");
    EXPECT_FALSE(dir.Exists("bundles/pack.bin.download"));
}

} // namespace
