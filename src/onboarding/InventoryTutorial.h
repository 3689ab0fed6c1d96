/*
 * Declares a lesson of four parts that uses only two step indexes: 0 for storing an item and 1 for
 * everything from opening the inventory on. Its subscriptions form two groups: those that wait for
 * a moment to start, dropped together by ClearWaitForTutorialStartParams(), and those that await
 * the player's action or the completion, dropped in OnTutorialCompleted().
 */
#pragma once

#include "board/Cell.h"
#include "onboarding/Tutorial.h"
#include "platform/core/Event.h"
#include "platform/scene/Handle.h"

#include <memory>
#include <string>

namespace lumvale {

class Item;
class ScreenInventory;
class UIScreenWithoutIntent;

// Once the inventory is unlocked: a board item dragged onto the inventory button, the inventory
// opened, the item taken back out and the inventory closed.
class InventoryTutorial final : public Tutorial {
public:
    static constexpr const char* InventoryBottomText
        = "Timers are paused in the inventory. Tap an item to return it to the grid.";
    // Cells whose y lies within this distance of the board's height count as bottom rows.
    static constexpr float BottomLinesItemCheck = 2.0f;
    static constexpr float BottomItemTextAnchor = 0.2f;
    static constexpr float Step3TextAnchor = 0.5f;
    static constexpr const char* Step1ArgumentValue = "inventory_a";
    static constexpr const char* Step2ArgumentValue = "inventory_b";
    static constexpr const char* Step3ArgumentValue = "inventory_c";
    static constexpr const char* Step4ArgumentValue = "inventory_d";

    explicit InventoryTutorial(TutorialServices services);

    TutorialType Type() const override { return TutorialType::Inventory; }
    void Start() override;
    // The stored step is never above 1, so a begun lesson is always resumed.
    bool CouldBeAutocompleted() override { return stepIndex_ > 1; }
    // May complete the tutorial itself, so IsCompleted() has to be checked after the call.
    void PrepareStep() override;
    void ResolveCurrentStep() override;

    const std::shared_ptr<Item>& TutorialItem() const { return item_; }

protected:
    std::int32_t LastStepIndex() const override { return 1; }

private:
    void SetWaitForTutorialStartParams();
    void ClearWaitForTutorialStartParams() override;
    void OnScreenChanged(UIScreenWithoutIntent* screen);
    void OnScreenResumed(UIScreenWithoutIntent* screen);
    void OnGatedFeatureUnlocked(const std::string& feature);
    void StartStep1();
    void StartStep2();
    void StartStep3();
    void StartStep4();
    void OnTutorialCompleted();
    void LogStart(const char* prefix);
    void LogEnd(const char* prefix);
    void Abandon(const std::string& why);
    void Activate(const char* id);
    void Deactivate(const char* id);

    // The one item the lesson follows, chosen in step 1 or, on entry at index 1, taken from the
    // front of the inventory.
    std::shared_ptr<Item> item_;
    // Set a frame after the screen is pushed; a handle, because the screen can be gone by the time
    // step 3 or 4 uses it.
    engine::Handle<ScreenInventory> inventoryScreen_;
    engine::Subscription screenPushed_;
    engine::Subscription screenResumed_;
    engine::Subscription featureUnlocked_;
    engine::Subscription gameScreenLoaded_;
    engine::Subscription itemPutIn_;
    engine::Subscription stepPushes_;
    engine::Subscription itemTakenOut_;
    engine::Subscription inventoryClosed_;
    engine::Subscription completed_;
};

} // namespace lumvale
