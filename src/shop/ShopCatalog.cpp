/*
 * Holds two shop catalogs, one from the game server and one assembled from live-ops offers, and
 * answers queries from the one the source selects. Init fills both from local storage, so there
 * can be something to show before any network answer. Fetch then replaces them and saves the
 * results for the next start. Entries that report a problem are logged and dropped on each of
 * these ways in, so readers needn't check them again.
 */
#include "shop/ShopCatalog.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "shell/MergeSave.h"

#include <algorithm>
#include <stdexcept>

namespace lumvale {

namespace {

// The getters return references, so the answer for a missing catalog needs an object that outlives
// the call.
const std::optional<std::vector<ShopProductConfig>> noList;

void SanitizeList(std::optional<std::vector<ShopProductConfig>>& list, const char* name, const std::string& origin)
{
    if (!list)
        return;
    // The order of the remaining entries is kept. A list that loses all its entries stays present
    // but empty, which differs from a list that was absent.
    std::erase_if(*list, [&](const ShopProductConfig& entry) {
        auto problem = entry.Problem();
        if (problem)
            engine::Log::Error(engine::Format(
                "Shop catalog {0}: {1} entry {2} dropped: {3}", origin, name, entry.ProductId, *problem));
        return problem.has_value();
    });
}

void SanitizeEntry(std::optional<ShopProductConfig>& entry, const char* name, const std::string& origin)
{
    if (!entry)
        return;
    if (auto problem = entry->Problem()) {
        engine::Log::Error(engine::Format("Shop catalog {0}: {1} dropped: {2}", origin, name, *problem));
        entry.reset();
    }
}

} // namespace

ShopCatalog::ShopCatalog(IShopCatalogServer& server, engine::Resources resources)
    : server_(server)
    , resources_(std::move(resources))
{ }

// Takes the catalog by value, so callers move theirs in and store the result. The origin appears
// only in the log lines.
CatalogResponse ShopCatalog::Sanitized(CatalogResponse catalog, const std::string& origin)
{
    SanitizeList(catalog.CoinsCatalog, "coins_catalog", origin);
    SanitizeList(catalog.GemsCatalog, "gems_catalog", origin);
    SanitizeList(catalog.BundleCatalog, "bundle_catalog", origin);
    SanitizeEntry(catalog.PiggyBank, "piggy_bank", origin);
    SanitizeEntry(catalog.EnergyChest, "energy_chest", origin);
    SanitizeEntry(catalog.Energy, "energy", origin);
    return catalog;
}

// Both catalogs are loaded whatever the source, so selecting the other one needs no new load.
void ShopCatalog::Init(Source source)
{
    source_ = source;
    LoadLocalGameServerCatalog();
    LoadLocalLiveOpsCatalog();
}

void ShopCatalog::LoadLocalGameServerCatalog()
{
    // A catalog saved by an earlier fetch wins over the built-in asset, which serves only when
    // nothing is stored.
    auto stored = MergeSave::LocalLoad<std::optional<CatalogResponse>>(GameServerCatalogKey, std::nullopt);
    if (stored) {
        gameServerCatalog_ = Sanitized(std::move(*stored), GameServerCatalogKey);
        return;
    }
    std::optional<CatalogResponse> builtIn;
    if (auto json = resources_.LoadJson(BuiltInAssetName)) {
        try {
            // get throws when the JSON doesn't fit the type; builtIn then stays empty and is
            // handled like a missing asset.
            builtIn = json->get<CatalogResponse>();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Default asset ShopCatalog unreadable: ") + error.what());
        }
    }
    if (!builtIn) {
        engine::Log::Error("Default asset ShopCatalog wasn't found");
        gameServerCatalog_.reset();
        return;
    }
    gameServerCatalog_ = Sanitized(std::move(*builtIn), BuiltInAssetName);
}

void ShopCatalog::LoadLocalLiveOpsCatalog()
{
    // With nothing stored this gives a catalog without lists, so the live-ops source has a catalog
    // object even before its first fetch.
    liveOpsCatalog_ = Sanitized(MergeSave::LocalLoad<CatalogResponse>(LiveOpsCatalogKey, {}), LiveOpsCatalogKey);
}

// Null only for the game-server source when neither a stored nor a built-in catalog could be read.
// A source value outside the enum throws.
const CatalogResponse* ShopCatalog::Selected() const
{
    switch (source_) {
    case Source::GameServer:
        return gameServerCatalog_ ? &*gameServerCatalog_ : nullptr;
    case Source::LiveOps:
        return &liveOpsCatalog_;
    }
    throw std::invalid_argument(engine::Format("Unknown catalog source `{0}", static_cast<std::int32_t>(source_)));
}

// The reference points into the stored catalog, whose lists a later fetch replaces, so don't hold
// it across one.
const std::optional<std::vector<ShopProductConfig>>& ShopCatalog::CoinsCatalog() const
{
    const auto* catalog = Selected();
    return catalog ? catalog->CoinsCatalog : noList;
}

const std::optional<std::vector<ShopProductConfig>>& ShopCatalog::GemsCatalog() const
{
    const auto* catalog = Selected();
    return catalog ? catalog->GemsCatalog : noList;
}

const std::optional<std::vector<ShopProductConfig>>& ShopCatalog::BundlesCatalog() const
{
    const auto* catalog = Selected();
    return catalog ? catalog->BundleCatalog : noList;
}

engine::Task<bool> ShopCatalog::ReadProductsFile(const orvani::gameserver::InitCallResponse& init)
{
    // The file is read once per object: after a success later fetches reuse products_, while a
    // failure leaves it empty and the next fetch tries again.
    if (products_)
        co_return true;
    const auto url = init.ConfigUrl(ProductsConfigName);
    if (!url) {
        engine::Log::Error("Shop catalog: the init answer names no \"products\" file");
        co_return false;
    }
    auto path = co_await server_.DownloadFile(*url);
    if (!path) {
        engine::Log::Error("Shop catalog: the products file could not be downloaded");
        co_return false;
    }
    // Two optionals are nested here: the outer one says whether the bytes could be parsed, the
    // inner one is the value type that products_ stores.
    products_ = engine::AtomicFile::Read<std::optional<ShopFullCatalog>>(
        *path, std::nullopt, [](std::string_view bytes) -> std::optional<std::optional<ShopFullCatalog>> {
            try {
                return std::optional<ShopFullCatalog>(nlohmann::json::parse(bytes).get<ShopFullCatalog>());
            } catch (const std::exception&) {
                return std::nullopt;
            }
        });
    if (!products_)
        engine::Log::Error("Shop catalog: the products file is unreadable");
    co_return products_.has_value();
}

// False means the fetch as a whole didn't succeed, yet parts may have changed: live-ops offers
// that arrived are already stored and saved when the catalog call then fails. A failed call leaves
// the former game-server catalog in place.
engine::Task<bool> ShopCatalog::Fetch()
{
    auto init = co_await server_.WaitForInitCall();
    if (!init)
        co_return false;

    // The live-ops parts matter only to the live-ops source; the game-server catalog is fetched
    // either way.
    auto productsRead = co_await ReadProductsFile(*init);
    bool liveOpsAssembled = false;
    if (productsRead) {
        auto offers = co_await server_.LoadLiveOpsCatalog();
        if (offers) {
            ProcessLiveOpsCatalog(*offers);
            liveOpsConfigRef_ = offers->config_ref;
            MergeSave::LocalSave(LiveOpsCatalogKey, liveOpsCatalog_);
            liveOpsAssembled = true;
        } else {
            engine::Log::Error("Shop catalog: no live-ops catalog was received");
        }
    }
    // With the live-ops source the fetch ends here if its offers are missing. With the game-server
    // source the same failure is only logged and the call still goes ahead.
    if (source_ == Source::LiveOps && !liveOpsAssembled)
        co_return false;

    auto response = co_await server_.CatalogCall();
    if (!response.IsSuccessful()) {
        engine::Log::Error(engine::Format("Shop catalog call failed with HTTP status {0}", response.HttpStatusCode));
        co_return false;
    }
    gameServerCatalog_ = Sanitized(std::move(*response.Data), "call");
    MergeSave::LocalSave(GameServerCatalogKey, *gameServerCatalog_);
    co_return true;
}

// Joins the offers with the products file: the offer gives price, label and order, the file gives
// the rest. Only the three lists are rebuilt; other entries of the live-ops catalog stay as they
// were.
void ShopCatalog::ProcessLiveOpsCatalog(const orvani::liveops::Catalog& catalog)
{
    const std::pair<const char*, std::optional<std::vector<ShopProductConfig>>*> sections[] = {
        { SectionGems, &liveOpsCatalog_.GemsCatalog },
        { SectionCoins, &liveOpsCatalog_.CoinsCatalog },
        { SectionBundles, &liveOpsCatalog_.BundleCatalog },
    };
    static const ShopFullCatalog noProducts;
    const auto& products = products_ ? products_->Products : noProducts.Products;
    for (const auto& [name, list] : sections) {
        // Starts each list afresh, so offers from the last fetch don't linger and a section
        // missing from the answer becomes an empty list.
        list->emplace();
        const auto section = catalog.sections.find(name);
        if (section == catalog.sections.end())
            continue;
        const auto& items = section->second.items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            // Ids are compared as text, so product 12 matches "12" but not "012".
            const auto entry = std::find_if(products.begin(), products.end(),
                [&](const ShopProductConfig& p) { return std::to_string(p.ProductId) == item.product_id; });
            if (entry == products.end() || item.price_type != "in_game_currency")
                continue;
            // Works on a copy, because products_ is kept and joined again by later fetches.
            auto offered = *entry;
            offered.Price = ShopPriceConfig(ResourceType::Gems, item.price.GameCurrency());
            // Positions follow the place in the section and count skipped items too: if the first
            // of three items is dropped, the others keep positions 2 and 3.
            offered.Position = static_cast<std::int32_t>(i) + 1;
            offered.Label = item.label;
            // Checked after the offer's values are applied, so a bad price from the offer is
            // caught as well.
            if (auto problem = offered.Problem()) {
                engine::Log::Error(engine::Format(
                    "Shop catalog live-ops: {0} item {1} dropped: {2}", name, item.product_id, *problem));
                continue;
            }
            (*list)->push_back(std::move(offered));
        }
    }
}

} // namespace lumvale
