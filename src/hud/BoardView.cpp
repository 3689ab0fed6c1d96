/*
 * Assembles the board's object tree and wires its parts together in two stages. Build makes the
 * camera, the hidden board and the flying item pools, which need no board model. Connect then adds
 * what does: the item view pool and the slot factory, which the presenter calls later in its
 * Setup. The order is therefore Build, Connect, Setup. The factories capture this view or its
 * members by address, so the view must outlive their use.
 */
#include "hud/BoardView.h"

#include "board/BoardLogic.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardSlot.h"
#include "hud/FlyingItemBursts.h"
#include "hud/ScreenManager.h"
#include "hud/SetupCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UISystem.h"

namespace lumvale {

BoardView& BoardView::Build(
    engine::Canvas* mainCanvas, BoardViewSettings settings, const nlohmann::json* collectionAsset)
{
    auto& root = engine::GameObject::Create("BoardView");
    auto& view = root.AddComponent<BoardView>();
    // Moved in first, as everything below reads the view's copy; the parameter is no longer
    // usable.
    view.settings_ = std::move(settings);
    view.collection_ = collectionAsset ? ItemCollectionConfig::Load(*collectionAsset, view.sprites_)
                                       : ItemCollectionConfig::LoadBuiltIn(view.sprites_);
    view.art_ = boardtemplates::Art::Make();

    auto& cameraObject = engine::GameObject::Create("BoardCamera", &root.GetTransform());
    // Set back from z = 0, the plane on which the presenter puts the cells.
    cameraObject.GetTransform().SetLocalPosition({ 0, 0, -10 });
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.cullingRoot = &root.GetTransform();
    auto& setup = cameraObject.AddComponent<SetupCamera>();
    setup.camera = &camera;
    setup.canvas = mainCanvas;
    view.camera_ = &setup;

    auto& board = engine::GameObject::Create("Board", &root.GetTransform());
    auto& presenter = board.AddComponent<BoardPresenter>();
    presenter.settings = view.settings_;
    auto& background = engine::GameObject::Create("Background", &board.GetTransform());
    auto& backgroundSprite = background.AddComponent<engine::SpriteRenderer>();
    backgroundSprite.sprite = view.art_.white;
    backgroundSprite.color = view.settings_.backgroundColour;
    backgroundSprite.sortingOrder = BoardPresenter::BackgroundOrder;
    presenter.background = &backgroundSprite;
    presenter.gridContainer = &engine::GameObject::Create("Grid", &board.GetTransform()).GetTransform();
    // Under the board, so that the shift of draw orders in the presenter's Show also reaches views
    // and overlays parented here.
    view.poolParent_ = &engine::GameObject::Create("Pool", &board.GetTransform()).GetTransform();
    // Asked when the presenter calls it, not now, so the screen manager may come into being later.
    // Without one the screen counts as not narrow.
    presenter.isNarrowDevice = [] {
        auto* screens = ScreenManager::Instance();
        return screens && screens->CurrentScreenData().IsNarrowDevice;
    };
    presenter.screenSize = [] {
        auto* ui = engine::UISystem::Current();
        return ui ? std::pair { ui->Screen().width, ui->Screen().height } : std::pair { 1080, 1920 };
    };
    // The board stays scaled to nothing until a screen shows it.
    presenter.Hide();
    view.presenter_ = &presenter;

    // Beside the board, not under it, so the zero scale set by the presenter's Hide does not
    // shrink items in flight.
    auto& flying = engine::GameObject::Create("FlyingItemPool", &root.GetTransform());
    auto& flights = flying.AddComponent<FlyingItemBursts>();
    auto* flyingParent = &flying.GetTransform();
    const auto* art = &view.art_;
    flights.Initialize(
        view.collection_,
        [flyingParent, &view]() -> FlyingItemPresenter& {
            return boardtemplates::FlyingItem(*flyingParent, view.settings_);
        },
        [flyingParent, art]() -> FlyingItemEffectPresenter& {
            return boardtemplates::FlyingItemEffect(*flyingParent, *art);
        },
        view.settings_.flyingItemPoolSize, view.settings_.flyingItemEffectPoolSize,
        view.settings_.flyingItemBurstPoolSize);
    view.flights_ = &flights;
    // The slot factory is still empty here, but flights already work. Connect must replace it
    // before Setup asks for the first slot.
    presenter.Initialize({}, flights);
    return view;
}

BoardObjectPresenter::Factory BoardView::OverlayFactory()
{
    // The sorting base is read on each call, so an overlay made after the board was shown gets the
    // current draw order.
    return [this](BoardObjectPresenter::Type type) {
        return boardtemplates::Overlay(type, *poolParent_, art_, sprites_, presenter_->SortingBase());
    };
}

void BoardView::Connect(BoardLogic& boardLogic, const Reward::Factory& rewards)
{
    auto overlays = OverlayFactory();
    auto rings = [this](BoardItemProducerIconPresenter::Type type, const Item& item, engine::Transform& parent) {
        auto& ring = boardtemplates::ProducerIcon(parent, art_, presenter_->SortingBase());
        ring.Initialize(type, item, parent);
        return &ring;
    };
    // Filled before the slot factory is handed over, because itemViews dereferences the pool. The
    // board model is captured by reference and must outlive the pool and the slots.
    itemPool_.emplace(
        [this, &boardLogic, overlays, rings]() -> BoardItemPresenter& {
            auto& item = boardtemplates::ItemView(*poolParent_, settings_, presenter_->SortingBase());
            item.Initialize(collection_, *presenter_, boardLogic, overlays, rings);
            return item;
        },
        settings_.itemPoolSize);
    // Gives a slot its item view: one is taken from the pool and then bound to the item, the slot
    // and the pool it came from.
    auto itemViews = [this](std::shared_ptr<Item> item, const Item::Event* cause, engine::Transform& parent,
                         BoardSlot& slot, engine::Vector2 size) {
        auto& view = itemPool_->Spawn();
        view.OnSpawned(std::move(item), cause, parent, slot, size, *itemPool_);
        return &view;
    };
    // Second call to Initialize: it swaps the empty factory for the real one and passes the same
    // flights again.
    presenter_->Initialize(
        [this, itemViews, overlays, &boardLogic](Cell cell, engine::Vector2 size) -> BoardSlot& {
            auto& slot = boardtemplates::Slot(*presenter_->gridContainer, settings_, art_, presenter_->SortingBase());
            slot.Initialize(cell, size, itemViews, boardLogic, *presenter_, overlays);
            return slot;
        },
        *flights_);
    // The presenter keeps the address, not a copy, so the reward factory must live as long as
    // rewards can start on the board.
    presenter_->SetRewardFactory(rewards);
}

} // namespace lumvale
