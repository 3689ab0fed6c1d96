/*
 * Builds the story-order popup and fills it once, while the screen loads, from the order its
 * intent names. Initialize has to run first, as it supplies the board and album and makes the tile
 * factories. Loading then resolves the order, lays out required items and rewards, picks the
 * button to show, starts the staggered reveal and fills the task strip. The buttons only raise
 * events, so completing the task or leaving for the board is left to the listeners.
 */
#include "hud/OrderPopup.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/Reward.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"
#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"

namespace lumvale {

namespace {

// Makes the root without its panel, because BuildPanel is a separate public step that another
// screen can run under its own root.
engine::GameObject& BuildOrderPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("OrderPopup", parent);
    auto& popup = root.AddComponent<OrderPopup>();
    popup.Transparent = true;
    return root;
}

} // namespace

// Null when the order or index is absent or the index is out of range: with three tasks, 0 to 2
// are valid. The pointer is borrowed from the order and is good only while the order lives.
OrderTask* OrderPopupIntent::CompletedTask() const
{
    if (!CompletedTaskOrder || !CompletedTaskIndex || *CompletedTaskIndex < 0
        || *CompletedTaskIndex >= CompletedTaskOrder->TaskCount())
        return nullptr;
    return CompletedTaskOrder->Tasks()[static_cast<std::size_t>(*CompletedTaskIndex)].get();
}

// Creates the widgets and stores pointers to them in the popup. The button handlers hold the popup
// by reference, so it must live as long as the buttons.
engine::GameObject& OrderPopup::BuildPanel(engine::GameObject& root, OrderPopup& popup)
{
    ScreenPieces::Backdrop(root.GetTransform());
    auto& panel = ScreenPieces::Panel(root.GetTransform(), "Panel", { 900, 1100 });
    auto& transform = panel.GetTransform();

    popup.nameLabel = &ScreenPieces::TextLine(transform, "Name", 470, Theme::Type::Title);

    auto& strip = engine::GameObject::Create("TaskStrip", &transform);
    strip.AddComponent<engine::RectTransform>().SetSizeDelta({ 820, 160 });
    static_cast<engine::RectTransform&>(strip.GetTransform()).SetAnchoredPosition({ 0, 330 });
    auto& tasks = strip.AddComponent<OrderPopupTaskPresenter>();
    tasks.progressText = &ScreenPieces::TextLine(strip.GetTransform(), "Progress", 40, Theme::Type::Label);
    tasks.orderTaskContainer = &ScreenPieces::Row(strip.GetTransform(), "Tasks", -40, 70);
    popup.orderPopupTaskPresenter = &tasks;

    popup.requiredItemsContainer = &ScreenPieces::Row(transform, "RequiredItems", 120, 160);

    auto& rewards = engine::GameObject::Create("Reward", &transform);
    rewards.AddComponent<engine::RectTransform>().SetSizeDelta({ 820, 240 });
    static_cast<engine::RectTransform&>(rewards.GetTransform()).SetAnchoredPosition({ 0, -150 });
    ScreenPieces::TextLine(rewards.GetTransform(), "RewardTitle", 80, Theme::Type::Label).SetText("Reward");
    popup.rewardItemsContainer = &ScreenPieces::Row(rewards.GetTransform(), "RewardItems", -30, 120);
    // Stays hidden unless loading finds a current task that has a reward.
    rewards.SetActive(false);
    popup.rewardLayoutContainer = &rewards;

    auto& complete = ControlTemplates::Button(transform, "CompleteButton", "Complete");
    static_cast<engine::RectTransform&>(complete.GetTransform()).SetAnchoredPosition({ 0, -430 });
    complete.onClick.AddListener([&popup] { popup.OnClickComplete(); });
    // Complete and Play occupy the same spot and both start hidden; loading shows one of them at
    // most.
    complete.GetGameObject().SetActive(false);
    popup.completeButton = &complete.GetGameObject();
    auto& play = ControlTemplates::Button(transform, "PlayButton", "Play");
    static_cast<engine::RectTransform&>(play.GetTransform()).SetAnchoredPosition({ 0, -430 });
    play.onClick.AddListener([&popup] { popup.OnClickPlay(); });
    play.GetGameObject().SetActive(false);
    popup.playButton = &play.GetGameObject();
    return panel;
}

std::shared_ptr<const ScreenTemplate> OrderPopup::Template()
{
    return ScreenTemplate::Of<OrderPopup>("OrderPopup", [](engine::Transform& parent) -> engine::GameObject& {
        auto& root = BuildOrderPopup(parent);
        BuildPanel(root, *root.GetComponent<OrderPopup>());
        return root;
    });
}

// Keeps the addresses of the board, album and collection, so they must outlive the popup's use of
// them. A repeated call replaces both tile factories.
void OrderPopup::Initialize(BoardLogic& board, PostcardAlbum& album, const ItemCollectionConfig& collection)
{
    board_ = &board;
    album_ = &album;
    collection_ = &collection;
    rewardTiles_.emplace(OrderRewardItemPresenter::Factory::Settings::BuiltIn(), collection);
    requiredTiles_.emplace(collection);
}

std::shared_ptr<Order> OrderPopup::CurrentOrder() const
{
    if (!album_ || !Intent || !album_->CurrentPostcard())
        return nullptr;
    for (const auto& order : album_->CurrentPostcard()->StoryOrders())
        if (order->Id() == Intent->OrderId)
            return order;
    return nullptr;
}

void OrderPopup::OnScreenLoading()
{
    UIScreen<OrderPopupIntent>::OnScreenLoading();
    // The reward factory stands for both: Initialize creates the two together, so requiredTiles_
    // can be dereferenced below as well.
    if (!Intent || !board_ || !rewardTiles_)
        return;
    // The two are kept apart on purpose. When only the intent's order is available, current stays
    // null, so the name and strip are filled but there are no tiles and no button.
    const auto current = CurrentOrder();
    // A reward screen may show a task of an order that has left the current postcard.
    const auto order = current ? current : Intent->CompletedTaskOrder;
    if (!order) {
        engine::Log::Error("The order popup names no story order of the current postcard: \"" + Intent->OrderId + "\"");
        return;
    }
    if (nameLabel)
        nameLabel->SetText(order->Name());

    if (current && !current->AllTasksCompleted()) {
        auto& task = current->CurrentTask();
        for (const auto& entry : task.RequiredItems()) {
            // Counts what can be handed over: the exact item id, neither immovable nor in a
            // bubble. With two free items and one in a bubble the tile gets 2, next to the
            // quantity needed.
            const auto onBoard = board_->GetItemsByPredicate([&entry](const Item& item) {
                return item.Id() == entry.Id && !item.IsImmovable() && !item.IsBubble();
            });
            if (requiredItemsContainer)
                requiredItems_.push_back(&requiredTiles_->Create(entry.Id, static_cast<std::int32_t>(onBoard.size()),
                    entry.Quantity, Intent->FullPopup, *requiredItemsContainer, Navigation));
        }
        if (task.Reward()) {
            if (rewardLayoutContainer)
                rewardLayoutContainer->SetActive(true);
            for (const auto& entry :
                OrderRewardItemPresenter::EntriesOf(*task.Reward(), OrderRewardItemPresenter::EntryOrder::ItemsFirst)) {
                if (!rewardItemsContainer)
                    break;
                // The factory may return no tile for an entry. Such entries stay out of
                // rewardItems_, so the reveal has no gap or null to handle.
                if (auto* tile = rewardTiles_->Create(OrderRewardItemPresenter::Type::Small, entry.rewardType,
                        entry.itemId, entry.quantity, *rewardItemsContainer)) {
                    tile->Hide();
                    rewardItems_.push_back(tile);
                }
            }
        }
        const bool ready = task.IsReady();
        if (completeButton && ready)
            completeButton->SetActive(true);
        if (playButton && !ready)
            playButton->SetActive(true);
        // Started only after rewardItems_ is complete, because the coroutine iterates over that
        // vector across its waits and adding a tile meanwhile could invalidate the iteration.
        Tasks().Run(RevealRewardTiles());
    }

    if (orderPopupTaskPresenter) {
        // Init must come before Populate, which creates no markers without a factory.
        orderPopupTaskPresenter->Init(taskItems_);
        // A completed task named by the intent takes precedence over the order's current one. A
        // finished order without such a task leaves the strip unpopulated.
        const auto* shown = Intent->CompletedTask();
        if (!shown && !order->AllTasksCompleted())
            shown = &order->CurrentTask();
        if (shown)
            orderPopupTaskPresenter->Populate(*order, shown->Index(), shown->IsReady());
    }

    if (LogsScreenShown())
        if (auto* analytics = orvani::Analytics::Instance()) {
            // "not_ready" also covers an order that is finished or no longer on the current
            // postcard.
            const bool ready = current && !current->AllTasksCompleted() && current->CurrentTask().IsReady();
            analytics->LogEvent(lumvale::ScreenShownEvent("Order_Info", std::nullopt, std::nullopt, "home",
                std::nullopt, std::string(ready ? "ready" : "not_ready"))
                                    .ToEvent());
        }
}

engine::Task<> OrderPopup::RevealRewardTiles()
{
    const auto token = Tasks().Token();
    for (auto* tile : rewardItems_) {
        tile->Reveal();
        co_await engine::Delay(delayBetweenItemSpawn, token);
    }
}

// Readiness is not checked again here; the button is shown only for a ready task. The id is passed
// by reference into the intent, so a listener that outlasts the intent must copy it.
void OrderPopup::OnClickComplete()
{
    if (Intent)
        ClickedComplete.Invoke(*this, Intent->OrderId);
}

void OrderPopup::OnClickPlay()
{
    ClickedPlay.Invoke(*this);
}

} // namespace lumvale
