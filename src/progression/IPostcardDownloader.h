#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <string>

namespace lumvale {

enum class PostcardReachability : std::int32_t { NotReachable = 0, ReachableBuiltIn = 1, ReachableAssetBundle = 2 };

// Whether a postcard's art is present or can be had; the postcard downloader implements it.
class IPostcardDownloader {
public:
    virtual ~IPostcardDownloader() = default;

    // NotReachable without a postcard list entry, ReachableBuiltIn when the game ships its art,
    // else ReachableAssetBundle when the entry names a bundle.
    virtual PostcardReachability GetPostcardReachability(const std::string& postcardId) const = 0;
    // The configuration, the art and the characters of the postcard are all present.
    virtual bool IsPostcardAssetDownloaded(const std::string& postcardId) const = 0;
    // A bundle download of the postcard is under way.
    virtual bool IsPostcardAssetDownloading(const std::string& postcardId) const = 0;
    // The bundle's progress 0..1; 1 for a postcard without a bundle.
    virtual float GetPostcardAssetDownloadingProgress(const std::string& postcardId) const = 0;
    // (postcard id, success), after each download attempt.
    virtual engine::Event<std::string, bool>& PostcardDownloadCompleted() = 0;
};

} // namespace lumvale
