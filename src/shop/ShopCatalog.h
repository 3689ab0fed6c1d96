#pragma once

#include "platform/core/Task.h"
#include "platform/device/Resources.h"
#include "services/liveops/LiveOpsRecords.h"
#include "shop/IShopCatalogServer.h"
#include "shop/ShopRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// The two catalogs the shop sells from. The game-server catalog (the newest of the built-in asset,
// the local copy "shop_catalog" and this run's catalog call) always serves energy, piggy bank,
// energy chest and the timers; the selected source serves the coins, gems and bundle lists. The
// live-ops catalog is assembled from the live-ops offer catalog and the products file, and kept as
// "liveops_catalog". Entries the shop may not sell are dropped, with an error, as a catalog comes in.
class ShopCatalog {
public:
    enum class Source : std::int32_t { GameServer = 0, LiveOps = 1 };

    static constexpr const char* GameServerCatalogKey = "shop_catalog";
    static constexpr const char* LiveOpsCatalogKey = "liveops_catalog";
    static constexpr const char* BuiltInAssetName = "ShopCatalog";
    static constexpr const char* ProductsConfigName = "products";
    static constexpr const char* SectionGems = "gems";
    static constexpr const char* SectionCoins = "coins";
    static constexpr const char* SectionBundles = "bundles";
    static constexpr const char* SectionObjects = "objects";

    explicit ShopCatalog(IShopCatalogServer& server, engine::Resources resources = {});

    // Sets the source and reads both local copies anew.
    void Init(Source source);
    Source GetSource() const { return source_; }

    // The selected source's lists, in file order; none when that catalog has no such list.
    // Throw "Unknown catalog source `{0}" for a source outside the two.
    const std::optional<std::vector<ShopProductConfig>>& CoinsCatalog() const;
    const std::optional<std::vector<ShopProductConfig>>& GemsCatalog() const;
    const std::optional<std::vector<ShopProductConfig>>& BundlesCatalog() const;

    // The game-server catalog; none while neither a local copy nor the built-in asset was readable.
    const std::optional<CatalogResponse>& GameServerCatalog() const { return gameServerCatalog_; }
    const CatalogResponse& LiveOpsCatalog() const { return liveOpsCatalog_; }
    // The "config_ref" of the last live-ops catalog a fetch received; empty before.
    const std::string& LiveOpsConfigRef() const { return liveOpsConfigRef_; }

    void LoadLocalGameServerCatalog();
    void LoadLocalLiveOpsCatalog();

    // True when a new game-server catalog arrived (and, with the live-ops source, the live-ops
    // catalog was assembled).
    engine::Task<bool> Fetch();
    // Rebuilds the live-ops lists from the offer catalog and the products file.
    void ProcessLiveOpsCatalog(const orvani::liveops::Catalog& catalog);

    // Drops, with one error each, the entries the shop may not sell.
    static CatalogResponse Sanitized(CatalogResponse catalog, const std::string& origin);

private:
    const CatalogResponse* Selected() const;
    engine::Task<bool> ReadProductsFile(const orvani::gameserver::InitCallResponse& init);

    IShopCatalogServer& server_;
    engine::Resources resources_;
    Source source_ = Source::GameServer;
    std::optional<CatalogResponse> gameServerCatalog_;
    CatalogResponse liveOpsCatalog_;
    std::optional<ShopFullCatalog> products_;
    std::string liveOpsConfigRef_;
};

} // namespace lumvale
