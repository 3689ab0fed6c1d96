/*
 * Shows the order popup for a task just completed, pays its reward and plays the celebration.
 * Loading starts RewardSequence, which claims the reward, triggers the completion animation,
 * reveals the tiles, flies the rewards off and, if the buttons are not enabled, closes the screen.
 * Meanwhile a behaviour on the panel's animator calls ProgressStart and ProgressClearedTask to
 * move the task strip along. claimed_ and flown_ link the sequence to OnClose, which launches the
 * flight itself if the screen goes between payment and flight.
 */
#include "hud/OrderRewardScreen.h"

#include "board/PlayerModel.h"
#include "hud/IMetagameLobby.h"
#include "hud/ScreenHUD.h"
#include "platform/anim/Animator.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"
#include "progression/Reward.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"

#include <algorithm>

namespace lumvale {

namespace {

// Runs the strip's progress as the completion animation starts and ends.
class TaskCompletionBehaviour final : public engine::StateMachineBehaviour {
public:
    explicit TaskCompletionBehaviour(OrderRewardScreen& screen)
        : screen_(&screen)
    { }
    void OnStateEnter(engine::Animator&, std::int32_t) override { screen_->ProgressStart(); }
    void OnStateExit(engine::Animator&, std::int32_t) override { screen_->ProgressClearedTask(); }

private:
    // Not owned. The animator that holds this behaviour sits on a panel inside the screen's own
    // object.
    OrderRewardScreen* screen_;
};

// The large reward tiles' height with their margins.
constexpr float RewardBand = 220;

engine::GameObject& BuildOrderRewardScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("OrderRewardScreen", parent);
    auto& screen = root.AddComponent<OrderRewardScreen>();
    screen.Transparent = true;
    // The panel's own animator plays the task's completion, apart from the screen's open and close.
    auto& panel = OrderPopup::BuildPanel(root, screen);
    auto& animator = panel.AddComponent<engine::Animator>();
    animator.controller = engine::AnimatorController::Load("OrderRewardScreen");
    // These constants serve twice, as state names here and as triggers in
    // PlayTaskCompletionAnimation, so the controller must know each of them as both. A state
    // without the behaviour would play without moving the strip.
    for (const char* state : { OrderRewardScreen::LastTaskTrigger, OrderRewardScreen::NotLastTaskFromGameScreenTrigger,
             OrderRewardScreen::NotLastTaskFromMetagameScreenTrigger })
        animator.AddBehaviour(state, std::make_shared<TaskCompletionBehaviour>(screen));
    screen.completionAnimator = &animator;
    // The paid tiles take a band of their own that lengthens the panel under the popup's buttons.
    auto& band = engine::GameObject::Create("RewardBand", &panel.GetTransform());
    auto& bandRect = band.AddComponent<engine::RectTransform>();
    // Anchored along the panel's bottom edge with the pivot at its own top, so the band hangs
    // below the panel: as wide as the panel, since the width delta is 0, and 220 high.
    bandRect.SetAnchors({ 0, 0 }, { 1, 0 });
    bandRect.SetPivot({ 0.5f, 1 });
    bandRect.SetSizeDelta({ 0, RewardBand });
    band.AddComponent<engine::Image>().color = panel.GetComponent<engine::Image>()->color;
    auto& rewarded = engine::GameObject::Create("RewardedItems", &band.GetTransform());
    auto& rect = rewarded.AddComponent<engine::RectTransform>();
    rect.Stretch();
    rect.SetOffsetMin({ Theme::Spacing::Large, Theme::Spacing::Medium });
    rect.SetOffsetMax({ -Theme::Spacing::Large, -Theme::Spacing::Small });
    auto& layout = rewarded.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = Theme::Spacing::Large;
    layout.childAlignment = engine::ChildAlignment::MiddleCenter;
    // The group only places the tiles; they keep the size their template gave them.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    screen.rewardedItemsContainer = &rewarded.GetTransform();
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> OrderRewardScreen::Template()
{
    return ScreenTemplate::Of<OrderRewardScreen>("OrderRewardScreen", BuildOrderRewardScreen);
}

// Has to come before the screen loads: without a player the sequence pays nothing and shows no
// tiles.
void OrderRewardScreen::Initialize(PlayerModel& player)
{
    player_ = &player;
}

void OrderRewardScreen::OnScreenLoading()
{
    OrderPopup::OnScreenLoading();
    Tasks().Run(RewardSequence());
}

// Payment and the animation trigger come before the first wait, so closing the screen during a
// delay can't lose the reward. The waits all use the screen's task token.
engine::Task<> OrderRewardScreen::RewardSequence()
{
    const auto token = Tasks().Token();
    auto* task = Intent ? Intent->CompletedTask() : nullptr;
    if (!task)
        engine::Log::Error("The order reward screen has no completed task to show");
    reward_ = task ? task->Reward() : nullptr;
    if (reward_ && !reward_->RewardConfigs().empty() && player_) {
        {
            // The inner block limits the life of the deferred save, which ends before claimed_ is
            // set and the animation starts.
            const auto& order = task->Order();
            // The queued record leaves in the same write that pays it.
            PlayerModel::DeferredSave deferred(*player_);
            if (order.Data().Type == OrderType::Story) {
                // The postcard scene may have taken the record already; then there is nothing to remove.
                const auto& queued = player_->UnclaimedOrderData();
                // Records count tasks from one: the task with index 2 is stored with task_index 3,
                // while RetrieveOrderData takes the plain index. The object check goes first
                // because value() throws on other JSON types, and the defaults keep a record with
                // missing fields from matching.
                const bool isQueued = std::any_of(queued.begin(), queued.end(), [&](const nlohmann::json& record) {
                    return record.is_object() && record.value("id", std::string {}) == order.Id()
                        && record.value("task_index", -1) == task->Index() + 1;
                });
                if (isQueued)
                    player_->RetrieveOrderData(order.Id(), task->Index());
            }
            player_->ClaimReward(*reward_, true);
        }
        // Set only once the reward is paid, as OnClose uses it to decide whether there is anything
        // to fly.
        claimed_ = true;
        PlayTaskCompletionAnimation();

        if (reward_->HasFlyingItems() && rewardedItemsContainer) {
            for (const auto& entry :
                OrderRewardItemPresenter::EntriesOf(*reward_, OrderRewardItemPresenter::EntryOrder::ResourcesFirst))
                if (auto* tile = RewardTiles().Create(OrderRewardItemPresenter::Type::Large, entry.rewardType,
                        entry.itemId, entry.quantity, *rewardedItemsContainer)) {
                    // Hidden as soon as it is made, so the tiles can appear one by one in the next
                    // loop.
                    tile->Hide();
                    rewardedItems_.push_back(tile);
                }
            for (auto* tile : rewardedItems_) {
                tile->Reveal();
                // Also waited after the last tile: three tiles take three of these delays, and
                // delayBeforeFlyingItems comes on top.
                co_await engine::Delay(rewardDelayBetweenItemSpawn, token);
            }
            co_await engine::Delay(delayBeforeFlyingItems, token);
            for (auto* tile : rewardedItems_)
                tile->Claim();
            // The flag is reset and the subscription made before the launch. A flight that
            // finished during the launch would otherwise go unnoticed, and the wait below would
            // not end.
            itemsFlightComplete_ = false;
            flightComplete_
                = reward_->ItemsFlightComplete.Subscribe([this](const Reward&) { itemsFlightComplete_ = true; });
            FlyReward(OrderRewardItemPresenter::BurstStarts(*reward_, rewardedItems_, GetTransform().Position()));
            co_await engine::WaitUntil([this] { return itemsFlightComplete_; }, token);
            flightComplete_ = {};
            co_await engine::Delay(delayAfterFlyingItems, token);
        }
    }
    if (!buttonsEnabled)
        Close();
}

void OrderRewardScreen::FlyReward(const std::vector<engine::Vector3>& starts)
{
    // Set before the launch, so a close that happens during it doesn't fly the reward a second
    // time. reward_ must not be null here.
    flown_ = true;
    reward_->SpawnFlyingItems(starts);
}

void OrderRewardScreen::PlayTaskCompletionAnimation()
{
    auto* task = Intent ? Intent->CompletedTask() : nullptr;
    if (!task)
        return;
    std::string trigger;
    // Looks through the whole navigation stack, not just its top, and skips empty handles. Without
    // navigation it finds nothing.
    auto holds = [this](auto isType) {
        if (!Navigation)
            return false;
        const auto& stack = Navigation->Stack();
        return std::any_of(stack.begin(), stack.end(),
            [&](const INavigation::ScreenHandle& screen) { return screen && isType(*screen); });
    };
    // Indexes start at 0, so in an order of three tasks index 2 is the last. This test goes first
    // and makes the stack irrelevant for a last task; after it, a game screen wins over a lobby if
    // the stack holds both.
    if (task->Index() >= task->Order().TaskCount() - 1)
        trigger = LastTaskTrigger;
    else if (holds([](UIScreenWithoutIntent& screen) { return dynamic_cast<ScreenHUD*>(&screen) != nullptr; }))
        trigger = NotLastTaskFromGameScreenTrigger;
    else if (holds([](UIScreenWithoutIntent& screen) { return dynamic_cast<IMetagameLobby*>(&screen) != nullptr; }))
        trigger = NotLastTaskFromMetagameScreenTrigger;
    if (trigger.empty()) {
        engine::Log::Error(
            "This reward screen is called not from metagame screen and not from grid. Should be impossible");
        return;
    }
    completionTrigger_ = trigger;
    if (completionAnimator)
        completionAnimator->SetTrigger(trigger);
}

void OrderRewardScreen::ProgressStart()
{
    if (auto* task = Intent ? Intent->CompletedTask() : nullptr; task && orderPopupTaskPresenter)
        orderPopupTaskPresenter->TriggerAnimation(task->Index(), "ProgressStart");
}

void OrderRewardScreen::ProgressClearedTask()
{
    // Done before the early return below, so input comes back after the last task as well, when
    // there is no next task to show.
    if (Navigation)
        Navigation->EnableInput(IMetagameLobby::MetagameInputString);
    auto* task = Intent ? Intent->CompletedTask() : nullptr;
    if (!task || !orderPopupTaskPresenter || task->Index() >= task->Order().TaskCount() - 1)
        return;
    const auto next = task->Index() + 1;
    const auto current = CurrentOrder();
    // CurrentTask() is asked for only when there is a current order with tasks still open.
    const bool ready = current && !current->AllTasksCompleted() && current->CurrentTask().IsReady();
    orderPopupTaskPresenter->TriggerAnimation(next, ready ? "ProgressUpdateTask" : "ProgressClearedTask");
    orderPopupTaskPresenter->ForceComplete(next);
}

// A close before the tiles exist still flies the reward: BurstStarts then finds no match and every
// burst starts at the screen's position. A reward that was not claimed is not flown.
void OrderRewardScreen::OnClose()
{
    // Closed before its flight (the back key), the claimed reward still flies to its counters.
    if (claimed_ && !flown_ && reward_ && reward_->HasFlyingItems())
        FlyReward(OrderRewardItemPresenter::BurstStarts(*reward_, rewardedItems_, GetTransform().Position()));
    // The subscribed callback captures this, so it must not outlast the close.
    flightComplete_ = {};
    OrderPopup::OnClose();
    // Screen and handle are passed as parameters because a coroutine copies those into its frame;
    // captures would be lost with the temporary lambda at the first suspension. The screen may be
    // destroyed while CloseTask runs, so the handle is checked before Closed is raised.
    Tasks().Run([](OrderRewardScreen* self, engine::Handle<OrderRewardScreen> alive) -> engine::Task<> {
        co_await self->CloseTask();
        if (alive)
            self->Closed.Invoke();
    }(this, engine::Handle<OrderRewardScreen>(this)));
}

} // namespace lumvale
