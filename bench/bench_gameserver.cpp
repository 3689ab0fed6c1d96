#include "gameserver/Crypto.h"
#include "gameserver/JsonReader.h"
#include "gameserver/Server.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>

namespace {

using Json = nlohmann::ordered_json;

// A save of about the size the game uploads: the board's 63 cells and a few other keys.
std::string SaveDocument()
{
    Json cells = Json::array();
    for (int i = 0; i < 63; ++i)
        cells.push_back({ { "x", i % 7 }, { "y", i / 7 }, { "item", "flower_" + std::to_string(i % 9) },
            { "locked", i % 5 == 0 } });
    const Json document { { "progress",
                              { { "version", 0 }, { "xp", 1200 }, { "level", 14 }, { "balance", 3400 },
                                  { "hard_balance", 25 }, { "updated_at", 0 }, { "minimum_supported_version", "1.0.0" },
                                  { "install_id", gameserver::RandomGuid() } } },
        { "data",
            { { "board", { { "cells", cells } } },
                { "inventory", { { "slots", Json::array({ "seed_1", "seed_2" }) } } } } } };
    return document.dump();
}

// One signed "/save" round trip on loopback: the client signs the document, the stand-in checks
// token and signature, keeps the document and answers the progress record.
void BM_SignedSaveRoundTrip(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("bench_gameserver_" + gameserver::RandomHex(8));
    std::filesystem::create_directories(folder);
    {
        gameserver::ServerSettings settings;
        settings.database = folder / "gameserver.db";
        gameserver::Server server(settings);
        server.Start(0);
        httplib::Client client("127.0.0.1", server.Port());
        client.set_keep_alive(true);
        // As libcurl does by default.
        client.set_tcp_nodelay(true);

        auto init = client.Post("/api/v4/install_init", R"({"install_id":"bench-install"})", "application/json");
        if (!init || init->status != 200) {
            state.SkipWithError("install_init failed");
            return;
        }
        const std::string token = Json::parse(init->body)["token"];
        const std::string document = SaveDocument();
        const std::string& key = server.Settings().signatureKey;

        for (auto _ : state) {
            const std::string save = gameserver::Base64Encode(document);
            const Json body { { "token", token }, { "save", save },
                { "signature", gameserver::HmacSha256Hex(key, "save=" + save + "&synchronize=false&token=" + token) },
                { "synchronize", false } };
            auto answer = client.Post("/api/v4/save", body.dump(), "application/json");
            if (!answer || answer->status != 200) {
                state.SkipWithError("save failed");
                break;
            }
            benchmark::DoNotOptimize(answer->body);
        }
        server.Stop();
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_SignedSaveRoundTrip)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Reading an object of state.range(0) members, as a hostile body would send: the time a member
// should stay the same however many there are.
void BM_ReadWideObject(benchmark::State& state)
{
    std::string text = "{";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    for (auto _ : state) {
        auto read = gameserver::ReadJson(text);
        benchmark::DoNotOptimize(read.value);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ReadWideObject)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
