#pragma once

#include "platform/core/Task.h"
#include "services/core/SDKModules.h"

#include <nlohmann/json.hpp>

#include <string>

namespace orvani {

enum class BannerPosition { Top = 1, Bottom = 2 };

NLOHMANN_JSON_SERIALIZE_ENUM(BannerPosition, { { BannerPosition::Bottom, "bottom" }, { BannerPosition::Top, "top" } })

// What the provider knows of one advert; a new one on every request.
struct AdInfo {
    std::string AdUnit;
    std::string NetworkName;
    std::string CreativeId;
    double Revenue = 0;
};

// What both show operations return. Result completes once: for an interstitial with true when the
// advert is over, for a rewarded video with the reward flag; already false when nothing was shown.
struct AdShowResult {
    bool WasShown = false;
    engine::TaskCompletionSource<bool> Result;

    engine::Task<bool> Task() const { return Result.GetTask(); }
    static AdShowResult NotShown()
    {
        AdShowResult result;
        result.Result.SetResult(false);
        return result;
    }
};

} // namespace orvani
