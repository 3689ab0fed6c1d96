#include "services/liveops/LiveOpsHttpClient.h"

#include "platform/core/FrameLoop.h"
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

engine::DateTime UtcNow()
{
    auto* loop = engine::FrameLoop::TryCurrent();
    return loop ? loop->GetClock().UtcNow() : engine::DateTime {};
}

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
        logger->LogError(fmt::format("[OVSLiveOps][Http] Failed to deserialize response {} \"{}\" {} isDone: True "
                                     "isError: {}",
            answer.verb, answer.url, answer.httpStatusCode, answer.isNetworkError ? "True" : "False"));
    engine::Log::Exception(error);
}

} // namespace detail

namespace {

std::string JoinUrl(const std::string& baseAddress, const std::string& path)
{
    const auto last = baseAddress.find_last_not_of('/');
    if (last == std::string::npos)
        return path;
    return baseAddress.substr(0, last + 1) + path;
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

EngineHttpClient::EngineHttpClient(
    std::string baseAddress, ILiveOpsLogger* logger, std::shared_ptr<engine::IWebTransport> transport)
    : baseAddress_(std::move(baseAddress))
    , logger_(logger)
    , transport_(std::move(transport))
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
        detail::LogSerializeFailure(logger_, e);
        written = false;
    }
    if (!written)
        co_return answer;

    if (logger_)
        logger_->Log(fmt::format("[OVSLiveOps][Http] Request {} \"{}\"", answer.verb, answer.url));
    engine::WebRequest request;
    request.method = ToWebMethod(method);
    request.url = answer.url;
    if (method != HttpMethod::GET) {
        request.body = std::move(text);
        request.SetHeader("Content-Type", "application/json");
    }
    answer.sent = true;

    auto response = co_await transport_->Send(std::move(request));

    if (logger_ && logger_->Enabled()) {
        const auto elapsed = (detail::UtcNow() - answer.requestStartTime).TotalMilliseconds();
        logger_->Log(fmt::format("[OVSLiveOps][Http] Response {} \"{}\" {} isDone: True isError: {} time: {} ms",
            answer.verb, answer.url, response.responseCode, response.isNetworkError ? "True" : "False",
            static_cast<std::int64_t>(elapsed)));
    }
    answer.httpStatusCode = response.responseCode;
    answer.isNetworkError = response.isNetworkError;
    if (response.isNetworkError) {
        if (logger_)
            logger_->LogError(fmt::format("webRequest failed with error code: {}", response.responseCode));
    } else {
        answer.text = std::move(response.text);
    }
    co_return answer;
}

} // namespace orvani::liveops::network
