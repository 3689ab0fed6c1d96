/*
 * Lists the purchase outcomes with fixed 32-bit values; zero means success.
 */
#pragma once

#include <cstdint>

namespace lumvale {

enum class PurchaseResult : std::int32_t { Success = 0, NotEnoughResources = 1, NotEnoughItems = 2, Failed = 100 };

} // namespace lumvale
