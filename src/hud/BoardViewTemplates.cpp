/*
 * Builds the object trees of the board view in code: cells, item views, overlays, producer rings
 * and flying items. Each builder creates a root under the given parent, adds the presenter and its
 * child objects, points the presenter's fields at those children and fills in clips and settings.
 * Board pieces add sortingBase to the orders of BoardPresenter, while flying items use a fixed
 * order of their own. The Animation components are created with automatic play off, so no clip
 * starts by itself. The sprites made by Art::Make are shared between the pieces, which tint and
 * stretch them.
 */
#include "hud/BoardViewTemplates.h"

#include "hud/BoardPresenter.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/render/PlaceholderArt.h"
#include "platform/render/PlaceholderSprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "screenkit/SoundEffectLibrary.h"
#include "screenkit/SoundEffectPlayer.h"
#include "screenkit/Theme.h"

#include <cmath>

namespace lumvale::boardtemplates {

namespace {

// Flying items draw above every screen but the consent prompts.
constexpr int FlyingItemSortingOrder = 30000;

// Clip names are given without their folder: "ItemIdle" is looked up as "Board/ItemIdle".
std::shared_ptr<engine::AnimationClip> Clip(std::string_view name)
{
    return engine::ClipLibrary::Get("Board/" + std::string(name));
}

engine::GameObject& Child(std::string name, engine::Transform& parent)
{
    return engine::GameObject::Create(std::move(name), &parent);
}

// The sliced mode goes with `size`: the sprite is stretched to that size, whatever the size of its
// texture, while its border keeps its width.
engine::SpriteRenderer& Picture(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
    engine::Color colour, int order, engine::Vector2 size)
{
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.color = colour;
    renderer.sortingOrder = order;
    renderer.drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    renderer.size = size;
    return renderer;
}

// Calls `at` once per pixel with the pixel's centre in the range 0 to 1, and stores the results
// row by row. With size 4 the samples lie at 0.125, 0.375, 0.625 and 0.875, so a shape that is
// symmetric around 0.5 comes out symmetric in pixels too.
std::shared_ptr<engine::Sprite> Generated(
    std::string name, int size, const std::function<std::uint32_t(float, float)>& at)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            pixels[static_cast<std::size_t>(y * size + x)]
                = at((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                    (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
    }
    return engine::Sprite::Create(std::make_shared<engine::Texture>(std::move(name), size, size, std::move(pixels)));
}

// How one overlay type looks and moves. An empty `idle` means the overlay has no idle clip;
// `spriteName` is read only for Message and Sprite.
struct OverlayLook {
    std::string_view show, idle, hide;
    engine::Color colour;
    float size; // in cell-relative units of the template, world units
    // Message and Sprite draw the named picture of the atlas; a message floats above its cell.
    enum class Picture { Frame, Disc, Square, Message, Sprite } picture;
    std::string_view spriteName;
};

// The numeric value of the type is the row number, so the rows must stay in the order of
// BoardObjectPresenter::Type. A type inserted in the middle of the enum needs its row at the same
// place, or every later type takes the look of its neighbour.
const OverlayLook* LookOf(BoardObjectPresenter::Type type)
{
    using P = OverlayLook::Picture;
    // Built on the first call and kept until the program ends, so the returned pointers stay
    // valid. The theme colours are copied at that moment.
    static const OverlayLook looks[] = {
        { "OverlayShow", "FrameIdle", "OverlayHide", Theme::Palette::Selection(), 140, P::Frame, {} },
        { "OverlayShow", "FrameIdle", "OverlayHide", Theme::Palette::MergePreview(), 140, P::Frame, {} },
        { "MergeBurst", "", "OverlayHide", Theme::Palette::MergeBurst(), 150, P::Disc, {} },
        { "OverlayShow", "MessageHold", "OverlayHide", engine::Color::White(), 80, P::Message, "new_sticker" },
        { "OverlayShow", "", "OverlayHide", engine::Color::White(), 132, P::Sprite, "bubble" },
        { "OverlayShow", "", "OverlayHide", Theme::Palette::LockShade(), 128, P::Square, {} },
        { "MergeBurst", "", "OverlayHide", Theme::Palette::InventoryBurst(), 150, P::Disc, {} },
        { "OverlayShow", "GlowIdle", "OverlayHide", Theme::Palette::Glow(), 136, P::Disc, {} },
        { "OverlayShow", "MessageHold", "OverlayHide", engine::Color::White(), 80, P::Message, "grid_full" },
        { "OverlayShow", "MessageHold", "OverlayHide", engine::Color::White(), 80, P::Message, "chest_opening" },
        { "OverlayShow", "MessageHold", "OverlayHide", engine::Color::White(), 80, P::Message, "producer_cooldown" },
    };
    // The table has 11 rows, so 0 to 10 are valid. A negative value turns into a huge unsigned one
    // and is refused by the same comparison.
    const auto index = static_cast<std::size_t>(type);
    if (index >= std::size(looks))
        return nullptr;
    return &looks[index];
}

} // namespace

// Makes three new textures on each call; the templates share them through the shared pointers, so
// one Art can serve all the builders.
Art Art::Make()
{
    Art art;
    // One flat value needs no detail, so 4 x 4 pixels are enough for any stretched size.
    art.white = Generated("board_white", 4, [](float, float) { return 0xffffffffu; });
    // `edge` is the distance to the nearest side. The centre of pixel 5 lies at 5.5 / 64 = 0.086
    // and is drawn, that of pixel 6 at 0.102 is not, so the frame is 6 pixels thick. That fits
    // inside the 8 pixel border set below, which keeps the line out of the stretched middle.
    art.frame = Generated("board_frame", 64, [](float x, float y) {
        const float edge = std::min(std::min(x, 1 - x), std::min(y, 1 - y));
        return edge < 0.09f ? 0xffffffffu : 0x00000000u;
    });
    // The border keeps its width in world units when the frame is stretched over a cell.
    art.frame->border = { 8, 8, 8, 8 };
    // One pixel counts as one world unit, which makes the border 8 units wide.
    art.frame->pixelsPerUnit = 1;
    // A radius of 0.48 instead of 0.5 leaves a clear pixel at each side, so the circle does not
    // touch the edge of the texture.
    art.disc = Generated("board_disc", 64, [](float x, float y) {
        const float d = std::hypot(x - 0.5f, y - 0.5f);
        return d < 0.48f ? 0xffffffffu : 0x00000000u;
    });
    return art;
}

// The root carries the highlight animation and the box; its child "Cell" carries the lock
// animation with the background, the lock picture and the item container. The "InOrder", "Ready"
// and "Effects" children hang beside "Cell", so whatever moves or hides "Cell" leaves them alone.
// The slot size and spacing of the settings are not applied here.
BoardSlot& Slot(engine::Transform& parent, const BoardViewSettings& settings, const Art& art, int sortingBase)
{
    auto& root = Child("Slot", parent);
    auto& slot = root.AddComponent<BoardSlot>();
    auto& highlight = root.AddComponent<engine::Animation>();
    highlight.playAutomatically = false;
    // The collider keeps its initial size here; the slot holds the pointer through which it can be
    // set later.
    slot.box = &root.AddComponent<engine::BoxCollider2D>();

    auto& cell = Child("Cell", root.GetTransform());
    auto& lockAnimation = cell.AddComponent<engine::Animation>();
    lockAnimation.playAutomatically = false;
    slot.lockAnimationComponent = &lockAnimation;
    // Every picture of the cell starts as a square of one unit.
    const engine::Vector2 size { 1, 1 };
    // White is only a starting tint; the colours for locked and unlocked cells are handed to the
    // slot further down.
    slot.backgroundSprite = &Picture(Child("Background", cell.GetTransform()), art.white, engine::Color::White(),
        sortingBase + BoardPresenter::CellOrder, size);
    auto& lock = Child("Lock", cell.GetTransform());
    slot.lockSprite = &Picture(lock, art.white, engine::Color::White(), sortingBase + BoardPresenter::LockOrder, size);
    auto& items = Child("Items", cell.GetTransform());
    slot.itemContainer = &items.GetTransform();

    // Both highlight pictures use the same sorting order and start inactive, so a new cell shows
    // neither.
    auto& inOrder = Child("InOrder", root.GetTransform());
    slot.inOrderSprite
        = &Picture(inOrder, art.white, settings.inOrderColour, sortingBase + BoardPresenter::HighlightOrder, size);
    inOrder.SetActive(false);
    auto& ready = Child("Ready", root.GetTransform());
    slot.readyToCollectSprite
        = &Picture(ready, art.white, settings.readyToCollectColour, sortingBase + BoardPresenter::HighlightOrder, size);
    ready.SetActive(false);
    slot.effectsContainer = &Child("Effects", root.GetTransform()).GetTransform();

    // The slot gets both lists whole; Load has made sure that neither is empty and that their
    // lengths match.
    slot.unlockedColours = settings.unlockedColours;
    slot.lockedColours = settings.lockedColours;
    slot.defaultStateAnimation = Clip("SlotDefault");
    slot.inOrderStateAnimation = Clip("SlotInOrder");
    slot.inCompleteOrderStateAnimation = Clip("SlotInReadyOrder");
    slot.lockAnimation = Clip("SlotLocked");
    slot.unlockAnimation = Clip("SlotUnlocked");
    slot.debugLockWithItemVisibleAnimation = Clip("SlotLockedDebug");
    return slot;
}

namespace {

// A player on its own child, so it takes no pointer events from the view.
SoundEffectPlayer& Sound(
    engine::GameObject& view, const std::string& name, std::initializer_list<std::string_view> effects)
{
    // The name tells the players of one view apart in the tree: ItemView creates four of them.
    auto& player = Child(name, view.GetTransform()).AddComponent<SoundEffectPlayer>();
    player.soundEffects = SoundEffectLibrary::InstalledEffects(effects);
    return player;
}

} // namespace

// Builds one view that serves ordinary items, producers and chests alike, so it gets the clips of
// all three. The icon sits inside a container of its own, which lets the container and the icon be
// moved or scaled separately. No sprite is set here.
BoardItemPresenter& ItemView(engine::Transform& parent, const BoardViewSettings& settings, int sortingBase)
{
    auto& root = Child("BoardItem", parent);
    auto& view = root.AddComponent<BoardItemPresenter>();
    auto& animation = root.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    auto& iconContainer = Child("IconContainer", root.GetTransform());
    auto& icon = Child("Icon", iconContainer.GetTransform());
    view.icon = &icon.AddComponent<engine::SpriteRenderer>();
    view.icon->sortingOrder = sortingBase + BoardPresenter::ItemOrder;
    view.iconContainer = &iconContainer.GetTransform();
    view.effectsContainer = &Child("Effects", root.GetTransform()).GetTransform();
    view.sortingOrderIfLocked = settings.sortingOrderIfLocked;
    view.lockedTint = settings.lockedTint;
    view.scaleInBubble = settings.scaleInBubble;
    view.spawnAnimation = Clip("ItemSpawn");
    view.spawnFromProducerAnimation = Clip("ItemSpawnFromProducer");
    view.spawnFromMergeAnimation = Clip("ItemSpawnFromMerge");
    view.spawnFromTransform = Clip("ItemSpawnFromTransform");
    view.normalIdleAnimation = Clip("ItemIdle");
    view.producerIdleChargedAnimation = Clip("ItemIdleCharged");
    view.producerIdleChargingAnimation = Clip("ItemIdleCharging");
    // Chests borrow clips: an unopened chest idles like a normal item, and one counting down idles
    // like a charging producer. A change to either clip therefore shows on both kinds.
    view.chestIdleUnopenedAnimation = Clip("ItemIdle");
    view.chestIdleOpeningCountdownAnimation = Clip("ItemIdleCharging");
    view.pickUpAnimation = Clip("ItemPickUp");
    view.draggingAnimation = Clip("ItemDragging");
    view.tapAnimation = Clip("ItemTap");
    view.mergeHintAnimation = Clip("ItemMergeHint");
    view.producerHintAnimation = Clip("ItemProducerHint");
    view.collectableHintAnimation = Clip("ItemCollectableHint");
    view.spawnFromMerge
        = &Sound(root, "SpawnFromMergeSound", { "SpawnFromMerge1", "SpawnFromMerge2", "SpawnFromMerge3" });
    // Every view continues one chime, so a chain of merges climbs.
    view.spawnFromMerge->playOrder = SoundEffectPlayer::Order::Sequential;
    // The id must be the same on every view, because it is what joins their separate players into
    // one sequence.
    view.spawnFromMerge->staticId = SpawnFromMergeSequence;
    view.spawnFromProducer = &Sound(root, "SpawnFromProducerSound", { "SpawnFromProducer" });
    view.clickedOnChargingProducer = &Sound(root, "ClickedOnChargingProducerSound", { "ClickedOnChargingProducer" });
    view.clickedOnCollectable = &Sound(root, "ClickedOnCollectableSound", { "ClickedOnCollectable" });
    return view;
}

// The look is fetched before any object is created, so an unknown type returns null and leaves
// nothing behind under the parent.
BoardObjectPresenter* Overlay(BoardObjectPresenter::Type type, engine::Transform& parent, const Art& art,
    engine::PlaceholderSprites& sprites, int sortingBase)
{
    const auto* look = LookOf(type);
    if (!look)
        return nullptr;
    // The name holds the type's number, so the type with value 4 becomes "Overlay 4".
    auto& root = Child("Overlay " + std::to_string(static_cast<int>(type)), parent);
    auto& overlay = root.AddComponent<BoardObjectPresenter>();
    auto& animation = root.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    // Square keeps this white picture; the other kinds replace it in the switch.
    std::shared_ptr<engine::Sprite> picture = art.white;
    engine::Vector2 size { look->size, look->size };
    switch (look->picture) {
    case OverlayLook::Picture::Frame:
        picture = art.frame;
        break;
    case OverlayLook::Picture::Disc:
        picture = art.disc;
        break;
    case OverlayLook::Picture::Message:
    case OverlayLook::Picture::Sprite:
        // Only these two kinds use the atlas, through the sprite name in their table row.
        picture = sprites.Get(look->spriteName);
        break;
    case OverlayLook::Picture::Square:
        break;
    }
    Picture(root, picture, look->colour, sortingBase + BoardPresenter::OverlayOrder, size);
    // The shift is made on the root, so the whole message sits 70 units above the parent's origin;
    // the other kinds stay centred on it.
    if (look->picture == OverlayLook::Picture::Message)
        root.GetTransform().SetLocalPosition({ 0, 70, 0 });
    overlay.ObjectType = type;
    overlay.showAnimation = Clip(look->show);
    // Without this test an empty name would be looked up as the bare folder "Board/".
    if (!look->idle.empty())
        overlay.idleAnimation = Clip(look->idle);
    overlay.hideAnimation = Clip(look->hide);
    // Comes last, once the type, the clips, the picture and the Animation component are in place.
    overlay.Initialize();
    return &overlay;
}

// Two discs make the ring: a 40 unit back and, one order higher, a 32 unit arc that leaves a rim
// of 4 units visible around it. The presenter gets a pointer to the arc alone, so the back stays
// as built.
BoardItemProducerIconPresenter& ProducerIcon(engine::Transform& parent, const Art& art, int sortingBase)
{
    auto& root = Child("ProducerIcon", parent);
    auto& ring = root.AddComponent<BoardItemProducerIconPresenter>();
    auto& animation = root.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    // Places the ring to the right of and below the parent's origin.
    root.GetTransform().SetLocalPosition({ 44, -44, 0 });
    Picture(Child("Back", root.GetTransform()), art.disc, Theme::Palette::RingBack(),
        sortingBase + BoardPresenter::OverlayOrder, { 40, 40 });
    auto& arc = Child("Arc", root.GetTransform());
    ring.radialProgressIcon
        = &Picture(arc, art.disc, Theme::Palette::Charge(), sortingBase + BoardPresenter::OverlayOrder + 1, { 32, 32 });
    ring.chargedAnimation = Clip("RingCharged");
    ring.chargingAnimation = Clip("RingCharging");
    ring.disabledAnimation = Clip("RingDisabled");
    return ring;
}

// Takes no sortingBase: the icon's order is fixed, so it does not depend on the board's own order.
FlyingItemPresenter& FlyingItem(engine::Transform& parent, const BoardViewSettings& settings)
{
    auto& root = Child("FlyingItem", parent);
    auto& item = root.AddComponent<FlyingItemPresenter>();
    auto& animation = root.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    auto& icon = Child("Icon", root.GetTransform());
    item.icon = &icon.AddComponent<engine::SpriteRenderer>();
    item.icon->sortingOrder = FlyingItemSortingOrder;
    item.icon->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    // The icon is drawn as a square of this size whatever the size of its sprite; the default is
    // 110 units.
    item.icon->size = { settings.flyingItemSize, settings.flyingItemSize };
    item.effectsContainer = &Child("Effects", root.GetTransform()).GetTransform();
    item.startAnimation = Clip("FlyingStart");
    item.endAnimation = Clip("FlyingEnd");
    item.flightDurationMin = settings.flightDurationMin;
    item.flightDurationMax = settings.flightDurationMax;
    item.maxXBoost = settings.maxXBoost;
    item.delayBeforeDestroy = settings.delayBeforeDestroy;
    // All the curves run from 0 at time 0 to 1 at time 1 and differ only in pace. A linear X
    // beside an eased Y moves the two axes unevenly, while two eased ones keep them in step. Any
    // curve added here should have the same end points.
    item.flightCurvesX = { engine::AnimationCurve::EaseInOut(0, 0, 1, 1), engine::AnimationCurve::Linear(0, 0, 1, 1) };
    item.flightCurvesY = { engine::AnimationCurve::EaseInOut(0, 0, 1, 1) };
    return item;
}

// One order below the flying icon, 29999 against 30000, so the trail stays behind the item yet
// above the rest of the board.
FlyingItemEffectPresenter& FlyingItemEffect(engine::Transform& parent, const Art& art)
{
    auto& root = Child("FlyingItemEffect", parent);
    auto& effect = root.AddComponent<FlyingItemEffectPresenter>();
    Picture(root, art.disc, Theme::Palette::Trail(), FlyingItemSortingOrder - 1, { 80, 80 });
    return effect;
}

} // namespace lumvale::boardtemplates
