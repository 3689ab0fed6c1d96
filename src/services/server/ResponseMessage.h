#pragma once

#include "platform/core/DateTime.h"

#include <cstdint>
#include <optional>

namespace orvani::network {

// The outcome of one HTTP call.
enum class StatusCode : std::int32_t { Completed = 0, Failed = 1, ServerError = 2 };

// What one call gave back. Failed: nothing usable arrived (no base address, unwritable request,
// network error or time-out, unreadable answer). ServerError: a 4xx answer with its error body.
// Completed: any other answer, with the success body below 400 and no body from 500 on.
template <class TSuccessData, class TErrorData> struct ResponseMessage {
    orvani::network::StatusCode StatusCode = orvani::network::StatusCode::Failed;
    // 0 when no answer arrived.
    int HttpStatusCode = 0;
    std::optional<TSuccessData> Data;
    std::optional<TErrorData> ErrorData;
    engine::DateTime RequestStartTime;

    // Only a 200 with a body counts; other 2xx answers do not.
    bool IsSuccessful() const
    {
        return HttpStatusCode == 200 && StatusCode == orvani::network::StatusCode::Completed && Data.has_value();
    }
};

} // namespace orvani::network
