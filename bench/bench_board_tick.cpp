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
    bench::FillBoard(game);
    auto& board = game.Board();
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
