#include "hud/ScreenHUD.h"

#include "board/BoardLogic.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardView.h"
#include "hud/CarouselPresenter.h"
#include "hud/FlyingItemBursts.h"
#include "hud/QuickInfoPanel.h"
#include "hud/ScreenPopupItemSellConfirm.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"
#include "services/liveops/LiveOps.h"

#include <string>

namespace lumvale {

namespace {

constexpr float CarouselTop = 20, CarouselHeight = 340;

engine::GameObject& BuildScreenHUD(engine::Transform& parent)
{
    auto& root = CreateScreenObject("ScreenHUD", parent);
    auto& screen = root.AddComponent<ScreenHUD>();

    auto& background = engine::GameObject::Create("Background", &root.GetTransform());
    background.AddComponent<engine::RectTransform>().Stretch();
    auto& backgroundImage = background.AddComponent<engine::Image>();
    backgroundImage.color = engine::Color::FromBytes(96, 140, 110);
    // The board lies over the background; presses there belong to the board.
    backgroundImage.raycastTarget = false;
    screen.inputController = &root.AddComponent<InputController>();

    // The carousel sits above the board; drags along it scroll, pulls down complete.
    auto& strip = engine::GameObject::Create("Carousel", &root.GetTransform());
    auto& stripRect = strip.AddComponent<engine::RectTransform>();
    stripRect.SetAnchors({ 0, 1 }, { 1, 1 });
    stripRect.SetPivot({ 0.5f, 1 });
    stripRect.SetSizeDelta({ -40, CarouselHeight });
    stripRect.SetAnchoredPosition({ 0, -CarouselTop });
    auto& scroll = strip.AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    auto& content = engine::GameObject::Create("OrderContainer", &strip.GetTransform());
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    contentRect.SetAnchors({ 0, 0 }, { 0, 1 });
    contentRect.SetPivot({ 0, 0.5f });
    contentRect.SetSizeDelta({ 1040, 0 });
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
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> ScreenHUD::Template()
{
    return ScreenTemplate::Of<ScreenHUD>("ScreenHUD", BuildScreenHUD);
}

void ScreenHUD::Initialize(BoardLogic& board, PostcardAlbum&)
{
    board_ = &board;
}

void ScreenHUD::SetBoardView(BoardView& boardView, Inventory& inventory, IOrderMatcher& orderController)
{
    boardView_ = boardView;
    inputController->Initialize(*board_, inventory, boardView.Presenter(), orderController, boardView.Camera(),
        boardView.OverlayFactory(), *this);
}

void ScreenHUD::Connect(INavigation& navigation, GameSave& gameSave)
{
    navigation_ = &navigation;
    // A screen over the board ends its drag and selection, but for the sale's own question.
    screenPushed_ = navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* screen) {
        if (screen != this && !dynamic_cast<ScreenPopupItemSellConfirm*>(screen))
            inputController->GameScreenExited();
    });
    if (!board_ || !boardView_)
        return;
    quickInfoPanel->Initialize(navigation, *board_, &gameSave, &boardView_->Collection(), {});
    quickInfoPanel->Listen(*inputController);
    panelUndo_ = quickInfoPanel->OnUndoAction.Subscribe([this](Cell cell) { inputController->SelectItemSlot(cell); });
    panelUnbubbled_ = quickInfoPanel->OnItemUnbubbled.Subscribe([this] { inputController->DeselectSlot(); });
}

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
        if (!boardView_->Presenter().IsSetUp())
            boardView_->Presenter().Setup();
        ShowBoard();
    }
}

void ScreenHUD::OnEnable()
{
    UIScreen<ScreenHUDIntent>::OnEnable();
    if (boardView_ && boardView_->Presenter().IsSetUp())
        ShowBoard();
}

void ScreenHUD::ShowBoard()
{
    // Just above this screen and below whatever is pushed over it.
    const auto* canvas = GetComponent<engine::Canvas>();
    boardView_->Presenter().Show((canvas ? canvas->SortingOrder() : 0) + 1);
}

void ScreenHUD::OnDisable()
{
    UIScreen<ScreenHUDIntent>::OnDisable();
    if (!boardView_)
        return;
    inputController->GameScreenExited();
    boardView_->Presenter().Hide();
}

} // namespace lumvale
