/*
 * Runs an order through its tasks and reports quest events on the way. An order builds its tasks
 * over the configuration lists, and the saved TaskIndex selects the current one. The matcher
 * writes counts into a task, from which progress, readiness and completeness are worked out on
 * demand. Completing a task reports it while it is still current, then advances the index; the
 * order's own handler of TaskIndexChanged records the next start time and reports the new quest.
 */
#include "progression/Order.h"

#include "board/UnixTimestamp.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace lumvale {

namespace {

// Equal within a millionth of the larger magnitude, or within a few of the smallest floats.
bool Approximately(float a, float b)
{
    // The second operand keeps the tolerance above zero. Without it two zeros would compare as
    // different, since 0 < 0 is false.
    const float tolerance
        = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

} // namespace

// ---- OrderTask -----------------------------------------------------------------------------------

OrderTask::OrderTask(
    lumvale::Order& order, std::int32_t index, OrderTaskConfig& config, const Reward::Factory& rewardFactory)
    : OrderTask(order, index, config, config.RequiredItems, config.Rewards, rewardFactory)
{ }

OrderTask::OrderTask(lumvale::Order& order, std::int32_t index, OrderTaskConfig& config, OrderConfig& lists,
    const Reward::Factory& rewardFactory)
    : OrderTask(order, index, config, lists.RequiredItems, lists.Rewards, rewardFactory)
{ }

// The public constructors delegate here and differ only in whose lists they pass. The task keeps
// references to both lists and to config, so all of them must outlive it.
OrderTask::OrderTask(lumvale::Order& order, std::int32_t index, OrderTaskConfig& config,
    std::optional<std::vector<RequiredItemConfig>>& requiredItems,
    const std::optional<std::vector<RewardConfig>>& rewards, const Reward::Factory& rewardFactory)
    : order_(order)
    , config_(config)
    , requiredItems_(requiredItems)
    , rewards_(rewards)
    , index_(index)
    , reward_(rewardFactory.Create(rewards))
{
    // The total is taken once, here: entries of 2 and 3 give 5 expected arrivals. Sorting the list
    // later does not change it, but editing quantities would leave it stale.
    for (const auto& entry : RequiredItems())
        boardItemsRequiredCount_ += entry.Quantity;
}

std::vector<RequiredItemConfig>& OrderTask::RequiredItems() const
{
    return requiredItems_ ? *requiredItems_ : noRequiredItems_;
}

std::int32_t OrderTask::MatchedAt(std::size_t position) const
{
    return position < matchedItems_.size() ? matchedItems_[position].Quantity : 0;
}

// The matcher gives each required entry its own count, later entries of one id getting what the
// earlier ones left. Reading each entry's count at its own position keeps a task that names an id
// twice from reading as ready while the board holds too few of them for both entries.
float OrderTask::Progress() const
{
    const auto& required = RequiredItems();
    if (matchedItems_.empty() || required.empty())
        return 0.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < required.size(); ++i) {
        const auto need = required[i].Quantity;
        // An entry that needs nothing counts as fulfilled, which also keeps zero out of the
        // division below.
        if (need <= 0) {
            sum += 1.0f;
            continue;
        }
        // The cap at need stops a surplus of one entry from covering another: needs of 2 and 4
        // with matches of 5 and 1 give (1 + 0.25) / 2 = 0.625.
        sum += static_cast<float>(std::min(need, MatchedAt(i))) / static_cast<float>(need);
    }
    return sum / static_cast<float>(required.size());
}

bool OrderTask::IsReady() const
{
    const auto progress = Progress();
    // Progress is 0 for a task without required entries or before its first matching, so neither
    // case is ready.
    return progress > 1.0f || Approximately(progress, 1.0f);
}

OrderTask::StateOfCompleteness OrderTask::GetCompletenessState() const
{
    if (matchedItems_.empty())
        return StateOfCompleteness::NotCompleted;
    const auto& required = RequiredItems();
    std::int64_t need = 0;
    std::int64_t have = 0;
    for (std::size_t i = 0; i < required.size(); ++i) {
        // Unlike Progress, this adds up items instead of averaging entries: needs of 2 and 4 with
        // matches of 2 and 1 give 3 of 6, so PartiallyCompleted. The sums are 64-bit so that
        // several large quantities cannot overflow.
        need += required[i].Quantity;
        have += std::min(required[i].Quantity, MatchedAt(i));
    }
    if (have <= 0)
        return StateOfCompleteness::NotCompleted;
    return have == need ? StateOfCompleteness::Completed : StateOfCompleteness::PartiallyCompleted;
}

std::int32_t OrderTask::GetMatchCount(const RequiredItemConfig& entry) const
{
    const auto& required = RequiredItems();
    // An entry that lies inside the required list is recognised by its address, which tells two
    // entries of one id apart. A copy of an entry falls through to the search by id.
    if (!required.empty() && &entry >= required.data() && &entry < required.data() + required.size())
        return MatchedAt(static_cast<std::size_t>(&entry - required.data()));
    const auto match = std::find_if(
        matchedItems_.begin(), matchedItems_.end(), [&](const RequiredItemConfig& m) { return m.Id == entry.Id; });
    return match == matchedItems_.end() ? 0 : match->Quantity;
}

void OrderTask::Complete(bool calledFromOrderPopup)
{
    // The order completes whichever task is current, so call this on the current task.
    order_.CompleteCurrentTask(calledFromOrderPopup);
}

void OrderTask::SetBoardItemFlightComplete()
{
    ++boardItemFlightCompleteCount_;
    if (boardItemFlightCompleteCount_ == boardItemsRequiredCount_) {
        // The counter is reset before the event, so handlers see 0 and a further delivery starts
        // counting afresh. With 5 required items the fifth call fires.
        boardItemFlightCompleteCount_ = 0;
        BoardItemsFlightComplete.Invoke(*this);
    }
}

// ---- Order ---------------------------------------------------------------------------------------

std::shared_ptr<Order> Order::Factory::Create(std::shared_ptr<OrderData> data) const
{
    return std::make_shared<Order>(std::move(data), rewardFactory_, analytics_);
}

std::string Order::Name() const
{
    return data_->Config->Name();
}

Order::Order(std::shared_ptr<OrderData> data, const Reward::Factory& rewardFactory, IQuestAnalytics& analytics)
    : data_(std::move(data))
    , analytics_(analytics)
{
    if (!data_)
        throw std::invalid_argument("an order needs its saved record");
    // CurrentTask casts the index to an unsigned type, where a negative value would become a huge
    // position.
    if (data_->TaskIndex < 0) {
        engine::Log::Error("Order " + data_->Id + " has the task index " + std::to_string(data_->TaskIndex)
            + "; it restarts at its first task");
        data_->TaskIndex = 0;
    }
    // StartOrder, GetTaskCompletionTime and OnTaskIndexChanged dereference this map without
    // checking it.
    if (!data_->TasksStartedAt)
        data_->TasksStartedAt.emplace();
    auto& config = *data_->Config;
    if (config.Tasks && !config.Tasks->empty()) {
        std::int32_t index = 0;
        // Each task refers to its element of config.Tasks, so that vector must not be resized
        // while the order lives.
        for (auto& task : *config.Tasks)
            tasks_.push_back(std::make_unique<OrderTask>(*this, index++, task, rewardFactory));
    } else {
        // Without a task list the order becomes a single task with the order's own lists; order id
        // "a" gives task id "a_1". The task refers to this config, hence the member that owns it.
        ownTaskConfig_ = std::make_unique<OrderTaskConfig>();
        ownTaskConfig_->Id = data_->Id + "_1";
        ownTaskConfig_->Position = 1;
        tasks_.push_back(std::make_unique<OrderTask>(*this, 0, *ownTaskConfig_, config, rewardFactory));
    }
    // Through its own event the order starts the next task after either CompleteCurrentTask or a
    // direct SetNextTask.
    taskIndexChanged_ = TaskIndexChanged.Subscribe([this](bool fromPopup) { OnTaskIndexChanged(fromPopup); });
}

OrderTask& Order::CurrentTask() const
{
    if (AllTasksCompleted())
        throw std::logic_error("Order " + Id() + " has completed all its tasks");
    return *tasks_[static_cast<std::size_t>(data_->TaskIndex)];
}

void Order::StartOrder()
{
    // A recorded start makes repeated calls do nothing, also after the saved record is loaded
    // again. Later tasks get theirs in OnTaskIndexChanged.
    if (AllTasksCompleted() || data_->TasksStartedAt->contains(data_->TaskIndex))
        return;
    (*data_->TasksStartedAt)[data_->TaskIndex] = UnixTimestamp::GetTotalSeconds();
    LogNewQuest(QuestReport::HomeScreen);
}

void Order::CompleteCurrentTask(bool calledFromOrderPopup)
{
    if (data_->Type == OrderType::Story && !AllTasksCompleted()) {
        std::int64_t seconds = 0;
        // The start time and the task id are both looked up by the current index, so the report
        // has to precede SetNextTask. When no time is known the event is dropped, yet the order
        // still advances.
        if (!GetTaskCompletionTime(seconds)) {
            engine::Log::Error("Can't calculate task completion time");
        } else {
            QuestReport event;
            event.Name = QuestReport::CompleteQuest;
            event.ArgumentType = QuestReport::TaskArgumentType;
            event.ArgumentValue = CurrentTask().Config().Id;
            event.ScreenName = calledFromOrderPopup ? QuestReport::HomeScreen : QuestReport::GameScreen;
            event.SubGame = QuestReport::StoryOrderSubGame;
            event.Payload = std::map<std::string, std::string> {
                { QuestReport::PayloadDetails, Id() },
                { QuestReport::PayloadQuestLength, std::to_string(seconds) },
            };
            analytics_.LogQuestEvent(event);
        }
    }
    SetNextTask(calledFromOrderPopup);
}

void Order::SetNextTask(bool calledFromOrderPopup)
{
    // The index moves before the event, so handlers already see the new task. With 3 tasks, going
    // from 2 to 3 makes AllTasksCompleted true.
    ++data_->TaskIndex;
    TaskIndexChanged.Invoke(calledFromOrderPopup);
}

std::optional<std::map<std::string, std::string>> Order::GenerateRequiredItemsLogPayload() const
{
    const auto& required = CurrentTask().RequiredItems();
    if (required.empty()) {
        engine::Log::Error("Trying to get in order " + Id() + " required items but there are no any");
        return std::nullopt;
    }
    std::map<std::string, std::string> payload;
    // Numbering starts at 1 and follows the list's present order, which the matcher may have
    // changed by sorting.
    for (std::size_t i = 0; i < required.size(); ++i)
        payload[engine::Format("{0}{1}", "item", i + 1)]
            = engine::Format("{0}-{1}", required[i].Id, required[i].Quantity);
    return payload;
}

bool Order::GetTaskCompletionTime(std::int64_t& seconds) const
{
    const auto now = UnixTimestamp::GetTotalSeconds();
    const auto started = data_->TasksStartedAt->find(data_->TaskIndex);
    if (started != data_->TasksStartedAt->end()) {
        seconds = now - started->second;
        return true;
    }
    // A StartedAt of 0 counts as no recorded start, so there is nothing to measure from.
    if (data_->StartedAt == 0) {
        seconds = 0;
        return false;
    }
    seconds = now - data_->StartedAt;
    return true;
}

void Order::OnTaskIndexChanged(bool calledFromOrderPopup)
{
    // After the last task there is no current one: CurrentTask would throw in LogNewQuest, and no
    // start time belongs to that index.
    if (AllTasksCompleted())
        return;
    (*data_->TasksStartedAt)[data_->TaskIndex] = UnixTimestamp::GetTotalSeconds();
    LogNewQuest(calledFromOrderPopup ? QuestReport::HomeScreen : QuestReport::GameScreen);
}

void Order::LogNewQuest(const std::string& screenName)
{
    auto payload = GenerateRequiredItemsLogPayload();
    // A task without required items is not reported as a new quest, though its start time has been
    // recorded by then.
    if (!payload)
        return;
    (*payload)[QuestReport::PayloadDetails] = Id();
    QuestReport event;
    event.Name = QuestReport::NewQuest;
    event.ArgumentType = QuestReport::TaskArgumentType;
    event.ArgumentValue = CurrentTask().Config().Id;
    event.ScreenName = screenName;
    event.SubGame = QuestReport::StoryOrderSubGame;
    event.Payload = std::move(payload);
    event.Rewards = CurrentTask().Reward()->RewardConfigs();
    analytics_.LogQuestEvent(event);
}

} // namespace lumvale
