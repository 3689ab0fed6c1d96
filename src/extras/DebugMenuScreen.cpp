/*
 * Builds a debug menu as a flat list of element models whose callbacks act on the board, player,
 * shop and other services. Initialize has to run first, since it fills the services and server
 * configs that the entries read. Each OnScreenLoading rebuilds the list from the current game
 * state, and the entries that change the game are added only if the application allows the debug
 * menu. The environment toggles merely stage a choice, which OnClose compares with the
 * environments found at loading and applies after the user confirms. Actions that alter many board
 * items do so one by one and call ApplyResult once at the end.
 */
#include "extras/DebugMenuScreen.h"

#include "progression/RandomOrderSpawner.h"

#include "board/ActiveRechargeable.h"
#include "board/BoardLogic.h"
#include "board/CreateItemCommand.h"
#include "board/DestroyCommand.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemCatalog.h"
#include "board/ItemPassiveProducerAbility.h"
#include "board/PlayerModel.h"
#include "board/ResourceController.h"
#include "board/SlotStateCommand.h"
#include "extras/DebugListView.h"
#include "extras/DebugOrderListPopup.h"
#include "extras/DebugOrdersListScreen.h"
#include "extras/DebugPostcardListScreen.h"
#include "extras/DebugRequiredItemsPopup.h"
#include "extras/DebugSaveGameScreen.h"
#include "extras/DebugShopScreen.h"
#include "extras/ExtrasAnalytics.h"
#include "extras/ExtrasViews.h"
#include "extras/FPSCounter.h"
#include "extras/IApplicationControl.h"
#include "hud/BoardPresenter.h"
#include "hud/LevelUpScreen.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/Paths.h"
#include "platform/device/QuitRequest.h"
#include "platform/scene/GameObject.h"
#include "platform/vendors/AndroidDevice.h"
#include "platform/vendors/FacebookLoginSdk.h"
#include "postcards/CutsceneManager.h"
#include "postcards/PostcardDownloader.h"
#include "progression/CharacterCollectionConfig.h"
#include "progression/CharacterRegistry.h"
#include "progression/ExpertManager.h"
#include "progression/Order.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/RewardConfig.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/SimplePopup.h"
#include "screenkit/Theme.h"
#include "services/ads/AdManager.h"
#include "services/bundles/AssetBundleCache.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "services/social/AppleSignIn.h"
#include "services/storage/PreferencesEx.h"
#include "shell/GameEvents.h"
#include "shell/GameSave.h"
#include "shell/LocalStoragePrefs.h"
#include "shell/LumvaleNotificationManager.h"
#include "shell/MergeRemoteConfig.h"
#include "shop/AdRemoteConfigSettings.h"
#include "shop/LumvaleAdManager.h"
#include "shop/Shop.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>

namespace lumvale {

namespace debug = orvani::ui::debugelements;

namespace {

constexpr const char* AlbumFeature = "album_button_feature";
constexpr const char* InventoryFeature = "inventory_feature";
constexpr const char* ShopFeature = "shop_feature";

engine::GameObject& BuildDebugMenuScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("DebugMenuScreen", parent);
    auto& screen = root.AddComponent<DebugMenuScreen>();
    screen.Transparent = true;
    auto& panel = extrasviews::Panel(root, { 980, 1800 });
    extrasviews::Text(panel, "Title", "<b>Debug</b>", { 0, 830 }, { 900, 100 }, Theme::Type::Title);
    // The list view is made with the template, so OnScreenLoading can use it without a check.
    screen.listView = debug::DebugListView::Build(panel, { 0, 10 }, { 940, 1500 });
    extrasviews::Button(panel, "CloseButton", "Close", { 0, -820 }, { 360, 110 }).onClick.AddListener([&screen] {
        screen.Close();
    });
    return root;
}

// The whole text must be one number. "12" gives 12; "12a" stops short of the end, "+5" is refused
// by from_chars, and "99999999999" does not fit 32 bits, so these three return nullopt.
std::optional<std::int32_t> ParseInt(const std::string& text)
{
    std::int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) {
        engine::Log::Error("Cannot read \"" + text + "\" as a whole number; nothing changed");
        return std::nullopt;
    }
    return value;
}

// An unknown environment gives an empty address, which HasServerAddress treats the same as one
// left blank in the config.
std::string ServerUrlOf(const orvani::GameServerConfig& config, int environment)
{
    switch (environment) {
    case 0:
        return config.productionEnvironment.ServerUrl;
    case 1:
        return config.stagingEnvironment.ServerUrl;
    case 2:
        return config.developmentEnvironment.ServerUrl;
    default:
        return {};
    }
}

// Uses the same numbering as ServerUrlOf, which lets one toggle routine serve both services.
std::string LiveOpsUrlOf(const orvani::liveops::LiveOpsConfig& config, int environment)
{
    switch (environment) {
    case 0:
        return config.productionSettings.ServerUrl;
    case 1:
        return config.stagingSettings.ServerUrl;
    case 2:
        return config.developmentSettings.ServerUrl;
    default:
        return {};
    }
}

const char* EnvironmentName(int environment)
{
    switch (environment) {
    case 0:
        return "Production";
    case 1:
        return "Staging";
    case 2:
        return "Development";
    default:
        return "unknown";
    }
}

} // namespace

std::shared_ptr<const ScreenTemplate> DebugMenuScreen::Template()
{
    return ScreenTemplate::Of<DebugMenuScreen>("DebugMenuScreen", BuildDebugMenuScreen);
}

// A 40-character secret shows its last 4 characters, one of 12 shows 3, and one of 3 shows none,
// leaving just the prefix. An empty secret gives an empty string, so the label still tells "not
// there" from "hidden".
std::string DebugMenuScreen::Mask(const std::string& secret)
{
    if (secret.empty())
        return {};
    // A short secret shows less of itself, never more than a quarter.
    const std::size_t shown = std::min<std::size_t>(4, secret.size() / 4);
    // With shown at 0 the start equals the size, which substr accepts and answers with an empty
    // string.
    return std::string(MaskedPrefix) + secret.substr(secret.size() - shown);
}

DebugMenuScreen::~DebugMenuScreen() = default;

// The configs loaded here supply the starting environments and the addresses that the toggles
// check.
void DebugMenuScreen::Initialize(DebugMenuServices services)
{
    services_ = std::move(services);
    gameServerConfig = orvani::GameServerConfig::Load();
    liveOpsConfig = orvani::liveops::LiveOpsConfig::Load();
}

int DebugMenuScreen::SelectedEnvironment(Service service) const
{
    return service == Service::GameServer ? gameServerConfig.Environment() : liveOpsConfig.Environment();
}

bool DebugMenuScreen::HasServerAddress(Service service, int environment) const
{
    return !(service == Service::GameServer ? ServerUrlOf(gameServerConfig, environment)
                                            : LiveOpsUrlOf(liveOpsConfig, environment))
                .empty();
}

void DebugMenuScreen::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    // The screen may load more than once. Without these two calls the old entries would be listed
    // again beside the new ones, and listeners of discarded toggles would pile up.
    entries_.clear();
    subscriptions_.clear();
    // OnClose measures changes against these two values. The staged choices are dropped so that
    // one left from an earlier visit cannot trigger the restart question.
    startGameServerEnvironment_ = SelectedEnvironment(Service::GameServer);
    startLiveOpsEnvironment_ = SelectedEnvironment(Service::LiveOps);
    stagedGameServerEnvironment_.reset();
    stagedLiveOpsEnvironment_.reset();
    // Only entries inside this block can change the game. The information labels and the cache
    // listing below are added in either case.
    if (services_.application && services_.application->DebugMenuAllowed()) {
        // AddBoardEntries puts this button into the list, so it must exist by then. It is kept as
        // a member because CompletePostcard turns it off and on again.
        completePostcardButton = std::make_shared<debug::Button>();
        completePostcardButton->SetLabelText("CompletePostcard");
        completePostcardButton->OnClick = [this] { routines_.Run(CompletePostcard()); };
        completePostcardButton->SetInteractable(IsCompletePostcardInteractable());
        AddAdvertInputs();
        AddBoardEntries();
        AddProgressEntries();
        AddToolEntries();
    }
    AddInformationLabels();
    AddCacheListing();
    listView->SetItems(entries_);
    LogExtrasEvent(lumvale::ScreenShownEvent("Debug_Menu", std::nullopt, std::nullopt, "Settings"));
}

std::shared_ptr<debug::Button> DebugMenuScreen::AddButton(const std::string& label, std::function<void()> action)
{
    auto button = std::make_shared<debug::Button>();
    button->SetLabelText(label);
    button->OnClick = std::move(action);
    entries_.push_back(button);
    return button;
}

// The starting state is set without OnValueChanged and before the handler is attached, so building
// the menu does not set off the toggle's action.
std::shared_ptr<debug::Toggle> DebugMenuScreen::AddToggle(
    const std::string& label, bool isOn, std::function<void(bool)> handler)
{
    auto toggle = std::make_shared<debug::Toggle>();
    toggle->SetLabelText(label);
    toggle->SetIsOnWithoutNotify(isOn);
    toggle->OnValueChangedHandler = std::move(handler);
    entries_.push_back(toggle);
    return toggle;
}

// Shows the current value and calls onValue when editing ends with a valid whole number. Other
// text is logged by ParseInt and onValue is not called. Range checks are left to the callback.
void DebugMenuScreen::AddInput(const std::string& label, std::int32_t value, std::function<void(std::int32_t)> onValue)
{
    auto input = std::make_shared<debug::InputField>();
    input->SetLabelText(label);
    input->ContentType = engine::InputField::ContentType::IntegerNumber;
    input->SetText(std::to_string(value));
    input->OnEndEditHandler = [onValue = std::move(onValue)](const std::string& text) {
        if (auto parsed = ParseInt(text))
            onValue(*parsed);
    };
    entries_.push_back(input);
}

void DebugMenuScreen::AddLabel(const std::string& format, const std::string& textToCopy)
{
    auto label = std::make_shared<debug::Label>();
    label->LabelTextFormat = format;
    label->TextToCopy = textToCopy;
    entries_.push_back(label);
}

// Adds nothing unless both the remote ad settings and the stored preferences are there. Each label
// shows the limit next to the name, while the field holds the number of videos watched so far.
void DebugMenuScreen::AddAdvertInputs()
{
    const auto settings = MergeRemoteConfig::AdRemoteConfigSettings<AdRemoteConfigSettings>();
    if (!settings || !services_.storagePrefs)
        return;
    auto& ads = services_.storagePrefs->Data().AdData;
    const std::int32_t overallLimit = settings->RewardedVideoLimit;
    AddInput("AD overall_limit:" + std::to_string(overallLimit), ads.OverallVideosCounter.RewardVideosWatched,
        [this, overallLimit](std::int32_t value) {
            // With a limit of 10, entering 25 stores 10 and -3 stores 0. The inner max keeps the
            // upper bound from dropping below 0, as std::clamp requires ordered bounds.
            services_.storagePrefs->Data().AdData.OverallVideosCounter.RewardVideosWatched
                = std::clamp(value, 0, std::max(overallLimit, 0));
        });
    for (const char* placement : { "bubbled_item", "producer_cooldown", "energy" }) {
        const auto found = settings->GetRewardedVideoPlacement(placement);
        if (!found)
            continue;
        const std::int32_t limit = found->VideoLimit;
        auto& counter = ads.TypedVideosCounter[placement];
        AddInput(engine::Format("AD {0}:{1}", placement, limit), counter.RewardVideosWatched,
            [this, name = std::string(placement), limit](std::int32_t value) {
                // The counter is looked up again by name instead of through the reference above,
                // so the edit lands in whatever data storagePrefs holds at that moment.
                services_.storagePrefs->Data().AdData.TypedVideosCounter[name].RewardVideosWatched
                    = std::clamp(value, 0, std::max(limit, 0));
            });
    }
}

// The callbacks use the album, player, board, characters and characterCollection services without
// a check, so these must be supplied wherever the debug menu is allowed. Buttons that open a
// screen do nothing while Navigation is unset.
void DebugMenuScreen::AddBoardEntries()
{
    AddToggle("Detailed ad logs", orvani::AdManager::DebugLogsEnabled(),
        [](bool on) { orvani::AdManager::SetDebugLogsEnabled(on); });
    AddButton("Play Rewarded Video", [] {
        auto* ads = LumvaleAdManager::Instance();
        if (!ads) {
            engine::Log::Error("No ads manager to play a rewarded video");
            return;
        }
        ads->ShowRewardedVideo("test_vp", [](bool played) {
            engine::Log::Info(std::string("rewarded video is ") + (played ? "played successfully" : "failed to play"));
        });
    });
    AddButton("Make all producers CD", [this] { MakeAllProducersCooldown(); });
    AddButton("Set current order", [this] {
        if (Navigation)
            Navigation->Push<DebugOrdersListScreen>(true);
    });
    AddButton("Set current postcard", [this] {
        if (Navigation)
            Navigation->Push<DebugPostcardListScreen>(true);
    });
    AddButton("Debug Shop", [this] {
        if (Navigation)
            Navigation->Push<DebugShopScreen>(true);
    });
    AddButton("Give Items To Complete All Story Orders", [this] {
        // Collects the current postcard's story orders whose ids are not among the completed ones.
        // Without a current postcard the list stays empty and no items are made.
        std::vector<std::shared_ptr<Order>> open;
        if (const auto& postcard = services_.album->CurrentPostcard()) {
            const auto& done = postcard->Data().CompletedOrderIds;
            for (const auto& order : postcard->StoryOrders())
                if (order && std::find(done.begin(), done.end(), order->Id()) == done.end())
                    open.push_back(order);
        }
        GiveItemsForOrders(open);
    });
    AddButton(
        "Give Items To Complete All Random Orders", [this] { GiveItemsForOrders(services_.album->RandomOrders()); });
    entries_.push_back(completePostcardButton);
    AddButton("Unlock all characters", [this] {
        services_.player->UnlockGatedFeature(AlbumFeature);
        std::vector<std::string> ids;
        for (const auto& character : services_.characterCollection->Characters())
            ids.push_back(character.Id);
        services_.characters->DiscoverCharacters(ids, CharacterRegistry::DiscoveryLevel::Full);
    });
    AddButton("Complete all tutorials", [this] { CompleteAllTutorials(services_); });
    AddButton("Unlock slots", [this] { UnlockSlots(); });
    AddButton("Unlock immovable items", [this] { UnlockImmovableItems(); });
    AddButton("Refresh All Producers", [this] { services_.board->RefreshAllProducers(); });
    AddButton("Game progress", [this] {
        if (Navigation)
            Navigation->Push<DebugSaveGameScreen>(true);
    });
}

void DebugMenuScreen::AddProgressEntries()
{
    AddLabel("GameServer: {0}", gameServerConfig.ServerUrl().value_or(""));
    AddButton("Show Mediation Debugger", [] {
        if (auto* ads = orvani::AdManager::Instance())
            ads->ShowMediationDebugger();
    });
    AddButton("Throw Test Exception", [] { throw std::runtime_error("This is Test Exception"); });
    AddToggle("SDK Log", services_.storagePrefs->Data().SDKDebugLogsEnabled,
        [this](bool on) { services_.storagePrefs->Data().SDKDebugLogsEnabled = on; });
    // A missing counter shows as off, and switching the toggle then has no effect.
    AddToggle("FPS", services_.fpsCounter && services_.fpsCounter->Visible(), [this](bool on) {
        if (services_.fpsCounter)
            services_.fpsCounter->SetVisible(on);
    });
    AddToggle("Show Items in Locked Tiles",
        services_.boardPresenter && services_.boardPresenter->DebugShowItemsInLockedTiles(), [this](bool on) {
            if (services_.boardPresenter)
                services_.boardPresenter->SetDebugShowItemsInLockedTiles(on);
        });
    AddEnvironmentToggle(Service::GameServer, "Production server environment");
    AddEnvironmentToggle(Service::LiveOps, "Production liveops environment");
    AddButton("Add Random Order", [this] {
        if (services_.randomOrders)
            services_.randomOrders->TryAddNextRandomOrder(1.0f, true);
    });
    AddButton("Show Order List", [this] {
        if (Navigation)
            Navigation->Push<DebugOrderListPopup>(true);
    });
    AddButton("Show Required Items", [this] {
        if (Navigation)
            Navigation->Push<DebugRequiredItemsPopup>(true);
    });
}

// No handler is passed because the subscription below does the work. The toggle starts on only for
// environment 0, so Staging and Development both begin as off. The listener holds a raw pointer:
// it lives in the toggle's own event, where a shared_ptr would make the toggle keep itself alive.
void DebugMenuScreen::AddEnvironmentToggle(Service service, const std::string& label)
{
    auto toggle = AddToggle(label, SelectedEnvironment(service) == 0, nullptr);
    // Switched on means Production, off Staging. The choice is only staged here.
    subscriptions_.push_back(toggle->OnValueChanged.Subscribe([this, service, raw = toggle.get()](bool on) {
        // The SetIsOn call further down raises this same event again. Without this check the
        // nested call would stage the opposite environment or, if that one had no address either,
        // flip the toggle back and forth without end.
        if (revertingToggle_)
            return;
        const int chosen = on ? 0 : 1;
        // Checked before anything is staged, so a refused switch leaves an earlier staged choice
        // untouched and the toggle returns to the position it had.
        if (!HasServerAddress(service, chosen)) {
            const std::string message = std::string("The ") + EnvironmentName(chosen) + " environment has no "
                + (service == Service::GameServer ? "game-server" : "live-ops") + " address; nothing changed.";
            engine::Log::Error(message);
            revertingToggle_ = true;
            raw->SetIsOn(!on);
            revertingToggle_ = false;
            if (Navigation) {
                SimplePopupIntent intent;
                intent.HasNoButton = false;
                intent.Message = message;
                intent.YesButtonText = "Ok";
                Navigation->Push<SimplePopup>(intent, true);
            }
            return;
        }
        (service == Service::GameServer ? stagedGameServerEnvironment_ : stagedLiveOpsEnvironment_) = chosen;
    }));
}

void DebugMenuScreen::AddToolEntries()
{
    AddButton("Refresh Shop Items", [this] { services_.shop->RefreshItemProducts(); });
    AddButton("Save To Cloud", [this] { services_.gameSave->SaveToCloud(); });
    AddButton("Fake gift box", [this] {
        if (services_.claimRewards)
            services_.claimRewards({ engine::ParseJson(FakeGiftBoxJson).get<RewardConfig>() });
    });
    AddButton("Unlock Album feature", [this] {
        // UnlockFeature saves the player, so the unlock is stored before the scene is reloaded.
        UnlockFeature(AlbumFeature);
        services_.application->ReloadScene(nullptr);
    });
    AddButton("Unlock Inventory feature", [this] { UnlockFeature(InventoryFeature); });
    AddButton("Unlock Shop feature", [this] {
        UnlockFeature(ShopFeature);
        services_.shop->RefreshItemProducts();
    });
    const auto* push = orvani::SDK::PushNotifications();
    // The masked token sits in the label text and the text to copy is empty, so this label can be
    // read but not copied.
    AddLabel("Push token: " + Mask(push ? push->PushToken().value_or("") : std::string {}), "");
    const auto resource = [this](ResourceType type) { return services_.player->GetResourceValue(type); };
    for (const auto& [name, type] : { std::pair { "COINS", ResourceType::Coins },
             std::pair { "GEMS", ResourceType::Gems }, std::pair { "ENERGY", ResourceType::Energy } }) {
        // A copy of its own for the callback, which runs long after the loop and its pairs are
        // gone.
        const ResourceType kind = type;
        AddInput(
            name, resource(kind), [this, kind](std::int32_t value) { services_.resources->SetResource(kind, value); });
    }
    AddInput("XP", services_.player->Reputation(),
        [this](std::int32_t value) { services_.resources->SetResource(ResourceType::Reputation, value); });
    // SetLevel is followed by LevelUpdated so that its listeners run after the new level is in
    // place.
    AddInput("LEVEL", services_.player->Level(), [this](std::int32_t value) {
        services_.player->SetLevel(value);
        LevelUpScreen::LevelUpdated().Invoke();
    });
    AddButton("Reset Game", [this] { services_.application->Reset(); });
    AddButton("Clear Cache", [] {
        if (!orvani::AssetBundleCache::ClearAll())
            engine::Log::Error("Cannot clear the asset-bundle cache");
    });
    AddButton("Reset Inventory Size", [this] { services_.player->SetAdditionalSlots(0); });
    AddButton("Destroy All Items", [this] { DestroyAllItems(); });
    AddButton("Schedule Chest Notification", [this] {
        // The coroutine takes the manager as a parameter instead of capturing it. Parameters are
        // kept in the coroutine's frame, whereas captures would live in the temporary lambda,
        // which is gone once this statement ends, while the task may still be waiting.
        if (auto* notifications = LumvaleNotificationManager::Instance())
            routines_.Run([](LumvaleNotificationManager& manager) -> engine::Task<> {
                co_await manager.ScheduleChestOpenedNotification("TEST", 120);
            }(*notifications));
    });
}

// Each source may be absent: a missing id becomes an empty string or "n/a", so its label still
// appears. Ids that go in through "{0}" can be copied from the label, while the masked token
// cannot.
void DebugMenuScreen::AddInformationLabels()
{
    AddLabel("IDFA: {0}", orvani::IDFAHelper::Get());
    AddLabel("IDFV: {0}", engine::AndroidDevice::Instance().deviceUniqueIdentifier);
    // The cast gives null both when there is no server and when it is of another type, hence the
    // checks where it is used.
    auto* server = dynamic_cast<orvani::GameServer*>(orvani::SDK::GameServer());
    AddLabel("Token: " + Mask(server ? server->Token() : std::string {}), "");
    const auto* push = orvani::SDK::PushNotifications();
    AddLabel("Push user id: {0}", push ? push->UserId().value_or("") : std::string {});
    const auto& facebook = engine::FacebookLoginSdk::Instance().CurrentAccessToken();
    AddLabel("FB UserId: {0}", facebook ? facebook->UserId : std::string("n/a"));
    const auto* apple = orvani::AppleSignIn::Current();
    AddLabel(std::string("Apple is logged in ") + (apple && apple->IsLoggedIn() ? "True" : "False"), "");
    AddLabel("LiveOps InstallId: {0}", server ? server->InstallId() : std::string {});
    const auto world = MergeRemoteConfig::World();
    AddLabel("World id : " + (world ? std::to_string(world->Id) : std::string {}), "");
    if (services_.configsId)
        for (const auto& [set, id] : services_.configsId())
            AddLabel(set + " : " + id, "");
}

// Lists the folders directly inside the cache folder that hold at least one file at any depth.
// Folders left empty are passed over.
void DebugMenuScreen::AddCacheListing()
{
    AddLabel("Current cache items:", "");
    const auto folder = orvani::AssetBundleCache::Folder();
    // With an error code, a folder that is missing or cannot be queried yields false instead of an
    // exception, and the menu still opens.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        AddLabel("Caching directory is not found", "");
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code inner;
        if (!entry.is_directory(inner))
            continue;
        // Opening a folder that cannot be read gives an end iterator, so the folder counts as
        // empty. The search stops at the first regular file.
        const auto files = std::filesystem::recursive_directory_iterator(entry.path(), inner);
        const bool holdsFile = std::any_of(std::filesystem::begin(files), std::filesystem::end(files),
            [](const std::filesystem::directory_entry& file) {
                std::error_code fileError;
                return file.is_regular_file(fileError);
            });
        if (holdsFile)
            AddLabel(entry.path().filename().string(), "");
    }
}

// A postcard can be completed while no completion is running, it is not yet completed, and the way
// on is clear: either no postcard follows, or the next one's assets are already downloaded. With a
// next postcard but no downloader the answer is no.
bool DebugMenuScreen::IsCompletePostcardInteractable() const
{
    if (completingPostcard_ || !services_.album)
        return false;
    const auto& postcard = services_.album->CurrentPostcard();
    if (!postcard || postcard->IsCompleted())
        return false;
    const auto next = services_.album->GetNextPostcardId();
    return !next || (services_.postcardDownloader && services_.postcardDownloader->IsPostcardAssetDownloaded(*next));
}

// Completes the current postcard, then prepares the following ones and shows the postcard scene.
// It uses the screen's members after the wait, so it must not outlive the screen.
engine::Task<> DebugMenuScreen::CompletePostcard()
{
    // A second tap while the flow runs would complete another postcard.
    if (completingPostcard_ || !IsCompletePostcardInteractable())
        co_return;
    completingPostcard_ = true;
    completePostcardButton->SetInteractable(false);
    // Its destructor runs on every way out, an exception included, so the flag cannot stay set and
    // lock the button for good.
    struct Done {
        DebugMenuScreen& screen;
        ~Done()
        {
            // The flag is cleared first because IsCompletePostcardInteractable returns false while
            // it is set. The button's state is worked out anew, as the postcard that is now
            // current may not qualify.
            screen.completingPostcard_ = false;
            screen.completePostcardButton->SetInteractable(screen.IsCompletePostcardInteractable());
        }
    } done { *this };
    services_.album->CompletePostcard(true);
    CompleteAllTutorials(services_);
    listView->RefreshItems();
    if (services_.experts)
        services_.experts->UnlockAllExpertsWithoutCutscenes();
    // Everything below waits for this, so the scene is not shown before the next postcards are
    // prepared.
    if (services_.prepareNextPostcards)
        co_await services_.prepareNextPostcards();
    // Emptied before the scene is shown, so that cutscenes queued up to this point are no longer
    // waiting when it appears.
    if (services_.cutscenes)
        services_.cutscenes->ClearCutsceneQueue();
    if (services_.showPostcardScene)
        services_.showPostcardScene();
    LevelUpScreen::LevelUpdated().Invoke();
}

// Creates the items required by the current and later tasks of each order. With three tasks and a
// current index of 1, tasks 1 and 2 are served. Items already on the board are not counted, so a
// second call adds the full quantities again.
void DebugMenuScreen::GiveItemsForOrders(const std::vector<std::shared_ptr<Order>>& orders)
{
    auto& board = *services_.board;
    const auto* catalog = board.Services().catalog;
    for (const auto& order : orders) {
        if (!order)
            continue;
        const auto& tasks = order->Tasks();
        // A negative index is raised to 0 before it becomes unsigned; -1 would otherwise turn into
        // a huge number and skip all the tasks.
        for (std::size_t task = std::max<std::int32_t>(order->CurrentTaskIndex(), 0); task < tasks.size(); ++task) {
            for (const auto& required : tasks[task]->RequiredItems()) {
                for (std::int32_t i = 0; i < required.Quantity; ++i) {
                    // Asked again for each item, since the one just created takes up a slot. Once
                    // the board is full, the remaining items are left out without a message.
                    const auto cell = board.TryGetFirstEmptySlot();
                    if (!cell)
                        continue;
                    CreateItemCommand create(*cell, ItemData(catalog ? catalog->FindItemConfig(required.Id) : nullptr),
                        std::make_shared<Item::SpawnedFromScreenLoaded>());
                    board.ExecuteCommand(create, false);
                }
            }
        }
    }
    // Called once after all the commands, and also when there was nothing to create.
    board.ApplyResult();
}

// Discharges at most one ability per producer.
void DebugMenuScreen::MakeAllProducersCooldown()
{
    for (const auto& item : services_.board->BoardProducers()) {
        ItemActiveProducerAbility* active = nullptr;
        ItemPassiveProducerAbility* passive = nullptr;
        for (const auto& ability : item->Abilities()) {
            if (auto* found = dynamic_cast<ItemActiveProducerAbility*>(ability.get()))
                active = found;
            if (auto* found = dynamic_cast<ItemPassiveProducerAbility*>(ability.get()))
                passive = found;
        }
        // The active ability goes first if its ChargeCooldown() is at least 1. At 0 a passive
        // ability is discharged instead, if the item has one; an item where neither applies stays
        // as it is.
        if (active && active->Rechargeable().ChargeCooldown() >= 1)
            active->Rechargeable().Discharge();
        else if (passive)
            passive->Rechargeable().Discharge();
    }
    services_.board->ApplyResult();
}

void DebugMenuScreen::UnlockSlots()
{
    for (const auto& cell : services_.board->GetAllLockedCells()) {
        SlotStateCommand unlock(cell, false);
        services_.board->ExecuteCommand(unlock, false);
    }
    services_.board->ApplyResult();
}

void DebugMenuScreen::UnlockImmovableItems()
{
    // Items that cannot be merged keep the ability. It is removed on the item itself and not
    // through a board command, with ApplyResult and then a scene reload to follow.
    for (const auto& item : services_.board->GetAllItems())
        if (item && item->IsMergeable())
            item->RemoveAbility("immovable");
    services_.board->ApplyResult();
    services_.application->ReloadScene(nullptr);
}

void DebugMenuScreen::DestroyAllItems()
{
    auto& board = *services_.board;
    const auto size = board.BoardSize();
    // Goes by coordinates and not through a list of items, so removing an item cannot upset the
    // loop. Empty cells get no command.
    for (std::int32_t x = 0; x < size.x; ++x)
        for (std::int32_t y = 0; y < size.y; ++y)
            if (board.Item(x, y)) {
                DestroyCommand destroy(Cell { x, y }, std::make_shared<Item::DestroyedByDebugFunction>(), 0);
                board.ExecuteCommand(destroy, false);
            }
    board.ApplyResult();
}

// Saves at once, so callers may reload the scene right afterwards.
void DebugMenuScreen::UnlockFeature(const std::string& feature)
{
    services_.player->UnlockGatedFeature(feature);
    services_.player->Save();
}

void DebugMenuScreen::OnClose()
{
    UIScreen<EmptyIntent>::OnClose();
    // A service whose toggle was not touched keeps its starting value. Switching from 0 to 1 and
    // back stages 0, which equals the start, so no question is asked.
    const int gameServer = stagedGameServerEnvironment_.value_or(startGameServerEnvironment_);
    const int liveOps = stagedLiveOpsEnvironment_.value_or(startLiveOpsEnvironment_);
    if (gameServer == startGameServerEnvironment_ && liveOps == startLiveOpsEnvironment_)
        return;
    // Nothing has been stored up to here. If the question cannot be shown or acted on, the staged
    // choices simply lapse.
    if (!Navigation || !services_.application)
        return;
    SimplePopupIntent intent;
    // A one-button popup runs its action however it closes; Cancel and the back key must not wipe.
    intent.Message = RestartMessage;
    intent.YesButtonText = "Ok";
    intent.NoButtonText = "Cancel";
    // The popup stays open after this screen closes, so its action captures plain copies and not
    // this.
    auto* application = services_.application;
    intent.YesButtonAction = [application, gameServer, liveOps] {
        // The order matters: the overrides are written after the wipe, which could otherwise take
        // them along, and saved before the application quits. Both are written even if just one
        // service was switched.
        application->DeleteAllData();
        auto& prefs = orvani::PreferencesEx::Store();
        prefs.SetInt(orvani::GameServerConfig::EnvironmentOverrideKey, gameServer);
        prefs.SetInt(orvani::liveops::LiveOpsConfig::EnvironmentOverrideKey, liveOps);
        prefs.Save();
        engine::QuitRequest::Current().Quit();
    };
    Navigation->Push<SimplePopup>(intent, true);
}

} // namespace lumvale
