#include "services/liveops/LiveOpsHttpClient.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

namespace orvani::liveops::network {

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

void LogSerializeFailure(ILiveOpsLogger* logger, const std::exception& error)
{
    if (!logger)
        return;
    logger->LogError("[OVSLiveOps][Http] Exception during json serialization");
    logger->LogError(error.what());
}

void LogDeserializeFailure(ILiveOpsLogger* logger, const HttpAnswer& answer, const std::exception& error)
{
    if (logger)
        logger->LogError("[OVSLiveOps][Http] Failed to deserialize response " + engine::DescribeJsonCall(answer));
    engine::Log::Exception(error);
}

std::optional<nlohmann::json> ParseBody(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    return engine::ParseJson(text);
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

EngineHttpClient::EngineHttpClient(
    std::string baseAddress, ILiveOpsLogger* logger, std::shared_ptr<engine::IWebTransport> transport)
    : baseAddress_(std::move(baseAddress))
    , logger_(logger)
    , transport_(std::move(transport))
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
        detail::LogSerializeFailure(logger_, e);
        written = false;
    }
    if (!written)
        co_return answer;

    if (logger_)
        logger_->Log(fmt::format("[OVSLiveOps][Http] Request {} \"{}\"", answer.verb, answer.url));
    auto request = engine::MakeJsonRequest(ToWebMethod(method), answer.url, std::move(text));
    answer.sent = true;

    auto response = co_await transport_->Send(std::move(request));

    engine::TakeJsonResponse(answer, std::move(response));
    if (logger_ && logger_->Enabled())
        logger_->Log(fmt::format("[OVSLiveOps][Http] Response {} time: {} ms", engine::DescribeJsonCall(answer),
            engine::JsonCallMilliseconds(answer)));
    if (answer.isNetworkError && logger_)
        logger_->LogError(fmt::format("webRequest failed with error code: {}", answer.httpStatusCode));
    co_return answer;
}

} // namespace orvani::liveops::network
