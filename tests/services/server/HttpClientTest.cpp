/*
 * Checks how the HTTP client turns a request record into a POST or GET, and an answer into a
 * ResponseMessage with a status, an HTTP code and data or an error record. Send makes one call to
 * a fixed path and runs the loop until it completes, with the scripted transport in place of the
 * network. StatusCode does not tell whether the call went well: a 503 page is Completed, while a
 * 200 with a broken body is Failed. The log is watched along the way, since bodies must stay out
 * of it.
 */
#include "services/server/HttpClient.h"

#include "platform/core/Log.h"
#include "services/core/SDK.h"
#include "services/server/GameServerRecords.h"
#include "support/LogCapture.h"
#include "support/LoopFixture.h"
#include "support/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using orvani::GameServerErrorResponse;
using orvani::network::EngineHttpClient;
using orvani::network::HttpMethod;
using orvani::network::ResponseMessage;
using orvani::network::StatusCode;
using testsupport::ScriptedAnswer;

struct Success {
    std::string name;
    int count = 0;
};
void to_json(nlohmann::json& j, const Success& s)
{
    j = { { "name", s.name }, { "count", s.count } };
}
// Missing members take their defaults, so {} is a valid record with an empty name and count 0. A
// member of the wrong type throws, as a name given as 5 does in the table.
void from_json(const nlohmann::json& j, Success& s)
{
    s.name = j.value("name", std::string());
    s.count = j.value("count", 0);
}

// Writing this record fails, as a record with a broken member would.
struct Unwritable { };
// The JSON library finds this overload by argument type, so the throw comes while the client turns
// the record into JSON.
void to_json(nlohmann::json&, const Unwritable&)
{
    throw std::runtime_error("cannot write");
}

constexpr const char* Url = "http://127.0.0.1:9/api/v4/thing";

class HttpClientTest : public testsupport::LoopFixture {
protected:
    // The slash here and the one at the head of the path must join into one, or the request would
    // miss Url in the script.
    HttpClientTest() { client->SetBaseAddress("http://127.0.0.1:9/"); }
    // The debug test changes shared SDK settings, which must not last into the next test.
    ~HttpClientTest() override { orvani::SDK::Reset(); }

    template <class Request = Success>
    ResponseMessage<Success, GameServerErrorResponse> Send(Request request = {}, HttpMethod method = HttpMethod::POST)
    {
        auto task = client->SendAsync<Success, GameServerErrorResponse>("/api/v4/thing", method, std::move(request));
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    testsupport::LogCapture log;
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    std::shared_ptr<EngineHttpClient> client = std::make_shared<EngineHttpClient>(transport);
};

struct OutcomeCase {
    const char* name;
    std::optional<ScriptedAnswer> answer; // none: a network error
    StatusCode status;
    int httpCode;
    bool hasData;
    bool hasError;
    bool successful;
    // Error lines this case adds to the log, not the total.
    int errorLines;
};

TEST_F(HttpClientTest, OutcomeTable)
{
    // Data comes from the 2xx answers, with a blank body read as {}, and ErrorData from the 4xx
    // ones; the 5xx bodies give neither. A body that should be read but cannot be gives Failed,
    // keeps the HTTP code and logs one error line, while a network error has code 0 and logs none.
    // IsSuccessful wants 200 with data: 201, 204 and a null body do not count.
    const OutcomeCase cases[] = {
        { "200 with body", ScriptedAnswer::Text(R"({"name":"a","count":3})"), StatusCode::Completed, 200, true, false,
            true, 0 },
        { "200 empty body reads as {}", ScriptedAnswer::Text(""), StatusCode::Completed, 200, true, false, true, 0 },
        { "200 white space", ScriptedAnswer::Text(" \n\t"), StatusCode::Completed, 200, true, false, true, 0 },
        { "204 empty", ScriptedAnswer::Text("", 204), StatusCode::Completed, 204, true, false, false, 0 },
        { "201 with body", ScriptedAnswer::Text(R"({"name":"b"})", 201), StatusCode::Completed, 201, true, false, false,
            0 },
        { "200 null body", ScriptedAnswer::Text("null"), StatusCode::Completed, 200, false, false, false, 0 },
        { "422 error body", ScriptedAnswer::Text(R"({"code":2020,"message":"bad"})", 422), StatusCode::ServerError, 422,
            false, true, false, 0 },
        { "404 empty", ScriptedAnswer::Text("", 404), StatusCode::ServerError, 404, false, true, false, 0 },
        { "500 with JSON", ScriptedAnswer::Text(R"({"code":1})", 500), StatusCode::Completed, 500, false, false, false,
            0 },
        { "503 not JSON", ScriptedAnswer::Text("<html>", 503), StatusCode::Completed, 503, false, false, false, 0 },
        { "200 not JSON", ScriptedAnswer::Text("<html>"), StatusCode::Failed, 200, false, false, false, 1 },
        { "200 wrong member type", ScriptedAnswer::Text(R"({"name":5})"), StatusCode::Failed, 200, false, false, false,
            1 },
        { "422 not JSON", ScriptedAnswer::Text("oops", 422), StatusCode::Failed, 422, false, false, false, 1 },
        { "200 nested 10000 deep", ScriptedAnswer::Text(std::string(10000, '[') + std::string(10000, ']')),
            StatusCode::Failed, 200, false, false, false, 1 },
        { "422 code out of range", ScriptedAnswer::Text(R"({"code":1e30,"message":"bad"})", 422), StatusCode::Failed,
            422, false, false, false, 1 },
        { "network error", std::nullopt, StatusCode::Failed, 0, false, false, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows over the whole table, so each case is measured by the difference.
        const int errorsBefore = log.Count(engine::LogLevel::Error);
        // Scripted for one use, so an answer cannot serve the next case.
        transport->AnswerOnce(
            engine::WebMethod::Post, Url, c.answer ? *c.answer : ScriptedAnswer::NetworkError("refused"));
        const auto response = Send();
        EXPECT_EQ(response.StatusCode, c.status);
        EXPECT_EQ(response.HttpStatusCode, c.httpCode);
        EXPECT_EQ(response.Data.has_value(), c.hasData);
        EXPECT_EQ(response.ErrorData.has_value(), c.hasError);
        EXPECT_EQ(response.IsSuccessful(), c.successful);
        EXPECT_EQ(log.Count(engine::LogLevel::Error) - errorsBefore, c.errorLines);
        // Neither body reaches the log.
        EXPECT_FALSE(log.Contains("html"));
        EXPECT_FALSE(log.Contains("\"name\""));
    }
}

TEST_F(HttpClientTest, ReadsTheBodiesIntoTheirRecords)
{
    // The member extra is unknown to the record and is ignored.
    transport->AnswerOnce(engine::WebMethod::Post, Url, ScriptedAnswer::Text(R"({"name":"a","count":3,"extra":1})"));
    const auto ok = Send();
    ASSERT_TRUE(ok.Data);
    EXPECT_EQ(ok.Data->name, "a");
    EXPECT_EQ(ok.Data->count, 3);

    transport->AnswerOnce(
        engine::WebMethod::Post, Url, ScriptedAnswer::Text(R"({"code":2020,"message":"Invalid token"})", 422));
    const auto refused = Send();
    ASSERT_TRUE(refused.ErrorData);
    EXPECT_EQ(refused.ErrorData->code, 2020);
    EXPECT_EQ(refused.ErrorData->message, "Invalid token");
}

TEST_F(HttpClientTest, NothingGoesOutWithoutABaseAddressOrAWritableRequest)
{
    // Without a base address the path is no full URL, and the call fails before the transport is
    // asked.
    client->SetBaseAddress("");
    const auto noBase = Send();
    EXPECT_EQ(noBase.StatusCode, StatusCode::Failed);
    EXPECT_EQ(noBase.HttpStatusCode, 0);

    // A usable address again, so the failures that follow come from the request itself.
    client->SetBaseAddress("http://127.0.0.1:9");
    const auto unwritable = Send(Unwritable {});
    EXPECT_EQ(unwritable.StatusCode, StatusCode::Failed);
    EXPECT_EQ(unwritable.HttpStatusCode, 0);
    EXPECT_TRUE(log.Contains("[OVSSDK][Http] Failed to serialize request"));

    // Invalid UTF-8 fails when the text is written.
    const auto badText = Send(nlohmann::json { { "name", std::string("\xff\xfe") } });
    // The bytes are accepted into the JSON value and throw when it is dumped, a later step than
    // the one Unwritable fails in.
    EXPECT_EQ(badText.StatusCode, StatusCode::Failed);
    // Covers the three sends above: none of them reached the transport.
    EXPECT_TRUE(transport->Requests().empty());
}

TEST_F(HttpClientTest, PostCarriesJsonAndGetCarriesNothing)
{
    transport->Answer(engine::WebMethod::Post, Url, ScriptedAnswer::Text("{}"));
    transport->Answer(engine::WebMethod::Get, Url, ScriptedAnswer::Text("{}"));
    Send(Success { "x", 2 });
    // GET is given a record as well, but it must not turn into a body or a content type.
    Send(Success { "y", 1 }, HttpMethod::GET);
    ASSERT_EQ(transport->Requests().size(), 2u);
    const auto& post = transport->Requests()[0];
    EXPECT_EQ(post.url, Url);
    // Compared as parsed JSON, so the order of the members does not matter.
    EXPECT_EQ(nlohmann::json::parse(post.body), (nlohmann::json { { "name", "x" }, { "count", 2 } }));
    EXPECT_EQ(post.Header("Content-Type"), "application/json");
    EXPECT_EQ(post.headers.size(), 1u);
    const auto& get = transport->Requests()[1];
    EXPECT_TRUE(get.body.empty());
    EXPECT_FALSE(get.Header("Content-Type"));
}

TEST_F(HttpClientTest, TimeOutIsANetworkError)
{
    client->SetTimeout(30.0);
    transport->AnswerOnce(engine::WebMethod::Post, Url, ScriptedAnswer::Never());
    auto task = client->SendAsync<Success, GameServerErrorResponse>("/api/v4/thing", HttpMethod::POST, Success {});
    // 60 * 29 = 1740 frames are 29 s at 60 frames a second, one second short of the time-out.
    RunFrames(60 * 29);
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 120));
    EXPECT_EQ(task.Result().StatusCode, StatusCode::Failed);
    // Code 0, the same as for the refused connection in the table.
    EXPECT_EQ(task.Result().HttpStatusCode, 0);
    EXPECT_EQ(transport->Requests()[0].timeoutSeconds, 30.0);
}

TEST_F(HttpClientTest, DebugLinesNameTheCallButNeverTheBodies)
{
    orvani::SDK::Settings().DebugLogsEnabled = true;
    // Both bodies hold the word secret, so one check at the end covers the request and the answer.
    transport->AnswerOnce(engine::WebMethod::Post, Url, ScriptedAnswer::Text(R"({"name":"secret-answer"})"));
    Send(Success { "secret-request", 1 });
    EXPECT_TRUE(log.Contains("[OVSSDK][Http] Request POST \"http://127.0.0.1:9/api/v4/thing\""));
    EXPECT_TRUE(log.Contains("[OVSSDK][Http] Response POST \"http://127.0.0.1:9/api/v4/thing\" 200"));
    EXPECT_FALSE(log.Contains("secret"));
}

} // namespace
