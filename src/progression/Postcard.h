#pragma once

#include "board/PlayerModel.h"
#include "progression/IPostcardDownloader.h"
#include "progression/Order.h"
#include "progression/PostcardRecords.h"
#include "progression/PostcardServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumvale {

// The runtime form of one postcard: its configuration, its saved record, the story orders built
// from both and the graph of prerequisites between them.
class Postcard {
public:
    struct OrderNode {
        std::string Id;
        std::shared_ptr<Order> Value;
        // The nodes of the order's prerequisites, by id in descending text order.
        std::vector<const OrderNode*> Parents;
    };

    // The scene's collaborators of every postcard; all are required.
    struct Services {
        const Order::Factory* orderFactory = nullptr;
        const PlayerModel* playerModel = nullptr;
        const IPostcardExperts* experts = nullptr;
        const IPostcardDownloader* downloader = nullptr;
        const IPostcardConfigs* configs = nullptr;
    };

    class Factory {
    public:
        // Throws std::invalid_argument naming the first collaborator missing.
        explicit Factory(Services services);
        std::shared_ptr<Postcard> Create(std::shared_ptr<PostcardData> data) const;

    private:
        Services services_;
    };

    Postcard(std::shared_ptr<PostcardData> data, const Services& services);
    Postcard(const Postcard&) = delete;
    Postcard& operator=(const Postcard&) = delete;

    PostcardData& Data() const { return *data_; }
    const std::string& Id() const { return data_->Id; }
    // In file order.
    const std::vector<std::shared_ptr<Order>>& StoryOrders() const { return storyOrders_; }
    const std::vector<OrderNode>& StoryOrdersGraph() const { return graph_; }
    // Null while the postcard's file is not loaded; kept once found.
    const PostcardConfig* Config() const;

    // Every story order is completed; true without story orders.
    bool IsCompleted() const;
    bool IsAssetDownloadable() const;
    bool IsLocked() const;

    // The story orders on offer now: not completed, prerequisites completed, by id ascending.
    std::vector<std::shared_ptr<Order>> GetCurrentStoryOrders() const;
    // The same appended to `into`; allocates nothing once `into` has room (the idle hint asks
    // every few seconds).
    void AppendCurrentStoryOrders(std::vector<std::shared_ptr<Order>>& into) const;
    std::vector<std::shared_ptr<Order>> GetUncompletedStoryOrders() const;
    // New random orders for the asker (not the album's active ones).
    std::vector<std::shared_ptr<Order>> GetCurrentRandomOrders() const;
    std::vector<std::shared_ptr<Order>> GetUncompletedRandomOrders() const;
    // The expert's random-order configs, by position ascending.
    std::vector<const OrderConfig*> GetExpertOrders(const std::string& expertId) const;
    // Marks on each story order the required items that lie on experts' item lines.
    void SetExpertOrders();
    // Whether at most `limit` uncompleted prerequisites lie between the target and the start order
    // (or, when the start order is no ancestor, among all the target's ancestors). Each is counted
    // once however many paths reach it.
    bool ShouldBePrioritized(const Order& targetOrder, const Order& startOrder, std::int32_t limit) const;

private:
    bool IsOrderCompleted(const std::string& id) const;
    void BuildGraph();
    void ReportCycle() const;
    std::shared_ptr<Order> NewRandomOrder(const OrderConfig& config) const;
    // New orders for the random-order configs that `offer` accepts, given the expert's order index.
    std::vector<std::shared_ptr<Order>> RandomOrdersWhere(
        const std::function<bool(const OrderConfig&, std::optional<std::int32_t>)>& offer) const;

    std::shared_ptr<PostcardData> data_;
    Services services_;
    mutable const PostcardConfig* config_ = nullptr;
    std::vector<std::shared_ptr<Order>> storyOrders_;
    std::vector<OrderNode> graph_;
    // Story order indices by id ascending, equal ids in file order.
    std::vector<std::size_t> byId_;
    // Per story order, whether it is completed; refilled by each AppendCurrentStoryOrders.
    mutable std::vector<char> completed_;
    std::unordered_map<std::string, std::vector<std::size_t>> nodesOfId_;
    // Per story order: the prerequisites that are story orders here, and the ids of any others.
    struct Prerequisites {
        std::vector<std::size_t> nodes;
        std::vector<std::string> elsewhere;
    };
    std::vector<Prerequisites> prerequisites_;
};

} // namespace lumvale
