#include "services/server/HttpClient.h"

#include "platform/core/Json.h"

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

void LogSerializeFailure(const std::exception& error)
{
    engine::Log::Error("[OVSSDK][Http] Failed to serialize request");
    engine::Log::Exception(error);
}

void LogDeserializeFailure(const HttpAnswer& answer, const std::exception& error)
{
    engine::Log::Error("[OVSSDK][Http] Failed to deserialize response " + engine::DescribeJsonCall(answer));
    engine::Log::Exception(error);
}

std::optional<nlohmann::json> ParseBody(const std::string& text)
{
    const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank)
        return nlohmann::json::object();
    auto body = engine::ParseJson(text);
    if (body.is_null())
        return std::nullopt;
    return body;
}

} // namespace detail

namespace {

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
    answer.requestStartTime = engine::LoopUtcNow();
    answer.verb = std::string(ToHttpVerb(method));
    if (baseAddress_.empty() || !transport_)
        co_return answer;
    answer.url = engine::JoinBaseUrl(baseAddress_, path);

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
    auto request = engine::MakeJsonRequest(ToWebMethod(method), answer.url, std::move(text));
    request.timeoutSeconds = timeoutSeconds_;
    answer.sent = true;

    auto response = co_await transport_->Send(std::move(request));

    engine::TakeJsonResponse(answer, std::move(response));
    if (SDK::Settings().DebugLogsEnabled)
        SDK::Log(fmt::format("[OVSSDK][Http] Response {} time: {} ms", engine::DescribeJsonCall(answer),
            engine::JsonCallMilliseconds(answer)));
    if (answer.isNetworkError)
        SDK::Log(fmt::format("[OVSSDK][Http] webRequest failed with error code: {}", answer.httpStatusCode));
    co_return answer;
}

} // namespace orvani::network
