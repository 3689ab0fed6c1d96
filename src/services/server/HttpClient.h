#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Task.h"
#include "platform/net/IWebTransport.h"
#include "platform/net/JsonHttp.h"
#include "services/server/ResponseMessage.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvani::network {

using HttpMethod = engine::JsonMethod;

// "GET", "POST" or "PUT"; the empty text for anything else.
using engine::ToHttpVerb;

using HttpAnswer = engine::JsonAnswer;

namespace detail {
void LogSerializeFailure(const std::exception& error);
void LogDeserializeFailure(const HttpAnswer& answer, const std::exception& error);
// An empty or all-white-space body reads as "{}"; anything else must be JSON. A JSON null gives
// nothing to read.
std::optional<nlohmann::json> ParseBody(const std::string& text);

template <class TSuccessData, class TErrorData>
ResponseMessage<TSuccessData, TErrorData> ReadAnswer(const HttpAnswer& answer)
{
    return engine::ReadJsonAnswer<ResponseMessage<TSuccessData, TErrorData>>(answer, ParseBody, LogDeserializeFailure);
}
} // namespace detail

// A JSON-over-HTTP client below one base address. Every failure comes back as a response message,
// never as a faulted task.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // Sends body as JSON (not for GET) to the base address followed by path.
    virtual engine::Task<HttpAnswer> SendJsonAsync(std::string path, HttpMethod method, nlohmann::json body) = 0;

    // requestMessage is anything nlohmann::json can be made from; the answer body is read as
    // TSuccessData below 400 and as TErrorData from 400 to 499.
    template <class TSuccessData, class TErrorData, class TRequestMessage>
    engine::Task<ResponseMessage<TSuccessData, TErrorData>> SendAsync(
        std::string path, HttpMethod method, TRequestMessage requestMessage)
    {
        auto body = engine::WriteJsonBody(requestMessage, detail::LogSerializeFailure);
        if (!body) {
            ResponseMessage<TSuccessData, TErrorData> failed;
            failed.RequestStartTime = engine::LoopUtcNow();
            co_return failed;
        }
        auto answer = co_await SendJsonAsync(std::move(path), method, std::move(*body));
        co_return detail::ReadAnswer<TSuccessData, TErrorData>(answer);
    }
};

// The client over the engine's web transport.
class EngineHttpClient final : public IHttpClient {
public:
    explicit EngineHttpClient(std::shared_ptr<engine::IWebTransport> transport);

    const std::string& BaseAddress() const { return baseAddress_; }
    void SetBaseAddress(std::string address) { baseAddress_ = std::move(address); }
    // Whole-call limit; a call that runs over it ends as a network error. Unset: no limit.
    std::optional<double> Timeout() const { return timeoutSeconds_; }
    void SetTimeout(std::optional<double> seconds) { timeoutSeconds_ = seconds; }

    engine::Task<HttpAnswer> SendJsonAsync(std::string path, HttpMethod method, nlohmann::json body) override;

private:
    std::shared_ptr<engine::IWebTransport> transport_;
    std::string baseAddress_;
    std::optional<double> timeoutSeconds_;
};

} // namespace orvani::network
