#pragma once

#include "platform/scene/Component.h"
#include "services/cloudsave/CloudSaveProgress.h"

#include <string_view>

namespace engine {
class Label;
}

namespace lumvale {

class LevelTable;
class OrvaniButton;
class ProgressBar;

// One half of the conflict screen: the date, level, experience, coins and gems of one save, and
// either its confirm button or, when the save needs a newer app, the button to the store.
class CloudSaveProgressPresenter : public engine::Component {
public:
    engine::Label* dateLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* reputationLabel = nullptr;
    engine::Label* coinsLabel = nullptr;
    engine::Label* gemsLabel = nullptr;
    ProgressBar* reputationBar = nullptr;
    OrvaniButton* confirmButton = nullptr;
    OrvaniButton* versionConflictButton = nullptr;

    // The device's own save is the one this app plays now, so it never asks for an update: the
    // screen always keeps one choice that closes it.
    void Populate(const orvani::CloudSaveProgress& progress, const LevelTable& levels, bool deviceSave = false);

    // Dotted numeric versions by major, minor, build and revision; a missing or non-numeric part
    // counts as 0. Negative when a is lower.
    static int CompareVersions(std::string_view a, std::string_view b);
};

} // namespace lumvale
