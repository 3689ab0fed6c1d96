/*
 * Lends out bursts and single flying items and takes the bursts back for reuse. A burst moves from
 * the idle list to the active one in CreateBurst, is driven from there by Advance each frame, and
 * returns through Return when it completes. Bursts draw their items from the same item pool that
 * CreateFlyingItem uses. Initialize has to run before anything is created.
 */
#include "hud/FlyingItemBursts.h"

#include "hud/ItemCollectionConfig.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace lumvale {

void FlyingItemBursts::Initialize(const ItemCollectionConfig& itemCollection,
    std::function<FlyingItemPresenter&()> makeItem, std::function<FlyingItemEffectPresenter&()> makeEffect,
    std::size_t itemPoolSize, std::size_t effectPoolSize, std::size_t burstPoolSize)
{
    itemCollection_ = &itemCollection;
    // Built ahead of the item pool, whose factory hands this pool to the items it makes.
    effectPool_.emplace(std::move(makeEffect), effectPoolSize);
    itemPool_.emplace(
        [this, makeItem = std::move(makeItem)]() -> FlyingItemPresenter& {
            auto& item = makeItem();
            item.Initialize(*itemPool_, *effectPool_);
            return item;
        },
        itemPoolSize);
    while (idleBursts_.size() < burstPoolSize)
        idleBursts_.push_back(MakeBurst());
}

std::shared_ptr<FlyingItemBurstPresenter> FlyingItemBursts::MakeBurst()
{
    // The lambda runs at each launch, not here, so an idle burst holds no items.
    return std::make_shared<FlyingItemBurstPresenter>([this]() -> FlyingItemPresenter& { return itemPool_->Spawn(); });
}

std::shared_ptr<engine::Sprite> FlyingItemBursts::SpriteOf(const std::string& visualItemId) const
{
    // An unknown id gives a null sprite, which is passed on to the item's icon; the flight still
    // runs and its events still fire.
    const auto* visual = itemCollection_ ? itemCollection_->GetItemVisual(visualItemId) : nullptr;
    if (!visual)
        engine::Log::Error("No picture for the flying item \"" + visualItemId + "\"; it flies without one");
    return visual ? visual->Sprite : nullptr;
}

std::shared_ptr<IFlyingItemBurst> FlyingItemBursts::Create(const std::string& visualItemId, std::int32_t itemCount)
{
    return CreateBurst(visualItemId, itemCount);
}

std::shared_ptr<FlyingItemBurstPresenter> FlyingItemBursts::CreateBurst(
    const std::string& visualItemId, std::int32_t itemCount)
{
    std::shared_ptr<FlyingItemBurstPresenter> burst;
    if (idleBursts_.empty()) {
        burst = MakeBurst();
    } else {
        burst = std::move(idleBursts_.back());
        idleBursts_.pop_back();
    }
    // This reference keeps the burst alive even if the caller drops the returned one. Only Return
    // removes it, so a burst has to be flown to become idle again.
    activeBursts_.push_back(burst);
    burst->OnSpawned(SpriteOf(visualItemId), itemCount, *this);
    return burst;
}

FlyingItemPresenter& FlyingItemBursts::CreateFlyingItem(const std::string& visualItemId)
{
    // The item does not move until the caller runs Fly; it then goes back to the pool by itself.
    auto& item = itemPool_->Spawn();
    item.OnSpawned(SpriteOf(visualItemId));
    return item;
}

void FlyingItemBursts::Return(FlyingItemBurstPresenter& burst)
{
    const auto found = std::find_if(activeBursts_.begin(), activeBursts_.end(),
        [&](const std::shared_ptr<FlyingItemBurstPresenter>& b) { return b.get() == &burst; });
    if (found == activeBursts_.end())
        return;
    // Held here across the erase, since Complete is still running on this burst. A burst that is
    // not active was ignored above, so it cannot enter the idle list twice.
    auto kept = std::move(*found);
    activeBursts_.erase(found);
    kept->OnDespawned();
    idleBursts_.push_back(std::move(kept));
}

void FlyingItemBursts::Advance(float deltaSeconds)
{
    // A launch may complete and return bursts; walk a copy that keeps its capacity.
    scratch_.assign(activeBursts_.begin(), activeBursts_.end());
    // A burst returned earlier in this walk is no longer flying, so its Advance does nothing.
    for (const auto& burst : scratch_)
        burst->Advance(deltaSeconds);
    scratch_.clear();
}

void FlyingItemBursts::Update()
{
    Advance(engine::FrameLoop::Current().GetClock().DeltaTime());
}

} // namespace lumvale
