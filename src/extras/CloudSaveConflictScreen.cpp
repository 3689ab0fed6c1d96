/*
 * Shows the device's progress beside the cloud's and carries out the player's choice between them.
 * The builder wires both halves' buttons to the screen's handlers, and Initialize has to supply
 * the level table before OnScreenLoading can fill the halves. Either choice first pushes a
 * confirmation popup, and the cloud save is touched only from its yes action. The conflict type
 * then selects which resolution runs. After a resolution the screen closes itself, but a cloud
 * load that fails leaves it open under an error popup.
 */
#include "extras/CloudSaveConflictScreen.h"

#include "extras/CloseOwnScreen.h"
#include "extras/CloudSaveConfirmationPopup.h"
#include "extras/CloudSaveProgressPresenter.h"
#include "extras/ExtrasAnalytics.h"
#include "extras/ExtrasViews.h"
#include "extras/SocialLoginPopup.h"
#include "hud/ProgressBar.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/SimplePopup.h"
#include "screenkit/Theme.h"
#include "services/cloudsave/CloudSave.h"
#include "shell/GameEvents.h"
#include "shell/LumvaleAnalyticEvents.h"
#include "shell/OpenStoreExtension.h"

#include <exception>

namespace lumvale {

namespace {

// Creates one save's column and hands its labels, bar and buttons to the presenter, which fills
// them later in Populate. The texts that change start empty. The confirm button gets no listener
// here, because each half resolves the conflict differently; the caller adds it. With x at -240
// and 240 the columns stand 480 apart, which leaves 40 between two widths of 440.
CloudSaveProgressPresenter& BuildHalf(CloudSaveConflictScreen& screen, engine::Transform& panel,
    const std::string& name, const std::string& caption, float x)
{
    auto& half = extrasviews::Node(panel, name, { x, -40 }, { 440, 900 });
    half.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::Row();
    auto& presenter = half.GetGameObject().AddComponent<CloudSaveProgressPresenter>();
    extrasviews::Text(half, "Caption", "<b>" + caption + "</b>", { 0, 370 }, { 420, 90 }, Theme::Type::Body);
    presenter.dateLabel = &extrasviews::Text(half, "Date", "", { 0, 280 }, { 420, 70 }, Theme::Type::Label);
    extrasviews::Text(half, "LevelCaption", "Level", { 0, 200 }, { 420, 60 }, Theme::Type::Compact);
    presenter.levelLabel = &extrasviews::Text(half, "Level", "", { 0, 130 }, { 420, 90 }, Theme::Type::Figure);
    presenter.reputationLabel
        = &extrasviews::Text(half, "Reputation", "", { 0, 40 }, { 420, 60 }, Theme::Type::Compact);

    auto& bar = extrasviews::Node(half, "ReputationBar", { 0, -20 }, { 360, 36 });
    bar.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::Trough();
    auto& fill = extrasviews::Node(bar, "Fill", { 0, 0 }, { 0, 0 });
    // Anchored to opposite corners of the bar, so the fill takes its extent from the bar and not
    // from a size of its own.
    fill.SetAnchors({ 0, 0 }, { 1, 1 });
    fill.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::SaveProgress();
    auto& progressBar = bar.GetGameObject().AddComponent<ProgressBar>();
    progressBar.fill = &fill;
    presenter.reputationBar = &progressBar;

    presenter.coinsLabel = &extrasviews::Text(half, "Coins", "", { 0, -110 }, { 420, 70 }, Theme::Type::Counter);
    extrasviews::Text(half, "CoinsCaption", "coins", { 0, -160 }, { 420, 50 }, Theme::Type::Amount);
    presenter.gemsLabel = &extrasviews::Text(half, "Gems", "", { 0, -220 }, { 420, 70 }, Theme::Type::Counter);
    extrasviews::Text(half, "GemsCaption", "gems", { 0, -270 }, { 420, 50 }, Theme::Type::Amount);

    auto& confirm = extrasviews::Button(half, "ConfirmButton", "Choose", { 0, -370 }, { 360, 110 });
    // Shares its place and size with the Choose button. Populate activates one of the two and
    // deactivates the other, so they never show together once the half is filled.
    auto& update = extrasviews::Button(half, "VersionConflictButton", "Update game", { 0, -370 }, { 360, 110 });
    update.onClick.AddListener([&screen] { screen.OnUpdateVersionClicked(); });
    presenter.confirmButton = &confirm;
    presenter.versionConflictButton = &update;
    return presenter;
}

engine::GameObject& BuildConflictScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("CloudSaveConflictScreen", parent);
    auto& screen = root.AddComponent<CloudSaveConflictScreen>();
    screen.Transparent = true;
    // Back is not a way out: within this code the screen closes only after a confirmed choice.
    screen.AndroidBackClosesScreen = false;
    auto& panel = extrasviews::Panel(root, { 1000, 1200 });
    extrasviews::Text(panel, "Title", "<b>Choose your progress</b>", { 0, 520 }, { 940, 100 }, Theme::Type::Title);
    screen.localProgressPresenter = &BuildHalf(screen, panel, "LocalProgress", "This device", -240);
    screen.serverProgressPresenter = &BuildHalf(screen, panel, "ServerProgress", "Cloud", 240);
    // The buttons sit below the screen's own object, so the listeners can hold the screen by
    // reference.
    screen.localProgressPresenter->confirmButton->onClick.AddListener([&screen] { screen.OnKeepLocalProgressClick(); });
    screen.serverProgressPresenter->confirmButton->onClick.AddListener(
        [&screen] { screen.OnLoadServerProgressClick(); });
    return root;
}

// Shared by both choices. Cancel is given a text but no action, so declining resolves nothing and
// leaves the conflict open for another choice.
SimplePopupIntent Confirmation(std::string title, std::string message, std::function<void()> yes)
{
    SimplePopupIntent intent;
    intent.Title = std::move(title);
    intent.Message = std::move(message);
    intent.NoButtonText = "Cancel";
    intent.YesButtonText = "Confirm";
    intent.YesButtonAction = std::move(yes);
    return intent;
}

} // namespace

std::shared_ptr<const ScreenTemplate> CloudSaveConflictScreen::Template()
{
    return ScreenTemplate::Of<CloudSaveConflictScreen>("CloudSaveConflictScreen", BuildConflictScreen);
}

// Keeps the address and not a copy, so the table must outlive its use in OnScreenLoading.
void CloudSaveConflictScreen::Initialize(const LevelTable& levels)
{
    levels_ = &levels;
}

void CloudSaveConflictScreen::OnScreenLoading()
{
    UIScreen<CloudSaveConflictIntent>::OnScreenLoading();
    // Without an intent or a level table the halves stay unfilled and the shown event is not
    // logged.
    if (!Intent || !levels_)
        return;
    // The final true marks the device's save and skips the version check. The cloud half below
    // uses the default false, so it may offer the update button in place of Choose.
    if (localProgressPresenter)
        localProgressPresenter->Populate(Intent->LocalProgress, *levels_, true);
    if (serverProgressPresenter)
        serverProgressPresenter->Populate(Intent->ServerProgress, *levels_);
    // A Cloud conflict is logged with the source "app_start", a Login conflict with "settings".
    LogExtrasEvent(lumvale::ScreenShownEvent(LumvaleAnalyticEvents::CloudSaveConflictScreen, std::nullopt, std::nullopt,
        Intent->ConflictType == ConflictType::Cloud ? "app_start" : "settings"));
}

// Loading is a coroutine, so the yes action runs it through this screen's Tasks. The action
// captures this, so the screen must still exist when the popup is confirmed.
void CloudSaveConflictScreen::OnLoadServerProgressClick()
{
    if (!Navigation)
        return;
    Navigation->Push<CloudSaveConfirmationPopup>(Confirmation("Load cloud progress",
                                                     "Current progress on your device will be lost if you load "
                                                     "progress from the cloud. Are you sure?",
                                                     [this] { Tasks().Run(LoadServerProgress()); }),
        true);
}

// A login conflict is resolved with a plain call and closes the screen at once. A cloud conflict
// has to wait for a result, and only a true result closes the screen.
engine::Task<> CloudSaveConflictScreen::LoadServerProgress()
{
    // With no cloud save or no intent there is nothing to load, and the screen stays open.
    auto* cloudSave = orvani::CloudSave::Current();
    if (!cloudSave || !Intent)
        co_return;
    if (Intent->ConflictType == ConflictType::Login) {
        cloudSave->ResolveFacebookSaveConflictUsingServerVersion();
        CloseOwnScreen(*this);
        co_return;
    }
    // Input stays off while the load is awaited, so the player cannot start a second choice
    // meanwhile. EnableInput must be called with the same key.
    Navigation->DisableInput(CloudSaveInputKey);
    bool loaded = false;
    try {
        auto resolve = cloudSave->ResolveCloudSaveConflictUsingServerVersion();
        loaded = co_await resolve;
    } catch (const std::exception& error) {
        // The exception must not leave the coroutine here, or EnableInput below would be skipped.
        // Because loaded is still false, a throw ends in the same popup as a load that answers
        // false.
        engine::Log::Error(std::string("Loading the cloud save failed: ") + error.what());
    }
    Navigation->EnableInput(CloudSaveInputKey);
    if (loaded) {
        CloseOwnScreen(*this);
        co_return;
    }
    // A message with a single Ok button. The conflict screen is not closed, so the player can try
    // again or keep the device's progress.
    SimplePopupIntent intent;
    intent.HasNoButton = false;
    intent.Title = "Cloud Save Error";
    intent.Message = "Couldn't load save from server";
    intent.YesButtonText = "Ok";
    Navigation->Push<SimplePopup>(intent, true);
}

// The warning follows the conflict type: for Login, that the player stays logged out and without
// cloud saving; for Cloud, that the other copies will be replaced.
void CloudSaveConflictScreen::OnKeepLocalProgressClick()
{
    if (!Navigation || !Intent)
        return;
    const auto message = Intent->ConflictType == ConflictType::Login
        ? "You will keep playing the local version. You will not be logged into " + LoginAccountName()
            + ", and your progress will not be saved to the cloud."
        : std::string("Progress stored on the cloud and any other devices will be replaced by the progress on this "
                      "device. Are you sure?");
    // Keeping the device's progress awaits nothing, so the action calls it directly instead of
    // through Tasks.
    Navigation->Push<CloudSaveConfirmationPopup>(
        Confirmation("Keep device progress", message, [this] { KeepLocalProgress(); }), true);
}

void CloudSaveConflictScreen::KeepLocalProgress()
{
    if (auto* cloudSave = orvani::CloudSave::Current(); cloudSave && Intent) {
        if (Intent->ConflictType == ConflictType::Login)
            cloudSave->ResolveFacebookSaveConflictUsingClientVersion();
        else
            cloudSave->ResolveCloudSaveConflictUsingClientVersion();
    }
    // Reached even when there is no cloud save to inform, unlike LoadServerProgress, which then
    // leaves the screen open.
    CloseOwnScreen(*this);
}

// Takes the name from the first SocialLoginPopup found in the navigation stack, and falls back to
// "Facebook" when there is none. Navigation must be set, which the caller has checked. An empty
// stack entry becomes a null pointer, which the cast passes through and the loop skips.
std::string CloudSaveConflictScreen::LoginAccountName() const
{
    for (const auto& screen : Navigation->Stack())
        if (auto* login = dynamic_cast<SocialLoginPopup*>(screen ? &*screen : nullptr))
            return login->CurrentLoginType() == SocialLoginPopup::LoginType::Apple ? "Apple" : "Facebook";
    return "Facebook";
}

// Opening the store resolves nothing: the conflict and this screen both remain.
void CloudSaveConflictScreen::OnUpdateVersionClicked()
{
    OpenStoreExtension::OpenStore();
}

void CloudSaveConflictScreen::OnClose()
{
    // The base class handles the close first, so listeners of Closed run after it.
    UIScreen<CloudSaveConflictIntent>::OnClose();
    Closed.Invoke();
}

} // namespace lumvale
