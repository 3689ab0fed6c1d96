#include "extras/CloudSaveConflictScreen.h"

#include "extras/MessagePanel.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenObject.h"
#include "services/cloudsave/CloudSave.h"

#include <string>

namespace lumvale {

namespace {

std::string Describe(const char* whose, const orvani::CloudSaveProgress& progress)
{
    return std::string(whose) + ": level " + std::to_string(progress.level) + ", " + std::to_string(progress.balance)
        + " coins";
}

engine::GameObject& BuildScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("CloudSaveConflictScreen", parent);
    auto& screen = root.AddComponent<CloudSaveConflictScreen>();
    screen.Transparent = true;
    screen.AndroidBackClosesScreen = false;
    const auto panel = BuildMessagePanel(root, "Choose your progress", "");
    screen.localLabel = panel.message;
    auto& serverObject = engine::GameObject::Create("ServerProgress", panel.panel);
    auto& serverRect = serverObject.AddComponent<engine::RectTransform>();
    screen.serverLabel = &serverObject.AddComponent<engine::Label>();
    serverRect.SetSizeDelta({ 800, 100 });
    serverRect.SetAnchoredPosition({ 0, -60 });
    screen.serverLabel->SetFontSize(44);
    screen.serverLabel->SetAlignment(engine::TextAlignment::Center);

    auto& local = ControlTemplates::Button(*panel.panel, "LocalButton", "This device");
    static_cast<engine::RectTransform&>(local.GetTransform()).SetAnchoredPosition({ -210, -250 });
    local.onClick.AddListener([&screen] { screen.KeepLocalProgress(); });
    auto& server = ControlTemplates::Button(*panel.panel, "ServerButton", "Saved game");
    static_cast<engine::RectTransform&>(server.GetTransform()).SetAnchoredPosition({ 210, -250 });
    server.onClick.AddListener([&screen] { screen.KeepServerProgress(); });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> CloudSaveConflictScreen::Template()
{
    return ScreenTemplate::Of<CloudSaveConflictScreen>("CloudSaveConflictScreen", BuildScreen);
}

void CloudSaveConflictScreen::OnScreenLoading()
{
    UIScreen<CloudSaveConflictScreenIntent>::OnScreenLoading();
    const auto intent = Intent.value_or(CloudSaveConflictScreenIntent {});
    if (localLabel)
        localLabel->SetText(Describe("This device", intent.LocalProgress));
    if (serverLabel)
        serverLabel->SetText(Describe("Saved game", intent.ServerProgress));
}

void CloudSaveConflictScreen::KeepLocalProgress()
{
    if (choosing_)
        return;
    choosing_ = true;
    if (auto* cloud = orvani::CloudSave::Current()) {
        if (Intent && Intent->Type == ConflictType::Login)
            cloud->ResolveFacebookSaveConflictUsingClientVersion();
        else
            cloud->ResolveCloudSaveConflictUsingClientVersion();
    }
    closeTaskResult = false;
    Close();
}

void CloudSaveConflictScreen::KeepServerProgress()
{
    if (choosing_)
        return;
    choosing_ = true;
    Tasks().Run(UseServerProgress());
}

engine::Task<> CloudSaveConflictScreen::UseServerProgress()
{
    if (auto* cloud = orvani::CloudSave::Current()) {
        if (Intent && Intent->Type == ConflictType::Login)
            cloud->ResolveFacebookSaveConflictUsingServerVersion();
        else if (!co_await cloud->ResolveCloudSaveConflictUsingServerVersion())
            engine::Log::Error("The saved game could not be loaded from the server; this device's progress stays");
    }
    // Closing only now: whoever waits for the choice reads the files the server's save wrote.
    closeTaskResult = true;
    Close();
}

} // namespace lumvale
