#pragma once

#include <cstdint>

namespace gameserver {

// Codes of the error body {"code", "message"}. The client acts on 2000, 2020, 2103, 3001 and 3002;
// the others only explain a refusal.
namespace ErrorCodes {
inline constexpr std::int64_t MalformedRequest = 1000;
// A body, a header block or a JSON document over its limit.
inline constexpr std::int64_t RequestTooLarge = 1001;
// The request's time ran out before it was handled.
inline constexpr std::int64_t RequestTimedOut = 1002;
inline constexpr std::int64_t TokenIsEmpty = 2000;
inline constexpr std::int64_t InvalidToken = 2020;
inline constexpr std::int64_t UnknownProvider = 2100;
inline constexpr std::int64_t MissingAccessToken = 2101;
inline constexpr std::int64_t NotLinked = 2102;
inline constexpr std::int64_t AlreadyLinked = 2103;
inline constexpr std::int64_t UpdateRequired = 3001;
inline constexpr std::int64_t UserBanned = 3002;
inline constexpr std::int64_t InvalidSignature = 4001;
inline constexpr std::int64_t InvalidSave = 4002;
// The account's save with this upload merged in would be larger than the server keeps.
inline constexpr std::int64_t SaveTooLarge = 4003;
inline constexpr std::int64_t SaveNotFound = 4004;
inline constexpr std::int64_t UnknownWorld = 5001;
} // namespace ErrorCodes

} // namespace gameserver
