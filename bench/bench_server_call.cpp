// One signed JSON call round trip through the game-server client against the loopback stand-in.
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Paths.h"
#include "platform/net/CurlTransport.h"
#include "platform/scene/SceneManager.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// Tests the condition before each frame, so one that already holds runs no frame. The transport is
// built on this loop, so a caller waiting for an answer has to keep running it.
template <class Condition> void Pump(engine::FrameLoop& loop, Condition done)
{
    for (long frames = 0; !done(); ++frames) {
        // The limit counts frames, not time, and turns an endless wait into an exception.
        if (frames > 50'000'000)
            throw std::runtime_error("the loopback server did not answer");
        loop.RunFrame();
    }
}

void BM_SignedCallRoundTrip(benchmark::State& state)
{
    testsupport::TempDir data;
    // Declared ahead of the loop, server and client, the folder and its override are destroyed
    // after them.
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    engine::SystemClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    engine::SceneManager scenes { loop };
    testsupport::LoopbackGameServer stand;
    auto transport = std::make_shared<engine::CurlTransport>(loop);
    auto server = std::make_shared<orvani::GameServer>(transport);

    orvani::GameServerConfig config;
    config.appId = "lumvale-bench";
    config.environment = orvani::GameServerConfig::ServerEnvironment::Development;
    config.developmentEnvironment = { stand.BaseUrl(), stand.SignatureKey() };
    server->Init(config);
    // Initialisation is finished before the timed loop, so the iterations measure only calls on a
    // ready client.
    Pump(loop, [&] { return server->IsInitCallTaskCompleted(); });

    for (auto _ : state) {
        auto call = server->Call<nlohmann::json>("/rewards/unconsumed", nlohmann::json::object());
        Pump(loop, [&] { return call.IsCompleted(); });
        if (!call.Result().IsSuccessful())
            state.SkipWithError("call failed");
        benchmark::DoNotOptimize(call.Result().Data);
    }
    // The client's local reference is dropped before the SDK is reset, while the loop, transport
    // and loopback server still exist.
    server.reset();
    orvani::SDK::Reset();
}
BENCHMARK(BM_SignedCallRoundTrip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
