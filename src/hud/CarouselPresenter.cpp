/*
 * Keeps the strip of order groups in step with the album and runs the pull of a completed ribbon.
 * Album events lead to UpdateOrders, which sorts the open orders by character and reuses, creates
 * or empties groups to match. A pull locks the groups and the input before it completes the task;
 * the end of the reward or the closing of a group unlocks them through Resume. While pauseUpdates_
 * is set, UpdateOrders does nothing. Initialize has to come first, since the handlers use the
 * pointers it stores.
 */
#include "hud/CarouselPresenter.h"

#include "board/PlayerModel.h"
#include "hud/CarouselOrderCharacterPresenter.h"
#include "hud/CarouselPorts.h"
#include "hud/TutorialComponentsCreator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "progression/Order.h"
#include "progression/OrderController.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/INavigation.h"

#include <algorithm>

namespace lumvale {

namespace {

// What groups an order: the story character for story orders, the expert for random ones.
std::string GroupKey(const Order& order)
{
    return order.Data().Type == OrderType::Story ? std::string(OrderData::StoryCharacterId)
                                                 : order.Data().Config->Expert;
}

} // namespace

void CarouselPresenter::Initialize(PostcardAlbum& album, INavigation& navigation, OrderController& orders,
    const ItemCollectionConfig& collection, CarouselPorts& ports, PlayerModel* player)
{
    settings.ribbon.Validate();
    player_ = player;
    album_ = &album;
    navigation_ = &navigation;
    orders_ = &orders;
    collection_ = &collection;
    ports_ = &ports;
    ports.Attach(*this);
    // The strip is filled before the subscriptions exist, and the groups have to exist before they
    // can be made interactable.
    UpdateOrders();
    SetOrdersInteractable(true);
    subscriptions_.push_back(album.CurrentPostcardChanged.Subscribe([this](const std::string&) { UpdateOrders(); }));
    subscriptions_.push_back(album.OrderAdded.Subscribe([this](Order&) {
        if (!pauseUpdates_)
            UpdateOrders();
    }));
    subscriptions_.push_back(album.OrdersUpdated.Subscribe([this](Order*) {
        if (!pauseUpdates_)
            UpdateOrders();
    }));
    subscriptions_.push_back(album.OrderCompleted.Subscribe([this](Order& order) { OnOrderCompleted(order); }));
    subscriptions_.push_back(
        album.OrderTaskRewardCompleted.Subscribe([this](OrderTask& task) { OnOrderTaskRewardCompleted(task); }));
    subscriptions_.push_back(album.PrioritizationStatusChanged.Subscribe([this] { UpdateOrders(); }));
}

CarouselOrderPresenter& CarouselPresenter::CreateGroup(OrderType type, const std::string& key)
{
    auto& group = ports_->OrderPresenters().Create(type, key, *orderContainer, scrollView, *collection_, settings);
    // Both subscriptions are stored with their group, so the pull can be dropped alone when the
    // group empties and the rest when it closes.
    groupSubscriptions_.push_back({ &group, group.PlayerPulledCompletedOrderRibbon.Subscribe([this](Order& order) {
                                       OnPlayerPulledCompletedOrderRibbon(order);
                                   }),
        group.PresenterClosed.Subscribe([this](CarouselOrderPresenter& closed) { OnPresenterClosed(closed); }) });
    return group;
}

void CarouselPresenter::UpdateOrders()
{
    if (pauseUpdates_ || !album_)
        return;
    // Starts as a copy of all random groups; each one matched to a key below is struck off, and
    // what is left has no open order.
    auto unclaimed = randomOrderPresenters_;
    // A vector rather than a map keeps the album's order, with each character placed by its first
    // order. Orders of A, B, A give two entries: A with two orders, then B with one.
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<Order>>>> keys;
    for (const auto& order : album_->GetCurrentOrderedOrders()) {
        // Skipping finished orders also means that CurrentTask is asked below only of orders with
        // a task left.
        if (order->AllTasksCompleted())
            continue;
        const auto key = GroupKey(*order);
        auto found = std::find_if(keys.begin(), keys.end(), [&](const auto& entry) { return entry.first == key; });
        if (found == keys.end())
            keys.push_back({ key, { order } });
        else
            found->second.push_back(order);
    }
    std::vector<CarouselOrderPresenter*> placed;
    for (const auto& [key, orders] : keys) {
        CarouselOrderPresenter* group = nullptr;
        if (key == OrderData::StoryCharacterId) {
            if (!storyOrderPresenter_)
                storyOrderPresenter_ = &CreateGroup(OrderType::Story, key);
            group = storyOrderPresenter_;
        } else {
            // The capture renames key because a structured binding could not be captured directly
            // in a lambda before C++20.
            const auto found = std::find_if(unclaimed.begin(), unclaimed.end(),
                [&id = key](const auto* candidate) { return candidate->CharacterId() == id; });
            if (found != unclaimed.end()) {
                group = *found;
                unclaimed.erase(found);
            } else {
                // Has to be read before the push_back, after which the list is never empty. The
                // lesson's target therefore goes only to a group made while there was no other
                // random group.
                const bool first = randomOrderPresenters_.empty();
                group = &CreateGroup(OrderType::Random, key);
                randomOrderPresenters_.push_back(group);
                if (first && player_ && !player_->IsTutorialCompleted(TutorialType::Random))
                    for (auto* creator : group->GetGameObject().GetComponentsInChildren<TutorialComponentsCreator>())
                        creator->CreateCompponents();
            }
            // The story group is left out, as the positions below are counted from the place after
            // it.
            placed.push_back(group);
        }
        // Cards are recorded under the order's current task, so an order that moved on to its next
        // task gets a new entry here.
        if (ports_)
            for (const auto& order : orders)
                ports_->RecordCard(order->CurrentTask(), group->Character());
        group->RefreshOrders(orders);
    }
    // A group without orders stops taking pulls but keeps its closed subscription, through which
    // OnPresenterClosed later removes it from the lists.
    for (auto* group : unclaimed) {
        for (auto& entry : groupSubscriptions_)
            if (entry.group == group)
                entry.pulled = {};
        group->RefreshOrders({});
    }
    // Closing groups keep their places while they animate out.
    int position = storyOrderPresenter_ ? storyOrderPresenter_->GetTransform().GetSiblingIndex() + 1 : 0;
    for (auto* group : placed) {
        // Steps over closing groups. With the story group at 0, a closing group at 1 and A and B
        // to place, position moves from 1 to 2, A gets 2 and B gets 3. A child that is no group
        // ends the skipping as well.
        while (position < static_cast<int>(orderContainer->ChildCount())) {
            auto* there
                = orderContainer->GetChild(static_cast<std::size_t>(position)).GetComponent<CarouselOrderPresenter>();
            if (!there || std::find(unclaimed.begin(), unclaimed.end(), there) == unclaimed.end())
                break;
            ++position;
        }
        group->GetTransform().SetSiblingIndex(position);
        ++position;
    }
    if (orders_)
        orders_->CompleteOrderAnimationFinished();
}

void CarouselPresenter::SetOrdersInteractable(bool interactable)
{
    if (storyOrderPresenter_)
        storyOrderPresenter_->SetInteractable(interactable);
    for (auto* group : randomOrderPresenters_)
        group->SetInteractable(interactable);
}

// Looks only in the groups still listed, the story group first, and gives null when none holds the
// order.
CarouselOrderRibbonPresenter* CarouselPresenter::FindRibbon(const Order& order) const
{
    if (storyOrderPresenter_)
        if (auto* ribbon = storyOrderPresenter_->FindRibbon(order))
            return ribbon;
    for (auto* group : randomOrderPresenters_)
        if (auto* ribbon = group->FindRibbon(order))
            return ribbon;
    return nullptr;
}

// Searches the objects under orderContainer instead of the group lists, and matches orders by
// address. The result is empty when no ribbon of the order has a socket for the item.
std::optional<engine::Vector3> CarouselPresenter::RibbonSocketPosition(
    const Order& order, const std::string& itemId) const
{
    // A ribbon already closing still takes its items.
    for (auto* ribbon : orderContainer->GetGameObject().GetComponentsInChildren<CarouselOrderRibbonPresenter>())
        if (ribbon->Order().get() == &order)
            if (const auto* socket = ribbon->FindSocket(itemId))
                return socket->FlyingItemTarget();
    return std::nullopt;
}

// Everything that must react to the completion is prepared before CompleteOrderTask, because that
// call may raise album and flight events before it returns.
void CarouselPresenter::OnPlayerPulledCompletedOrderRibbon(Order& order)
{
    auto* ribbon = FindRibbon(order);
    if (!ribbon || order.AllTasksCompleted())
        return;
    // Taken now, because once the task is completed CurrentTask may mean the next one.
    auto& task = order.CurrentTask();
    // Completing may take the order out of the album.
    const auto shared = ribbon->Order();
    orders_->CompleteOrderRibbonPulled(order);
    // A story pull freezes the strip until its reward is over. A random pull does not, and
    // rebuilds the strip itself at the end.
    if (order.Data().Type == OrderType::Story)
        pauseUpdates_ = true;
    SetOrdersInteractable(false);
    // The flag pairs each DisableInput with one EnableInput, however many pulls come before
    // Resume.
    if (!inputDisabled_) {
        navigation_->DisableInput(InputKey);
        inputDisabled_ = true;
    }
    for (auto& entry : groupSubscriptions_)
        entry.group->SetPulledTask(&task);
    flightComplete_ = task.BoardItemsFlightComplete.Subscribe([this](const OrderTask&) { OnFlyingItemsComplete(); });
    // The card's position is taken while the card surely still exists; the update that follows may
    // remove it.
    if (ports_)
        ports_->RecordPull(task);
    album_->CompleteOrderTask(task, false);
    // Reads the type through the shared pointer, which keeps the order alive even if the album has
    // let go of it.
    if (shared->Data().Type == OrderType::Random)
        UpdateOrders();
}

// Ends only the flight: the groups forget the pulled task, while the input stays locked until
// Resume.
void CarouselPresenter::OnFlyingItemsComplete()
{
    flightComplete_ = {};
    for (auto& entry : groupSubscriptions_)
        entry.group->SetPulledTask(nullptr);
    orders_->CompleteOrderAnimationFinished();
}

void CarouselPresenter::OnOrderTaskRewardCompleted(OrderTask& task)
{
    // A finished story order leaves through PopToRoot. A finished random order resumes here too:
    // when its expert's next order comes at once the group stays and never reports closed.
    if (task.Order().AllTasksCompleted() && task.Order().Data().Type == OrderType::Story)
        return;
    // Has to be cleared first, or UpdateOrders would return at once and the strip would keep
    // showing the old task.
    pauseUpdates_ = false;
    UpdateOrders();
    Resume();
}

void CarouselPresenter::OnOrderCompleted(Order& order)
{
    if (order.Data().Type == OrderType::Story)
        navigation_->PopToRoot(true);
}

void CarouselPresenter::OnPresenterClosed(CarouselOrderPresenter& group)
{
    // The group leaves both lists before UpdateOrders runs; otherwise a new order of the same
    // character would be given to the closed group.
    groupSubscriptions_.erase(std::remove_if(groupSubscriptions_.begin(), groupSubscriptions_.end(),
                                  [&](const auto& entry) { return entry.group == &group; }),
        groupSubscriptions_.end());
    randomOrderPresenters_.erase(std::remove(randomOrderPresenters_.begin(), randomOrderPresenters_.end(), &group),
        randomOrderPresenters_.end());
    UpdateOrders();
    Resume();
}

// May run twice for one pull, once for the reward and once for the closed group; the flag makes
// the second call leave the input alone.
void CarouselPresenter::Resume()
{
    SetOrdersInteractable(true);
    if (inputDisabled_) {
        navigation_->EnableInput(InputKey);
        inputDisabled_ = false;
    }
}

// The handlers capture this component, so their subscriptions go first. Input still locked by a
// pull is given back here, as after a finished story order, where Resume is not reached.
void CarouselPresenter::OnDestroy()
{
    subscriptions_.clear();
    groupSubscriptions_.clear();
    flightComplete_ = {};
    if (inputDisabled_ && navigation_)
        navigation_->EnableInput(InputKey);
}

} // namespace lumvale
