#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

// A scripted answer that replaces the normal handling of one endpoint.
struct ForcedAnswer {
    // HTTP status of the answer; 0 answers normally (after the delay).
    int httpStatus = 422;
    std::int64_t code = 0;
    std::string message;
    // How many answers it replaces; 0 or less: every answer until cleared.
    int times = 1;
    // Wait before answering, to stand in for a slow or silent server.
    int delayMs = 0;

    // The error body {"code", "message"} with the status, for the next `times` answers.
    static ForcedAnswer Error(int httpStatus, std::int64_t code, std::string message = {}, int times = 1)
    {
        return ForcedAnswer { httpStatus, code, std::move(message), times, 0 };
    }
    // The normal answer, given only after the delay.
    static ForcedAnswer Delay(int delayMs, int times = 1) { return ForcedAnswer { 0, 0, {}, times, delayMs }; }
};

// Forced answers per endpoint ("/init", "/save", ...), taken by the request handlers.
class ForcedAnswers {
public:
    void Set(const std::string& endpoint, ForcedAnswer answer);
    void Clear(const std::string& endpoint);
    void ClearAll();
    // The answer forced for the endpoint's next call, if any; counts it against its times.
    std::optional<ForcedAnswer> Take(std::string_view endpoint);

private:
    std::mutex mutex_;
    std::map<std::string, ForcedAnswer, std::less<>> answers_;
};

} // namespace gameserver
