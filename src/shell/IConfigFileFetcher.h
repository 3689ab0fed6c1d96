#pragma once

#include "platform/core/Task.h"

#include <filesystem>
#include <optional>
#include <string>

namespace lumvale {

// Where the configuration loaders get their files: the local path of a URL's file, from the
// download cache when present, downloaded first when not. None when the file could not be fetched;
// an error thrown here counts as not fetched too.
class IConfigFileFetcher {
public:
    virtual ~IConfigFileFetcher() = default;
    virtual engine::Task<std::optional<std::filesystem::path>> DownloadFile(std::string url) = 0;
};

} // namespace lumvale
