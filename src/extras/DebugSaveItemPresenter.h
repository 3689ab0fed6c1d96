#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

#include <filesystem>
#include <string>

namespace engine {
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class OrvaniButton;

// One snapshot row: its name, its time and date, restore and delete.
class DebugSaveItemPresenter final : public engine::Component {
public:
    // The row template, made under parent as its first child.
    static DebugSaveItemPresenter& Create(const std::string& saveName, std::filesystem::file_time_type created,
        const std::filesystem::path& folderName, engine::Transform& parent);

    engine::Event<const std::filesystem::path&> ApplyButtonClicked;
    engine::Event<const std::filesystem::path&> DeleteButtonClicked;

    engine::Label* nameLabel = nullptr;
    engine::Label* dateLabel = nullptr;
    OrvaniButton* applyButton = nullptr;
    OrvaniButton* deleteButton = nullptr;

    const std::filesystem::path& FolderName() const { return folderName_; }

    void Initialize(const std::string& saveName, std::filesystem::file_time_type created,
        const std::filesystem::path& folderName, engine::Transform& parent);
    void ApplyButtonClick() { ApplyButtonClicked.Invoke(folderName_); }
    void DeleteButtonClick() { DeleteButtonClicked.Invoke(folderName_); }

private:
    std::filesystem::path folderName_;
};

} // namespace lumvale
