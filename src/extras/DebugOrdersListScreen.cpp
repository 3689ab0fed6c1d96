/*
 * Lists the current postcard's story orders as buttons under a rewards toggle, and a tap has the
 * album complete the story up to the chosen order. The entries are made once, in OnScreenLoading,
 * and handed to the list view. The toggle writes its state to the device preference, and
 * SetCurrentOrder reads the toggle itself at the moment of the tap.
 */
#include "extras/DebugOrdersListScreen.h"

#include "extras/DebugListView.h"
#include "extras/ExtrasViews.h"
#include "platform/scene/GameObject.h"
#include "progression/Order.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"
#include "services/storage/PreferencesEx.h"

#include <algorithm>

namespace lumvale {

namespace debug = orvani::ui::debugelements;

namespace {

engine::GameObject& BuildDebugOrdersListScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("DebugOrdersListScreen", parent);
    auto& screen = root.AddComponent<DebugOrdersListScreen>();
    screen.Transparent = true;
    auto& panel = extrasviews::Panel(root, { 980, 1800 });
    extrasviews::Text(panel, "Title", "<b>Set current order</b>", { 0, 830 }, { 900, 100 }, Theme::Type::Title);
    screen.listView = debug::DebugListView::Build(panel, { 0, 10 }, { 940, 1500 });
    extrasviews::Button(panel, "CloseButton", "Close", { 0, -820 }, { 360, 110 }).onClick.AddListener([&screen] {
        screen.Close();
    });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> DebugOrdersListScreen::Template()
{
    return ScreenTemplate::Of<DebugOrdersListScreen>("DebugOrdersListScreen", BuildDebugOrdersListScreen);
}

std::shared_ptr<debug::Toggle> DebugOrdersListScreen::MakeRewardsToggle()
{
    auto toggle = std::make_shared<debug::Toggle>();
    toggle->SetLabelText(RewardToggleLabelValue);
    // Set without notifying, so that making the toggle does not write the preference back. Any
    // stored value other than 1 shows as off.
    toggle->SetIsOnWithoutNotify(orvani::PreferencesEx::Store().GetInt(RewardOrdersPrefsKey, 1) == 1);
    // The handler captures nothing, so it does not depend on the screen that asked for the toggle.
    toggle->OnValueChangedHandler
        = [](bool on) { orvani::PreferencesEx::Store().SetInt(RewardOrdersPrefsKey, on ? 1 : 0); };
    return toggle;
}

// Defined here, where DebugListView is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
DebugOrdersListScreen::~DebugOrdersListScreen() = default;

void DebugOrdersListScreen::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    rewardsToggle = MakeRewardsToggle();
    debug::ElementModels entries { rewardsToggle };
    if (album_ && album_->CurrentPostcard()) {
        const auto current = album_->GetCurrentOrders();
        for (const auto& order : album_->CurrentPostcard()->StoryOrders()) {
            if (!order)
                continue;
            auto button = std::make_shared<debug::Button>();
            button->SetLabelText(order->Id());
            // Orders that are already current cannot be chosen. The search compares shared
            // pointers, so it matches the same object and not an equal id.
            button->SetInteractable(std::find(current.begin(), current.end(), order) == current.end());
            // The weak pointer keeps a button from prolonging its order's life; a tap after the
            // order is gone does nothing, and the lock holds the order for the length of the call.
            button->OnClick = [this, target = std::weak_ptr<Order>(order)] {
                if (auto order = target.lock())
                    SetCurrentOrder(*order);
            };
            entries.push_back(std::move(button));
        }
    }
    listView->SetItems(std::move(entries));
}

void DebugOrdersListScreen::SetCurrentOrder(const Order& order)
{
    if (album_)
        album_->CompleteTillOrderImmediately(order, rewardsToggle && rewardsToggle->IsOn());
}

} // namespace lumvale
