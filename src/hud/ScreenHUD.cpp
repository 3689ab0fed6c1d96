#include "hud/ScreenHUD.h"

#include "board/BoardLogic.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardView.h"
#include "hud/FlyingItemBursts.h"
#include "hud/QuickInfoPanel.h"
#include "hud/ScreenPopupItemSellConfirm.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"
#include "progression/OrderRecords.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"
#include "services/liveops/LiveOps.h"

#include <string>

namespace lumvale {

namespace {

constexpr float OrderRowHeight = 130;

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

    auto& orders = engine::GameObject::Create("Orders", &root.GetTransform());
    auto& ordersRect = orders.AddComponent<engine::RectTransform>();
    ordersRect.SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    ordersRect.SetPivot({ 0.5f, 1 });
    ordersRect.SetSizeDelta({ 1000, 3 * OrderRowHeight });
    ordersRect.SetAnchoredPosition({ 0, -20 });
    screen.ordersPanel = &orders.GetTransform();
    screen.quickInfoPanel = &QuickInfoPanel::Build(root.GetTransform());
    return root;
}

// "name: item ×2 (1), item ×1 (1)" for the order's current task.
std::string Describe(const Order& order)
{
    std::string text = order.Name() + ":";
    const auto& task = order.CurrentTask();
    for (const auto& required : task.RequiredItems())
        text += " " + required.Id + " x" + std::to_string(required.Quantity) + " ("
            + std::to_string(task.GetMatchCount(required)) + ")";
    return text;
}

} // namespace

std::shared_ptr<const ScreenTemplate> ScreenHUD::Template()
{
    return ScreenTemplate::Of<ScreenHUD>("ScreenHUD", BuildScreenHUD);
}

void ScreenHUD::Initialize(BoardLogic& board, PostcardAlbum& album)
{
    board_ = &board;
    album_ = &album;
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
    RefreshOrders();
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

void ScreenHUD::Update()
{
    RefreshOrders();
}

void ScreenHUD::RefreshOrders()
{
    if (!album_ || !ordersPanel)
        return;
    std::vector<std::shared_ptr<Order>> orders;
    std::string shown;
    for (const auto& order : album_->GetCurrentOrders()) {
        if (order->AllTasksCompleted())
            continue;
        shown += Describe(*order) + (order->CurrentTask().IsReady() ? " ready\n" : "\n");
        orders.push_back(order);
    }
    if (shown == ordersShown_)
        return;
    ordersShown_ = shown;
    for (std::size_t i = 0; i < orderRows_.size(); ++i) {
        if (i >= orders.size()) {
            orderRows_[i]->order.reset();
            orderRows_[i]->object->SetActive(false);
        }
    }
    for (std::size_t i = 0; i < orders.size(); ++i) {
        auto& row = Row(i);
        row.order = orders[i];
        row.object->SetActive(true);
        row.label->SetText(Describe(*orders[i]));
        row.complete->SetInteractable(orders[i]->CurrentTask().IsReady());
    }
}

ScreenHUD::OrderRow& ScreenHUD::Row(std::size_t index)
{
    if (index < orderRows_.size())
        return *orderRows_[index];
    auto row = std::make_unique<OrderRow>();
    auto& object = engine::GameObject::Create("Order " + std::to_string(index), ordersPanel);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    rect.SetPivot({ 0.5f, 1 });
    rect.SetSizeDelta({ 1000, OrderRowHeight - 10 });
    rect.SetAnchoredPosition({ 0, -OrderRowHeight * static_cast<float>(index) });
    object.AddComponent<engine::Image>().color = engine::Color::FromBytes(250, 243, 228);

    auto& text = engine::GameObject::Create("Label", &object.GetTransform());
    auto& textRect = text.AddComponent<engine::RectTransform>();
    textRect.SetSizeDelta({ 640, OrderRowHeight - 10 });
    textRect.SetAnchoredPosition({ -170, 0 });
    auto& label = text.AddComponent<engine::Label>();
    label.SetFontSize(32);
    label.color = engine::Color::FromBytes(60, 48, 40);
    label.raycastTarget = false;

    auto& complete = ControlTemplates::Button(object.GetTransform(), "Complete", "Complete", { 300, 100 });
    static_cast<engine::RectTransform&>(complete.GetTransform()).SetAnchoredPosition({ 340, 0 });
    complete.onClick.AddListener([this, rowPointer = row.get()] {
        const auto order = rowPointer->order;
        if (album_ && order && !order->AllTasksCompleted() && order->CurrentTask().IsReady())
            album_->CompleteOrderTask(order->CurrentTask(), false);
    });
    row->object = &object;
    row->label = &label;
    row->complete = &complete;
    orderRows_.push_back(std::move(row));
    return *orderRows_.back();
}

} // namespace lumvale
