/*
 * Selects the Android id, returned as a reference to the caller's own string.
 */
#include "services/ads/AdProvider.h"

namespace orvani {

const std::string& AdProvider::GetPlatformId(const std::string&, const std::string& android)
{
    return android;
}

} // namespace orvani
