#pragma once

#include "board/Collectable.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <optional>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace lumvale {

class IHudScreens;
class IItemScreens;
class INavigation;
class ItemCollectionConfig;
class OrvaniButton;
class PlayerModel;
class ResourceController;
class UIResourcePresenter;
class UIResourcePresenterEnergy;
class UIResourcePresenterReputation;
class UIScreenWithoutIntent;

// The counters over the lobby and the game screen: level and experience, energy, coins and gems.
// They open the level popup, the shop and the settings, and are usable only while an opaque screen is on top.
class UITopBar : public engine::Component {
public:
    // Above the lobby and the game screen, below what is pushed over them.
    static constexpr int SortingOrder = 250;

    // Built under the navigation's own object, apart from the screens it serves.
    static UITopBar& Build(engine::Transform& parent);

    engine::GameObject* mainContainer = nullptr;
    UIResourcePresenterReputation* reputationResourcePresenter = nullptr;
    UIResourcePresenterEnergy* energyResourcePresenter = nullptr;
    UIResourcePresenter* coinsResourcePresenter = nullptr;
    UIResourcePresenter* gemsResourcePresenter = nullptr;
    OrvaniButton* buyButton = nullptr;
    OrvaniButton* settingsButton = nullptr;
    // The shop's purchase results, connected by the composition root.
    engine::Subscription shopPurchaseCompleted;

    void Initialize(INavigation& navigation, PlayerModel& playerModel, ItemCollectionConfig& itemCollection,
        ResourceController& resourceController, IItemScreens& shopScreens, IHudScreens& hudScreens);
    // The bar's content is hidden from the start of a cutscene flow to its end.
    void FollowCutsceneFlow(engine::Event<>& started, engine::Event<>& ended);

    UIResourcePresenterReputation* ReputationPresenter() const { return reputationResourcePresenter; }

    // A shop purchase ended; a refusal for want of coins or gems shakes that counter.
    void OnShopPurchaseCompleted(std::optional<ResourceType> priceType, bool notEnoughResources);

    // The level counter opens the level's popup, the way to the level-up.
    void OnClickLevel();
    void OnClickSettings();
    void OnClickEnergy() { OpenShop(ResourceType::Energy, "energy"); }
    void OnClickCoins() { OpenShop(ResourceType::Coins, "coins"); }
    void OnClickGems() { OpenShop(ResourceType::Gems, "gems"); }
    void OnClickBuy() { OnClickGems(); }

protected:
    void Update() override;

private:
    void OnScreenChanged(const UIScreenWithoutIntent* screen);
    // A screen that says where it lies against the bar sets the bar's order once its own is known.
    void PlaceAgainst(UIScreenWithoutIntent& screen);
    void RestoreOrderOnceClosed();
    void OpenShop(ResourceType type, const char* button);

    INavigation* navigation_ = nullptr;
    PlayerModel* playerModel_ = nullptr;
    IItemScreens* shopScreens_ = nullptr;
    IHudScreens* hudScreens_ = nullptr;
    ItemCollectionConfig* itemCollection_ = nullptr;
    ResourceController* resourceController_ = nullptr;
    bool countersBound_ = false;
    engine::Subscription screenPushed_;
    engine::Subscription screenResumed_;
    // The pushed screen whose order the bar takes next frame, and the one it took it from.
    engine::Handle<UIScreenWithoutIntent> orderPending_;
    engine::Handle<UIScreenWithoutIntent> orderSetBy_;
    bool placed_ = false;
    engine::Subscription cutsceneStarted_;
    engine::Subscription cutsceneEnded_;
};

} // namespace lumvale
