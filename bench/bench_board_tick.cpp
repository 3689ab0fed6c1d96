// One frame of the board: the game composed over its built-in world with every cell filled from
// the game's own catalogue, so each item ticks the abilities the game gives it (producers, chests,
// bubbles) against the clock, and the board's late tick runs.
#include "ComposedGame.h"

#include <benchmark/benchmark.h>

#include <cstddef>

using namespace lumvale;

namespace {

void BM_BoardFrameTick(benchmark::State& state)
{
    bench::ComposedWorld world;
    auto& game = world.Compose(GameWorld {});
    auto& board = game.Board();
    const auto& items = game.Catalog().Items();
    std::size_t next = 0;
    while (const auto cell = board.TryGetFirstEmptySlot()) {
        auto item = game.ItemFactory().Create(ItemData(&items[next++ % items.size()]));
        board.GetBoard().Item(*cell, item);
        item->OnCreate();
    }
    int placed = 0;
    for (std::int32_t y = 0; y < 9; ++y)
        for (std::int32_t x = 0; x < 7; ++x)
            placed += board.GetBoard().Item(x, y) ? 1 : 0;
    for (auto _ : state) {
        world.clock.Advance(0.016);
        world.loop.RunFrame();
    }
    state.counters["items"] = placed;
}
BENCHMARK(BM_BoardFrameTick);

} // namespace
