/*
 * Builds the slot button and plays its clips. Create puts the animation player and this component
 * on a holder object with the stock button beneath it, and a press on that button travels through
 * OnClick to Clicked. Showing and hiding share tasks_, so each call first cancels a delayed
 * opening left from the one before.
 */
#include "shop/BuyInventorySlotButton.h"

#include "platform/anim/Animation.h"
#include "platform/core/Awaitables.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/StockClips.h"
#include "screenkit/Theme.h"
#include "shop/ShopWidgets.h"

#include <string>

namespace lumvale {

BuyInventorySlotButton& BuyInventorySlotButton::Create(engine::Transform& parent)
{
    // The clips play on the holder, apart from the button's own press looks.
    auto& object = ShopWidgets::Container(parent, "BuyInventorySlotButton", { 200, 200 });
    auto& clips = object.AddComponent<engine::Animation>();
    clips.playAutomatically = false;
    clips.AddClip(StockClips::NotificationOff(), OffClip);
    clips.AddClip(StockClips::NotificationOpen(), OpenClip);
    clips.AddClip(StockClips::NotificationClose(), ClickClip);
    auto& slot = object.AddComponent<BuyInventorySlotButton>();
    auto& button = ControlTemplates::Button(object.GetTransform(), "Button", "", { 200, 200 });
    slot.priceLabel = &ShopWidgets::Text(button.GetTransform(), "Price", { 180, 70 }, { 0, -50 }, Theme::Type::Counter);
    ShopWidgets::Icon(button.GetTransform(), ShopWidgets::ResourceIconId("coins"), 60)
        .GetTransform()
        .SetLocalPosition({ 0, 30, 0 });
    button.onClick.AddListener([&slot] { slot.OnClick(); });
    return slot;
}

engine::Animation* BuyInventorySlotButton::Player()
{
    if (!player_)
        player_ = GetGameObject().GetComponent<engine::Animation>();
    return player_;
}

// Does nothing until priceLabel is set, which Create does.
void BuyInventorySlotButton::SetPrice(std::int32_t price)
{
    if (priceLabel)
        priceLabel->SetText(std::to_string(price));
}

void BuyInventorySlotButton::ShowAnimation(double startDelay)
{
    tasks_.Cancel();
    // Player() also fills player_, which the lines below use directly.
    if (!Player())
        return;
    // Puts the button in its off look at once, so it holds that look during the delay.
    player_->Play(OffClip);
    if (startDelay <= 0) {
        player_->Play(OpenClip);
        return;
    }
    // The button and the delay are parameters, not captures: a coroutine keeps its parameters in
    // its own frame, while the captures would die with this temporary lambda.
    tasks_.Run([](BuyInventorySlotButton& self, double delay) -> engine::Task<> {
        co_await engine::Delay(delay, self.tasks_.Token());
        self.player_->Play(OpenClip);
    }(*this, startDelay));
}

void BuyInventorySlotButton::HideAnimation()
{
    tasks_.Cancel();
    // Hiding plays the clip named "click", which Create fills with the stock closing clip.
    if (Player())
        player_->Play(ClickClip);
}

void BuyInventorySlotButton::OnClick()
{
    Clicked.Invoke();
}

} // namespace lumvale
