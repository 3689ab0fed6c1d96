#include "hud/ScreenHUD.h"

#include "board/BoardLogic.h"
#include "hud/BoardPresenter.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"
#include "progression/OrderRecords.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenObject.h"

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
    background.AddComponent<engine::Image>().color = engine::Color::FromBytes(96, 140, 110);

    auto& board = engine::GameObject::Create("Board", &root.GetTransform());
    auto& boardRect = board.AddComponent<engine::RectTransform>();
    boardRect.SetSizeDelta({ 7 * BoardPresenter::CellSize, 9 * BoardPresenter::CellSize });
    boardRect.SetAnchoredPosition({ 0, -260 });
    screen.boardPresenter = &board.AddComponent<BoardPresenter>();

    auto& orders = engine::GameObject::Create("Orders", &root.GetTransform());
    auto& ordersRect = orders.AddComponent<engine::RectTransform>();
    ordersRect.SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    ordersRect.SetPivot({ 0.5f, 1 });
    ordersRect.SetSizeDelta({ 1000, 3 * OrderRowHeight });
    ordersRect.SetAnchoredPosition({ 0, -20 });
    screen.ordersPanel = &orders.GetTransform();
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

void ScreenHUD::OnScreenLoading()
{
    UIScreen<ScreenHUDIntent>::OnScreenLoading();
    if (boardPresenter && board_)
        boardPresenter->Setup(*board_);
    RefreshOrders();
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
