/*
 * Builds a carousel group as a horizontal row, with the card slot first and the ribbons after it,
 * and keeps the ribbons matched to a list of orders. RefreshOrders keeps ribbons whose task is
 * unchanged, replaces or adds others, and sends the rest into their closing animation. Update fits
 * the width to the children present and, after Close and once the last ribbon object is gone,
 * squeezes the group flat, fires PresenterClosed and destroys it. ribbons_ and
 * ribbonSubscriptions_ are parallel lists: an entry's index must match in both.
 */
#include "hud/CarouselOrderPresenter.h"

#include "hud/CarouselOrderCharacterPresenter.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialComponentsCreator.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"

#include <algorithm>

namespace lumvale {

namespace {

constexpr float CardWidth = 170, RibbonWidth = 200, Spacing = 8, GroupHeight = 330;

} // namespace

CarouselOrderPresenter& CarouselOrderPresenter::Create(OrderType type, const std::string& characterId,
    engine::Transform& parent, engine::ScrollRect* scrollView, const ItemCollectionConfig& collection,
    const Settings& settings, const CarouselOrderCharacterPresenter::Portraits& portraits)
{
    auto& object = engine::GameObject::Create("Group " + characterId, &parent);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({ CardWidth, GroupHeight });
    auto& layout = object.AddComponent<engine::LayoutElement>();
    layout.preferredHeight = GroupHeight;
    auto& row = object.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = Spacing;
    row.childAlignment = engine::ChildAlignment::MiddleLeft;

    // The slot must stay a direct child of the group: UpdateWidth and Update both count it as the
    // one child that is not a ribbon.
    auto& cardSlot = engine::GameObject::Create("CharacterContainer", &object.GetTransform());
    cardSlot.AddComponent<engine::RectTransform>().SetSizeDelta({ CardWidth, GroupHeight });
    auto& cardLayout = cardSlot.AddComponent<engine::LayoutElement>();
    cardLayout.preferredWidth = CardWidth;
    cardLayout.preferredHeight = GroupHeight;

    auto& group = object.AddComponent<CarouselOrderPresenter>();
    group.type_ = type;
    group.characterId_ = characterId;
    group.collection_ = &collection;
    group.settings_ = settings;
    group.scrollView_ = scrollView;
    group.ribbonContainer_ = &object.GetTransform();
    group.character_
        = &CarouselOrderCharacterPresenter::Create(characterId, cardSlot.GetTransform(), collection, portraits);
    if (type == OrderType::Random) {
        auto& creator = object.AddComponent<TutorialComponentsCreator>();
        creator.addPointableComponent = true;
        creator.tutorialPointerId = TutorialButtons::RandomOrderButton;
        creator.pointerTransform = &cardSlot.GetTransform();
    }
    // With no ribbons yet the count is 0, so the group starts at the width of the card alone, 170.
    group.UpdateWidth();
    return group;
}

CarouselOrderPresenter& CarouselOrderPresenter::Factory::Create(OrderType type, const std::string& characterId,
    engine::Transform& parent, engine::ScrollRect* scrollView, const ItemCollectionConfig& collection,
    const Settings& settings)
{
    OrderPresenterCreated.Invoke(type);
    return CarouselOrderPresenter::Create(type, characterId, parent, scrollView, collection, settings, portraits_);
}

CarouselOrderRibbonPresenter* CarouselOrderPresenter::FindRibbon(const Order& order) const
{
    // Orders are matched by address. A ribbon that has begun to close is no longer in ribbons_, so
    // it is not found here.
    for (auto* ribbon : ribbons_)
        if (ribbon->Order().get() == &order)
            return ribbon;
    return nullptr;
}

void CarouselOrderPresenter::RefreshOrders(const std::vector<std::shared_ptr<Order>>& orders)
{
    if (closing_)
        return;
    // Starts as a copy of the shown ribbons. Those accounted for below are struck out, so what is
    // left belongs to orders that are no longer listed.
    auto stale = ribbons_;
    // One story order is enough to leave the reward section untouched. An empty list passes this
    // test, so the card then receives an empty reward list.
    if (std::none_of(
            orders.begin(), orders.end(), [](const auto& order) { return order->Data().Type == OrderType::Story; })) {
        std::vector<std::shared_ptr<Reward>> rewards;
        for (const auto& order : orders)
            rewards.push_back(order->CurrentTask().Reward());
        character_->ShowRewardSection(rewards);
    }
    for (std::size_t j = 0; j < orders.size(); ++j) {
        const auto& order = orders[j];
        auto* shown = FindRibbon(*order);
        if (shown && &shown->OrderTask() == &order->CurrentTask()) {
            stale.erase(std::find(stale.begin(), stale.end(), shown));
            // Moving kept ribbons to the end one by one gives them the order of the list. With A,
            // B, C shown and C, A listed, the children end as card, B, C, A, with B closing beside
            // the card.
            shown->GetTransform().SetAsLastSibling();
            continue;
        }
        if (shown) {
            // The order moved on to its next task: the old ribbon goes at once.
            stale.erase(std::find(stale.begin(), stale.end(), shown));
            // The lists let go of the ribbon before its object is destroyed, so that no later loop
            // over ribbons_ meets it.
            Remove(*shown);
            engine::Destroy(shown->GetGameObject());
        }
        auto& ribbon = CarouselOrderRibbonPresenter::Create(
            order, *ribbonContainer_, static_cast<std::int32_t>(j), scrollView_, *collection_, settings_.ribbon);
        // A new ribbon starts interactable, so it has to be given the group's present setting.
        ribbon.SetInteractable(interactable_);
        ribbonSubscriptions_.push_back(ribbon.PlayerPulledCompletedOrderRibbon.Subscribe(
            [this](Order& pulled) { PlayerPulledCompletedOrderRibbon.Invoke(pulled); }));
        ribbons_.push_back(&ribbon);
    }
    for (auto* ribbon : stale) {
        const bool pulled = pulledTask_ && &ribbon->OrderTask() == pulledTask_;
        Remove(*ribbon);
        ribbon->CloseThenDestroy(pulled);
    }
    UpdateWidth();
    // This looks at live ribbons only. Closing ones may still be on screen, and Update holds the
    // group's own animation back until they are gone.
    if (ribbons_.empty())
        Close();
}

// The ribbon must be in ribbons_. Its position is worked out before the first erase, which
// invalidates the iterator, and is then used to drop the matching subscription.
void CarouselOrderPresenter::Remove(CarouselOrderRibbonPresenter& ribbon)
{
    const auto at = std::find(ribbons_.begin(), ribbons_.end(), &ribbon);
    const auto position = at - ribbons_.begin();
    ribbons_.erase(at);
    ribbonSubscriptions_.erase(ribbonSubscriptions_.begin() + position);
}

void CarouselOrderPresenter::UpdateWidth()
{
    // Closing ribbons keep their room until they go.
    const auto count = static_cast<float>(ribbonContainer_->ChildCount() - 1);
    // Two ribbons make three children, so the width is 170 + 2 * (200 + 8) = 586.
    GetComponent<engine::LayoutElement>()->preferredWidth = CardWidth + count * (RibbonWidth + Spacing);
}

void CarouselOrderPresenter::SetInteractable(bool interactable)
{
    interactable_ = interactable;
    for (auto* ribbon : ribbons_)
        ribbon->SetInteractable(interactable);
}

void CarouselOrderPresenter::Close()
{
    if (closing_) {
        engine::Log::Error(GetGameObject().Name() + " tried to be closed twice");
        return;
    }
    closing_ = true;
    closeElapsed_ = 0;
}

void CarouselOrderPresenter::Update()
{
    UpdateWidth();
    if (!closing_ || closed_)
        return;
    // The group's close waits for its closing ribbons, whose sockets wait for the board items.
    if (ribbonContainer_->ChildCount() > 1)
        return;
    closeElapsed_ += engine::FrameLoop::Current().GetClock().DeltaTime();
    // Halfway through a 0.3 second close the horizontal scale is 0.5. The clamp stops the last
    // frame, which may overshoot the duration, from turning the scale negative.
    GetTransform().SetLocalScale({ std::clamp(1 - closeElapsed_ / settings_.closeDuration, 0.0f, 1.0f), 1, 1 });
    if (closeElapsed_ < settings_.closeDuration)
        return;
    // Set before the event, so a further Update returns early and PresenterClosed fires once. The
    // event comes before Destroy because listeners receive a reference to this group.
    closed_ = true;
    PresenterClosed.Invoke(*this);
    engine::Destroy(GetGameObject());
}

} // namespace lumvale
