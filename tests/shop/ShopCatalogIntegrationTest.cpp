#include "ShopTestSupport.h"
#include "platform/net/CurlTransport.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/core/IDFAHelper.h"
#include "shop/SdkShopCatalogServer.h"
#include "support/DevelopmentServerConfig.h"
#include "support/LoopbackGameServer.h"
#include "support/ProcessFixture.h"

namespace shoptest {
namespace {

// The catalog call over the real session and libcurl against the game-server stand-in.
class ShopCatalogIntegrationTest : public testsupport::ProcessFixture {
protected:
    void Start(nlohmann::ordered_json catalogOfWorld1)
    {
        engine::AndroidDevice::Instance().Reset();
        orvani::IDFAHelper::Reset();
        remote->Apply({ { "world", { { "world_id", 1 } } } });
        orvani::SDK::SetRemoteConfig(remote);
        testsupport::LoopbackGameServer::Options options;
        options.content = { { "catalogs", { { "1", std::move(catalogOfWorld1) } } } };
        stand = std::make_unique<testsupport::LoopbackGameServer>(std::move(options));
        orvani::SDK::GameServerSlot().Set(server);
        server->Init(testsupport::DevelopmentServerConfig(stand->BaseUrl(), stand->SignatureKey()));
    }
    ~ShopCatalogIntegrationTest() override { orvani::SDK::Reset(); }

    std::optional<bool> Fetch()
    {
        auto fetch = catalog.Fetch();
        if (!RunReal([&] { return fetch.IsCompleted(); }))
            return std::nullopt;
        return fetch.Result();
    }

    engine::SceneManager scenes { loop };
    std::shared_ptr<playertest::AppliedRemoteConfig> remote = std::make_shared<playertest::AppliedRemoteConfig>();
    std::unique_ptr<testsupport::LoopbackGameServer> stand;
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
    std::shared_ptr<orvani::GameServer> server = std::make_shared<orvani::GameServer>(transport);
    SdkShopCatalogServer services;
    ShopCatalog catalog { services };
};

TEST_F(ShopCatalogIntegrationTest, AFetchOverLoopbackStoresTheServedCatalog)
{
    Start(nlohmann::ordered_json::parse(CatalogJson));
    catalog.Init(ShopCatalog::Source::GameServer);
    EXPECT_EQ(Fetch(), true);
    const auto stored = MergeSave::LocalLoad<std::optional<CatalogResponse>>(ShopCatalog::GameServerCatalogKey, {});
    ASSERT_TRUE(stored);
    EXPECT_EQ(nlohmann::json(*stored), nlohmann::json(Catalog()));
    EXPECT_EQ(catalog.CoinsCatalog()->size(), 2u);
}

TEST_F(ShopCatalogIntegrationTest, AnAnswerThatIsNoCatalogReplacesNothing)
{
    Start(nlohmann::ordered_json::array({ 1, 2 }));
    catalog.Init(ShopCatalog::Source::GameServer);
    const auto before = nlohmann::json(*catalog.GameServerCatalog());
    EXPECT_EQ(Fetch(), false);
    EXPECT_EQ(nlohmann::json(*catalog.GameServerCatalog()), before);
    EXPECT_FALSE(MergeSave::LocalLoad<std::optional<CatalogResponse>>(ShopCatalog::GameServerCatalogKey, {}));
}

} // namespace
} // namespace shoptest
