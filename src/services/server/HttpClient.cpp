#include "services/server/HttpClient.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "services/core/SDK.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace orvani::network {

std::string_view ToHttpVerb(HttpMethod method)
{
    switch (method) {
    case HttpMethod::GET:
        return "GET";
    case HttpMethod::POST:
        return "POST";
    case HttpMethod::PUT:
        return "PUT";
    }
    return "";
}

namespace detail {

engine::DateTime UtcNow()
{
    auto* loop = engine::FrameLoop::TryCurrent();
    return loop ? loop->GetClock().UtcNow() : engine::DateTime {};
}

void LogSerializeFailure(const std::exception& error)
{
    engine::Log::Error("[OVSSDK][Http] Failed to serialize request");
    engine::Log::Exception(error);
}

void LogDeserializeFailure(const HttpAnswer& answer, const std::exception& error)
{
    engine::Log::Error(fmt::format("[OVSSDK][Http] Failed to deserialize response {} \"{}\" {} isDone: True "
                                   "isError: {}",
        answer.verb, answer.url, answer.httpStatusCode, answer.isNetworkError ? "True" : "False"));
    engine::Log::Exception(error);
}

nlohmann::json ParseBody(const std::string& text)
{
    const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank)
        return nlohmann::json::object();
    return nlohmann::json::parse(text);
}

} // namespace detail

namespace {

std::string JoinUrl(const std::string& baseAddress, const std::string& path)
{
    const auto first = baseAddress.find_first_not_of('/');
    if (first == std::string::npos)
        return path;
    const auto last = baseAddress.find_last_not_of('/');
    return baseAddress.substr(first, last - first + 1) + path;
}

engine::WebMethod ToWebMethod(HttpMethod method)
{
    switch (method) {
    case HttpMethod::POST:
        return engine::WebMethod::Post;
    case HttpMethod::PUT:
        return engine::WebMethod::Put;
    case HttpMethod::GET:
        break;
    }
    return engine::WebMethod::Get;
}

} // namespace

EngineHttpClient::EngineHttpClient(std::shared_ptr<engine::IWebTransport> transport)
    : transport_(std::move(transport))
{ }

engine::Task<HttpAnswer> EngineHttpClient::SendJsonAsync(std::string path, HttpMethod method, nlohmann::json body)
{
    HttpAnswer answer;
    answer.requestStartTime = detail::UtcNow();
    answer.verb = std::string(ToHttpVerb(method));
    if (baseAddress_.empty() || !transport_)
        co_return answer;
    answer.url = JoinUrl(baseAddress_, path);

    std::string text;
    bool written = true;
    try {
        text = body.dump();
    } catch (const std::exception& e) {
        detail::LogSerializeFailure(e);
        written = false;
    }
    if (!written)
        co_return answer;

    SDK::Log(fmt::format("[OVSSDK][Http] Request {} \"{}\"", answer.verb, answer.url));
    engine::WebRequest request;
    request.method = ToWebMethod(method);
    request.url = answer.url;
    if (method != HttpMethod::GET) {
        request.body = std::move(text);
        request.SetHeader("Content-Type", "application/json");
    }
    request.timeoutSeconds = timeoutSeconds_;
    answer.sent = true;

    auto response = co_await transport_->Send(std::move(request));

    if (SDK::Settings().DebugLogsEnabled) {
        const auto elapsed = (detail::UtcNow() - answer.requestStartTime).TotalMilliseconds();
        SDK::Log(fmt::format("[OVSSDK][Http] Response {} \"{}\" {} isDone: True isError: {} time: {} ms", answer.verb,
            answer.url, response.responseCode, response.isNetworkError ? "True" : "False",
            static_cast<std::int64_t>(elapsed)));
    }
    answer.httpStatusCode = response.responseCode;
    answer.isNetworkError = response.isNetworkError;
    if (response.isNetworkError)
        SDK::Log(fmt::format("[OVSSDK][Http] webRequest failed with error code: {}", response.responseCode));
    else
        answer.text = std::move(response.text);
    co_return answer;
}

} // namespace orvani::network
