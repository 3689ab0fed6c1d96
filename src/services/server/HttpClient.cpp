#include "services/server/HttpClient.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"
#include "services/core/SDK.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace orvani::network {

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

EngineHttpClient::EngineHttpClient(std::shared_ptr<engine::IWebTransport> transport)
    : transport_(std::move(transport))
{ }

engine::Task<HttpAnswer> EngineHttpClient::SendJsonAsync(std::string path, HttpMethod method, nlohmann::json body)
{
    engine::JsonCall call { baseAddress_, std::move(path), method, std::move(body), timeoutSeconds_ };
    auto answer = co_await engine::SendJson(
        transport_, std::move(call), detail::LogSerializeFailure, [](const HttpAnswer& sending) {
            SDK::Log(fmt::format("[OVSSDK][Http] Request {} \"{}\"", sending.verb, sending.url));
        });
    if (!answer.sent)
        co_return answer;
    if (SDK::Settings().DebugLogsEnabled)
        SDK::Log(fmt::format("[OVSSDK][Http] Response {} time: {} ms", engine::DescribeJsonCall(answer),
            engine::JsonCallMilliseconds(answer)));
    if (answer.isNetworkError)
        SDK::Log(fmt::format("[OVSSDK][Http] webRequest failed with error code: {}", answer.httpStatusCode));
    co_return answer;
}

} // namespace orvani::network
