#pragma once

#include "board/PlayerModel.h"
#include "platform/core/Event.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"
#include "shop/AdStatsSave.h"
#include "shop/RewardVideoShowDeterminers.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class OrvaniButton;
class Shop;
class ShopProduct;
class ShopScreenOpener;

// Offers the energy product when a producer has no energy left, and a rewarded video for free
// energy when the advert rules allow it.
class ScreenPopupBuyEnergy : public UIScreen<EmptyIntent> {
public:
    static constexpr const char* InputKey = "out_of_energy";

    static std::shared_ptr<const ScreenTemplate> Template();

    engine::GameObject* priceIconContainer = nullptr;
    engine::GameObject* priceCurrencyImage = nullptr;
    engine::Label* priceCurrencyLabel = nullptr;
    engine::GameObject* videoIconContainer = nullptr;
    engine::Label* headerLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Label* energyAmountLabel = nullptr;
    engine::Label* videoEnergyAmountLabel = nullptr;
    OrvaniButton* buyButton = nullptr;
    OrvaniButton* videoButton = nullptr;
    OrvaniButton* closeButton = nullptr;

    void Initialize(PlayerModel& playerModel, Shop& shop, ShopScreenOpener& shopScreenOpener,
        const OutOfEnergyRewardedVideoShowDeterminer::Factory& rewardedVideoDeterminer, AdStatsSave& adStatsSave,
        PlayerModel::ILiveOps& liveOps);

    void OnBuyClick();
    void OnRewardedVideoClick();

    bool VideoOffered() const { return videoUnits_.has_value(); }

protected:
    void OnScreenLoading() override;
    void OnDestroy() override;

private:
    void ShowPrice(const ShopProduct& product);
    void SetupVideoButton();
    void OnVideoClosed(bool rewarded);

    PlayerModel* playerModel_ = nullptr;
    Shop* shop_ = nullptr;
    ShopScreenOpener* opener_ = nullptr;
    const OutOfEnergyRewardedVideoShowDeterminer::Factory* determiners_ = nullptr;
    AdStatsSave* adStats_ = nullptr;
    PlayerModel::ILiveOps* liveOps_ = nullptr;
    int videoRuleState_ = 0;
    // The units the video button shows; granted as shown whatever the configuration says later.
    std::optional<std::int32_t> videoUnits_;
    engine::Subscription energyRefreshed_;
    // Cleared when the popup goes, so a video that reports late finds no popup.
    std::shared_ptr<ScreenPopupBuyEnergy*> alive_ = std::make_shared<ScreenPopupBuyEnergy*>(this);
};

} // namespace lumvale
