// The album's current orders on a postcard of 60 story orders (each needing the fifth and the
// seventh before it, a third of them completed) with four active random orders: the matcher's
// list, and the same list in display order.
#include "ComposedGame.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace lumvale;

namespace {

// Times two ways of listing an album's current orders, GetCurrentOrders and
// GetCurrentOrderedOrders, on the same prepared state. Story builds a chain of orders linked by
// prerequisites, and Scene composes a game over it, then edits the album's data directly to
// complete some orders and add random ones. A save and a load follow before the matched counts are
// set.
constexpr int StoryOrders = 60;
constexpr int CompletedOrders = 20;

std::vector<OrderConfig> Story()
{
    std::vector<OrderConfig> orders;
    for (int i = 0; i < StoryOrders; ++i) {
        OrderConfig order;
        // The modulo applies to i * 7 alone: i = 1 gives 1007 and i = 9 gives 1003. As 7 and 60
        // share no factor the ids are all different, and their order differs from that of the
        // positions.
        order.Id = "story_" + std::to_string(1000 + i * 7 % StoryOrders);
        order.Position = i + 1;
        order.RequiredItems = std::vector<RequiredItemConfig> { { "flower_1", 1 + i % 3 }, { "flower_2", 1 } };
        order.PrerequisiteOrders.emplace();
        // Order 6 needs only order 1, and the first five need none. With orders 0 to 19 completed,
        // 20 to 24 have both prerequisites met, while 25 still waits for 20.
        for (int back : { 5, 7 })
            if (i >= back)
                order.PrerequisiteOrders->push_back(orders[static_cast<std::size_t>(i - back)].Id);
        orders.push_back(std::move(order));
    }
    return orders;
}

ItemCatalogResponse Catalogue()
{
    ItemCatalogResponse response;
    ItemConfig first;
    first.Id = "flower_1";
    first.Level = 1;
    first.MergeInto = "flower_2";
    ItemConfig second;
    second.Id = "flower_2";
    second.Level = 2;
    response.Items = { first, second };
    ItemLineConfig line;
    line.Id = "flowers";
    line.ItemId = "flower_1";
    response.Lines = { line };
    return response;
}

// The game composed over the postcard; a third of the story done, every order partly matched.
struct Scene {
    Scene()
        : album(world.Compose(bench::OnePostcardWorld(Catalogue(), Story())).Album())
    {
        auto& postcard = *album.CurrentPostcard();
        for (int i = 0; i < CompletedOrders; ++i) {
            auto& order = *postcard.StoryOrders()[static_cast<std::size_t>(i)];
            // Completion is recorded twice: the task index moves past the last task, and the id
            // joins the postcard's list.
            order.Data().TaskIndex = order.TaskCount();
            postcard.Data().CompletedOrderIds.push_back(order.Id());
        }
        for (int i = 0; i < 4; ++i) {
            auto config = std::make_shared<OrderConfig>();
            config->RandomOrderId = "random_" + std::to_string(i);
            config->Expert = i % 2 ? "baker" : "potter";
            config->RequiredItems = std::vector<RequiredItemConfig> { { "flower_1", 2 } };
            auto data = std::make_shared<OrderData>(OrderType::Random, config);
            // Start times fall as the list grows, 100 down to 97, so the last order added started
            // first.
            data->StartedAt = 100 - i;
            album.Data().RandomOrders.push_back(data);
        }
        album.Data().PrioritizedTaskOrders->push_back(
            std::make_shared<TaskPrioritizationInformation>(RequiredItemConfig { "flower_1", 1 }, "baker"));
        // Saving first lets the load read the edits made above.
        album.Save();
        album.Load();
        // The matched count runs 0, 1, 2 and starts over, so every third order has nothing
        // matched.
        int count = 0;
        for (const auto& order : album.GetCurrentOrders())
            order->CurrentTask().SetMatchedItemState({ "flower_1", count++ % 3 });
    }

    // Must stay above album, which is bound to an object inside the composed game.
    bench::ComposedWorld world;
    PostcardAlbum& album;
};

void BM_CurrentOrders(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        // The list is local to the iteration, so freeing it is timed too.
        auto orders = scene.album.GetCurrentOrders();
        benchmark::DoNotOptimize(orders);
    }
    state.counters["orders"] = static_cast<double>(scene.album.GetCurrentOrders().size());
}
BENCHMARK(BM_CurrentOrders);

void BM_CurrentOrderedOrders(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        auto orders = scene.album.GetCurrentOrderedOrders();
        benchmark::DoNotOptimize(orders);
    }
}
BENCHMARK(BM_CurrentOrderedOrders);

} // namespace
