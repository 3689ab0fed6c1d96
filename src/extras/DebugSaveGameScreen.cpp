/*
 * Lists the saved snapshots as rows and lets the user save, load or delete one, leaving the file
 * work to DebugSnapshots. Loading the screen rebuilds the rows and puts a suggested name in the
 * input field. Each row raises an event with its folder path, which CreateSaveInfo routes to
 * LoadGame or DeleteSaveFiles. currentSaveItems_ maps a folder to its row so that a deletion finds
 * the right one. The builder must have set inputField and listContent before loading, as the rows
 * and the name go into them.
 */
#include "extras/DebugSaveGameScreen.h"

#include "extras/DebugSaveItemPresenter.h"
#include "extras/ExtrasViews.h"
#include "extras/IApplicationControl.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "progression/Order.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/SDK.h"

namespace lumvale {

namespace {

engine::GameObject& BuildDebugSaveGameScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("DebugSaveGameScreen", parent);
    auto& screen = root.AddComponent<DebugSaveGameScreen>();
    screen.Transparent = true;
    auto& panel = extrasviews::Panel(root, { 960, 1760 });
    extrasviews::Text(panel, "Title", "<b>Game progress</b>", { 0, 800 }, { 900, 100 }, Theme::Type::Title);

    auto& box = extrasviews::Node(panel, "NameInput", { -150, 680 }, { 600, 90 });
    box.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::Entry();
    auto& field = box.GetGameObject().AddComponent<engine::InputField>();
    field.textComponent = &extrasviews::Text(box, "Text", "", { 0, 0 }, { 580, 90 }, Theme::Type::Label);
    screen.inputField = &field;
    screen.saveButton = &extrasviews::Button(panel, "SaveButton", "Save", { 330, 680 }, { 240, 100 });
    screen.saveButton->onClick.AddListener([&screen] { screen.SaveButtonClick(); });

    auto& viewport = extrasviews::Node(panel, "Saves", { 0, -30 }, { 900, 1240 });
    viewport.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::Well();
    viewport.GetGameObject().AddComponent<engine::RectMask>();
    auto& scroll = viewport.GetGameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    auto& content = extrasviews::Node(viewport, "Content", { 0, 0 }, { 0, 0 });
    // The content stretches across the viewport's width and hangs from its top edge; with the
    // pivot at the top it grows downward as the fitter sets its height from the rows.
    content.SetAnchors({ 0, 1 }, { 1, 1 });
    content.SetPivot({ 0.5f, 1 });
    content.SetAnchoredPosition({ 0, 0 });
    auto& column = content.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 10;
    // The viewport is 900 wide, so 10 on each side leaves 880, the width DebugSaveItemPresenter
    // gives a row.
    column.padding = { 10, 10, 10, 10 };
    column.childAlignment = engine::ChildAlignment::UpperCenter;
    content.GetGameObject().AddComponent<engine::ContentSizeFitter>().verticalFit
        = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    screen.listContent = &content;

    extrasviews::Button(panel, "CloseButton", "Close", { 0, -760 }, { 360, 110 }).onClick.AddListener([&screen] {
        screen.Close();
    });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> DebugSaveGameScreen::Template()
{
    return ScreenTemplate::Of<DebugSaveGameScreen>("DebugSaveGameScreen", BuildDebugSaveGameScreen);
}

void DebugSaveGameScreen::Initialize(PostcardAlbum& album, IApplicationControl& application)
{
    album_ = &album;
    application_ = &application;
}

void DebugSaveGameScreen::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    // Old rows go first, so loading the screen again does not list a snapshot twice.
    ClearRows();
    // List returns the oldest first and each new row goes in at the top, so A, B, C is shown as C,
    // B, A.
    for (const auto& snapshot : DebugSnapshots::List())
        CreateSaveInfo(snapshot);
    std::string name = NoCurrentOrderStatus;
    if (album_ && album_->CurrentPostcard()) {
        const auto open = album_->CurrentPostcard()->GetUncompletedStoryOrders();
        // A null first order gives an empty name, which SaveButtonClick refuses until something is
        // typed. With no open story order the name stays NoCurrentOrderStatus.
        if (!open.empty())
            name = open.front() ? open.front()->Id() : std::string {};
    }
    inputField->SetTextWithoutNotify(name);
}

void DebugSaveGameScreen::CreateSaveInfo(const DebugSnapshots::Snapshot& snapshot)
{
    auto& row = DebugSaveItemPresenter::Create(snapshot.name, snapshot.created, snapshot.folder, *listContent);
    rowSubscriptions_.push_back(
        row.ApplyButtonClicked.Subscribe([this](const std::filesystem::path& folder) { LoadGame(folder); }));
    rowSubscriptions_.push_back(
        row.DeleteButtonClicked.Subscribe([this](const std::filesystem::path& folder) { DeleteSaveFiles(folder); }));
    currentSaveItems_[snapshot.folder] = &row;
}

void DebugSaveGameScreen::ClearRows()
{
    rowSubscriptions_.clear();
    for (auto& [folder, row] : currentSaveItems_)
        engine::Destroy(row->GetGameObject());
    currentSaveItems_.clear();
}

void DebugSaveGameScreen::SaveButtonClick()
{
    const std::string name = inputField->Text();
    if (!DebugSnapshots::IsValidName(name)) {
        engine::Log::Error("Trying to save with invalid name");
        return;
    }
    // The typed name is checked before a suffix is added; with "Inbetween" taken, the snapshot
    // becomes "Inbetween_1". A failed save returns nothing and adds no row.
    if (auto snapshot = DebugSnapshots::Save(DebugSnapshots::GetUniqueName(name, DebugSnapshots::List())))
        CreateSaveInfo(*snapshot);
}

void DebugSaveGameScreen::LoadGame(const std::filesystem::path& loadFolder)
{
    // Checked before the reload, so that a wrong folder leaves the running scene alone.
    if (!DebugSnapshots::IsSnapshotFolder(loadFolder)) {
        engine::Log::Error("Not a snapshot folder: " + loadFolder.string());
        return;
    }
    if (!application_)
        return;
    // The copy waits for the old scene to be gone, so its last saves cannot overwrite what was
    // restored; the upload then sends the restored keys.
    application_->ReloadScene([loadFolder] {
        // loadFolder is captured by value because the reference may point into a row of the scene
        // being torn down. A result of 0 means no key was restored, so nothing is uploaded.
        if (DebugSnapshots::Restore(loadFolder) == 0)
            return;
        if (auto* cloud = orvani::CloudSave::Current(); cloud && !cloud->IsUploading())
            orvani::SDK::Routines().Run(cloud->SaveToCloud());
    });
}

void DebugSaveGameScreen::DeleteSaveFiles(const std::filesystem::path& saveFolder)
{
    // The row goes only after the folder has been deleted; on failure it stays in the list.
    if (!DebugSnapshots::Delete(saveFolder))
        return;
    const auto row = currentSaveItems_.find(saveFolder);
    if (row == currentSaveItems_.end())
        return;
    // On a button press saveFolder may refer to the row's own folderName_, so it is not read after
    // this point; the map entry is erased by iterator.
    engine::Destroy(row->second->GetGameObject());
    currentSaveItems_.erase(row);
}

std::vector<DebugSaveItemPresenter*> DebugSaveGameScreen::Rows() const
{
    std::vector<DebugSaveItemPresenter*> rows;
    if (!listContent)
        return rows;
    for (std::size_t i = 0; i < listContent->ChildCount(); ++i) {
        auto& child = listContent->GetChild(i).GetGameObject();
        // A destroyed row can still be a child for a while, so rows already marked for destruction
        // are left out.
        if (child.IsDestroyRequested())
            continue;
        if (auto* row = child.GetComponent<DebugSaveItemPresenter>())
            rows.push_back(row);
    }
    return rows;
}

} // namespace lumvale
