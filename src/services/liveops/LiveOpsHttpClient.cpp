#include "services/liveops/LiveOpsHttpClient.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

namespace orvani::liveops::network {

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

EngineHttpClient::EngineHttpClient(
    std::string baseAddress, ILiveOpsLogger* logger, std::shared_ptr<engine::IWebTransport> transport)
    : baseAddress_(std::move(baseAddress))
    , logger_(logger)
    , transport_(std::move(transport))
{ }

engine::Task<HttpAnswer> EngineHttpClient::SendJsonAsync(std::string path, HttpMethod method, nlohmann::json body)
{
    auto* logger = logger_;
    engine::JsonCall call { baseAddress_, std::move(path), method, std::move(body), std::nullopt };
    auto answer = co_await engine::SendJson(
        transport_, std::move(call), [logger](const std::exception& e) { detail::LogSerializeFailure(logger, e); },
        [logger](const HttpAnswer& sending) {
            if (logger)
                logger->Log(fmt::format("[OVSLiveOps][Http] Request {} \"{}\"", sending.verb, sending.url));
        });
    if (!answer.sent)
        co_return answer;
    if (logger_ && logger_->Enabled())
        logger_->Log(fmt::format("[OVSLiveOps][Http] Response {} time: {} ms", engine::DescribeJsonCall(answer),
            engine::JsonCallMilliseconds(answer)));
    if (answer.isNetworkError && logger_)
        logger_->LogError(fmt::format("webRequest failed with error code: {}", answer.httpStatusCode));
    co_return answer;
}

} // namespace orvani::liveops::network
