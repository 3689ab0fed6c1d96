/*
 * Carries a JSON call over a web transport and records what happened in a JsonAnswer. SendJson
 * joins the URL, writes the body, awaits the transport and copies the response into the answer;
 * the smaller functions are its steps, or format and time the result for log lines.
 */
#include "platform/net/JsonHttp.h"

#include "platform/core/FrameLoop.h"

#include <fmt/format.h>

namespace engine {

namespace {

WebMethod ToWebMethod(JsonMethod method)
{
    switch (method) {
    case JsonMethod::POST:
        return WebMethod::Post;
    case JsonMethod::PUT:
        return WebMethod::Put;
    case JsonMethod::GET:
        break;
    }
    return WebMethod::Get;
}

} // namespace

std::string_view ToHttpVerb(JsonMethod method)
{
    switch (method) {
    case JsonMethod::GET:
        return "GET";
    case JsonMethod::POST:
        return "POST";
    case JsonMethod::PUT:
        return "PUT";
    }
    return "";
}

Task<JsonAnswer> SendJson(std::shared_ptr<IWebTransport> transport, JsonCall call,
    std::function<void(const std::exception&)> onWriteFailure, std::function<void(const JsonAnswer&)> onSending)
{
    JsonAnswer answer;
    answer.requestStartTime = LoopUtcNow();
    answer.verb = std::string(ToHttpVerb(call.method));
    // sent is still false here, which is how ReadJsonAnswer tells a call that never left from one
    // that failed on the way.
    if (call.baseAddress.empty() || !transport)
        co_return answer;
    answer.url = JoinBaseUrl(call.baseAddress, call.path);

    std::string text;
    bool written = true;
    try {
        // dump throws on strings that are not valid UTF-8. It runs for GET as well, although
        // MakeJsonRequest then drops the text.
        text = call.body.dump();
    } catch (const std::exception& e) {
        onWriteFailure(e);
        written = false;
    }
    if (!written)
        co_return answer;

    onSending(answer);
    auto request = MakeJsonRequest(ToWebMethod(call.method), answer.url, std::move(text));
    request.timeoutSeconds = call.timeoutSeconds;
    answer.sent = true;
    // The coroutine holds its own shared_ptr, so the transport outlives the wait even if the
    // caller lets go of it.
    auto response = co_await transport->Send(std::move(request));
    TakeJsonResponse(answer, std::move(response));
    co_return answer;
}

DateTime LoopUtcNow()
{
    auto* loop = FrameLoop::TryCurrent();
    return loop ? loop->GetClock().UtcNow() : DateTime {};
}

std::string JoinBaseUrl(const std::string& baseAddress, const std::string& path)
{
    // Adds no slash between the parts, so path brings its own: "//api/v1/" and "/login" give
    // "api/v1/login". A base of slashes alone, or an empty one, gives just path.
    const auto first = baseAddress.find_first_not_of('/');
    if (first == std::string::npos)
        return path;
    const auto last = baseAddress.find_last_not_of('/');
    return baseAddress.substr(first, last - first + 1) + path;
}

WebRequest MakeJsonRequest(WebMethod method, std::string url, std::string jsonText)
{
    switch (method) {
    case WebMethod::Post:
        return WebRequest::Post(std::move(url), std::move(jsonText), "application/json");
    case WebMethod::Put:
        return WebRequest::Put(std::move(url), std::move(jsonText), "application/json");
    case WebMethod::Get:
        break;
    }
    return WebRequest::Get(std::move(url));
}

void TakeJsonResponse(JsonAnswer& answer, WebResponse response)
{
    answer.httpStatusCode = response.responseCode;
    answer.isNetworkError = response.isNetworkError;
    if (!response.isNetworkError)
        answer.text = std::move(response.text);
}

std::string DescribeJsonCall(const JsonAnswer& answer)
{
    return fmt::format("{} \"{}\" {} isDone: True isError: {}", answer.verb, answer.url, answer.httpStatusCode,
        answer.isNetworkError ? "True" : "False");
}

std::int64_t JsonCallMilliseconds(const JsonAnswer& answer)
{
    // The cast drops the fraction: 12.9 ms gives 12.
    return static_cast<std::int64_t>((LoopUtcNow() - answer.requestStartTime).TotalMilliseconds());
}

} // namespace engine
