#pragma once

#include "extras/DebugSnapshots.h"
#include "platform/core/Event.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class InputField;
class ScrollRect;
class Transform;
} // namespace engine

namespace lumvale {

class DebugSaveItemPresenter;
class IApplicationControl;
class OrvaniButton;
class PostcardAlbum;

// Named snapshots of the cloud-save files: take one under the typed name, restore one (the scene
// reloads on it), delete one. Newest first.
class DebugSaveGameScreen : public UIScreen<EmptyIntent> {
public:
    static constexpr const char* NoCurrentOrderStatus = "Inbetween";

    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(PostcardAlbum& album, IApplicationControl& application);

    engine::InputField* inputField = nullptr;
    OrvaniButton* saveButton = nullptr;
    engine::Transform* listContent = nullptr;

    void SaveButtonClick();
    void LoadGame(const std::filesystem::path& loadFolder);
    void DeleteSaveFiles(const std::filesystem::path& saveFolder);
    // Rows in the order shown, top first.
    std::vector<DebugSaveItemPresenter*> Rows() const;

protected:
    void OnScreenLoading() override;

private:
    void CreateSaveInfo(const DebugSnapshots::Snapshot& snapshot);
    void ClearRows();

    PostcardAlbum* album_ = nullptr;
    IApplicationControl* application_ = nullptr;
    std::map<std::filesystem::path, DebugSaveItemPresenter*> currentSaveItems_;
    std::vector<engine::Subscription> rowSubscriptions_;
};

} // namespace lumvale
