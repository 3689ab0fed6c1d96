/*
 * Times the two local parts of a cloud save, marking keys and building the signed upload, with a
 * scripted transport in place of the network. Both benchmarks first build a Session, whose
 * constructor answers the install call, runs frames until the server's init task ends, then builds
 * and saves twenty JSON values. One benchmark then builds the upload request again and again, and
 * the other saves the same values over and over. That setup lies outside the timed loops.
 */
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/Paths.h"
#include "platform/scene/SceneManager.h"
#include "services/cloudsave/CloudSave.h"
#include "services/server/GameServer.h"
#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int KeyCount = 20;
constexpr std::size_t KeyBytes = 5 * 1024;

// A started session on a scripted transport and twenty written keys of about 5 KB each.
struct Session {
    // Declaration order matters, as members are built top down and destroyed in reverse. The data
    // folder and its override come before everything that may write there, the loop follows its
    // clock, and the server precedes cloudSave, which receives only a raw pointer to it.
    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    engine::ScopedLogHandler quiet { [](engine::LogLevel, std::string_view) {} };
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    engine::SceneManager scenes { loop };
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    std::shared_ptr<orvani::GameServer> server = std::make_shared<orvani::GameServer>(transport);
    orvani::CloudSave cloudSave { server.get() };
    std::vector<nlohmann::json> values;

    Session()
    {
        // The answer is registered before Init, so it is in place whenever the install call goes
        // out.
        transport->Answer(engine::WebMethod::Post, "http://127.0.0.1:9/api/v4/install_init",
            testsupport::ScriptedAnswer::Text(R"({"token":"bench-token","account":{"public_id":"p"}})"));
        orvani::GameServerConfig config;
        config.appId = "lumvale-bench";
        config.environment = orvani::GameServerConfig::ServerEnvironment::Development;
        config.developmentEnvironment = { "http://127.0.0.1:9", "bench-key" };
        server->Init(config);
        // Bounded wait: at most 600 steps of 0.05, or 30 on the manual clock, ending early once
        // the init task completes.
        for (int frame = 0; frame < 600 && !server->IsInitCallTaskCompleted(); ++frame)
            loop.RunFrames(1, 0.05);
        for (int k = 0; k < KeyCount; ++k) {
            nlohmann::json cells = nlohmann::json::array();
            // The whole array is serialised again for each cell, and growth stops once the text
            // reaches 5120 bytes, so a value ends at that size or slightly above. Cells depend
            // only on their index, which makes all twenty values equal: cell 10 gets flower_1, x 3
            // and y 1.
            while (nlohmann::json(cells).dump().size() < KeyBytes)
                cells.push_back({ { "id", "flower_" + std::to_string(cells.size() % 9) }, { "x", cells.size() % 7 },
                    { "y", cells.size() % 9 }, { "state", "idle" } });
            values.push_back({ { "cells", cells } });
            cloudSave.Save("key_" + std::to_string(k), values.back());
        }
    }
};

// The document of twenty dirty keys read from their files, Base64 and the signature: everything an
// upload does before the network.
void BM_SignedUploadOf20DirtyKeys(benchmark::State& state)
{
    Session session;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Nothing is saved between iterations, so each request is built from the keys the
        // constructor marked.
        auto request = session.cloudSave.MakeSaveRequest(false);
        bytes = request.save.size();
        benchmark::DoNotOptimize(request);
    }
    state.counters["save_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SignedUploadOf20DirtyKeys)->Unit(benchmark::kMicrosecond);

// Marking twenty keys: serialising each value and writing its file (flushed to disk) and its state.
void BM_Mark20Keys(benchmark::State& state)
{
    Session session;
    for (auto _ : state)
        for (int k = 0; k < KeyCount; ++k)
            session.cloudSave.Save("key_" + std::to_string(k), session.values[static_cast<std::size_t>(k)]);
}
BENCHMARK(BM_Mark20Keys)->Unit(benchmark::kMicrosecond);

} // namespace
