#pragma once

#include "extras/DebugElements.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace orvani::ui::debugelements {
class DebugListView;
}

namespace lumvale {

class Order;
class PostcardAlbum;

// Jumps the current postcard's story to a chosen story order, with or without the rewards of the
// orders on the way. The screen stays open.
class DebugOrdersListScreen : public UIScreen<EmptyIntent> {
public:
    // Shared with the postcard jump: 1 with rewards, 0 without; missing counts as 1.
    static constexpr const char* RewardOrdersPrefsKey = "DebugOrdersRewards";
    static constexpr const char* RewardToggleLabelValue = "With rewards";

    static std::shared_ptr<const ScreenTemplate> Template();
    // The shared "With rewards" toggle over the device preference.
    static std::shared_ptr<orvani::ui::debugelements::Toggle> MakeRewardsToggle();

    ~DebugOrdersListScreen() override;
    void Initialize(PostcardAlbum& album) { album_ = &album; }

    std::unique_ptr<orvani::ui::debugelements::DebugListView> listView;
    std::shared_ptr<orvani::ui::debugelements::Toggle> rewardsToggle;

    void SetCurrentOrder(const Order& order);

protected:
    void OnScreenLoading() override;

private:
    PostcardAlbum* album_ = nullptr;
};

} // namespace lumvale
