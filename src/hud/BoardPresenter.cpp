/*
 * Lays out the board, owns the list of its slots and starts the flights that leave from it.
 * Initialize supplies the slot factory and the flights, Setup computes the layout and fills the
 * slots from it, and the lookups then index both by the same row-by-row order. Rewards in flight
 * are held here until they report completion. Show and Hide change only scale, draw order and a
 * flag, so the slots survive being hidden.
 */
#include "hud/BoardPresenter.h"

#include "board/BoardLogic.h"
#include "hud/BoardSlot.h"
#include "hud/FlyingItemBursts.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "progression/RewardConfig.h"

#include <algorithm>

namespace lumvale {

namespace {

// Maps a resource to the reward type that flies for it; Reputation, like a value outside the
// listed cases, ends up as XP.
std::string_view RewardTypeOf(ResourceType type)
{
    switch (type) {
    case ResourceType::Coins:
        return RewardConfig::TypeCoins;
    case ResourceType::Gems:
        return RewardConfig::TypeGems;
    case ResourceType::Energy:
        return RewardConfig::TypeEnergy;
    case ResourceType::Reputation:
        break;
    }
    return RewardConfig::TypeXp;
}

} // namespace

void BoardPresenter::Initialize(SlotFactory slotFactory, FlyingItemBursts& flights)
{
    // May be called again before Setup to replace the factory. By the time Setup runs the factory
    // must not be empty, since calling an empty std::function throws.
    slotFactory_ = std::move(slotFactory);
    flights_ = &flights;
}

void BoardPresenter::Setup()
{
    if (IsSetUp()) {
        engine::Log::Error("The board view is set up once; a second Setup changes nothing");
        return;
    }
    // Without a classifier the wide settings apply.
    const bool narrow = isNarrowDevice && isNarrowDevice();
    layoutData_ = CreateLayoutData(narrow ? settings.narrowerThan9By16Settings : settings.widerThan9By16Settings,
        settings.numberOfSlots, settings.customBorderSize);
    SetBackgroundSize();
    // Rows outside, columns inside: this order is what lets SlotAt find a cell by index. With 7
    // columns, cell (2, 3) is entry 3 * 7 + 2 = 23.
    for (std::int32_t y = 0; y < layoutData_.slotCount.y; ++y) {
        for (std::int32_t x = 0; x < layoutData_.slotCount.x; ++x) {
            auto& slot = slotFactory_({ x, y }, layoutData_.slotSize);
            slot.GetTransform().SetParent(gridContainer, true);
            const auto position = layoutData_.SlotPosition(x, y);
            // Set after parenting and in world space, because the layout's positions already
            // include the grid's own position.
            slot.GetTransform().SetPosition({ position.x, position.y, 0 });
            slots_.push_back(&slot);
            // The same slots as interface pointers, kept in step because Slots() must hand out a
            // vector of that type and a vector of BoardSlot pointers doesn't convert to one.
            slotInterfaces_.push_back(&slot);
        }
    }
    const auto [width, height] = screenSize ? screenSize() : std::pair { 1080, 1920 };
    canvasEdges_ = CanvasEdges(layoutData_, width, height);
}

void BoardPresenter::SetBackgroundSize()
{
    if (!background)
        return;
    background->GetTransform().SetPosition(layoutData_.borderPosition);
    for (auto* sprite : background->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
        sprite->size = layoutData_.gridSizeWithBorders;
    }
}

BoardSlot* BoardPresenter::SlotAt(Cell cell) const
{
    // Before Setup the slot count is 0 x 0, so every cell is out of range and gives null.
    const auto n = layoutData_.slotCount;
    if (cell.x < 0 || cell.y < 0 || cell.x >= n.x || cell.y >= n.y || slots_.empty())
        return nullptr;
    return slots_[static_cast<std::size_t>(cell.y * n.x + cell.x)];
}

BoardSlot* BoardPresenter::FindSlotByItem(const Item* item) const
{
    if (!item)
        return nullptr;
    // Compares addresses, so two items with equal ids are still told apart. The search walks the
    // slots in order and skips those without a view.
    for (auto* slot : slots_) {
        if (auto* view = slot->ItemPresenter(); view && view->PresentedItem().get() == item)
            return slot;
    }
    return nullptr;
}

Vector3 BoardPresenter::GetSlotPosition(Cell cell) const
{
    // A cell off the board, or a call before Setup, gives the zero vector and no error; a caller
    // that needs to know must check the cell itself.
    const auto n = layoutData_.slotCount;
    if (cell.x < 0 || cell.y < 0 || cell.x >= n.x || cell.y >= n.y || layoutData_.slotPositions.empty())
        return {};
    const auto p = layoutData_.SlotPosition(cell.x, cell.y);
    return { p.x, p.y, 0 };
}

bool BoardPresenter::FlyItem(const std::string& itemId, Vector3 from, Vector3 to, std::function<void()> arrived)
{
    return FlyItemTo(itemId, from, FlightTarget { to, {} }, std::move(arrived));
}

bool BoardPresenter::FlyItemTo(const std::string& itemId, Vector3 from, FlightTarget to, std::function<void()> arrived)
{
    // On false the arrived callback is dropped without being called, so the caller has to finish
    // the work itself.
    if (!flights_)
        return false;
    // The handler must release a subscription that exists only once Subscribe has returned, so
    // both share one holder on the heap. The holder also keeps the subscription alive after this
    // method ends.
    auto& item = flights_->CreateFlyingItem(itemId);
    // The handler lives in the item's event, which is made anew when the item is pooled again.
    auto subscription = std::make_shared<engine::Subscription>();
    *subscription = item.ItemReachedDestination().Subscribe([arrived = std::move(arrived), subscription] {
        subscription->Reset();
        arrived();
    });
    // Started after subscribing, so an arrival can't be missed however soon it comes.
    item.Fly(from, std::move(to));
    return true;
}

void BoardPresenter::SpawnRewardFlights(const RewardContents& contents, Vector3 from)
{
    if (!rewardFactory_) {
        engine::Log::Error("Board reward flights without a reward factory; nothing flies");
        return;
    }
    // Resources and items go into one list and so into one reward, with a single completion for
    // all of them.
    std::vector<RewardConfig> configs;
    for (const auto& resource : contents.Collectables) {
        RewardConfig config;
        config.Type = std::string(RewardTypeOf(resource.Type));
        config.Quantity = resource.Amount;
        configs.push_back(std::move(config));
    }
    // One entry per id with its count, not one per piece.
    for (const auto& [id, count] : contents.GetItemsRewardWithCount()) {
        RewardConfig config;
        config.Type = std::string(RewardConfig::TypeItem);
        config.InternalId = id;
        config.Quantity = count;
        configs.push_back(std::move(config));
    }
    auto reward = rewardFactory_->Create(std::move(configs));
    // Checked before the reward is stored: with nothing to fly, no completion would come to remove
    // it from the list.
    if (!reward->HasFlyingItems())
        return;
    // Kept until its last burst lands, so its completion always comes.
    auto* raw = reward.get();
    // Stored before SpawnFlyingItems, so a completion raised during spawning already finds its
    // entry. The handler holds a plain pointer, used just to match the entry, and so doesn't keep
    // the reward alive itself.
    flyingRewards_.push_back({ reward, reward->ItemsFlightComplete.Subscribe([this, raw](const Reward&) {
                                  std::erase_if(
                                      flyingRewards_, [raw](const FlyingReward& f) { return f.reward.get() == raw; });
                              }) });
    reward->SpawnFlyingItems(from);
}

engine::Vector2 BoardPresenter::MaxPosition() const
{
    // Top right corner of the grid without its borders: a width of 760 centred on x = 0 gives 380
    // here and -380 in MinPosition.
    return { layoutData_.gridPosition.x + layoutData_.gridSize.x / 2,
        layoutData_.gridPosition.y + layoutData_.gridSize.y / 2 };
}

engine::Vector2 BoardPresenter::MinPosition() const
{
    return { layoutData_.gridPosition.x - layoutData_.gridSize.x / 2,
        layoutData_.gridPosition.y - layoutData_.gridSize.y / 2 };
}

void BoardPresenter::Show(int sortingBase)
{
    // Renderers carry the base inside their order, so only the difference is added. Going from
    // base 0 to 10 moves order 1 to 11, and a later base of 12 adds 2 more. Renderers made
    // afterwards must start from SortingBase().
    if (sortingBase != sortingBase_) {
        const int shift = sortingBase - sortingBase_;
        for (auto* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>(true))
            renderer->sortingOrder += shift;
        sortingBase_ = sortingBase;
    }
    GetTransform().SetLocalScale({ 1, 1, 1 });
    shown_ = true;
}

void BoardPresenter::Hide()
{
    GetTransform().SetLocalScale({ 0, 0, 0 });
    shown_ = false;
}

void BoardPresenter::SetDebugShowItemsInLockedTiles(bool value)
{
    // Stored before the refresh, so that a slot reading it meanwhile sees the new value. Each slot
    // is told the lock state it already has, purely to make it update.
    debugShowItemsInLockedTiles_ = value;
    for (auto* slot : slots_)
        slot->OnLockUpdated(slot->IsLocked());
}

} // namespace lumvale
