/*
 * Builds the popup that sells energy and handles its two offers, a purchase and a rewarded video.
 * BuildPopup creates the widgets and ties the buttons to the popup; Initialize has to supply the
 * services before OnScreenLoading, which subscribes to price changes, fills the labels and decides
 * whether the video button shows. A successful purchase closes the popup, and one that lacks
 * resources leads to the shop screen. A video reports back through the shared alive_ cell, which
 * OnDestroy clears, so its result may arrive after the popup is gone.
 */
#include "shop/ScreenPopupBuyEnergy.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"
#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"
#include "shell/MergeRemoteConfig.h"
#include "shop/AdRemoteConfigSettings.h"
#include "shop/LumvaleAdManager.h"
#include "shop/Shop.h"
#include "shop/ShopScreenOpener.h"
#include "shop/ShopWidgets.h"

namespace lumvale {

namespace {

using ShopWidgets::Container;
using ShopWidgets::Panel;
using ShopWidgets::Text;

// Without an analytics instance the event is dropped, so callers need no check of their own.
void Log(const orvani::analytics::Event& event)
{
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(event);
}

// Empty when there are no advert settings or when they hold no energy placement.
std::optional<std::int32_t> PlacementUnits()
{
    if (const auto settings = MergeRemoteConfig::AdRemoteConfigSettings<AdRemoteConfigSettings>())
        if (const auto placement = settings->GetRewardedVideoPlacement(Shop::EnergyPlacement))
            return placement->RewardedUnits;
    return std::nullopt;
}

// Creates the widget tree and stores in the popup's public fields the parts that later code
// updates. The click handlers capture the popup by reference, so they rely on it living as long as
// its buttons, which sit under the same root object.
engine::GameObject& BuildPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("ScreenPopupBuyEnergy", parent, true);
    auto& popup = root.AddComponent<ScreenPopupBuyEnergy>();
    popup.Transparent = true;
    ScreenPieces::Backdrop(root.GetTransform());
    auto& panel = ScreenPieces::Panel(root.GetTransform(), "Panel", { 880, 900 });
    auto& t = panel.GetTransform();
    popup.headerLabel = &Text(t, "Header", { 800, 100 }, { 0, 360 }, Theme::Type::Heading);
    ShopWidgets::Icon(t, ShopWidgets::ResourceIconId("energy"), 200)
        .GetComponent<engine::RectTransform>()
        ->SetAnchoredPosition({ 0, 170 });
    popup.energyAmountLabel = &Text(t, "EnergyAmount", { 400, 80 }, { 0, 30 }, Theme::Type::Title);

    auto& buy = ControlTemplates::Button(t, "BuyButton", "", { 360, 120 });
    ShopWidgets::Place(buy.GetGameObject(), { -200, -180 });
    // The price label and icon added below are this button's content, so the template's own
    // caption is switched off.
    if (auto* caption = buy.GetGameObject().GetComponentInChildren<engine::Label>())
        caption->GetGameObject().SetActive(false);
    popup.buyButton = &buy;
    popup.priceLabel = &Text(buy.GetTransform(), "Price", { 240, 100 }, { 40, 0 }, Theme::Type::Lead);
    popup.priceLabel->color = Theme::Palette::OnAction();
    popup.priceIconContainer = &Container(buy.GetTransform(), "PriceIcon", { 60, 60 }, { -120, 0 });
    // ShowPrice tints this panel by currency and writes the currency's name in the caption on top
    // of it.
    popup.priceCurrencyImage
        = &Panel(popup.priceIconContainer->GetTransform(), "Currency", { 60, 60 }, engine::Color::White());
    popup.priceCurrencyLabel
        = &Text(popup.priceCurrencyImage->GetTransform(), "Caption", { 60, 60 }, {}, Theme::Type::Least);
    buy.onClick.AddListener([&popup] { popup.OnBuyClick(); });

    // The video button is a child of this container, so SetupVideoButton hides or shows the whole
    // offer by switching the container.
    popup.videoIconContainer = &Container(t, "Video", { 360, 120 }, { 200, -180 });
    auto& video = ControlTemplates::Button(popup.videoIconContainer->GetTransform(), "VideoButton", "", { 360, 120 });
    if (auto* caption = video.GetGameObject().GetComponentInChildren<engine::Label>())
        caption->GetGameObject().SetActive(false);
    popup.videoButton = &video;
    Text(video.GetTransform(), "Watch", { 200, 100 }, { -60, 0 }, Theme::Type::Label, "Watch");
    popup.videoEnergyAmountLabel
        = &Text(video.GetTransform(), "VideoEnergyAmount", { 140, 100 }, { 100, 0 }, Theme::Type::Body);
    popup.videoEnergyAmountLabel->color = Theme::Palette::OnAction();
    video.onClick.AddListener([&popup] { popup.OnRewardedVideoClick(); });

    auto& close = ControlTemplates::Button(t, "Close", "X", { 100, 100 });
    ShopWidgets::Place(close.GetGameObject(), { 380, 390 });
    close.onClick.AddListener([&popup] { popup.Close(); });
    popup.closeButton = &close;
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> ScreenPopupBuyEnergy::Template()
{
    return ScreenTemplate::Of<ScreenPopupBuyEnergy>("ScreenPopupBuyEnergy", BuildPopup);
}

// Keeps the addresses of its arguments and owns none of them, so they must outlive the popup. That
// includes the determiner factory, which must not be a temporary.
void ScreenPopupBuyEnergy::Initialize(PlayerModel& playerModel, Shop& shop, ShopScreenOpener& shopScreenOpener,
    const OutOfEnergyRewardedVideoShowDeterminer::Factory& rewardedVideoDeterminer, AdStatsSave& adStatsSave,
    PlayerModel::ILiveOps& liveOps)
{
    playerModel_ = &playerModel;
    shop_ = &shop;
    opener_ = &shopScreenOpener;
    determiners_ = &rewardedVideoDeterminer;
    adStats_ = &adStatsSave;
    liveOps_ = &liveOps;
}

void ScreenPopupBuyEnergy::OnScreenLoading()
{
    // Everything after this reads the energy product, and so does OnBuyClick, so the popup closes
    // before it subscribes or fills a label.
    if (!shop_ || !shop_->EnergyProduct()) {
        engine::Log::Error("The out-of-energy popup was opened without the shop's energy product");
        Close();
        return;
    }
    // The handler captures this, so the subscription is kept in a member and dropped in OnDestroy.
    // A refresh redraws the price alone; the energy amount and the video button keep what they
    // showed.
    energyRefreshed_
        = shop_->EnergyProductRefreshed.Subscribe([this](const ShopProduct& product) { ShowPrice(product); });
    const auto& product = *shop_->EnergyProduct();
    ShowPrice(product);
    SetupVideoButton();
    if (headerLabel)
        headerLabel->SetText("Buy Energy");
    if (energyAmountLabel)
        energyAmountLabel->SetText("x" + std::to_string(product.Config.Reward.Quantity));

    // Analytics receives "SC" for coins, "HC" for gems and an empty text for another currency. A
    // free product is sent with price "0".
    const auto& price = product.ProductPrice;
    const std::string currency = price.Currency == ShopPriceConfig::CurrencyCoins ? "SC"
        : price.Currency == ShopPriceConfig::CurrencyGems                         ? "HC"
                                                                                  : "";
    MergeEvent::Payload payload { { "amount", std::to_string(product.Config.Reward.Quantity) },
        { "currency", currency }, { "price", price.IsFree() ? "0" : MergeEvent::GeneralText(price.Value) } };
    Log(::lumvale::ScreenShownEvent("No_More_Energy", std::nullopt, std::nullopt, "Game_Screen", std::nullopt,
        std::nullopt, std::nullopt, payload));
}

// Runs on loading and again whenever the shop refreshes the energy product, for example after its
// daily purchase count is reset. Widgets are checked one by one, so a popup lacking some of them
// still shows the rest.
void ScreenPopupBuyEnergy::ShowPrice(const ShopProduct& product)
{
    const auto& price = product.ProductPrice;
    // Set in both directions, because a refresh can turn a paid price into a free one or back.
    if (priceIconContainer)
        priceIconContainer->SetActive(!price.IsFree());
    if (price.IsFree()) {
        if (priceLabel)
            priceLabel->SetText("FREE");
        return;
    }
    if (priceCurrencyImage)
        if (auto* image = priceCurrencyImage->GetComponent<engine::Image>())
            image->color = price.Currency == ShopPriceConfig::CurrencyGems ? Theme::Palette::GemsMark()
                                                                           : Theme::Palette::CoinsMark();
    if (priceCurrencyLabel)
        priceCurrencyLabel->SetText(price.Currency);
    // The cast drops any fraction, so a value of 12.9 would read "12".
    if (priceLabel)
        priceLabel->SetText(std::to_string(static_cast<long long>(price.Value)));
}

// Runs on loading and again after a video that gave no reward, because the rules may answer
// differently by then.
void ScreenPopupBuyEnergy::SetupVideoButton()
{
    // Cleared first, so that unless this call finds an offer, VideoOffered is false and clicks on
    // the video button are ignored.
    videoUnits_.reset();
    const auto& product = shop_->EnergyProduct();
    bool offered = false;
    // When the energy itself is free there is nothing to gain from a video, so no determiner is
    // created. A factory that returns null also counts as no offer.
    if (product && !product->ProductPrice.IsFree() && determiners_) {
        auto determiner = determiners_->Create();
        offered = determiner && determiner->CanShowRewardedVideo(videoRuleState_);
    }
    if (videoIconContainer)
        videoIconContainer->SetActive(offered);
    if (!offered)
        return;
    // A set value is what marks the video as offered. The same number goes on the button and is
    // granted in OnVideoClosed.
    videoUnits_ = PlacementUnits().value_or(0);
    if (videoEnergyAmountLabel)
        videoEnergyAmountLabel->SetText("x" + std::to_string(*videoUnits_));
}

void ScreenPopupBuyEnergy::OnBuyClick()
{
    // A reference to the shop's product, not a copy. The analytics data is written on it before
    // the purchase, so that PurchaseProduct receives a product that already carries its source.
    auto& product = *shop_->EnergyProduct();
    product.AnalyticsData = AdditionalAnalyticsEventData("No_More_Energy", "purchase", "", "");
    product.AnalyticsData->ItemType = "energy";
    product.AnalyticsData->RewardedVideo = false;
    // Copied, so that the branch for missing resources reports the currency that was asked even if
    // the purchase changes the product.
    const auto price = product.ProductPrice;
    switch (shop_->PurchaseProduct(product)) {
    case PurchaseResult::Success:
        Close();
        break;
    // The live-ops trigger goes out before the shop screen opens. That screen is aimed at the
    // resource the player lacks: gems for a gem price, coins for the rest. This branch does not
    // close the popup itself.
    case PurchaseResult::NotEnoughResources: {
        const bool gems = price.Currency == ShopPriceConfig::CurrencyGems;
        liveOps_->Trigger("out_of_currency", { { "currency", price.Currency }, { "action", "purchase_energy" } });
        opener_->OpenShopScreen(ShopScreen::Intent(
            gems ? ResourceType::Gems : ResourceType::Coins, "No_More_Energy", "no_more_energy", ""));
        break;
    }
    // This outcome and the next are logged and change nothing in the popup.
    case PurchaseResult::NotEnoughItems:
        engine::Log::Info("[In-Game Shop] Impossible state, energy item can't be over");
        break;
    case PurchaseResult::Failed:
        engine::Log::Info("[In-Game Shop] Can't purchase Energy");
        break;
    }
}

void ScreenPopupBuyEnergy::OnRewardedVideoClick()
{
    // A click counts only while an offer stands, which videoUnits_ records.
    if (!videoUnits_)
        return;
    auto* ads = LumvaleAdManager::Instance();
    if (!ads || !Navigation)
        return;
    // Blocks input while the video runs. The callback must release it under the same key, or the
    // game would stay locked.
    Navigation->DisableInput(InputKey);
    // Captures the shared cell instead of this, because the popup may be destroyed before the
    // video ends; the cell then holds null. Input is released outside that check, so it comes back
    // with or without a popup, and after OnVideoClosed, so no click lands while the reward is
    // being granted.
    ads->ShowRewardedVideo(Shop::EnergyPlacement, [alive = alive_, navigation = Navigation](bool rewarded) {
        if (*alive)
            (*alive)->OnVideoClosed(rewarded);
        navigation->EnableInput(InputKey);
    });
}

void ScreenPopupBuyEnergy::OnVideoClosed(bool rewarded)
{
    // Without a reward the popup stays open, and the offer is tested anew, so the button may
    // disappear.
    if (!rewarded) {
        SetupVideoButton();
        return;
    }
    // A local copy whose quantity is replaced with the number shown on the button. If the button
    // read "x20", 20 units are granted, and the shop's own energy product is not touched by the
    // edit.
    auto product = shop_->GetRewardedVideoEnergyProduct();
    product.Config.Reward.Quantity = videoUnits_.value_or(0);
    // Dropped before the purchase, so an energy refresh raised by it does not redraw a popup that
    // is about to close.
    energyRefreshed_ = {};
    shop_->PurchaseProduct(product);
    // Counted first: closing may end this popup's life before the close animation ends.
    adStats_->AdvanceTypedNumberOfRewardedVideosWatched(Shop::EnergyPlacement);
    // The event is sent only if the advert manager still has values for the finished video. The
    // placement is added to them before they are copied into the payload.
    if (auto* ads = LumvaleAdManager::Instance())
        if (auto values = ads->GetRewardedAdValuesForReceiveRewarded()) {
            (*values)["placement"] = Shop::EnergyPlacement;
            Log(AdReceivedRewardedEvent(MergeEvent::Payload(values->begin(), values->end())));
        }
    Close();
}

// A running video holds its own share of the cell, so the cell outlives the popup and its content
// is nulled here. Dropping the subscription keeps the shop from calling a handler whose popup is
// gone.
void ScreenPopupBuyEnergy::OnDestroy()
{
    *alive_ = nullptr;
    energyRefreshed_ = {};
}

} // namespace lumvale
