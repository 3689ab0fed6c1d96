#include "platform/net/JsonHttp.h"

#include "platform/core/FrameLoop.h"

#include <fmt/format.h>

namespace engine {

DateTime LoopUtcNow()
{
    auto* loop = FrameLoop::TryCurrent();
    return loop ? loop->GetClock().UtcNow() : DateTime {};
}

std::string JoinBaseUrl(const std::string& baseAddress, const std::string& path)
{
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
    return static_cast<std::int64_t>((LoopUtcNow() - answer.requestStartTime).TotalMilliseconds());
}

} // namespace engine
