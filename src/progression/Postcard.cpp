/*
 * Joins a postcard's configuration with its saved record into story orders, links them by
 * prerequisites and works out which orders are on offer. The constructor matches records to
 * configured orders, then BuildGraph derives the indices that the queries read; a position in
 * storyOrders_ is also the position in graph_, prerequisites_ and completed_. Completion is read
 * from the saved record at query time, so an order finished later counts without a rebuild. Random
 * orders are not kept here but built anew when asked for.
 */
#include "progression/Postcard.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace lumvale {

namespace {

std::int32_t ConfiguredTaskCount(const OrderConfig& config)
{
    // An order without a task list, or with an empty one, counts as a single task.
    return config.Tasks && !config.Tasks->empty() ? static_cast<std::int32_t>(config.Tasks->size()) : 1;
}

} // namespace

Postcard::Factory::Factory(Services services)
    : services_(services)
{
    if (!services_.orderFactory)
        throw std::invalid_argument("Postcard needs the order factory");
    if (!services_.playerModel)
        throw std::invalid_argument("Postcard needs the player model");
    if (!services_.experts)
        throw std::invalid_argument("Postcard needs the experts");
    if (!services_.downloader)
        throw std::invalid_argument("Postcard needs the postcard downloader");
    if (!services_.configs)
        throw std::invalid_argument("Postcard needs the postcard configurations");
}

std::shared_ptr<Postcard> Postcard::Factory::Create(std::shared_ptr<PostcardData> data) const
{
    return std::make_shared<Postcard>(std::move(data), services_);
}

Postcard::Postcard(std::shared_ptr<PostcardData> data, const Services& services)
    : data_(std::move(data))
    , services_(services)
{
    if (!data_)
        throw std::invalid_argument("a postcard needs its saved record");
    const auto* config = Config();
    // Without a configuration there are no story orders and no graph; the saved records stay as
    // they are.
    if (!config)
        return;

    // The keys view the ids inside the records, which data_ keeps alive; growing StoryOrders moves
    // only the pointers, so the views hold. When an id was saved twice, emplace keeps the first
    // record.
    std::unordered_map<std::string_view, std::shared_ptr<OrderData>> saved;
    for (const auto& record : data_->StoryOrders)
        saved.emplace(record->Id, record);
    for (const auto& orderConfig : config->StoryOrders) {
        auto shared = std::make_shared<OrderConfig>(orderConfig);
        std::shared_ptr<OrderData> record;
        if (auto found = saved.find(orderConfig.Id); found != saved.end()) {
            record = found->second;
            // The file wins over the saved copy.
            record->Config = std::move(shared);
            // The configuration may now have fewer tasks than when the record was saved. With two
            // tasks and a saved index of 3, an order not listed as completed starts again at task
            // 0 with no start times; a completed one keeps its index.
            if (!IsOrderCompleted(record->Id) && record->TaskIndex >= ConfiguredTaskCount(*record->Config)) {
                record->TaskIndex = 0;
                record->TasksStartedAt.emplace();
            }
        } else {
            record = std::make_shared<OrderData>(OrderType::Story, std::move(shared));
            // The new record joins the saved data and also the map, where a repeated id finds it
            // instead of adding a second one.
            data_->StoryOrders.push_back(record);
            saved.emplace(record->Id, record);
        }
        storyOrders_.push_back(services_.orderFactory->Create(std::move(record)));
    }
    BuildGraph();
}

const PostcardConfig* Postcard::Config() const
{
    // A null result is not kept, so the next call asks again. The configuration found is borrowed
    // and has to outlive the postcard.
    if (!config_)
        config_ = services_.configs->GetPostcardConfig(data_->Id);
    return config_;
}

bool Postcard::IsOrderCompleted(const std::string& id) const
{
    const auto& completed = data_->CompletedOrderIds;
    return std::find(completed.begin(), completed.end(), id) != completed.end();
}

void Postcard::BuildGraph()
{
    graph_.reserve(storyOrders_.size());
    for (std::size_t i = 0; i < storyOrders_.size(); ++i) {
        graph_.push_back(OrderNode { storyOrders_[i]->Id(), storyOrders_[i], {} });
        nodesOfId_[storyOrders_[i]->Id()].push_back(i);
    }
    prerequisites_.resize(graph_.size());
    // Runs after the first loop has made the nodes, since a prerequisite may come later in the
    // file. From here on Parents points into graph_, which must not grow or be reordered.
    for (std::size_t i = 0; i < graph_.size(); ++i) {
        auto& node = graph_[i];
        const auto& ids = node.Value->Data().Config->PrerequisiteOrders;
        if (!ids)
            continue;
        auto& prerequisites = prerequisites_[i];
        for (const auto& id : *ids) {
            // An id that names no story order here is kept as text and looked up in the completed
            // list at query time.
            if (auto found = nodesOfId_.find(id); found != nodesOfId_.end())
                prerequisites.nodes.insert(prerequisites.nodes.end(), found->second.begin(), found->second.end());
            else
                prerequisites.elsewhere.push_back(id);
        }
        // unique drops only equal neighbours, so the indices are sorted first: 4, 1, 4 becomes 1,
        // 4. A prerequisite named twice then gives one parent.
        std::sort(prerequisites.nodes.begin(), prerequisites.nodes.end());
        prerequisites.nodes.erase(
            std::unique(prerequisites.nodes.begin(), prerequisites.nodes.end()), prerequisites.nodes.end());
        for (auto index : prerequisites.nodes)
            node.Parents.push_back(&graph_[index]);
        std::stable_sort(node.Parents.begin(), node.Parents.end(),
            [](const OrderNode* a, const OrderNode* b) { return a->Id > b->Id; });
    }

    byId_.resize(storyOrders_.size());
    for (std::size_t i = 0; i < byId_.size(); ++i)
        byId_[i] = i;
    std::stable_sort(byId_.begin(), byId_.end(),
        [&](std::size_t a, std::size_t b) { return storyOrders_[a]->Id() < storyOrders_[b]->Id(); });

    ReportCycle();
}

// A prerequisite cycle leaves its orders never on offer; the configuration is at fault, so it is
// reported once when the graph is built.
void Postcard::ReportCycle() const
{
    enum class Mark { New, OnPath, Done };
    // OnPath marks the chain now being followed, and Done a node whose ancestors were all followed
    // without a cycle. Meeting an OnPath node closes a cycle; a Done node is not followed again.
    std::vector<Mark> marks(graph_.size(), Mark::New);
    std::vector<const OrderNode*> path;
    const auto indexOf = [&](const OrderNode* node) { return static_cast<std::size_t>(node - graph_.data()); };

    // Depth-first, on an explicit stack of (node, next parent to visit).
    for (std::size_t root = 0; root < graph_.size(); ++root) {
        if (marks[root] != Mark::New)
            continue;
        std::vector<std::pair<const OrderNode*, std::size_t>> stack { { &graph_[root], 0 } };
        marks[root] = Mark::OnPath;
        path.assign(1, &graph_[root]);
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            if (next == node->Parents.size()) {
                marks[indexOf(node)] = Mark::Done;
                stack.pop_back();
                path.pop_back();
                continue;
            }
            // next advances before the stack grows: emplace_back may move the elements and leave
            // node and next dangling, so neither is used after it.
            const auto* parent = node->Parents[next++];
            const auto mark = marks[indexOf(parent)];
            if (mark == Mark::OnPath) {
                std::string cycle;
                // Cuts off the nodes that only lead to the cycle. If C needs A, A needs B and B
                // needs A, the path C, A, B is reported as A -> B -> A.
                const auto start = std::find(path.begin(), path.end(), parent);
                for (auto it = start; it != path.end(); ++it)
                    cycle += (*it)->Id + " -> ";
                engine::Log::Error("Story orders of postcard " + data_->Id
                    + " form a cycle in \"prerequisite_orders\": " + cycle + parent->Id);
                return;
            }
            if (mark == Mark::New) {
                marks[indexOf(parent)] = Mark::OnPath;
                path.push_back(parent);
                stack.emplace_back(parent, 0);
            }
        }
    }
}

bool Postcard::IsCompleted() const
{
    return std::all_of(storyOrders_.begin(), storyOrders_.end(),
        [&](const std::shared_ptr<Order>& order) { return IsOrderCompleted(order->Id()); });
}

bool Postcard::IsAssetDownloadable() const
{
    return services_.downloader->GetPostcardReachability(data_->Id) == PostcardReachability::ReachableAssetBundle;
}

bool Postcard::IsLocked() const
{
    const auto* config = Config();
    // An unknown configuration does not lock. With an unlock level of 5, level 4 is locked and
    // level 5 is open.
    return config && services_.playerModel->Level() < config->UnlockLevel;
}

// Asked by the order matcher on every pass: the completed list is looked up once per entry and
// the prerequisites are read by node.
std::vector<std::shared_ptr<Order>> Postcard::GetCurrentStoryOrders() const
{
    std::vector<std::shared_ptr<Order>> current;
    AppendCurrentStoryOrders(current);
    return current;
}

void Postcard::AppendCurrentStoryOrders(std::vector<std::shared_ptr<Order>>& current) const
{
    if (storyOrders_.empty() || IsLocked())
        return;
    // Borrows the member's storage to avoid allocating on each pass; calls on one postcard
    // therefore must not overlap.
    auto& completed = completed_;
    completed.assign(storyOrders_.size(), 0);
    // Marks by index, so the check of prerequisite nodes below needs no text search. An id shared
    // by several orders marks them all, and an id unknown here is skipped.
    for (const auto& id : data_->CompletedOrderIds)
        if (auto found = nodesOfId_.find(id); found != nodesOfId_.end())
            for (auto index : found->second)
                completed[index] = 1;
    for (auto index : byId_) {
        if (completed[index])
            continue;
        const auto& prerequisites = prerequisites_[index];
        if (!std::all_of(prerequisites.nodes.begin(), prerequisites.nodes.end(),
                [&](std::size_t node) { return completed[node] != 0; }))
            continue;
        if (!std::all_of(prerequisites.elsewhere.begin(), prerequisites.elsewhere.end(),
                [&](const std::string& id) { return IsOrderCompleted(id); }))
            continue;
        current.push_back(storyOrders_[index]);
    }
}

std::vector<std::shared_ptr<Order>> Postcard::GetUncompletedStoryOrders() const
{
    std::vector<std::shared_ptr<Order>> uncompleted;
    for (const auto& order : storyOrders_)
        if (!IsOrderCompleted(order->Id()))
            uncompleted.push_back(order);
    return uncompleted;
}

// Copies the configuration, so the order's record does not depend on the loaded one.
std::shared_ptr<Order> Postcard::NewRandomOrder(const OrderConfig& config) const
{
    return services_.orderFactory->Create(
        std::make_shared<OrderData>(OrderType::Random, std::make_shared<OrderConfig>(config)));
}

std::vector<std::shared_ptr<Order>> Postcard::RandomOrdersWhere(
    const std::function<bool(const OrderConfig&, std::optional<std::int32_t>)>& offer) const
{
    std::vector<std::shared_ptr<Order>> orders;
    const auto* config = Config();
    if (!config)
        return orders;
    for (const auto& orderConfig : config->RandomOrders)
        if (offer(orderConfig, services_.experts->GetOrderIndex(orderConfig.Expert)))
            orders.push_back(NewRandomOrder(orderConfig));
    return orders;
}

std::vector<std::shared_ptr<Order>> Postcard::GetCurrentRandomOrders() const
{
    return RandomOrdersWhere([](const OrderConfig& orderConfig, std::optional<std::int32_t> index) {
        return index && *index == orderConfig.Position;
    });
}

std::vector<std::shared_ptr<Order>> Postcard::GetUncompletedRandomOrders() const
{
    // An expert without an order index keeps its configs here, while GetCurrentRandomOrders offers
    // none of them. A repeatable config stays whatever the index.
    return RandomOrdersWhere([](const OrderConfig& orderConfig, std::optional<std::int32_t> index) {
        return !(index && *index >= orderConfig.Position && !orderConfig.Repeatable);
    });
}

// The pointers lead into the loaded configuration and are valid only as long as it is.
std::vector<const OrderConfig*> Postcard::GetExpertOrders(const std::string& expertId) const
{
    std::vector<const OrderConfig*> orders;
    const auto* config = Config();
    if (!config)
        return orders;
    for (const auto& orderConfig : config->RandomOrders)
        if (orderConfig.Expert == expertId)
            orders.push_back(&orderConfig);
    std::stable_sort(orders.begin(), orders.end(),
        [](const OrderConfig* a, const OrderConfig* b) { return a->Position < b->Position; });
    return orders;
}

void Postcard::SetExpertOrders()
{
    for (const auto& order : storyOrders_) {
        for (const auto& task : order->Tasks()) {
            for (const auto& item : task->RequiredItems()) {
                const auto expertId = services_.experts->GetExpertIdFromItemId(item.Id);
                if (!expertId)
                    continue;
                // Made on the first match, so this call gives no list to an order that needs no
                // expert's item. Entries are appended, so a second call adds them again.
                if (!order->TaskPrioritizationInformationList)
                    order->TaskPrioritizationInformationList.emplace();
                order->TaskPrioritizationInformationList->push_back(
                    std::make_shared<TaskPrioritizationInformation>(item, *expertId));
            }
        }
    }
}

// Walks breadth-first from the target up through Parents and counts the orders with tasks left. If
// C needs B and B needs A, with target C and start A, an unfinished B counts as 1 and A ends the
// walk: limit 1 gives true, limit 0 false.
bool Postcard::ShouldBePrioritized(const Order& targetOrder, const Order& startOrder, std::int32_t limit) const
{
    const auto target = std::find_if(
        graph_.begin(), graph_.end(), [&](const OrderNode& node) { return node.Id == targetOrder.Id(); });
    std::int32_t count = 0;
    if (target != graph_.end()) {
        std::vector<bool> visited(graph_.size(), false);
        const auto indexOf = [&](const OrderNode* node) { return static_cast<std::size_t>(node - graph_.data()); };
        std::deque<const OrderNode*> queue { &*target };
        visited[indexOf(&*target)] = true;
        while (!queue.empty()) {
            const auto* node = queue.front();
            queue.pop_front();
            for (const auto* parent : node->Parents) {
                if (parent->Value.get() == &startOrder)
                    break;
                if (visited[indexOf(parent)])
                    continue;
                // Marked when queued, not when taken from the queue, so an ancestor shared by two
                // waiting nodes cannot be queued twice.
                visited[indexOf(parent)] = true;
                if (!parent->Value->AllTasksCompleted())
                    ++count;
                queue.push_back(parent);
            }
        }
    }
    return limit >= count;
}

} // namespace lumvale
