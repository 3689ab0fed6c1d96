#include "AnalyticsFixture.h"

#include "platform/device/AppInfo.h"
#include "platform/net/CurlTransport.h"
#include "services/server/GameServer.h"
#include "support/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using orvani::SDK;
using TextMap = orvani::analytics::TextMap;

class AnalyticsUploadIntegrationTest : public analyticstest::AnalyticsFixture {
protected:
    // Each frame moves the manual clock 0.1 s and gives the loopback server real time to answer.
    template <class Condition> bool RunRealUntil(Condition condition, double maxSeconds = 20)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            loop.RunFrames(1, 0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    orvani::GameServerConfig Config() const
    {
        orvani::GameServerConfig config;
        config.appId = "lumvale-test";
        config.environment = orvani::GameServerConfig::ServerEnvironment::Development;
        config.developmentEnvironment = { stand.BaseUrl(), stand.SignatureKey() };
        return config;
    }

    testsupport::LoopbackGameServer stand;
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
};

TEST_F(AnalyticsUploadIntegrationTest, EventsLoggedDuringAHeadlessRunArriveInOrder)
{
    SDK::GameServerSlot().Set(std::make_shared<orvani::GameServer>(transport));
    SDK::Init(Config());

    // Events spread over frames, some while an upload is on its way.
    std::vector<std::string> logged;
    for (int i = 0; i < 80; ++i) {
        const auto name = "Level_" + std::to_string(i);
        orvani::Analytics::Instance()->LogEvent(name, TextMap { { "index", std::to_string(i) } });
        logged.push_back(name);
        loop.RunFrames(1, 0.5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto arrived = [&] {
        std::vector<std::string> names;
        for (const auto& e : stand.Events()) {
            const std::string name = e.record.at("name");
            if (name.rfind("Level_", 0) == 0)
                names.push_back(name);
        }
        return names;
    };
    // Done when the client holds nothing more; the server is read only then, so the test does not
    // compete with it for its database.
    ASSERT_TRUE(RunRealUntil([&] { return Ovs().Events().empty() && !Ovs().SendLoopIsActive(); }));
    EXPECT_EQ(arrived(), logged);

    // Every record arrived once, numbered in the order it was logged, and the queue is empty.
    std::int64_t lastId = 0;
    for (const auto& e : stand.Events()) {
        EXPECT_TRUE(e.wifi);
        const std::int64_t id = e.record.at("id");
        if (id == 0)
            continue; // a warning record
        EXPECT_GT(id, lastId);
        lastId = id;
        EXPECT_EQ(e.record.at("app_version"), engine::AppInfo::Current().Version());
        EXPECT_EQ(e.record.at("session_id"), 1);
    }
    EXPECT_EQ(Ovs().Queue()->ElementCount(), 0);
}

} // namespace
