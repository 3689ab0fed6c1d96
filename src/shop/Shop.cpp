/*
 * Runs the shop: it keeps the saved record, builds the products on offer and replaces them when
 * their time is up. Services come first through Initialize, then Load reads the record, builds
 * packs and bundle from the catalog at hand and starts a remote fetch, whose success builds them
 * again. Tick looks about once a second for products that are due. The refresh methods share data_
 * and its parsed times_, and where they change the record they call Save before raising their
 * event.
 */
#include "shop/Shop.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progression/OrderHelper.h"
#include "shell/MergeRemoteConfig.h"
#include "shell/MergeSave.h"
#include "shop/ItemProductPicker.h"
#include "shop/ShopTime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumvale {

namespace {

engine::DateTime Earlier(engine::DateTime a, engine::DateTime b)
{
    return a < b ? a : b;
}

// A refresh that throws is logged; the others of the check still run.
template <class F> void Guarded(F&& refresh)
{
    try {
        refresh();
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
}

} // namespace

// The reward subscription captures this, so it must be gone before the members are.
Shop::~Shop()
{
    Dispose();
}

// Checks the whole table before storing anything, so a missing service throws with its name and
// leaves the shop as it was. The random index source is not in the table because RandomIndex has a
// fallback for it.
void Shop::Initialize(const Services& services)
{
    const std::pair<const void*, const char*> required[] = {
        { services.playerModel, "playerModel" },
        { services.inventory, "inventory" },
        { services.itemRegistry, "itemRegistry" },
        { services.itemCatalog, "itemCatalog" },
        { services.resourceController, "resourceController" },
        { services.postcardAlbum, "postcardAlbum" },
        { services.postcardConfigs, "postcardConfigs" },
        { services.rewardFactory, "rewardFactory" },
        { services.gameSave, "gameSave" },
        { services.catalogServer, "catalogServer" },
        { services.rewardsManager, "rewardsManager" },
        { services.rewardScreens, "rewardScreens" },
        { services.analytics, "analytics" },
        { services.clock, "clock" },
    };
    for (const auto& [service, name] : required)
        if (!service)
            throw std::invalid_argument(std::string("Shop needs ") + name);
    services_ = services;
    catalog_ = std::make_unique<ShopCatalog>(*services_.catalogServer);
    // Gives now_ a real value before the first Tick, since Load may already stamp a new bundle
    // with it.
    now_ = services_.clock->LocalNow();
}

// Uses services_ directly, so the overload that takes the services has to run first.
void Shop::Initialize()
{
    rewardReceived_ = services_.rewardsManager->RewardReceived.Subscribe(
        [this](const orvani::UserReward& reward) { OnRewardReceived(reward); });
}

void Shop::Dispose()
{
    rewardReceived_ = {};
}

// An index source given with the services replaces the shared generator, which lets a caller make
// item and bundle picks predictable.
int Shop::RandomIndex(int count) const
{
    if (services_.randomIndex)
        return services_.randomIndex(count);
    return engine::Random::Shared().Range(0, count);
}

bool Shop::IsLiveOpsSource() const
{
    return MergeRemoteConfig::ShopConfigFromLiveOps();
}

// ---- Loading -------------------------------------------------------------------------------------

void Shop::Load(ShopCatalog::Source source)
{
    // The record comes first: the packs subtract its purchase counts, the bundle is restored from
    // it, and Save refuses to write until it is loaded.
    LoadRecord();
    SetSource(source);
    ApplyPendingGrants();
    try {
        // An exception here is logged and loading goes on. A fetch that succeeds later builds the
        // same three again.
        RefreshCoinsProducts();
        RefreshGemsProducts();
        RefreshBundleProduct(false);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Error while refreshing local catalogs ") + error.what());
    }
    GrantQueuedRewards();
    // The fetch runs in the shop's scope; loading does not wait for it.
    (void)FetchRemoteCatalog();
    loadingTask_.TrySetResult(true);
}

void Shop::LoadRecord()
{
    ShopData fresh;
    fresh.ItemProducts.emplace();
    fresh.PurchasedBundleIds.emplace();
    // Read as raw JSON with a null default, so that a record that is absent or unreadable can be
    // told from one that is present but does not convert.
    const auto stored = MergeSave::CloudLoad<nlohmann::json>(ShopKey, nullptr);
    // Set before the branches, because the path for a new record calls Save, which does nothing
    // but log until this is true.
    recordLoaded_ = true;
    if (stored.is_null()) {
        data_ = std::move(fresh);
        ParseTimes();
        // An unreadable record, with the grants it may hold, stays where it is until the shop changes.
        if (!MergeSave::CloudKeyUnreadable(ShopKey))
            Save();
        return;
    }
    try {
        data_ = stored.get<ShopData>();
    } catch (const std::exception&) {
        // Read again through the save layer, which logs, keeps the file aside and holds back writes
        // of the new record until the shop changes it.
        data_ = MergeSave::CloudLoad<ShopData>(ShopKey, fresh);
    }
    // A record can convert without this list, so it is filled in here and later code finds one on
    // either path.
    if (!data_.PurchasedBundleIds)
        data_.PurchasedBundleIds.emplace();
    ParseTimes();
}

// Rebuilds the parsed copies of the record's time texts. It has to follow a replacement of data_
// as a whole, or the due checks would go on using the times of the previous record.
void Shop::ParseTimes()
{
    times_.itemProductsRefreshed = ShopTime::Parse(data_.ItemProductsRefreshedTime);
    times_.energyPurchase = ShopTime::Parse(data_.EnergyPurchaseTime);
    times_.piggyBankRefreshed = ShopTime::Parse(data_.PiggyBankRefreshedTime);
    times_.energyChestRefreshed = ShopTime::Parse(data_.EnergyChestRefreshedTime);
    times_.bundleRefreshed = ShopTime::Parse(data_.BundleRefreshedTime);
}

// Parses the text it has just written instead of keeping the value, so the time in memory equals
// the one a reload would give, even if the text format drops some precision.
void Shop::SetTime(std::string& text, engine::DateTime& parsed, engine::DateTime value)
{
    text = ShopTime::Format(value);
    parsed = ShopTime::Parse(text);
}

void Shop::SetSource(ShopCatalog::Source source)
{
    catalog_->Init(source);
}

void Shop::Save()
{
    // A write before loading would replace the player's stored record with a blank one.
    if (!recordLoaded_) {
        engine::Log::Error(std::string("\"") + ShopKey + "\" not saved: the shop is not loaded");
        return;
    }
    // While a deferral is open the request is only remembered, so several changes can share one
    // write.
    if (saveDeferral_ > 0) {
        savePending_ = true;
        return;
    }
    savePending_ = false;
    // The record goes into the save first and the save is then sent, so the upload includes this
    // change.
    MergeSave::CloudSave(ShopKey, ToOrderedJson(data_));
    services_.gameSave->SaveToCloud();
}

void Shop::SetSourceValues(std::string source, std::string button)
{
    sourceScreen_ = std::move(source);
    sourceButton_ = std::move(button);
}

void Shop::ClearSourceValues()
{
    sourceScreen_.clear();
    sourceButton_.clear();
}

// ---- Timer ---------------------------------------------------------------------------------------

void Shop::Tick()
{
    // Before loading, a refresh would fill and stamp a blank record.
    if (!recordLoaded_)
        return;
    accumulator_ += services_.clock->DeltaTime();
    if (accumulator_ < 1.0)
        return;
    // Starts again from zero and drops the excess: steps of 0.6 and 0.7 add up to 1.3, run one
    // check and leave 0, not 0.3. A long frame therefore causes a single check.
    accumulator_ = 0;
    // Read once per check, so products refreshed together carry the same time stamp.
    now_ = services_.clock->LocalNow();
    RefreshCheck();
}

void Shop::RefreshCheck()
{
    const auto& serverCatalog = catalog_->GameServerCatalog();
    // Item products also wait for the shop feature to be unlocked. After that, a list that is
    // absent is built at once, and an existing one when its time comes.
    if (serverCatalog && services_.playerModel->IsGatedFeatureUnlocked(GatedFeature::Shop)
        && (!data_.ItemProducts || now_ >= ItemProductsNextRefreshTime()))
        Guarded([this] { RefreshItemProducts(); });
    if (serverCatalog && serverCatalog->Energy) {
        // With no purchases today there is no raised price to undo, so the energy product is left
        // alone. A due refresh sets the count to 0, which also keeps this false until the next
        // purchase.
        const bool due = data_.NumberOfEnergyPurchasesToday > 0 && now_ >= EnergyNextRefreshTime();
        if (!data_.EnergyProducts || due)
            Guarded([this] { RefreshEnergyProduct(true); });
    }
    if (serverCatalog && serverCatalog->PiggyBank && (!data_.PiggyBankProducts || now_ >= PiggyBankNextRefreshTime()))
        Guarded([this] { RefreshPiggyBankProduct(); });
    if (serverCatalog && serverCatalog->EnergyChest
        && (!data_.EnergyChestProducts || now_ >= EnergyChestNextRefreshTime()))
        Guarded([this] { RefreshEnergyChestProduct(); });
    // Outside the server catalog checks, because bundles have a list of their own. With no current
    // bundle the next refresh time is a default value, which counts as past, so a new one is
    // looked for at each check.
    if (now_ > BundleNextRefreshTime())
        Guarded([this] { RefreshBundleProduct(false); });
}

engine::DateTime Shop::ItemProductsNextRefreshTime() const
{
    const auto& catalog = catalog_->GameServerCatalog();
    const auto t = times_.itemProductsRefreshed;
    if (!catalog)
        return ShopTime::NextMidnight(t);
    // The nearer of two moments wins. With a timer of 21600 seconds, a refresh at 08:00 is
    // followed by one at 14:00, while a refresh at 20:00 is followed by one at midnight, ahead of
    // 02:00.
    return Earlier(ShopTime::NextMidnight(t), t.AddSeconds(catalog->ItemsRandomizationTimer));
}

// Counted from the last energy purchase, so the raised price lasts until the midnight after it.
engine::DateTime Shop::EnergyNextRefreshTime() const
{
    return ShopTime::NextMidnight(times_.energyPurchase);
}

engine::DateTime Shop::PiggyBankNextRefreshTime() const
{
    const auto& catalog = catalog_->GameServerCatalog();
    const auto t = times_.piggyBankRefreshed;
    if (!catalog || !catalog->PiggyBank)
        return ShopTime::NextMidnight(t);
    // RefreshTime is in hours, hence the 3600. A value of 6 makes a product refreshed at 10:00 due
    // at 16:00, and one refreshed at 20:00 due at midnight.
    return Earlier(ShopTime::NextMidnight(t), t.AddSeconds(catalog->PiggyBank->RefreshTime * 3600.0));
}

engine::DateTime Shop::EnergyChestNextRefreshTime() const
{
    const auto& catalog = catalog_->GameServerCatalog();
    const auto t = times_.energyChestRefreshed;
    if (!catalog || !catalog->EnergyChest)
        return ShopTime::NextMidnight(t);
    return Earlier(ShopTime::NextMidnight(t), t.AddSeconds(catalog->EnergyChest->RefreshTime * 3600.0));
}

// ---- Single products -----------------------------------------------------------------------------

ShopPriceConfig Shop::GetEnergyCost(const ShopProductConfig& config) const
{
    const auto base = config.Price.ToResource();
    if (IsEnergyFree())
        return ShopPriceConfig::Free();
    // The price grows with today's purchases. With a base of 10 and a multiplier of 1.5, the first
    // purchase costs 10, the second 15, and the fourth 33, since 33.75 is cut to a whole number.
    const float factor = std::pow(config.CostMultiplier, static_cast<float>(data_.NumberOfEnergyPurchasesToday));
    const auto amount = static_cast<std::int32_t>(factor * static_cast<float>(base.Amount));
    return ShopPriceConfig(base.Type, amount);
}

void Shop::RefreshEnergyProduct(bool resetNumberOfPurchases)
{
    const auto& catalog = catalog_->GameServerCatalog();
    if (!catalog || !catalog->Energy)
        return;
    // Must come before the product is built, because GetEnergyCost reads this count. Passing false
    // keeps the count and prices the product for the purchases made so far.
    if (resetNumberOfPurchases)
        data_.NumberOfEnergyPurchasesToday = 0;
    data_.EnergyProducts = ShopProduct::CreateProduct(*catalog->Energy, GetEnergyCost(*catalog->Energy));
    Save();
    // An open buy-energy popup listens to this and redraws its price.
    EnergyProductRefreshed.Invoke(*data_.EnergyProducts);
}

void Shop::RefreshPiggyBankProduct()
{
    const auto& catalog = catalog_->GameServerCatalog();
    if (!catalog || !catalog->PiggyBank)
        return;
    data_.PiggyBankProducts = ShopProduct::CreateProduct(*catalog->PiggyBank);
    // Without the new stamp the next check would find the product due again and replace it every
    // second.
    SetTime(data_.PiggyBankRefreshedTime, times_.piggyBankRefreshed, now_);
    Save();
    PiggyBankProductRefreshed.Invoke(*data_.PiggyBankProducts);
}

// Follows the same steps as the piggy bank refresh, with a product and time of its own.
void Shop::RefreshEnergyChestProduct()
{
    const auto& catalog = catalog_->GameServerCatalog();
    if (!catalog || !catalog->EnergyChest)
        return;
    data_.EnergyChestProducts = ShopProduct::CreateProduct(*catalog->EnergyChest);
    SetTime(data_.EnergyChestRefreshedTime, times_.energyChestRefreshed, now_);
    Save();
    EnergyChestProductRefreshed.Invoke(*data_.EnergyChestProducts);
}

// ---- Packs ---------------------------------------------------------------------------------------

std::optional<std::vector<ShopProduct>> Shop::BuildPacks(
    const std::optional<std::vector<ShopProductConfig>>& list) const
{
    // An absent catalog list stays absent and does not become an empty one, so listeners can tell
    // the two apart.
    if (!list)
        return std::nullopt;
    std::vector<ShopProduct> products;
    for (const auto& entry : *list) {
        auto product = ShopProduct::CreateProduct(entry);
        if (product.IsLimitedNumber) {
            // Purchases are recorded under the product id as text and are subtracted on every
            // rebuild. With 3 left and 1 recorded the pack shows 2; with 2 left and 3 recorded it
            // shows 0, not -1.
            const auto used = data_.PackPurchases.find(std::to_string(entry.ProductId));
            if (used != data_.PackPurchases.end())
                product.PurchaseLeft = std::max(0, product.PurchaseLeft - used->second);
        }
        products.push_back(std::move(product));
    }
    // A stable sort, so packs with the same Position keep their catalog order.
    std::stable_sort(products.begin(), products.end(),
        [](const ShopProduct& a, const ShopProduct& b) { return a.Config.Position < b.Config.Position; });
    return products;
}

// The pack lists are not part of the record; they are rebuilt from the catalog, and what persists
// is the number of purchases.
void Shop::RefreshCoinsProducts()
{
    coinsProducts_ = BuildPacks(catalog_->CoinsCatalog());
    CoinsProductsRefreshed.Invoke(coinsProducts_);
}

void Shop::RefreshGemsProducts()
{
    gemsProducts_ = BuildPacks(catalog_->GemsCatalog());
    GemsProductsRefreshed.Invoke(gemsProducts_);
}

// ---- Item products -------------------------------------------------------------------------------

void Shop::RefreshItemProducts()
{
    const auto counts = MergeRemoteConfig::ShopConfig<ShopConfig>();
    std::vector<std::string> chosen;
    // With no counts nothing is chosen, but the empty list is still stored and stamped below, so
    // the next attempt waits for the next refresh time.
    if (!counts) {
        engine::Log::Error("Remote \"shop_config\" is missing or unreadable; no item products are chosen");
    } else {
        const auto& album = *services_.postcardAlbum;
        std::vector<std::shared_ptr<Order>> current;
        std::vector<std::shared_ptr<Order>> uncompleted;
        if (const auto& postcard = album.CurrentPostcard()) {
            current = postcard->GetCurrentStoryOrders();
            uncompleted = postcard->GetUncompletedStoryOrders();
            const auto randoms = postcard->GetUncompletedRandomOrders();
            uncompleted.insert(uncompleted.end(), randoms.begin(), randoms.end());
        }
        // The album's random orders are added even when there is no current postcard; the
        // uncompleted list then stays empty.
        current.insert(current.end(), album.RandomOrders().begin(), album.RandomOrders().end());
        ItemProductPicker picker(*services_.itemRegistry, *counts, [this](int count) { return RandomIndex(count); });
        chosen = picker.Pick(OrderHelper::GetAllRequiredItemsSortedDescending(current),
            OrderHelper::GetAllRequiredItemsSortedDescending(uncompleted));
    }

    std::vector<ShopProduct> products;
    for (const auto& id : chosen) {
        // An id without a config or without shop data is logged and skipped, so the shop may show
        // fewer items than were picked.
        const auto* item = services_.itemCatalog->FindItemConfig(id);
        if (!item || !item->ShopProduct) {
            engine::Log::Error("Could not find config with id " + id);
            continue;
        }
        // Item products have no catalog entry, so one is made up here: a single item of the chosen
        // id, priced from the item's own shop data, or free if that names no purchase price.
        ShopProductConfig config;
        config.Price = item->ShopProduct->PurchasePrice ? ShopPriceConfig(*item->ShopProduct->PurchasePrice)
                                                        : ShopPriceConfig::Free();
        config.Reward.Type = std::string(RewardConfig::TypeItem);
        config.Reward.InternalId = id;
        config.Reward.Quantity = 1;
        config.PurchaseLimit = item->ShopProduct->PurchaseLimit;
        products.push_back(ShopProduct::CreateProduct(std::move(config)));
    }
    data_.ItemProducts = std::move(products);
    SetTime(data_.ItemProductsRefreshedTime, times_.itemProductsRefreshed, now_);
    Save();
    ItemProductsRefreshed.Invoke(*data_.ItemProducts);
}

// ---- Bundle offer --------------------------------------------------------------------------------

BundlePlayerState Shop::PlayerState() const
{
    const auto& player = *services_.playerModel;
    BundlePlayerState state;
    state.CohortDay = player.CohortDay();
    state.CoinsBalance = player.Coins.Value();
    state.GemsBalance = player.Gems.Value();
    state.TotalInventorySlots = player.TotalSlotCount();
    state.EmptyInventorySlots = services_.inventory->EmptySlotCount();
    // With no current postcard, or one without a config, the position keeps its default.
    if (const auto& postcard = services_.postcardAlbum->CurrentPostcard())
        if (const auto* config = postcard->Config())
            state.CurrentPostcardPosition = config->Position;
    const auto* configs = services_.postcardConfigs;
    // Captures the configs pointer and not the shop, so the function works for as long as that
    // service lives. An id that is not among the previews gives an empty result.
    state.PreviewPosition = [configs](const std::string& id) -> std::optional<std::int32_t> {
        for (const auto& preview : configs->PostcardPreviews())
            if (preview.Id == id)
                return preview.Position;
        return std::nullopt;
    };
    return state;
}

std::optional<ShopProductConfig> Shop::ChooseBundle(const std::vector<ShopProductConfig>& bundles)
{
    if (IsLiveOpsSource()) {
        const auto n = static_cast<std::int32_t>(bundles.size());
        // Taking the remainder twice keeps the index within the list even if the stored one is
        // negative or the list has shrunk. With 3 bundles, 7 becomes 1 and -1 becomes 2. The list
        // must not be empty, or this would divide by zero; RefreshBundleProduct checks that.
        const auto index = ((data_.BundleIndex % n) + n) % n;
        // Stores the index after the one returned, so successive calls go through the list in
        // order and wrap to its start.
        data_.BundleIndex = (index + 1) % n;
        return bundles[static_cast<std::size_t>(index)];
    }
    BundleCatalog catalog(bundles, data_, PlayerState(), [this](int count) { return RandomIndex(count); });
    return catalog.GetNextBundle();
}

// Ends in one of three ways: a new bundle when forced or due, the stored bundle rebuilt from the
// current catalog, or no bundle at all.
void Shop::RefreshBundleProduct(bool forceRefresh)
{
    const auto& bundles = catalog_->BundlesCatalog();
    std::optional<ShopProductConfig> entry;
    if (bundles && !bundles->empty()) {
        if (forceRefresh || services_.clock->LocalNow() > BundleNextRefreshTime()) {
            // A forced refresh comes with a changed live-ops config, so the walk through its
            // bundles starts again at the first.
            if (forceRefresh && IsLiveOpsSource())
                data_.BundleIndex = 0;
            entry = ChooseBundle(*bundles);
            if (entry) {
                data_.BundleProductData = ShopBundleProductData { entry->ProductId, false, 0 };
                SetTime(data_.BundleRefreshedTime, times_.bundleRefreshed, now_);
            }
            Save();
        } else if (data_.BundleProductData) {
            // The record holds the bundle's id and sale state but not its config, so the config is
            // looked up in the current catalog. If the id is no longer there, entry stays empty
            // and the offer is cleared below.
            const auto id = data_.BundleProductData->BundleId;
            const auto found = std::find_if(
                bundles->begin(), bundles->end(), [id](const ShopProductConfig& b) { return b.ProductId == id; });
            if (found != bundles->end())
                entry = *found;
        }
    }
    if (!entry) {
        // Nothing was on offer before either, so it returns without a save or an event. Without
        // this, a shop with no bundles would do both at every check.
        if (!bundleProduct_ && !data_.BundleProductData)
            return;
        data_.BundleProductData.reset();
        data_.BundleRefreshedTime.clear();
        times_.bundleRefreshed = {};
        Save();
        bundleProduct_.reset();
    } else {
        // The record's bundle data is present here, since entry is filled only where that data was
        // just set or was used for the lookup.
        bundleProduct_ = std::make_shared<ShopBundleProduct>(*data_.BundleProductData, std::move(*entry));
    }
    // Sends null when the offer has ended.
    BundleProductRefreshed.Invoke(bundleProduct_.get());
}

engine::DateTime Shop::BundleNextRefreshTime() const
{
    const auto& bundles = catalog_->BundlesCatalog();
    // A default time means there is nothing to wait for: no bundle is stored, or there is no list
    // to find it in.
    if (!data_.BundleProductData || !bundles)
        return {};
    const auto& state = *data_.BundleProductData;
    const auto found = std::find_if(
        bundles->begin(), bundles->end(), [&](const ShopProductConfig& b) { return b.ProductId == state.BundleId; });
    if (found == bundles->end())
        return {};
    // An unsold bundle stays for its own Duration, in seconds from when it was offered.
    if (!state.SoldOut)
        return times_.bundleRefreshed.AddSeconds(found->Duration);
    // With the live-ops source a sold bundle is due at once, so the next one in the list follows
    // it.
    if (IsLiveOpsSource())
        return {};
    const auto& serverCatalog = catalog_->GameServerCatalog();
    const double reset = serverCatalog ? serverCatalog->BundleCatalogResetTimeAfterPurchase : 0;
    // PurchaseTime is in Unix seconds, while the comparisons below use local time, so the local
    // offset is added.
    const auto offset = services_.clock->LocalOffset().count();
    const auto purchased = engine::DateTime::FromUnixSeconds(static_cast<double>(state.PurchaseTime + offset));
    const auto today = services_.clock->LocalNow();
    const auto todayReset = today.Date().AddSeconds(reset);
    // With a reset of 14400 seconds, 04:00, a bundle bought at 02:00 today gives way at 04:00
    // today, and one bought at 05:00 waits until 04:00 tomorrow. One bought yesterday gets today's
    // 04:00, so it is due at once if that has passed.
    if (purchased < todayReset)
        return todayReset;
    return ShopTime::NextMidnight(today).AddSeconds(reset);
}

// ---- Catalog fetch -------------------------------------------------------------------------------

namespace {

// A server that takes the request and never answers would keep the shop's tabs loading for good.
engine::Task<bool> WaitForFetch(std::shared_ptr<engine::TaskCompletionSource<bool>> fetch)
{
    if (!fetch->IsCompleted()) {
        std::vector<engine::Task<>> either;
        // The lambda captures nothing and takes the task as a parameter, which is kept in the
        // coroutine's frame. The lambda object itself is gone after this line, so captures would
        // not survive the wait.
        either.push_back([](engine::Task<bool> ended) -> engine::Task<> { co_await ended; }(fetch->GetTask()));
        either.push_back(engine::Delay(Shop::FetchWaitLimit));
        co_await engine::WhenAny(std::move(either));
    }
    // Checked again because the wait ends for either reason. Running out of time gives this caller
    // false but does not stop the fetch or set its result.
    if (!fetch->IsCompleted()) {
        engine::Log::Error("Shop catalog: no answer in time; the fetch goes on");
        co_return false;
    }
    auto fetched = co_await fetch->GetTask();
    co_return fetched;
}

} // namespace

engine::Task<bool> Shop::FetchRemoteCatalog()
{
    // Callers that arrive while a fetch is running share its source, so one request answers them
    // all, each with a time limit of its own.
    auto fetch = pendingFetch_;
    if (!fetch) {
        fetch = std::make_shared<engine::TaskCompletionSource<bool>>();
        // Stored before the routine starts, because the routine may finish at once and clears this
        // only if it finds its own source here. Stored afterwards, an ended fetch would stay
        // pending and later calls would never start a new one.
        pendingFetch_ = fetch;
        // A fetch that ends before this returns completes the source with its real result.
        routines_.Run(FetchRoutine(fetch));
    }
    return WaitForFetch(std::move(fetch));
}

engine::Task<> Shop::FetchRoutine(std::shared_ptr<engine::TaskCompletionSource<bool>> pending)
{
    // Stays false if the fetch throws, so an exception is treated like a fetch that reports
    // failure.
    bool fetched = false;
    try {
        auto result = co_await catalog_->Fetch();
        fetched = result;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Shop catalog fetch failed: ") + error.what());
    }
    // Cleared before the result is set, so a waiter that resumes and asks again starts a new fetch
    // instead of joining the one that has ended.
    if (pendingFetch_ == pending)
        pendingFetch_.reset();
    pending->TrySetResult(fetched);
    // After a failure the products already shown are kept, and listeners are told.
    if (!fetched) {
        FetchingFailed.Invoke();
        co_return;
    }
    bool force = false;
    const auto& configRef = catalog_->LiveOpsConfigRef();
    // Only a live-ops config whose reference differs from the recorded one forces a new bundle.
    // Fetching the same config again leaves the current bundle and its remaining time alone.
    if (IsLiveOpsSource() && !configRef.empty() && configRef != data_.PrevLiveopsConfigRef) {
        // Recorded before the bundle refresh, so a save made there already includes the new
        // reference.
        data_.PrevLiveopsConfigRef = configRef;
        force = true;
    }
    RefreshCoinsProducts();
    RefreshGemsProducts();
    RefreshBundleProduct(force);
}

} // namespace lumvale
