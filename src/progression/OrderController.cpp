/*
 * Keeps order progress and board slot highlights in step with the board. Album events only mark
 * the state as invalid, and the late tick then does one pass: it collects the current tasks,
 * counts the board, writes the matches into the tasks and highlights the slots. While a ribbon
 * delivery is animated, new invalidations are ignored, and the end of the animation forces a fresh
 * pass. Highlighting reads the readiness that the last matching left in the tasks.
 */
#include "progression/OrderController.h"

#include "board/BoardLogic.h"
#include "platform/core/Format.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"
#include "progression/QuestAnalytics.h"

#include <algorithm>

namespace lumvale {

OrderController::OrderController(BoardLogic& boardLogic, IBoardPresenter* boardPresenter, PostcardAlbum& postcardAlbum,
    IFunnelAttributes& funnelAttributes, PlayerModel::IAnalytics& analytics)
    : boardLogic_(boardLogic)
    , boardPresenter_(boardPresenter)
    , postcardAlbum_(postcardAlbum)
    , funnelAttributes_(funnelAttributes)
    , analytics_(analytics)
{
    // The handlers only set a flag, so several album events within one frame cost a single pass.
    subscriptions_.push_back(postcardAlbum_.OrderAdded.Subscribe([this](Order&) { Validate(); }));
    subscriptions_.push_back(postcardAlbum_.NewOrderStarted.Subscribe([this](Order&) { Validate(); }));
    subscriptions_.push_back(postcardAlbum_.OrderCompleted.Subscribe([this](Order&) { Validate(); }));
    subscriptions_.push_back(postcardAlbum_.OrderTaskRewardCompleted.Subscribe([this](OrderTask&) { Validate(); }));
    if (auto* loop = engine::FrameLoop::TryCurrent())
        lateTick_.emplace(loop->AddLateTick([this] { LateTick(); }));
}

void OrderController::Validate()
{
    // A request made during the pause is dropped, not queued; CompleteOrderAnimationFinished makes
    // up for it by invalidating unconditionally.
    if (!pauseUpdates_)
        invalidated_ = true;
}

void OrderController::LateTick()
{
    if (!invalidated_)
        return;
    // Matching comes first because HighlightSlots reads the task list and the readiness it
    // produces.
    UpdateOrderStates();
    HighlightSlots();
    invalidated_ = false;
}

void OrderController::CompleteOrderRibbonPulled(const Order& order)
{
    // The pause starts even when the method returns early below, so each call must be followed by
    // CompleteOrderAnimationFinished or updates stay off.
    pauseUpdates_ = true;
    const auto* slots = boardPresenter_ ? boardPresenter_->Slots() : nullptr;
    if (!slots || order.AllTasksCompleted())
        return;
    std::vector<std::pair<std::string, std::int32_t>> remaining;
    // Entries of one id are merged: 2 and 3 of the same item clear the highlight of up to 5 slots.
    for (const auto& entry : order.CurrentTask().RequiredItems()) {
        auto it = std::find_if(remaining.begin(), remaining.end(), [&](const auto& r) { return r.first == entry.Id; });
        if (it == remaining.end())
            remaining.emplace_back(entry.Id, entry.Quantity);
        else
            it->second += entry.Quantity;
    }
    // A count of 0 would drop to -1 in the loop below, miss the test for zero and clear every slot
    // with that id.
    std::erase_if(remaining, [](const auto& r) { return r.second <= 0; });
    for (auto* slot : *slots) {
        if (remaining.empty())
            break;
        const auto* item = slot->SlotItem();
        if (slot->IsLocked() || !item || !IsUsable(*item))
            continue;
        auto it
            = std::find_if(remaining.begin(), remaining.end(), [&](const auto& r) { return r.first == item->Id(); });
        if (it == remaining.end())
            continue;
        slot->SetHighlight(SlotHighlightMode::None);
        if (--it->second == 0)
            remaining.erase(it);
    }
}

void OrderController::CompleteOrderAnimationFinished()
{
    pauseUpdates_ = false;
    invalidated_ = true;
}

bool OrderController::IsUsable(const Item& item)
{
    return !item.Immovable && !item.Bubble;
}

void OrderController::CollectCurrentTasks()
{
    // tasks_ holds raw pointers to tasks owned by these orders, so the two lists are refilled
    // together.
    orders_ = postcardAlbum_.GetCurrentOrders();
    tasks_.clear();
    for (const auto& order : orders_)
        if (order && !order->AllTasksCompleted())
            tasks_.push_back(&order->CurrentTask());
}

// One walk over the board for every id the current tasks require; items in locked cells count.
void OrderController::CountBoard()
{
    boardCounts_.clear();
    for (const auto* task : tasks_)
        for (const auto& entry : task->RequiredItems())
            if (std::none_of(
                    boardCounts_.begin(), boardCounts_.end(), [&](const IdCount& c) { return *c.id == entry.Id; }))
                boardCounts_.push_back({ &entry.Id, 0 });
    if (boardCounts_.empty())
        return;
    const auto& board = boardLogic_.GetBoard();
    for (std::int32_t y = 0; y < board.Height(); ++y) {
        for (std::int32_t x = 0; x < board.Width(); ++x) {
            const auto& item = board.Item(x, y);
            if (!item || !IsUsable(*item))
                continue;
            for (auto& count : boardCounts_) {
                if (*count.id == item->Id()) {
                    ++count.count;
                    break;
                }
            }
        }
    }
}

std::int32_t OrderController::BoardCount(const std::string& id) const
{
    for (const auto& count : boardCounts_)
        if (*count.id == id)
            return count.count;
    return 0;
}

void OrderController::UpdateOrderStates()
{
    CollectCurrentTasks();
    // The old progress has to be summed before CleanUpMatchedItems discards the matches it is
    // computed from.
    float progressBefore = 0.0f;
    for (const auto* task : tasks_)
        progressBefore += task->Progress();
    CountBoard();

    float progressAfter = 0.0f;
    for (auto* task : tasks_) {
        task->CleanUpMatchedItems();
        auto& required = task->RequiredItems();
        // Sorting must come before the matches are appended, because a task pairs required and
        // matched entries by position.
        std::stable_sort(required.begin(), required.end(),
            [](const RequiredItemConfig& a, const RequiredItemConfig& b) { return a.Quantity < b.Quantity; });
        // Counts still available per id for this task alone: smaller entries of one id are served first.
        needs_.clear();
        for (const auto& entry : required) {
            auto it = std::find_if(needs_.begin(), needs_.end(), [&](const Need& n) { return *n.id == entry.Id; });
            if (it == needs_.end()) {
                needs_.push_back({ &entry.Id, BoardCount(entry.Id), false });
                it = needs_.end() - 1;
            }
            // The recorded count is what is available, not capped at the need. If 3 are available
            // for entries of 1 and 4 of one id, the first records 3 and the second 2, so the
            // second is still short.
            task->SetMatchedItemState(RequiredItemConfig(entry.Id, it->amount));
            it->amount = std::max(0, it->amount - entry.Quantity);
        }
        auto& order = task->Order();
        order.FireOrderChangedEvent();
        if (task->IsReady())
            ReportOrderReadyFunnel(order, *task);
        progressAfter += task->Progress();
    }
    // Listeners are told only when the summed progress differs, whereas StateChanged fires for
    // each task on every pass.
    if (progressAfter != progressBefore)
        postcardAlbum_.OrdersUpdated.Invoke(nullptr);
}

void OrderController::ReportOrderReadyFunnel(const Order& order, const OrderTask& task)
{
    const auto reported = funnelAttributes_.GetAttribute(FunnelManagerOrderCreatedId);
    // Orders are reported strictly by position: after 2, only the order at position 3 passes.
    // Reporting ends once the stored position reaches FunnelOrderCount.
    if (reported > FunnelOrderCount - 1 || order.Data().Config->Position != reported + 1)
        return;
    std::map<std::string, std::string> payload;
    const auto& required = task.RequiredItems();
    // UpdateOrderStates has just sorted the list, so the front entry is the one with the smallest
    // quantity.
    if (!required.empty())
        payload[QuestReport::PayloadDetails] = required.front().Id;
    analytics_.LogUserFunnel(
        QuestReport::GameScreen, engine::Format("{0}_created", order.Id()), analytics_.FunnelTime(), payload);
    // Storing the position makes the check above fail for this order from now on, so staying ready
    // over many passes reports it once.
    funnelAttributes_.SetAttribute(FunnelManagerOrderCreatedId, order.Data().Config->Position);
}

void OrderController::UpdateSlotHighlights()
{
    // No matching happens here, so readiness comes from the last full pass.
    CollectCurrentTasks();
    HighlightSlots();
}

void OrderController::HighlightSlots()
{
    const auto* slots = boardPresenter_ ? boardPresenter_->Slots() : nullptr;
    if (!slots)
        return;
    // Needs are pooled over all tasks: a ready task wanting 1 and an unready one wanting 2 of the
    // same id light the first 3 usable slots, all as InReadyOrder.
    needs_.clear();
    for (const auto* task : tasks_) {
        const bool ready = task->IsReady();
        for (const auto& entry : task->RequiredItems()) {
            auto it = std::find_if(needs_.begin(), needs_.end(), [&](const Need& n) { return *n.id == entry.Id; });
            if (it == needs_.end())
                needs_.push_back({ &entry.Id, entry.Quantity, ready });
            else {
                it->amount += entry.Quantity;
                it->ready = it->ready || ready;
            }
        }
    }
    for (auto* slot : *slots) {
        auto mode = SlotHighlightMode::None;
        const auto* item = slot->SlotItem();
        // Locked slots are skipped here although CountBoard includes their items, so fewer slots
        // may light up than were matched.
        if (item && !slot->IsLocked() && IsUsable(*item)) {
            auto it = std::find_if(needs_.begin(), needs_.end(), [&](const Need& n) { return *n.id == item->Id(); });
            if (it != needs_.end() && it->amount > 0) {
                --it->amount;
                mode = it->ready ? SlotHighlightMode::InReadyOrder : SlotHighlightMode::InOrder;
            }
        }
        // Slots without a need are set to None as well, which clears highlights left from an
        // earlier pass.
        slot->SetHighlight(mode);
    }
}

} // namespace lumvale
