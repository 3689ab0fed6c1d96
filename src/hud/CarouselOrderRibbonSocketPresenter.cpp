/*
 * Builds one socket of an order ribbon and drives its tint, its staggered opening and its closing.
 * Create makes the object tree and works out when the socket opens. Until Update has counted up to
 * that time, SetState only records the state; afterwards ShowChange paints each change at once.
 * Close ends either immediately or on the task's flight event, and callers learn of it through a
 * flag.
 */
#include "hud/CarouselOrderRibbonSocketPresenter.h"

#include "hud/ItemCollectionConfig.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

constexpr float SocketSize = 96;

// Normal leaves the switch by its break, so it shares the plain row colour with a value outside
// the enum.
engine::Color TintOf(CarouselOrderRibbonSocketPresenter::State state)
{
    switch (state) {
    case CarouselOrderRibbonSocketPresenter::State::ReadyForCollection:
        return Theme::Palette::Ready();
    case CarouselOrderRibbonSocketPresenter::State::PartialCompletion:
        return Theme::Palette::Partial();
    case CarouselOrderRibbonSocketPresenter::State::Normal:
        break;
    }
    return Theme::Palette::Row();
}

} // namespace

CarouselOrderRibbonSocketPresenter& CarouselOrderRibbonSocketPresenter::Create(const RequiredItemConfig& item,
    engine::Transform& parent, std::int32_t ribbonIndex, std::int32_t socketIndex, OrderTask& task,
    const ItemCollectionConfig& collection)
{
    auto& object = engine::GameObject::Create("Socket " + item.Id, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ SocketSize, SocketSize });
    auto& layout = object.AddComponent<engine::LayoutElement>();
    layout.preferredWidth = SocketSize;
    layout.preferredHeight = SocketSize;
    auto& background = object.AddComponent<engine::Image>();
    background.raycastTarget = false;

    auto& iconObject = engine::GameObject::Create("Icon", &object.GetTransform());
    iconObject.AddComponent<engine::RectTransform>().SetSizeDelta({ SocketSize - 16, SocketSize - 16 });
    auto& icon = iconObject.AddComponent<engine::Image>();
    // An item without a visual still gets a socket; its icon just has no sprite.
    const auto* visual = collection.GetItemVisual(item.Id);
    icon.sprite = visual ? visual->Sprite : nullptr;
    icon.raycastTarget = false;

    // A single item shows no number, so a quantity of 1 or less creates no label.
    if (item.Quantity > 1) {
        auto& quantityObject = engine::GameObject::Create("Quantity", &object.GetTransform());
        auto& quantityRect = quantityObject.AddComponent<engine::RectTransform>();
        quantityRect.SetSizeDelta({ 48, 34 });
        quantityRect.SetAnchoredPosition({ 30, -32 });
        auto& quantity = quantityObject.AddComponent<engine::Label>();
        quantity.SetFontSize(Theme::Type::Small);
        quantity.SetText(std::to_string(item.Quantity));
        quantity.color = Theme::Palette::Ink();
        quantity.raycastTarget = false;
    }

    auto& socket = object.AddComponent<CarouselOrderRibbonSocketPresenter>();
    // Only the address is kept, and Close reads it later, so the task has to live at least until
    // then.
    socket.task_ = &task;
    socket.itemId_ = item.Id;
    // This is the backing image, not the item's picture, so state tints never colour the sprite.
    socket.icon_ = &background;
    // Sockets open one after another along a ribbon, and ribbons after each other. With the
    // default delays, ribbon 2 and socket 3 give 0.1 * 2 + 0.05 * 3 = 0.35 seconds.
    socket.openAt_
        = socket.ribbonDelay * static_cast<float>(ribbonIndex) + socket.socketDelay * static_cast<float>(socketIndex);
    background.color = TintOf(State::Normal);
    return socket;
}

engine::Vector3 CarouselOrderRibbonSocketPresenter::FlyingItemTarget() const
{
    return GetTransform().Position();
}

void CarouselOrderRibbonSocketPresenter::SetState(State state)
{
    // Repeating the current state must not touch previousState_, or the next change shown would
    // start from the wrong state.
    if (state == currentState_)
        return;
    previousState_ = currentState_;
    currentState_ = state;
    if (!isOpening_)
        ShowChange();
}

void CarouselOrderRibbonSocketPresenter::ShowChange()
{
    icon_->color = TintOf(currentState_);
    // The pair is taken before previousState_ catches up; in the other order both halves would be
    // equal.
    lastShown_ = { previousState_, currentState_ };
    previousState_ = currentState_;
}

void CarouselOrderRibbonSocketPresenter::Close(bool awaitBoardItems)
{
    // The first call decides: a later one is ignored, even with a different awaitBoardItems.
    if (closing_)
        return;
    closing_ = true;
    if (!awaitBoardItems) {
        closeAnimationComplete_ = true;
        return;
    }
    flightComplete_ = task_->BoardItemsFlightComplete.Subscribe([this](const OrderTask&) {
        flightComplete_ = {};
        closeAnimationComplete_ = true;
    });
}

void CarouselOrderRibbonSocketPresenter::Update()
{
    if (!isOpening_)
        return;
    elapsed_ += engine::FrameLoop::Current().GetClock().DeltaTime();
    // The comparison is strict, so a socket with openAt_ 0 opens on its first Update.
    if (elapsed_ < openAt_)
        return;
    // Changes made while opening show once, as the change from the state it opened with.
    isOpening_ = false;
    // If the state went from Normal to PartialCompletion to ReadyForCollection while opening,
    // previousState_ holds PartialCompletion here; the reset makes the change shown Normal to
    // ReadyForCollection. Back at Normal, nothing needs showing, as Create already applied that
    // tint.
    previousState_ = State::Normal;
    if (currentState_ != State::Normal)
        ShowChange();
}

} // namespace lumvale
