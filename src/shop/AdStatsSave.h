#pragma once

#include <string>

namespace lumvale {

class LocalStoragePrefs;

// Counts watched rewarded videos, per placement type and over all placements, and saves them at
// once; one per scene.
class AdStatsSave {
public:
    explicit AdStatsSave(LocalStoragePrefs& prefs);

    void AdvanceTypedNumberOfRewardedVideosWatched(const std::string& type);
    void AdvanceNumberOfRewardedVideosWatched();

private:
    LocalStoragePrefs& prefs_;
};

} // namespace lumvale
