#pragma once

#include "platform/core/Task.h"
#include "progression/PostcardServices.h"

#include <cstdint>

namespace lumvale {

// What the postcard downloader needs of the configuration manager besides the postcard files.
class IPostcardArtConfigs : public IPostcardConfigs {
public:
    // Changes whenever applied files change.
    virtual std::uint64_t AppliedVersion() const = 0;
    // Fetches and applies the next postcard's file when "world" names a newer one.
    virtual engine::Task<> TryDownloadNextPostcard() = 0;
};

} // namespace lumvale
