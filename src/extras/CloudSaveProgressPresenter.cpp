/*
 * Fills one half of the conflict screen from a save and decides which of its two buttons is
 * active. Populate compares the app's version with the lowest one the save supports, then writes
 * the date, level, experience and currencies. Labels, bar and buttons may each be null and are
 * then skipped.
 */
#include "extras/CloudSaveProgressPresenter.h"

#include "board/UnixTimestamp.h"
#include "hud/ProgressBar.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "progression/LevelTable.h"
#include "screenkit/OrvaniButton.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace lumvale {

namespace {

// Splits at the dots and reads up to four numbers; anything after the fourth is ignored. A part
// counts only if it is numeric to its last character: "1.2b.3" gives 1, 0, 3, 0.
std::array<std::int64_t, 4> VersionParts(std::string_view text)
{
    std::array<std::int64_t, 4> parts {};
    std::size_t index = 0;
    while (index < parts.size()) {
        const auto dot = text.find('.');
        const auto part = text.substr(0, dot);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        parts[index++] = error == std::errc {} && end == part.data() + part.size() ? value : 0;
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    return parts;
}

void SetText(engine::Label* label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

} // namespace

int CloudSaveProgressPresenter::CompareVersions(std::string_view a, std::string_view b)
{
    const auto left = VersionParts(a);
    const auto right = VersionParts(b);
    if (left == right)
        return 0;
    return left < right ? -1 : 1;
}

void CloudSaveProgressPresenter::Populate(
    const orvani::CloudSaveProgress& progress, const LevelTable& levels, bool deviceSave)
{
    // A save that names no minimum is treated as asking for 1.0.0.
    const auto minimum
        = progress.minimumSupportedVersion.empty() ? std::string("1.0.0") : progress.minimumSupportedVersion;
    const bool needsUpdate = !deviceSave && CompareVersions(orvani::SDK::Stats().AppVersion(), minimum) < 0;
    if (versionConflictButton)
        versionConflictButton->GetGameObject().SetActive(needsUpdate);
    if (confirmButton)
        confirmButton->GetGameObject().SetActive(!needsUpdate);

    // Level 0 is shown and looked up as level 1.
    const auto level = progress.level == 0 ? 1 : progress.level;
    const LevelConfig* entry = levels.FindLevel(static_cast<std::int32_t>(level));

    // A save without an update time shows the current date.
    const auto updatedAt = progress.updatedAt == 0 ? UnixTimestamp::GetTotalSeconds() : progress.updatedAt;
    const auto local = UnixTimestamp::UnixTimeStampToDateTime(static_cast<double>(updatedAt));
    // Day, month and two-digit year: 5 March 2024 becomes 05/03/24.
    SetText(dateLabel, fmt::format("{:02}/{:02}/{:02}", local.Day(), local.Month(), local.Year() % 100));
    SetText(levelLabel, std::to_string(level));

    // A level the table does not know shows its experience against "?" and an empty bar; a level
    // that needs no experience is complete.
    float fill = 0;
    if (!entry) {
        engine::Log::Error("The level table has no entry for level " + std::to_string(level));
        SetText(reputationLabel, std::to_string(progress.xp) + "/?");
    } else {
        SetText(reputationLabel, std::to_string(progress.xp) + "/" + std::to_string(entry->Reputation));
        // A requirement of zero or less is caught before the division. Otherwise 150 of 200 fills
        // 0.75, and 250 of 200 is held at 1.
        fill = entry->Reputation <= 0
            ? 1.0f
            : std::clamp(static_cast<float>(progress.xp) / static_cast<float>(entry->Reputation), 0.0f, 1.0f);
    }
    if (reputationBar)
        reputationBar->SetValue(fill);
    SetText(coinsLabel, std::to_string(progress.balance));
    SetText(gemsLabel, std::to_string(progress.hardBalance));
}

} // namespace lumvale
