/*
 * Builds one row for a snapshot and reports presses on it. Create assembles the labels and
 * buttons, wires the buttons to the click methods, and then calls Initialize to fill in the values
 * and place the row. The click methods only raise events carrying the stored folder path; loading
 * and deleting are left to whoever subscribes.
 */
#include "extras/DebugSaveItemPresenter.h"

#include "extras/ExtrasViews.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/Theme.h"

#include <chrono>
#include <ctime>

namespace lumvale {

namespace {

// The time, a line break and the date, in the device's local time.
std::string TimeAndDate(std::filesystem::file_time_type created)
{
    // The file clock may count from another epoch than the system clock, so the file's age is
    // carried over instead: a file written 90 seconds ago gives -90 s, which is added to the
    // system clock's current time. The cast brings the sum to the duration to_time_t expects.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        created - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[64] {};
    std::strftime(text, sizeof text, "%H:%M:%S\n%d.%m.%Y", &local);
    return text;
}

} // namespace

DebugSaveItemPresenter& DebugSaveItemPresenter::Create(const std::string& saveName,
    std::filesystem::file_time_type created, const std::filesystem::path& folderName, engine::Transform& parent)
{
    auto& rect = extrasviews::Node(parent, "DebugSaveItem", { 0, 0 }, { 880, 120 });
    auto& object = rect.GetGameObject();
    object.AddComponent<engine::Image>().color = Theme::Palette::Row();
    auto& layout = object.AddComponent<engine::LayoutElement>();
    layout.preferredHeight = 120;
    layout.preferredWidth = 880;
    auto& row = object.AddComponent<DebugSaveItemPresenter>();
    row.nameLabel = &extrasviews::Text(rect, "Name", "", { -230, 0 }, { 400, 110 }, Theme::Type::Label);
    row.nameLabel->SetAlignment(engine::TextAlignment::Left);
    row.dateLabel = &extrasviews::Text(rect, "Date", "", { 40, 0 }, { 190, 110 }, Theme::Type::Small);
    row.applyButton = &extrasviews::Button(rect, "ApplyButton", "Load", { 220, 0 }, { 150, 90 });
    row.applyButton->onClick.AddListener([&row] { row.ApplyButtonClick(); });
    row.deleteButton = &extrasviews::Button(rect, "DeleteButton", "Delete", { 370, 0 }, { 130, 90 });
    row.deleteButton->onClick.AddListener([&row] { row.DeleteButtonClick(); });
    extrasviews::ButtonLabel(*row.applyButton).SetFontSize(Theme::Type::Amount);
    extrasviews::ButtonLabel(*row.deleteButton).SetFontSize(Theme::Type::Amount);
    row.applyButton->GetGameObject().SetActive(true);
    row.deleteButton->GetGameObject().SetActive(true);
    // Comes last because Initialize writes to nameLabel and dateLabel, which must exist by then.
    row.Initialize(saveName, created, folderName, parent);
    return row;
}

void DebugSaveItemPresenter::Initialize(const std::string& saveName, std::filesystem::file_time_type created,
    const std::filesystem::path& folderName, engine::Transform& parent)
{
    GetTransform().SetParent(&parent, false);
    // Index 0 puts the row above the existing ones, so a caller that wants the newest on top has
    // to add rows from oldest to newest.
    GetTransform().SetSiblingIndex(0);
    nameLabel->SetText(saveName);
    dateLabel->SetText(TimeAndDate(created));
    folderName_ = folderName;
}

} // namespace lumvale
