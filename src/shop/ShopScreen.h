/*
 * Declares the shop screen, its second design and the intent that opens them. The base class holds
 * the tab logic, the tiles and the catalog fetch; a design changes it through the protected
 * virtuals, which name its helper and settle where each offer goes. Tiles and containers are raw
 * pointers into the object tree, while the products shown belong to the shop.
 */
#pragma once

#include "board/Collectable.h"
#include "board/PlayerModel.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/device/Reachability.h"
#include "screenkit/IShopScreen.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"
#include "shop/ShopRecords.h"
#include "shop/ShopScreenHelper.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class OrvaniButton;
class Shop;

struct ShopScreenIntent {
    ShopScreenIntent() = default;
    ShopScreenIntent(
        std::optional<ResourceType> targetType, std::string argumentValue, std::string sourceScreen, std::string button)
        : TargetType(targetType)
        , ArgumentValue(std::move(argumentValue))
        , SourceScreen(std::move(sourceScreen))
        , Button(std::move(button))
    { }
    // Left empty, the screen opens on the configured default tab, which needs the full shop.
    std::optional<ResourceType> TargetType;
    // Goes into the screen-shown event and names the screen in the first store-open report.
    std::string ArgumentValue;
    std::string SourceScreen;
    std::string Button;
};

namespace ShopTabHelper {
// Throws std::invalid_argument for a value outside the four tabs.
std::string ToLiveOpsSection(ShopTab tab);
} // namespace ShopTabHelper

// The shop in its old design: four tabs over the shop model, tiles rebuilt on each tab change and
// shop event, purchases on tap, and one store-open report per tab visited.
class ShopScreen : public UIScreen<ShopScreenIntent>, public IShopScreen {
public:
    using Intent = ShopScreenIntent;
    // Picks the one container that SetState shows; NoInternet also covers a fetch that failed
    // while connected.
    enum class State : std::int32_t { Loading = 0, NoInternet = 1, Offers = 2, Products = 3 };

    // The selected and unselected parts take turns: ChangePage shows one pair per tab, or neither
    // when the tab is locked.
    struct TopTab {
        ShopTab Tab = ShopTab::Offers;
        OrvaniButton* Button = nullptr;
        engine::GameObject* Selected = nullptr;
        engine::GameObject* SelectedSpacer = nullptr;
        engine::GameObject* Unselected = nullptr;
        engine::GameObject* UnselectedSpacer = nullptr;
    };

    static std::shared_ptr<const ScreenTemplate> Template();

    // Designer-set.
    std::vector<TopTab> topTabs;
    engine::GameObject* offersContainer = nullptr;
    engine::Transform* productsContainer = nullptr;
    engine::GameObject* loadingContainer = nullptr;
    engine::GameObject* noConnectionContainer = nullptr;
    engine::Transform* offersTopContainer = nullptr;
    engine::Transform* offersBottomUpperContainer = nullptr;
    engine::Transform* offersBottomLeftContainer = nullptr;
    engine::Transform* offersBottomRightContainer = nullptr;
    engine::GameObject* itemsPageTimerContainer = nullptr;
    engine::Label* itemsPageTimerLabel = nullptr;
    OrvaniButton* closeButton = nullptr;
    OrvaniButton* retryButton = nullptr;

    void Initialize(PlayerModel& playerModel, Shop& shop, const std::vector<ShopScreenHelper>& shopScreenHelpers,
        PlayerModel::ILiveOps& liveOps);

    // Does nothing for a locked tab; an open one is rebuilt even if it is already showing.
    void OnClick(ShopTab tab);
    void OnClickOffers() { OnClick(ShopTab::Offers); }
    void OnClickItems() { OnClick(ShopTab::Objects); }
    void OnClickCoins() { OnClick(ShopTab::Coins); }
    void OnClickGems() { OnClick(ShopTab::Gems); }
    bool IsTabUnlocked(ShopTab tab) const;
    bool IsFullShopUnlocked() const;
    void OnProductClicked(ShopProduct& product);
    void OnBundleClicked(ShopBundleProduct& bundle);
    // Fetches the catalog again after a failed fetch; the tabs show Loading until it ends.
    void OnRetryClick();

    ShopTab Category() const { return category_; }
    State CurrentState() const { return state_; }
    // Null once another tab than Offers is open, and replaced on tab changes, so do not keep the
    // pointer.
    ShopBundlePresenter* BundleTile() const { return bundleTile_; }

    void Update() override;
    void OnClose() override;

protected:
    void OnScreenLoading() override;

    // This and SetOffersTabSource run during loading, before the first page is built; an override
    // may rely on Initialize having run.
    virtual void SetScreenSource();
    virtual void SetOffersTabSource();
    virtual void SetState(State state);
    // Each design's screen: which helper it takes and whether it sells energy.
    virtual ShopScreenType Design() const { return ShopScreenType::Old; }

    // Where each offer's tile goes, chosen by SetOffersTabSource from the designer-set containers.
    // With null the tile is not built.
    engine::Transform* bundleContainer_ = nullptr;
    engine::Transform* piggyBankContainer_ = nullptr;
    engine::Transform* energyChestContainer_ = nullptr;
    engine::Transform* energyContainer_ = nullptr;
    bool sellsEnergy_ = true;

private:
    void ChangePage(ShopTab tab);
    ShopItemCollectionPresenter& BuildCollection(ShopItemType type, const std::string& title,
        engine::DateTime refreshTime, const std::vector<ShopProduct*>& products, engine::Transform& parent);
    void BuildPiggyBank();
    void BuildEnergyChest();
    void BuildEnergy();
    void BuildGems();
    void BuildCoins();
    void BuildItems();
    void UpdateBundleTile();
    void DestroyTile(ShopItemCollectionPresenter*& tile);
    void OnConnectionOrFetchChanged();
    // True after a failure too; FetchSucceeded tells the outcomes apart. False before the first
    // StartFetch.
    bool FetchEnded() const { return fetch_ && fetch_->IsCompleted(); }
    bool FetchSucceeded() const;
    void StartFetch();
    engine::Task<> TimeFetch();
    // The Intent alias above hides the base class's member of that name, so the value has to be
    // reached through the qualified base.
    const std::optional<ShopScreenIntent>& GivenIntent() const { return UIScreen<ShopScreenIntent>::Intent; }
    engine::Task<> ReportStoreOpen(ShopTab tab);
    void Subscribe();

    PlayerModel* playerModel_ = nullptr;
    Shop* shop_ = nullptr;
    PlayerModel::ILiveOps* liveOps_ = nullptr;
    std::vector<ShopScreenHelper> helpers_;
    // Points into helpers_; assigning that vector again would leave it dangling.
    const ShopScreenHelper* helper_ = nullptr;

    ShopTab category_ = ShopTab::Offers;
    State state_ = State::Loading;
    // Empty until StartFetch. Replace it only after the previous task has ended, since TimeFetch
    // awaits the stored object.
    std::optional<engine::Task<bool>> fetch_;
    std::int64_t fetchMilliseconds_ = 0;
    ShopItemCollectionPresenter* itemsTile_ = nullptr;
    ShopItemCollectionPresenter* energyTile_ = nullptr;
    ShopItemCollectionPresenter* coinsTile_ = nullptr;
    ShopItemCollectionPresenter* gemsTile_ = nullptr;
    ShopItemCollectionPresenter* piggyBankTile_ = nullptr;
    ShopItemCollectionPresenter* energyChestTile_ = nullptr;
    ShopBundlePresenter* bundleTile_ = nullptr;
    engine::DateTime itemProductsEnd_;
    double labelSeconds_ = 10;
    std::string button_;
    std::string argumentValue_;
    std::string sourceScreen_;
    bool firstOpen_ = true;
    // The connection state seen last; Update redraws when the current one differs.
    bool reachable_ = false;
    bool closed_ = false;
    std::vector<engine::Subscription> subscriptions_;
    // Kept apart from subscriptions_ because it is emptied on each tab change, while those last
    // until the screen closes.
    std::vector<engine::Subscription> tileClicks_;
};

// The new design: offers in other places, no energy for sale, a placeholder on top of the offers.
class ShopScreen2 : public ShopScreen {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    // Called with the top offers container; when unset, no placeholder is drawn there.
    std::function<void(engine::Transform&)> offersPlaceholderTemplate;

protected:
    void SetScreenSource() override;
    void SetOffersTabSource() override;
    void SetState(State state) override;
    ShopScreenType Design() const override { return ShopScreenType::New; }
};

} // namespace lumvale
