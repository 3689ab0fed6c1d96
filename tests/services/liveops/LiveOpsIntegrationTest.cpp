/*
 * Runs the LiveOps client over real HTTP against a server on the loopback interface, then compares
 * what the server received with what the client sent and loaded. Waiting is done with RunReal,
 * since the answers arrive over a socket and not after a scripted number of frames.
 */
#include "platform/net/CurlTransport.h"
#include "services/liveops/LiveOps.h"
#include "support/LoopbackGameServer.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

namespace {

using orvani::liveops::LiveOps;

class LiveOpsIntegrationTest : public testsupport::ProcessFixture {
protected:
    static testsupport::LoopbackGameServer::Options WithCatalog()
    {
        testsupport::LoopbackGameServer::Options options;
        // The doubled braces around the product make items a list holding one object.
        options.content["liveops_catalog"] = { { "config_ref", "spring" },
            { "sections", { { "offers", { { "items", { { { "product_id", "energy_pack" } } } } } } } } };
        return options;
    }

    testsupport::LoopbackGameServer loopback { WithCatalog() };
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
};

TEST_F(LiveOpsIntegrationTest, StandInAcceptsTriggersAndServesTheCatalog)
{
    LiveOps client;
    client.Init("install-9",
        std::make_shared<orvani::liveops::network::EngineHttpClient>(loopback.BaseUrl(), &client.Logger(), transport));
    auto install = client.Trigger("app_install");
    auto open = client.Trigger("app_open", nlohmann::json { { "first", true } });
    // Waiting for the later trigger is enough, as the install trigger was queued before it.
    ASSERT_TRUE(RunReal([&] { return open.IsCompleted(); }));
    EXPECT_TRUE(install.Task().Result());
    const auto received = loopback.Server().LiveOps().Triggers();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0]["install_id"], "install-9");
    EXPECT_EQ(received[1]["key"], "app_open");
    EXPECT_EQ(received[1]["arguments"]["first"], true);

    // The catalog is present before LoadCatalog is called, so an earlier answer brought it.
    ASSERT_TRUE(client.Catalog());
    EXPECT_EQ(client.Catalog()->config_ref, "spring");
    auto catalog = client.LoadCatalog();
    ASSERT_TRUE(RunReal([&] { return catalog.IsCompleted(); }));
    EXPECT_EQ(client.Catalog()->sections.at("offers").items.at(0).product_id, "energy_pack");
}

} // namespace
