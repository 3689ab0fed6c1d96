/*
 * Builds the object tree for both shop designs and runs the screen on top of it. Loading picks the
 * design's helper and offer containers, starts the catalog fetch, subscribes to the shop's events
 * and opens the first tab through ChangePage. From there tab changes, shop events, the end of a
 * fetch and connection changes lead to the Build methods, which draw tiles from the products the
 * shop holds. Taps on tiles come back to OnProductClicked or OnBundleClicked, which hand the
 * purchase to the shop.
 */
#include "shop/ShopScreen.h"

#include "board/LumvaleTimeExtensions.h"
#include "board/PlayerSave.h"
#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"
#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"
#include "shell/MergeRemoteConfig.h"
#include "shop/Shop.h"
#include "shop/ShopWidgets.h"

#include <array>
#include <chrono>
#include <stdexcept>

namespace lumvale {

namespace {

using ShopWidgets::Container;
using ShopWidgets::Panel;
using ShopWidgets::Text;

// The buttons stand left to right in this order. A further tab also needs a case in TabTitle,
// ToLiveOpsSection, ChangePage and ReportStoreOpen.
constexpr std::array<ShopTab, 4> TabOrder { ShopTab::Offers, ShopTab::Gems, ShopTab::Coins, ShopTab::Objects };

const char* TabTitle(ShopTab tab)
{
    switch (tab) {
    case ShopTab::Offers:
        return "Offers";
    case ShopTab::Gems:
        return "Gems";
    case ShopTab::Coins:
        return "Coins";
    case ShopTab::Objects:
        return "Objects";
    }
    return "";
}

// A price in anything but gems or coins gives an empty string, so the out_of_currency trigger is
// still sent but names no currency.
std::string CurrencyText(const ShopPriceConfig& price)
{
    return price.Currency == ShopPriceConfig::CurrencyGems || price.Currency == ShopPriceConfig::CurrencyCoins
        ? price.Currency
        : std::string();
}

void LogEvent(const orvani::analytics::Event& event)
{
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(event);
}

void Show(engine::GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// Both designs share this layout; TScreen decides which component goes on the root and receives
// the pointers. Which offer goes into which container is settled later by SetOffersTabSource.
template <class TScreen>
engine::GameObject& BuildShop(engine::Transform& parent, const char* name, engine::Color backdrop)
{
    auto& root = CreateScreenObject(name, parent);
    auto& screen = root.template AddComponent<TScreen>();
    auto& t = root.GetTransform();
    auto& background = engine::GameObject::Create("Background", &t);
    background.AddComponent<engine::RectTransform>().Stretch();
    background.AddComponent<engine::Image>().color = backdrop;

    auto& offers = Container(t, "Offers", { 1040, 1500 }, { 0, -60 });
    screen.offersContainer = &offers;
    screen.offersTopContainer = &Container(offers.GetTransform(), "Top", { 1000, 460 }, { 0, 500 }).GetTransform();
    screen.offersBottomUpperContainer
        = &Container(offers.GetTransform(), "BottomUpper", { 1000, 460 }, { 0, 20 }).GetTransform();
    screen.offersBottomLeftContainer
        = &Container(offers.GetTransform(), "BottomLeft", { 500, 560 }, { -255, -480 }).GetTransform();
    screen.offersBottomRightContainer
        = &Container(offers.GetTransform(), "BottomRight", { 500, 560 }, { 255, -480 }).GetTransform();
    screen.productsContainer = &Container(t, "Products", { 1040, 1500 }, { 0, -60 }).GetTransform();
    screen.loadingContainer = &Container(t, "Loading", { 1040, 400 });
    Text(screen.loadingContainer->GetTransform(), "Label", { 1000, 120 }, {}, Theme::Type::Lead, "Loading...");
    screen.noConnectionContainer = &Container(t, "NoConnection", { 1040, 400 });
    Text(screen.noConnectionContainer->GetTransform(), "Label", { 1000, 160 }, { 0, 60 }, Theme::Type::Body,
        "No internet connection.\nPlease try again later.");
    auto& retry
        = ControlTemplates::Button(screen.noConnectionContainer->GetTransform(), "RetryButton", "Retry", { 300, 100 });
    ShopWidgets::Place(retry.GetGameObject(), { 0, -110 });
    retry.onClick.AddListener([&screen] { screen.OnRetryClick(); });
    screen.retryButton = &retry;
    screen.itemsPageTimerContainer = &Container(t, "ItemsTimer", { 600, 60 }, { 0, 760 });
    screen.itemsPageTimerLabel
        = &Text(screen.itemsPageTimerContainer->GetTransform(), "Label", { 600, 60 }, {}, Theme::Type::Compact);
    // The tabs and Close are built after the content, so a tile reaching up to them never takes
    // their taps.
    float x = -405;
    // Buttons are 250 wide and 270 apart, leaving gaps of 20. Their centres fall at -405, -135,
    // 135 and 405, so the row is centred; another tab needs a new start and step.
    for (const auto tab : TabOrder) {
        ShopScreen::TopTab top;
        top.Tab = tab;
        auto& button = ControlTemplates::Button(t, std::string("Tab ") + TabTitle(tab), TabTitle(tab), { 250, 100 });
        ShopWidgets::Place(button.GetGameObject(), { x, 860 });
        top.Button = &button;
        top.Selected = &Panel(button.GetTransform(), "Selected", { 250, 12 }, Theme::Palette::Chosen());
        ShopWidgets::Place(*top.Selected, { 0, -56 });
        top.SelectedSpacer = &Container(button.GetTransform(), "SelectedSpacer", { 4, 100 });
        top.Unselected = &Panel(button.GetTransform(), "Unselected", { 250, 12 }, Theme::Palette::NotChosen());
        ShopWidgets::Place(*top.Unselected, { 0, -56 });
        top.UnselectedSpacer = &Container(button.GetTransform(), "UnselectedSpacer", { 4, 100 });
        button.onClick.AddListener([&screen, tab] { screen.OnClick(tab); });
        screen.topTabs.push_back(top);
        x += 270;
    }
    auto& close = ControlTemplates::Button(t, "Close", "X", { 100, 100 });
    ShopWidgets::Place(close.GetGameObject(), { 470, 740 });
    close.onClick.AddListener([&screen] { screen.Close(); });
    screen.closeButton = &close;
    return root;
}

// A tile shows the shop's products in place; none while the shop has not fetched them.
std::vector<ShopProduct*> PointersTo(std::optional<std::vector<ShopProduct>>& products)
{
    // The pointers lead into the shop's own vector and hold only until it is replaced or resized.
    // A tile must then be rebuilt, which the refresh events in Subscribe bring about.
    std::vector<ShopProduct*> pointers;
    if (products)
        for (auto& product : *products)
            pointers.push_back(&product);
    return pointers;
}

} // namespace

// These names differ from the ones in ReportStoreOpen: Offers is "bundles" here and "offers"
// there, Objects is "objects" here and "items" there.
std::string ShopTabHelper::ToLiveOpsSection(ShopTab tab)
{
    switch (tab) {
    case ShopTab::Offers:
        return "bundles";
    case ShopTab::Gems:
        return "gems";
    case ShopTab::Coins:
        return "coins";
    case ShopTab::Objects:
        return "objects";
    }
    throw std::invalid_argument(
        "Unknown liveops section for shop tab '" + std::to_string(static_cast<std::int32_t>(tab)) + "'");
}

std::shared_ptr<const ScreenTemplate> ShopScreen::Template()
{
    return ScreenTemplate::Of<ShopScreen>("ShopScreen", [](engine::Transform& parent) -> engine::GameObject& {
        return BuildShop<ShopScreen>(parent, "ShopScreen", Theme::Palette::Shop());
    });
}

std::shared_ptr<const ScreenTemplate> ShopScreen2::Template()
{
    return ScreenTemplate::Of<ShopScreen2>("ShopScreen2", [](engine::Transform& parent) -> engine::GameObject& {
        auto& root = BuildShop<ShopScreen2>(parent, "ShopScreen2", Theme::Palette::ShopAlternate());
        root.GetComponent<ShopScreen2>()->offersPlaceholderTemplate = [](engine::Transform& container) {
            auto& placeholder = Panel(container, "OffersPlaceholder", { 1000, 440 }, Theme::Palette::ComingOffers());
            Text(placeholder.GetTransform(), "Label", { 900, 120 }, {}, Theme::Type::Body, "More offers soon");
        };
        return root;
    });
}

// Must run before the screen loads, or OnScreenLoading logs an error and pops the screen. The
// model, the shop and the live-ops object are kept as pointers and must outlive the screen; the
// helpers are copied.
void ShopScreen::Initialize(PlayerModel& playerModel, Shop& shop,
    const std::vector<ShopScreenHelper>& shopScreenHelpers, PlayerModel::ILiveOps& liveOps)
{
    playerModel_ = &playerModel;
    shop_ = &shop;
    helpers_ = shopScreenHelpers;
    liveOps_ = &liveOps;
}

bool ShopScreen::IsFullShopUnlocked() const
{
    return playerModel_ && playerModel_->IsGatedFeatureUnlocked(GatedFeature::Shop);
}

// Gems and coins stay open in the limited shop, which lets OnProductClicked jump to those two tabs
// without asking here.
bool ShopScreen::IsTabUnlocked(ShopTab tab) const
{
    return IsFullShopUnlocked() || tab == ShopTab::Gems || tab == ShopTab::Coins;
}

void ShopScreen::OnClick(ShopTab tab)
{
    if (IsTabUnlocked(tab))
        ChangePage(tab);
}

// The order of steps matters: the helper and containers must be set before a page is built, and
// the source values before ChangePage starts the store-open report that reads them.
void ShopScreen::OnScreenLoading()
{
    if (!shop_ || !playerModel_) {
        engine::Log::Error("The shop screen was opened without the shop");
        // Update and OnClose check this flag, so a screen that never got a page neither ticks nor
        // sends exit_store.
        closed_ = true;
        // The lambda takes the screen as a parameter instead of capturing it: the closure is a
        // temporary, whereas parameters are kept in the coroutine's frame across the co_await.
        Tasks().Run([](ShopScreen& self) -> engine::Task<> {
            co_await engine::NextFrame();
            if (self.Navigation)
                co_await self.Navigation->Pop(false);
        }(*this));
        return;
    }
    const bool coinsOrGems = GivenIntent() && GivenIntent()->TargetType
        && (*GivenIntent()->TargetType == ResourceType::Coins || *GivenIntent()->TargetType == ResourceType::Gems);
    // The limited shop has no Offers tab to fall back on, so without the full shop an energy
    // target, or no target at all, ends here.
    if (!IsFullShopUnlocked() && !coinsOrGems) {
        engine::Log::Error(
            "Something went wrong! We are not supposed to open limited shop with target other than Gems or Coins");
        closed_ = true;
        // After the push has finished, so its input lock is released and its close task completes.
        Tasks().Run([](ShopScreen& self) -> engine::Task<> {
            co_await engine::NextFrame();
            if (self.Navigation)
                co_await self.Navigation->Pop(false);
        }(*this));
        return;
    }
    SetScreenSource();
    SetOffersTabSource();
    StartFetch();
    Subscribe();

    if (GivenIntent()) {
        button_ = GivenIntent()->Button;
        argumentValue_ = GivenIntent()->ArgumentValue;
        sourceScreen_ = GivenIntent()->SourceScreen;
        shop_->SetSourceValues(sourceScreen_, button_);
        LogEvent(::lumvale::ScreenShownEvent("Shop", std::string("Screen"), argumentValue_, sourceScreen_, button_));
        if (GivenIntent()->TargetType) {
            switch (*GivenIntent()->TargetType) {
            case ResourceType::Gems:
                ChangePage(ShopTab::Gems);
                break;
            case ResourceType::Coins:
                ChangePage(ShopTab::Coins);
                break;
            case ResourceType::Energy:
                ChangePage(ShopTab::Offers);
                break;
            default:
                break;
            }
            // Takes the connection state the page was built with. Left at its default of false,
            // the first Update on a connected device would see a change and redraw the tiles.
            reachable_ = engine::Reachability::Current().IsReachable();
            return;
        }
    }
    // Reached without an intent or without a target, and so only in the full shop, where no
    // default tab can be locked.
    const auto config = MergeRemoteConfig::ShopConfig<ShopConfig>();
    ChangePage(config ? config->DefaultTab : ShopTab::Offers);
    reachable_ = engine::Reachability::Current().IsReachable();
}

// Design() is virtual, so the new design gets its helper through this same code. Of several
// helpers with one design the last wins; with none the method throws, as no tile could be built.
void ShopScreen::SetScreenSource()
{
    for (const auto& helper : helpers_)
        if (helper.Type == Design())
            helper_ = &helper;
    if (!helper_)
        throw std::logic_error(
            std::string("No shop screen helper of the design ") + ShopScreenHelper::DesignName(Design()));
}

void ShopScreen::SetOffersTabSource()
{
    bundleContainer_ = offersTopContainer;
    piggyBankContainer_ = offersBottomUpperContainer;
    energyChestContainer_ = offersBottomLeftContainer;
    energyContainer_ = offersBottomRightContainer;
}

void ShopScreen::SetState(State state)
{
    state_ = state;
    Show(loadingContainer, state == State::Loading);
    Show(noConnectionContainer, state == State::NoInternet);
    Show(offersContainer, state == State::Offers);
    if (productsContainer)
        productsContainer->GetGameObject().SetActive(state == State::Products);
}

// Handlers rebuild only the tab on show. A product refreshed behind another tab needs nothing
// here, because ChangePage builds the opened tab afresh from the shop's current products.
void ShopScreen::Subscribe()
{
    auto& shop = *shop_;
    subscriptions_.push_back(shop.ItemProductsRefreshed.Subscribe([this](const auto&) {
        if (category_ == ShopTab::Objects)
            BuildItems();
    }));
    subscriptions_.push_back(shop.CoinsProductsRefreshed.Subscribe([this](const auto&) {
        if (category_ == ShopTab::Coins)
            BuildCoins();
    }));
    subscriptions_.push_back(shop.GemsProductsRefreshed.Subscribe([this](const auto&) {
        if (category_ == ShopTab::Gems)
            BuildGems();
    }));
    subscriptions_.push_back(shop.BundleProductRefreshed.Subscribe([this](const ShopBundleProduct*) {
        if (category_ == ShopTab::Offers)
            UpdateBundleTile();
    }));
    subscriptions_.push_back(shop.PiggyBankProductRefreshed.Subscribe([this](const ShopProduct&) {
        if (category_ == ShopTab::Offers)
            BuildPiggyBank();
    }));
    subscriptions_.push_back(shop.EnergyChestProductRefreshed.Subscribe([this](const ShopProduct&) {
        if (category_ == ShopTab::Offers)
            BuildEnergyChest();
    }));
    subscriptions_.push_back(shop.EnergyProductRefreshed.Subscribe([this](const ShopProduct&) {
        if (category_ == ShopTab::Offers && sellsEnergy_)
            BuildEnergy();
    }));
    subscriptions_.push_back(shop.FetchingFailed.Subscribe([this] { OnConnectionOrFetchChanged(); }));
}

// Needs both a task that ended without an exception and a result of true; a fetch that ends with
// false counts as failed.
bool ShopScreen::FetchSucceeded() const
{
    return fetch_ && fetch_->IsCompletedSuccessfully() && fetch_->Result();
}

void ShopScreen::StartFetch()
{
    // Must be set before TimeFetch starts, which awaits *fetch_.
    fetch_ = shop_->FetchRemoteCatalog();
    Tasks().Run(TimeFetch());
}

engine::Task<> ShopScreen::TimeFetch()
{
    const auto started = std::chrono::steady_clock::now();
    // An exception is swallowed here because the outcome is read from the task through
    // FetchSucceeded, and the redraw below has to run after a failure too.
    try {
        co_await *fetch_;
    } catch (...) { }
    fetchMilliseconds_
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    // The tabs waiting on the fetch leave their loading state whatever the shop's events did.
    OnConnectionOrFetchChanged();
}

// Taps during a running fetch are ignored, so two fetches never overlap. With a connection, the
// redraw after StartFetch swaps the failure message for Loading while the new fetch runs.
void ShopScreen::OnRetryClick()
{
    if (!shop_ || !FetchEnded())
        return;
    StartFetch();
    OnConnectionOrFetchChanged();
}

void ShopScreen::ChangePage(ShopTab tab)
{
    category_ = tab;
    for (const auto& top : topTabs) {
        const bool accessible = IsTabUnlocked(top.Tab);
        const bool current = top.Tab == tab;
        // A tab the limited shop does not offer is not drawn, so no button stands there doing nothing.
        if (top.Button)
            Show(&top.Button->GetGameObject(), accessible);
        Show(top.Selected, accessible && current);
        Show(top.SelectedSpacer, accessible && current);
        Show(top.Unselected, accessible && !current);
        Show(top.UnselectedSpacer, accessible && !current);
    }
    tileClicks_.clear();
    for (auto* container : { productsContainer, offersTopContainer, offersBottomUpperContainer,
             offersBottomLeftContainer, offersBottomRightContainer })
        if (container)
            ShopWidgets::Clear(*container);
    // The tiles went with the cleared containers. Left as they were, these pointers would make
    // DestroyTile destroy them a second time and UpdateBundleTile write to a tile that is gone.
    itemsTile_ = energyTile_ = coinsTile_ = gemsTile_ = piggyBankTile_ = energyChestTile_ = nullptr;
    bundleTile_ = nullptr;
    Show(itemsPageTimerContainer, tab == ShopTab::Objects);

    switch (tab) {
    case ShopTab::Offers:
        // Comes after the containers are cleared: in the new design this call adds the placeholder
        // to the top container, and clearing later would remove it.
        SetState(State::Offers);
        UpdateBundleTile();
        BuildPiggyBank();
        BuildEnergyChest();
        if (sellsEnergy_)
            BuildEnergy();
        break;
    case ShopTab::Gems:
        // BuildGems picks the state itself, since gems may have to show Loading or the
        // no-connection panel instead of products.
        BuildGems();
        break;
    case ShopTab::Coins:
        SetState(State::Products);
        BuildCoins();
        break;
    case ShopTab::Objects:
        SetState(State::Products);
        BuildItems();
        break;
    }
    Tasks().Run(ReportStoreOpen(tab));
}

// The helper's factory makes the tile under parent; this method adds the click handler. The
// subscription stays in tileClicks_ until the next ChangePage or OnClose.
ShopItemCollectionPresenter& ShopScreen::BuildCollection(ShopItemType type, const std::string& title,
    engine::DateTime refreshTime, const std::vector<ShopProduct*>& products, engine::Transform& parent)
{
    auto& tile = helper_->ShopItemCollectionPresenterFactory(type, title, refreshTime, products, parent);
    tileClicks_.push_back(tile.ProductClicked.Subscribe([this](ShopProduct& product) { OnProductClicked(product); }));
    return tile;
}

// Takes the pointer by reference to null the caller's field too. The Build methods call it before
// checking for a product, so when a product has gone its old tile goes as well.
void ShopScreen::DestroyTile(ShopItemCollectionPresenter*& tile)
{
    if (tile)
        engine::Destroy(tile->GetGameObject());
    tile = nullptr;
}

void ShopScreen::BuildPiggyBank()
{
    DestroyTile(piggyBankTile_);
    if (auto& product = shop_->PiggyBankProduct(); product && piggyBankContainer_)
        piggyBankTile_ = &BuildCollection(ShopItemType::PiggyBank, "Piggy Bank", shop_->PiggyBankNextRefreshTime(),
            { &*product }, *piggyBankContainer_);
}

void ShopScreen::BuildEnergyChest()
{
    DestroyTile(energyChestTile_);
    if (auto& product = shop_->EnergyChestProduct(); product && energyChestContainer_)
        energyChestTile_ = &BuildCollection(ShopItemType::Offer, "Energy Chest", shop_->EnergyChestNextRefreshTime(),
            { &*product }, *energyChestContainer_);
}

void ShopScreen::BuildEnergy()
{
    DestroyTile(energyTile_);
    if (auto& product = shop_->EnergyProduct(); product && energyContainer_)
        energyTile_ = &BuildCollection(
            ShopItemType::Offer, "Energy", shop_->EnergyNextRefreshTime(), { &*product }, *energyContainer_);
}

// The connection is checked before the fetch: being offline during a running fetch shows the
// no-connection panel, not Loading. A fetch that failed online shows that same panel, whose button
// starts another.
void ShopScreen::BuildGems()
{
    DestroyTile(gemsTile_);
    if (!engine::Reachability::Current().IsReachable()) {
        SetState(State::NoInternet);
        return;
    }
    if (!FetchEnded()) {
        SetState(State::Loading);
        return;
    }
    if (!FetchSucceeded()) {
        SetState(State::NoInternet);
        return;
    }
    SetState(State::Products);
    if (!shop_->GemsProducts() || !productsContainer)
        return;
    gemsTile_ = &BuildCollection(
        ShopItemType::Gems, "Gems", engine::DateTime {}, PointersTo(shop_->GemsProducts()), *productsContainer);
}

void ShopScreen::BuildCoins()
{
    DestroyTile(coinsTile_);
    if (!shop_->CoinsProducts() || !productsContainer)
        return;
    coinsTile_ = &BuildCollection(
        ShopItemType::Coins, "Coins", engine::DateTime {}, PointersTo(shop_->CoinsProducts()), *productsContainer);
}

void ShopScreen::BuildItems()
{
    DestroyTile(itemsTile_);
    itemProductsEnd_ = shop_->ItemProductsNextRefreshTime();
    // Update redraws the label once this exceeds 10, so starting at 10 makes the next frame show
    // the new end time instead of leaving the old text up for about ten seconds.
    labelSeconds_ = 10;
    if (!productsContainer)
        return;
    itemsTile_ = &BuildCollection(
        ShopItemType::Items, "Items", itemProductsEnd_, PointersTo(shop_->ItemProducts()), *productsContainer);
}

// Unlike the other tiles this one is updated in place, so a tap on its Retry button does not
// destroy the tile that is reporting the tap. After ChangePage has nulled bundleTile_, the next
// call makes a new one and subscribes to it once.
void ShopScreen::UpdateBundleTile()
{
    if (!bundleTile_ && bundleContainer_) {
        bundleTile_ = &helper_->ShopBundlePresenterFactory("Bundle", *bundleContainer_);
        tileClicks_.push_back(
            bundleTile_->BundleClicked.Subscribe([this](ShopBundleProduct& bundle) { OnBundleClicked(bundle); }));
        tileClicks_.push_back(bundleTile_->RetryClicked.Subscribe([this] { OnRetryClick(); }));
    }
    if (!bundleTile_)
        return;
    // Offline wins over a running or finished fetch. With a connection, a finished fetch gives the
    // bundle, or null if it failed, and a running one shows Loading.
    if (!engine::Reachability::Current().IsReachable())
        bundleTile_->UpdateBundleProduct(nullptr);
    else if (FetchEnded())
        bundleTile_->UpdateBundleProduct(FetchSucceeded() ? shop_->BundleProduct().get() : nullptr);
    else
        bundleTile_->SetState(ShopBundlePresenter::State::Loading);
}

// On the offers tab only the bundle tile looks at the fetch and the connection, so the piggy bank
// and energy tiles are left standing.
void ShopScreen::OnConnectionOrFetchChanged()
{
    if (category_ == ShopTab::Coins)
        BuildCoins();
    if (category_ == ShopTab::Gems)
        BuildGems();
    if (category_ == ShopTab::Offers)
        UpdateBundleTile();
}

void ShopScreen::Update()
{
    if (closed_ || !shop_)
        return;
    labelSeconds_ += engine::FrameLoop::Current().GetClock().DeltaTime();
    // Redraws about every ten seconds. With a DeltaTime of 0.5, a reset to 0 is followed by a
    // redraw on the 21st frame, when the sum reaches 10.5.
    if (labelSeconds_ > 10 && itemsPageTimerLabel) {
        const auto left = itemProductsEnd_ - engine::FrameLoop::Current().GetClock().LocalNow();
        const auto text = LumvaleTimeExtensions::ToReadableString(left, 2);
        if (itemsPageTimerLabel->Text() != text)
            itemsPageTimerLabel->SetText(text);
        // Once the time is up the counter is not reset, so the text is worked out on each frame
        // until BuildItems brings a new end time.
        if (left.TotalSeconds() > 0)
            labelSeconds_ = 0;
    }
    const bool reachable = engine::Reachability::Current().IsReachable();
    if (reachable != reachable_) {
        reachable_ = reachable;
        OnConnectionOrFetchChanged();
    }
}

void ShopScreen::OnProductClicked(ShopProduct& product)
{
    const auto& reward = product.Config.Reward;
    AdditionalAnalyticsEventData context("Store", "purchase", reward.IsCoins() ? "SC" : "",
        product.ProductId() != 0 ? std::to_string(product.ProductId()) : "");
    if (product.IsItem()) {
        context.ItemId = reward.InternalId.value_or("");
        context.ItemType = "item";
    } else if (product.IsEnergy()) {
        context.ItemType = "energy";
    }
    product.AnalyticsData = context;
    // The price may change with the purchase; the shortage is about the price paid.
    const auto price = product.ProductPrice;
    // Compared by address, which works because tiles hold pointers to the shop's own products.
    // Done before the purchase, which may change what the shop holds.
    const bool energyChest = shop_->EnergyChestProduct() && &*shop_->EnergyChestProduct() == &product;
    if (shop_->PurchaseProduct(product) != PurchaseResult::NotEnoughResources)
        return;
    std::string action;
    // The chest is tested first so that it keeps its own action even if it also counts as an
    // energy product. A product that fits none of these cases sends an empty action.
    if (energyChest)
        action = "purchase_energy_chest";
    else if (product.IsItem())
        action = "purchase_item";
    else if (product.IsEnergy())
        action = "purchase_energy";
    else if (product.IsCoins())
        action = "purchase_coins";
    // An unaffordable item priced in coins sends the coins currency with the action purchase_item,
    // and then the Coins tab opens; one priced in gems leads to the Gems tab.
    liveOps_->Trigger("out_of_currency", { { "currency", CurrencyText(price) }, { "action", action } });
    if (price.Currency == ShopPriceConfig::CurrencyGems)
        ChangePage(ShopTab::Gems);
    else if (price.Currency == ShopPriceConfig::CurrencyCoins)
        ChangePage(ShopTab::Coins);
}

void ShopScreen::OnBundleClicked(ShopBundleProduct& bundle)
{
    bundle.AnalyticsData
        = AdditionalAnalyticsEventData("Store", "purchase", "bundle", std::to_string(bundle.ProductId()));
    shop_->PurchaseBundle(bundle);
}

// Waits for the fetch so the event can carry its duration. The tab is a parameter, so a report
// still waiting names the tab it was started for even if the player has moved on. The player's
// balances and level are read after the wait, not at the tap.
engine::Task<> ShopScreen::ReportStoreOpen(ShopTab tab)
{
    while (!FetchEnded())
        co_await engine::NextFrame(Tasks().Token());
    std::string details;
    switch (tab) {
    case ShopTab::Offers:
        details = "offers";
        break;
    case ShopTab::Gems:
        details = "HC";
        break;
    case ShopTab::Coins:
        details = "SC";
        break;
    case ShopTab::Objects:
        details = "items";
        break;
    default:
        engine::Log::Error("Trying to convert unknown type of tab " + std::to_string(static_cast<int>(tab)));
    }
    // The first report names the screen with the opener's argumentValue_, later ones with "Store".
    // The flag is cleared before the intent check, so it is spent even when nothing is logged.
    const auto screenName = firstOpen_ ? argumentValue_ : std::string("Store");
    firstOpen_ = false;
    // An opener's empty button still counts as given.
    if (!GivenIntent())
        co_return;
    LogEvent(StoreOpenEvent(screenName, playerModel_->Gems.Value(), playerModel_->Coins.Value(),
        playerModel_->Energy.Value(), playerModel_->Level(), sourceScreen_, button_, details, fetchMilliseconds_));
}

// Drops the subscriptions first, also for a screen that gave up loading. category_ still holds the
// last tab, which becomes the section: leaving from Gems sends "gems".
void ShopScreen::OnClose()
{
    subscriptions_.clear();
    tileClicks_.clear();
    if (closed_ || !shop_)
        return;
    shop_->ClearSourceValues();
    liveOps_->Trigger("exit_store", { { "section", ShopTabHelper::ToLiveOpsSection(category_) } });
}

// The base finds the helper through Design(). The flag keeps ChangePage and the energy event from
// calling BuildEnergy.
void ShopScreen2::SetScreenSource()
{
    ShopScreen::SetScreenSource();
    sellsEnergy_ = false;
}

// The offers move down one place to free the top container for the placeholder. Energy gets null,
// which BuildEnergy treats as nowhere to draw.
void ShopScreen2::SetOffersTabSource()
{
    bundleContainer_ = offersBottomUpperContainer;
    piggyBankContainer_ = offersBottomLeftContainer;
    energyChestContainer_ = offersBottomRightContainer;
    energyContainer_ = nullptr;
}

// Adds a placeholder on each call with Offers, so the top container must have been cleared just
// before, as ChangePage does; a second call without that would stack two.
void ShopScreen2::SetState(State state)
{
    ShopScreen::SetState(state);
    if (state == State::Offers && offersPlaceholderTemplate && offersTopContainer)
        offersPlaceholderTemplate(*offersTopContainer);
}

} // namespace lumvale
