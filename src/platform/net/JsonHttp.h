#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Task.h"
#include "platform/net/IWebTransport.h"
#include "platform/net/WebRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Mechanics shared by the JSON-over-HTTP clients above this layer; each client keeps its own
// transport, logging and body rules.
namespace engine {

// One JSON call's answer as it came back, before its body is read.
struct JsonAnswer {
    // False when nothing went out (no base address, a request that could not be written).
    bool sent = false;
    std::string verb;
    std::string url;
    long httpStatusCode = 0;
    bool isNetworkError = false;
    std::string text;
    DateTime requestStartTime;
};

// The verbs of the JSON clients.
enum class JsonMethod { GET, POST, PUT };

std::string_view ToHttpVerb(JsonMethod method);

// One JSON call as a client hands it over.
struct JsonCall {
    std::string baseAddress;
    std::string path;
    JsonMethod method = JsonMethod::GET;
    nlohmann::json body;
    std::optional<double> timeoutSeconds;
};

// Writes the call's body, sends it and takes the response. Nothing goes out without a base address
// or a transport, or when the body cannot be written (onWriteFailure gets the error); onSending
// gets the answer just before the request leaves, for the client's log line.
Task<JsonAnswer> SendJson(std::shared_ptr<IWebTransport> transport, JsonCall call,
    std::function<void(const std::exception&)> onWriteFailure, std::function<void(const JsonAnswer&)> onSending);

// The current loop's UTC time; the default time outside a loop.
DateTime LoopUtcNow();

// The base address without its leading and trailing "/", followed by path.
std::string JoinBaseUrl(const std::string& baseAddress, const std::string& path);

// POST and PUT carry jsonText as "application/json"; GET carries no body and no header.
WebRequest MakeJsonRequest(WebMethod method, std::string url, std::string jsonText);

// Code and network-error flag of the response; its text only when it is not a network error.
void TakeJsonResponse(JsonAnswer& answer, WebResponse response);

// The verb, the URL in quotes, the code and the two flags, as the call's log lines name it.
std::string DescribeJsonCall(const JsonAnswer& answer);

// Whole milliseconds since the call started.
std::int64_t JsonCallMilliseconds(const JsonAnswer& answer);

// The record as JSON, or nothing after handing the failure to onFailure.
template <class TRecord, class TOnFailure>
std::optional<nlohmann::json> WriteJsonBody(const TRecord& record, TOnFailure onFailure)
{
    try {
        return nlohmann::json(record);
    } catch (const std::exception& e) {
        onFailure(e);
        return std::nullopt;
    }
}

// Sorts an answer into a response message (fields StatusCode, HttpStatusCode, Data, ErrorData,
// RequestStartTime). Nothing sent or a network error stays Failed; 500 and above is Completed
// unread; below that parseBody gives the body's JSON (or nothing to read), which becomes ErrorData
// and ServerError from 400, Data and Completed otherwise. A body that cannot be read goes to
// onReadFailure and leaves Failed with neither body.
template <class TMessage, class TParseBody, class TOnReadFailure>
TMessage ReadJsonAnswer(const JsonAnswer& answer, TParseBody parseBody, TOnReadFailure onReadFailure)
{
    using Status = decltype(TMessage::StatusCode);
    using Success = typename decltype(TMessage::Data)::value_type;
    using Error = typename decltype(TMessage::ErrorData)::value_type;

    TMessage message;
    message.RequestStartTime = answer.requestStartTime;
    if (!answer.sent)
        return message;
    message.HttpStatusCode = static_cast<int>(answer.httpStatusCode);
    if (answer.isNetworkError)
        return message;
    if (answer.httpStatusCode >= 500) {
        message.StatusCode = Status::Completed;
        return message;
    }
    try {
        const std::optional<nlohmann::json> body = parseBody(answer.text);
        if (answer.httpStatusCode >= 400) {
            if (body)
                message.ErrorData = body->template get<Error>();
            message.StatusCode = Status::ServerError;
        } else {
            if (body)
                message.Data = body->template get<Success>();
            message.StatusCode = Status::Completed;
        }
    } catch (const std::exception& e) {
        onReadFailure(answer, e);
        message.Data.reset();
        message.ErrorData.reset();
        message.StatusCode = Status::Failed;
    }
    return message;
}

} // namespace engine
