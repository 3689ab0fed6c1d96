/*
 * Follows a bundle from the server's init call to loaded assets, using the curl transport against
 * a loopback server. The fixture packs two files, serves the result as static content and names it
 * in asset_bundle_config; the test then waits until the manager has cached it and reads the assets
 * back.
 */
#include "platform/net/CurlTransport.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/bundles/BundleFormat.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "support/DevelopmentServerConfig.h"
#include "support/LoopbackGameServer.h"
#include "support/ProcessFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class AssetBundleIntegrationTest : public testsupport::ProcessFixture {
protected:
    AssetBundleIntegrationTest()
    {
        engine::AndroidDevice::Instance().Reset();
        orvani::IDFAHelper::Reset();
    }
    ~AssetBundleIntegrationTest() override
    {
        // Both resets are static calls, so what they clear would otherwise carry over into the
        // next test of the process.
        orvani::AssetBundleManifestManager::Reset();
        orvani::SDK::Reset();
    }

    testsupport::LoopbackGameServer::Options ServeBundle()
    {
        content.Write("art/postcard_1/cover.png", "\x89PNG cover");
        content.Write("art/postcard_1/pages.json", R"(["one","two"])");
        orvani::bundles::PackFolder(content / "art/postcard_1", content / "static/bundles/postcard_1.bundle");
        testsupport::LoopbackGameServer::Options options;
        options.staticDir = content / "static";
        // The configured url is relative; the test expects the manager to hold it with the
        // server's base address in front.
        options.content["asset_bundle_config"] = { { "postcard_1", { { "url", "/bundles/postcard_1.bundle" } } } };
        return options;
    }

    // Must stay declared above loopback: members are initialised in declaration order, and
    // ServeBundle writes into this folder while loopback is being built.
    testsupport::TempDir content;
    engine::SceneManager scenes { loop };
    testsupport::LoopbackGameServer loopback { ServeBundle() };
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
    std::shared_ptr<orvani::GameServer> server = std::make_shared<orvani::GameServer>(transport);
};

TEST_F(AssetBundleIntegrationTest, InitCallNamesTheBundleAndItIsDownloadedAndLoaded)
{
    orvani::AssetBundleManager manager(transport, server.get());
    // The manager is set up first so that it is in place when the init answer arrives with the
    // configuration.
    manager.Init();
    server->Init(testsupport::DevelopmentServerConfig(loopback.BaseUrl(), loopback.SignatureKey()));
    ASSERT_TRUE(RunReal([&] { return manager.IsBundleCached("postcard_1"); }));
    EXPECT_EQ(manager.Config().GetItem("postcard_1")->url, loopback.BaseUrl() + "/bundles/postcard_1.bundle");

    auto bundle = manager.LoadCachedAssetBundle("postcard_1");
    ASSERT_TRUE(bundle);
    const auto images = bundle->LoadAllAssets(orvani::AssetKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->bytes, "\x89PNG cover");
    EXPECT_EQ(bundle->LoadAsset("pages.json")->bytes, R"(["one","two"])");
}

} // namespace
