#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Task.h"
#include "platform/net/IWebTransport.h"
#include "platform/net/JsonHttp.h"
#include "services/liveops/LiveOpsLogger.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvani::liveops::network {

enum class StatusCode : std::int32_t { Completed = 0, Failed = 1, ServerError = 2 };
using HttpMethod = engine::JsonMethod;

// The base of every live-ops request body; none is signed.
struct RequestMessage {
    virtual ~RequestMessage() = default;
    virtual bool Signed() const { return false; }
};

// Failed: nothing usable arrived. ServerError: a 4xx answer with its error body. Completed: any
// other answer; its body is read below 400, an empty body gives no data.
template <class TSuccessData, class TErrorData> struct ResponseMessage {
    network::StatusCode StatusCode = network::StatusCode::Failed;
    int HttpStatusCode = 0;
    std::optional<TSuccessData> Data;
    std::optional<TErrorData> ErrorData;
    engine::DateTime RequestStartTime;

    bool IsSuccessful() const
    {
        return HttpStatusCode < 300 && StatusCode == network::StatusCode::Completed && Data.has_value();
    }
};

using engine::ToHttpVerb;

using HttpAnswer = engine::JsonAnswer;

namespace detail {
void LogSerializeFailure(ILiveOpsLogger* logger, const std::exception& error);
void LogDeserializeFailure(ILiveOpsLogger* logger, const HttpAnswer& answer, const std::exception& error);
// An empty body gives nothing to read; anything else, white space included, must be JSON.
std::optional<nlohmann::json> ParseBody(const std::string& text);

template <class TSuccessData, class TErrorData>
ResponseMessage<TSuccessData, TErrorData> ReadAnswer(ILiveOpsLogger* logger, const HttpAnswer& answer)
{
    return engine::ReadJsonAnswer<ResponseMessage<TSuccessData, TErrorData>>(answer, ParseBody,
        [logger](const HttpAnswer& failed, const std::exception& e) { LogDeserializeFailure(logger, failed, e); });
}
} // namespace detail

// A JSON-over-HTTP client below one base address; failures come back as response messages.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    virtual engine::Task<HttpAnswer> SendJsonAsync(std::string path, HttpMethod method, nlohmann::json body) = 0;
    virtual ILiveOpsLogger* Logger() const = 0;

    template <class TSuccessData, class TErrorData, class TRequestMessage>
    engine::Task<ResponseMessage<TSuccessData, TErrorData>> SendAsync(
        std::string path, HttpMethod method, TRequestMessage requestMessage)
    {
        auto* logger = Logger();
        auto body = engine::WriteJsonBody(
            requestMessage, [logger](const std::exception& e) { detail::LogSerializeFailure(logger, e); });
        if (!body) {
            ResponseMessage<TSuccessData, TErrorData> failed;
            failed.RequestStartTime = engine::LoopUtcNow();
            co_return failed;
        }
        auto answer = co_await SendJsonAsync(std::move(path), method, std::move(*body));
        co_return detail::ReadAnswer<TSuccessData, TErrorData>(Logger(), answer);
    }
};

// The client over the engine's web transport. No time-out is set on its requests.
class EngineHttpClient final : public IHttpClient {
public:
    EngineHttpClient(std::string baseAddress, ILiveOpsLogger* logger, std::shared_ptr<engine::IWebTransport> transport);

    const std::string& BaseAddress() const { return baseAddress_; }
    ILiveOpsLogger* Logger() const override { return logger_; }
    engine::Task<HttpAnswer> SendJsonAsync(std::string path, HttpMethod method, nlohmann::json body) override;

private:
    std::string baseAddress_;
    ILiveOpsLogger* logger_;
    std::shared_ptr<engine::IWebTransport> transport_;
};

} // namespace orvani::liveops::network
