/*
 * Launches the copies of one burst in turn and counts their finished flights. OnSpawned readies a
 * pooled burst, listeners subscribe next, and FlyTo sends the first copy; Advance sends the others
 * as time passes. When the last flight ends, Complete tells the listeners and hands the burst back
 * to its pool.
 */
#include "hud/FlyingItemBurstPresenter.h"

#include "hud/FlyingItemBursts.h"

namespace lumvale {

FlyingItemBurstPresenter::FlyingItemBurstPresenter(std::function<FlyingItemPresenter&()> flyingItemFactory)
    : flyingItemFactory_(std::move(flyingItemFactory))
{ }

void FlyingItemBurstPresenter::OnSpawned(
    std::shared_ptr<engine::Sprite> sprite, std::int32_t itemCount, FlyingItemBursts& pool)
{
    sprite_ = std::move(sprite);
    itemCount_ = itemCount;
    pool_ = &pool;
    completedItemCount_ = 0;
    launched_ = 0;
    flying_ = false;
    // Dropped here and not in OnDespawned, which can run inside a copy's completion event, while
    // that copy's subscription is still in use.
    subscriptions_.clear();
    reached_ = std::make_unique<engine::Event<std::int32_t>>();
    singleComplete_ = std::make_unique<engine::Event<>>();
    allComplete_ = std::make_unique<engine::Event<>>();
}

void FlyingItemBurstPresenter::OnDespawned()
{
    pool_ = nullptr;
    sprite_.reset();
    itemCount_ = 0;
    flying_ = false;
    target_ = {};
}

// Subscribe before calling this: with a count of zero, AllItemsFlightComplete fires before it
// returns. A burst already flying or back in its pool ignores the call.
void FlyingItemBurstPresenter::FlyTo(engine::Vector3 from, FlightTarget to)
{
    if (flying_ || !pool_)
        return;
    from_ = from;
    target_ = std::move(to);
    flying_ = true;
    if (itemCount_ <= 0) {
        // Nothing to launch: done at once, so whoever waits for the burst is not left waiting.
        Complete();
        return;
    }
    sinceLaunch_ = 0;
    Launch(launched_++);
}

void FlyingItemBurstPresenter::Advance(float deltaSeconds)
{
    if (!flying_ || launched_ >= itemCount_)
        return;
    sinceLaunch_ += deltaSeconds;
    // From zero, a 0.25 s frame launches two copies and carries 0.05 s over. The tolerance counts
    // a copy as due when summed frame times round to just under 0.1.
    while (launched_ < itemCount_ && sinceLaunch_ >= DelayBetweenItems - 1e-5f) {
        sinceLaunch_ -= DelayBetweenItems;
        Launch(launched_++);
    }
}

void FlyingItemBurstPresenter::Launch(std::int32_t index)
{
    target_.Refresh();
    auto& item = flyingItemFactory_();
    // Must come before the subscriptions, because it replaces the item's events.
    item.OnSpawned(sprite_);
    subscriptions_.push_back(item.ItemReachedDestination().Subscribe([this, index] { reached_->Invoke(index); }));
    subscriptions_.push_back(item.ItemFlightComplete().Subscribe([this] { OnItemFlightComplete(); }));
    item.Fly(from_, target_);
}

void FlyingItemBurstPresenter::OnItemFlightComplete()
{
    singleComplete_->Invoke();
    if (++completedItemCount_ == itemCount_)
        Complete();
}

void FlyingItemBurstPresenter::Complete()
{
    auto* pool = pool_;
    // The handlers may drop the last outside reference; the pool keeps this burst alive.
    allComplete_->Invoke();
    if (pool)
        pool->Return(*this);
}

} // namespace lumvale
