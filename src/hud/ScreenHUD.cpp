/*
 * Assembles the game screen's object tree and joins its parts to the board, the navigation and the
 * player's progress. Initialize comes first, then SetBoardView, then Connect and InitializeBars,
 * since each later step uses pointers the earlier ones store. OnScreenLoading sets up and shows
 * the board, and from then on OnEnable and OnDisable show and hide it with the screen. Board input
 * ends whenever the screen is disabled or most other screens are pushed over it. Event
 * subscriptions are held in members, so the callbacks that capture this are tied to the screen's
 * life.
 */
#include "hud/ScreenHUD.h"

#include "board/BoardLogic.h"
#include "board/PlayerModel.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardView.h"
#include "hud/CarouselPresenter.h"
#include "hud/DownloadMessagePresenter.h"
#include "hud/FlyingItemBursts.h"
#include "hud/ITutorialOverlay.h"
#include "hud/InventoryButton.h"
#include "hud/ItemStackPresenter.h"
#include "hud/QuickInfoPanel.h"
#include "hud/ScreenPopupItemSellConfirm.h"
#include "hud/SetupCamera.h"
#include "hud/UIBottomBar.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"
#include "services/liveops/LiveOps.h"
#include "shell/GameEvents.h"
#include "shell/IFunnelAttributes.h"
#include "shell/InternetConnectionNotifier.h"

#include <string>

namespace lumvale {

namespace {

// The carousel starts under the top bar.
constexpr float CarouselTop = 130, CarouselHeight = 275, StackWidth = 230, PullRoom = 270;
constexpr const char* ReturnFunnelAttribute = "game_screen_return";

// Creates the whole tree and fills the screen's public pointers, which the methods below mostly
// use without null checks. A part left out here has to be guarded there.
engine::GameObject& BuildScreenHUD(engine::Transform& parent)
{
    auto& root = CreateScreenObject("ScreenHUD", parent);
    auto& screen = root.AddComponent<ScreenHUD>();

    auto& background = engine::GameObject::Create("Background", &root.GetTransform());
    background.AddComponent<engine::RectTransform>().Stretch();
    auto& backgroundImage = background.AddComponent<engine::Image>();
    backgroundImage.color = Theme::Palette::Field();
    // The board lies over the background; presses there belong to the board.
    backgroundImage.raycastTarget = false;
    screen.inputController = &root.AddComponent<InputController>();

    // The carousel sits above the board; drags along it scroll, pulls down complete.
    auto& strip = engine::GameObject::Create("Carousel", &root.GetTransform());
    auto& stripRect = strip.AddComponent<engine::RectTransform>();
    stripRect.SetAnchors({ 0, 1 }, { 1, 1 });
    stripRect.SetPivot({ 0.5f, 1 });
    // The item stack stands at the carousel's right end.
    stripRect.SetSizeDelta({ -(40 + StackWidth), CarouselHeight });
    // Shifting by half the stack's width puts the whole gap on the right. Under a parent 1080 wide
    // the strip is 810 wide and runs from 20 to 830, leaving 250 for the stack.
    stripRect.SetAnchoredPosition({ -StackWidth / 2, -CarouselTop });
    auto& scroll = strip.AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    // Ribbons scrolled past either end are cut off there, so none lies under the item stack; the
    // cut leaves room below for a ribbon's pull.
    auto& viewport = engine::GameObject::Create("Viewport", &strip.GetTransform());
    auto& viewportRect = viewport.AddComponent<engine::RectTransform>();
    viewportRect.Stretch();
    // The viewport reaches 270 below the strip, which makes it 545 tall. The content's lower
    // offset of 270 takes that back, so the ribbons still occupy the strip's own 275.
    viewportRect.SetOffsetMin({ 0, -PullRoom });
    viewport.AddComponent<engine::RectMask>();
    scroll.viewport = &viewportRect;
    auto& content = engine::GameObject::Create("OrderContainer", &viewport.GetTransform());
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    contentRect.SetAnchors({ 0, 0 }, { 0, 1 });
    contentRect.SetPivot({ 0, 0.5f });
    contentRect.SetOffsetMin({ 0, PullRoom });
    // Only a starting width; the size fitter below sets it from the row's preferred width, so the
    // scroll range follows the ribbons.
    contentRect.SetOffsetMax({ 1040, 0 });
    auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 16;
    row.childAlignment = engine::ChildAlignment::MiddleLeft;
    auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
    fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &contentRect;
    screen.carousel = &strip.AddComponent<CarouselPresenter>();
    screen.carousel->orderContainer = &content.GetTransform();
    screen.carousel->scrollView = &scroll;
    screen.quickInfoPanel = &QuickInfoPanel::Build(root.GetTransform());

    screen.itemStack = &ItemStackPresenter::Build(root.GetTransform());
    auto& stackRect = static_cast<engine::RectTransform&>(screen.itemStack->GetTransform());
    stackRect.SetAnchors({ 1, 1 }, { 1, 1 });
    stackRect.SetPivot({ 1, 1 });
    stackRect.SetAnchoredPosition({ -16, -CarouselTop });
    screen.bottomBar = &UIBottomBar::Build(root.GetTransform());
    screen.bottomBar->backToLobby = [&screen] { screen.BackToLobby(); };
    // The shop button and the empty place it leaves while the shop is locked.
    screen.shopButtonContainer = &screen.bottomBar->shopButton->GetGameObject();
    // The spacer and the button are both children of the bar, and UpdateButtonsState keeps exactly
    // one of them active so the other controls hold their places.
    auto& spacer = engine::GameObject::Create("SpacerIfShopLocked", &screen.bottomBar->GetTransform());
    spacer.AddComponent<engine::RectTransform>().SetSizeDelta({ 300, 110 });
    screen.spacerIfShopLocked = &spacer;
    screen.inventoryButton = &InventoryButton::Build(screen.bottomBar->GetTransform());
    screen.inventoryButtonContainer = &screen.inventoryButton->GetGameObject();
    auto& inventorySpacer = engine::GameObject::Create("SpacerIfInventoryLocked", &screen.bottomBar->GetTransform());
    inventorySpacer.AddComponent<engine::RectTransform>().SetSizeDelta({ 260, 54 });
    screen.spacerIfInventoryLocked = &inventorySpacer;
    screen.downloadMessage = &DownloadMessagePresenter::Build(root.GetTransform());
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> ScreenHUD::Template()
{
    return ScreenTemplate::Of<ScreenHUD>("ScreenHUD", BuildScreenHUD);
}

// Has to run before SetBoardView, which dereferences board_ without a check.
void ScreenHUD::Initialize(BoardLogic& board, PostcardAlbum&)
{
    board_ = &board;
}

void ScreenHUD::ShowDownloadMessage(
    PostcardAlbum& album, IPostcardDownloader& downloader, const InternetConnectionNotifier& connection)
{
    downloadMessage->Initialize(album, downloader);
    const auto current = album.GetCurrentPostcardId();
    // Three conditions must hold together: the device is online, the next postcard is not yet
    // downloaded and the current one is passed. Otherwise the message is left as it was.
    if (connection.IsInternetReachable()
        && album.GetPostcardStatus(album.GetNextPostcardId()) == PostcardStatus::NotDownloaded
        && album.GetPostcardStatus(current) == PostcardStatus::Passed)
        downloadMessage->SetVisible(true);
    // The event's flag is ignored, so the message goes away however the download ended.
    downloadFinished_
        = album.PendingPostcardDownloadingFinished.Subscribe([this](bool) { downloadMessage->SetVisible(false); });
}

void ScreenHUD::SetBoardView(BoardView& boardView, Inventory& inventory, IOrderMatcher& orderController)
{
    // Kept as a handle because the view can be destroyed before this screen. Later uses test it
    // first and treat a missing view as no board.
    boardView_ = boardView;
    inputController->Initialize(*board_, inventory, boardView.Presenter(), orderController, boardView.Camera(),
        boardView.OverlayFactory(), *this);
}

void ScreenHUD::Connect(INavigation& navigation, GameSave& gameSave, IItemRewardedVideos& videos)
{
    navigation_ = &navigation;
    inventoryButton->Initialize(navigation);
    // A screen over the board ends its drag and selection, but for the sale's own question and a
    // lesson's overlay, whose steps work on the selection.
    screenPushed_ = navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* screen) {
        // The screen's own push is skipped too, since this event also reports it.
        if (screen != this && !dynamic_cast<ScreenPopupItemSellConfirm*>(screen)
            && !dynamic_cast<ITutorialOverlay*>(screen))
            inputController->GameScreenExited();
    });
    // The inventory button and the push watch above work without a board, but the panel needs both
    // the logic and the view. Calling Connect before they are set leaves the panel unconnected.
    if (!board_ || !boardView_)
        return;
    quickInfoPanel->Initialize(navigation, *board_, &gameSave, &boardView_->Collection(), videos, {});
    quickInfoPanel->Listen(*inputController);
    // After an undo the affected cell is selected again, so the panel goes on showing that item.
    // Unbubbling clears the selection instead.
    panelUndo_ = quickInfoPanel->OnUndoAction.Subscribe([this](Cell cell) { inputController->SelectItemSlot(cell); });
    panelUnbubbled_ = quickInfoPanel->OnItemUnbubbled.Subscribe([this] { inputController->DeselectSlot(); });
}

void ScreenHUD::InitializeBars(PlayerModel& playerModel, IFunnelAttributes& funnel, PlayerModel::IAnalytics& analytics,
    IItemScreens& shopScreens, IHudScreens& screens)
{
    playerModel_ = &playerModel;
    funnel_ = &funnel;
    analytics_ = &analytics;
    bottomBar->Initialize(shopScreens, screens);
    // The item stack is initialized only when the board logic and view are already there, while
    // the bottom bar needs neither.
    if (board_ && boardView_)
        itemStack->Initialize(playerModel, *board_, boardView_->Collection(), boardView_->Camera(), funnel, analytics,
            { &boardView_->Collection(), nullptr, nullptr });
}

std::optional<orvani::analytics::Event> ScreenHUD::ScreenShownEvent()
{
    // The namespace must be written out, because inside the class the plain name means this
    // method. A missing Intent is logged with an empty source.
    return lumvale::ScreenShownEvent("Game_Screen", std::nullopt, std::nullopt, Intent ? Intent->Source : "").ToEvent();
}

// Shows either the button or its spacer for each gated feature. Before InitializeBars there is no
// player model, and the objects stay as they were built.
void ScreenHUD::UpdateButtonsState()
{
    if (!playerModel_)
        return;
    const bool inventory = playerModel_->IsGatedFeatureUnlocked(GatedFeature::Inventory);
    inventoryButtonContainer->SetActive(inventory);
    spacerIfInventoryLocked->SetActive(!inventory);
    const bool shop = playerModel_->IsGatedFeatureUnlocked(GatedFeature::Shop);
    shopButtonContainer->SetActive(shop);
    spacerIfShopLocked->SetActive(!shop);
}

bool ScreenHUD::IsInventoryButton(const engine::GameObject& object) const
{
    // Matches by object identity, and only while the button is visible. With the inventory locked
    // the container is inactive, so a drag over its place is not taken for a drop there.
    return inventoryButtonContainer->ActiveInHierarchy() && &object == &inventoryButton->GetGameObject();
}

void ScreenHUD::ItemIsOverInventory(bool value)
{
    inventoryButton->ItemIsOverInventory(value);
}

void ScreenHUD::ItemDroppedOntoInventory(BoardItemPresenter& itemPresenter, bool inventoryIsFull)
{
    inventoryButton->ItemDroppedOntoInventory(itemPresenter, inventoryIsFull);
}

IHintable* ScreenHUD::GetInventoryHintable() const
{
    return inventoryButton;
}

CarouselOrderRibbonPresenter* ScreenHUD::GetOrderReadyHintable(const Order& order) const
{
    return carousel ? carousel->FindRibbon(order) : nullptr;
}

void ScreenHUD::LogReturnFunnelStep()
{
    if (!funnel_ || !analytics_)
        return;
    // Logged on the second opening of the game screen in the install's life.
    const auto count = funnel_->GetAttribute(ReturnFunnelAttribute);
    // The counter goes up on each opening. A stored 1 logs "game_screen_return_1" and becomes 2,
    // so later openings no longer match. Without both the funnel and analytics nothing is counted.
    if (count == 1)
        analytics_->LogUserFunnel("Game_Screen", std::string(ReturnFunnelAttribute) + "_1", analytics_->FunnelTime(),
            { { "source", Intent ? Intent->Source : "" } });
    funnel_->SetAttribute(ReturnFunnelAttribute, count + 1);
}

// Shared by the bottom bar and the Android back key. Without navigation nothing is popped and the
// trigger is not sent either.
void ScreenHUD::BackToLobby()
{
    if (!navigation_)
        return;
    navigation_->PopToRoot(true);
    orvani::liveops::LiveOpsSDK::Trigger("back_to_lobby", nlohmann::json::object());
}

void ScreenHUD::OnScreenLoading()
{
    UIScreen<ScreenHUDIntent>::OnScreenLoading();
    if (boardView_ && board_) {
        // Setup is skipped for a presenter that is already set up, so a board outliving one screen
        // is not set up again by the next.
        if (!boardView_->Presenter().IsSetUp())
            boardView_->Presenter().Setup();
        ShowBoard();
    }
    // Set before Loaded is raised, so a listener that asks IsLoaded gets true.
    loaded_ = true;
    UpdateButtonsState();
    // The buttons are refreshed once directly and then on each unlock of the shop or inventory;
    // other features leave them alone.
    if (playerModel_)
        gatedFeatureUnlocked_ = playerModel_->GatedFeatureUnlocked.Subscribe([this](const std::string& feature) {
            if (feature == GatedFeature::Shop || feature == GatedFeature::Inventory)
                UpdateButtonsState();
        });
    Loaded.Invoke();
    LogReturnFunnelStep();
}

void ScreenHUD::OnEnable()
{
    UIScreen<ScreenHUDIntent>::OnEnable();
    // Until the board is set up, showing it is left to OnScreenLoading. Later enablings show it
    // again here.
    if (boardView_ && boardView_->Presenter().IsSetUp())
        ShowBoard();
}

void ScreenHUD::ShowBoard()
{
    // Just above this screen and below whatever is pushed over it.
    const auto* canvas = GetComponent<engine::Canvas>();
    // A canvas at sorting order 12 puts the board at 13; with no canvas it goes to 1. The order is
    // read on each showing, as it may differ by then. Callers have already checked boardView_.
    boardView_->Presenter().Show((canvas ? canvas->SortingOrder() : 0) + 1);
}

void ScreenHUD::OnDisable()
{
    UIScreen<ScreenHUDIntent>::OnDisable();
    if (!boardView_)
        return;
    // Drag and selection end while the board is still shown, and only then is it hidden. The check
    // above also covers a screen that never had a board view, whose input controller was never
    // initialized.
    inputController->GameScreenExited();
    boardView_->Presenter().Hide();
}

} // namespace lumvale
