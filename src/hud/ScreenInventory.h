#pragma once

#include "hud/UIItemPresenter.h"
#include "platform/core/Event.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class BoardLogic;
class GameSave;
class IBuySlotButton;
class IItemScreens;
class Inventory;
class InventorySlot;
class PlayerModel;

// The inventory grid: one slot per stored item place, revealed one after the other, and after
// the last slot the button that buys one more for coins.
class ScreenInventory : public UIScreen<EmptyIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    engine::Transform* contentContainer = nullptr;
    engine::GameObject* bottomSpacer = nullptr;
    float itemAppearDelay = 0.1f;
    std::int32_t itemsPerRow = 4;
    engine::Label* bottomText = nullptr;
    engine::Event<> Closed;

    // The buy button is the shop's, made under the content when the screen is injected.
    void Initialize(Inventory& inventory, BoardLogic& boardLogic, PlayerModel& playerModel, GameSave* gameSave,
        IItemScreens& shopScreens, const UIItemPresenter::Services& services, IBuySlotButton& buySlotButton);

    std::int32_t SlotCount() const;
    void SetTutorialText(const std::string& text);
    void RefreshInventory(bool delayAnimations);
    void RefillItems();
    void OnBuySlotClick();

    const std::vector<InventorySlot*>& Slots() const { return slots_; }
    const std::vector<engine::GameObject*>& Rows() const { return rows_; }
    IBuySlotButton* BuySlotButton() const { return buySlotButton_; }

protected:
    void OnScreenLoading() override;
    void OnClose() override;
    void OnAndroidBackPressed() override;

private:
    Inventory* inventory_ = nullptr;
    BoardLogic* boardLogic_ = nullptr;
    PlayerModel* playerModel_ = nullptr;
    GameSave* gameSave_ = nullptr;
    IItemScreens* shopScreens_ = nullptr;
    UIItemPresenter::Services services_;
    IBuySlotButton* buySlotButton_ = nullptr;
    std::vector<engine::GameObject*> rows_;
    std::vector<InventorySlot*> slots_;
    engine::Subscription buyClicked_;
};

} // namespace lumvale
