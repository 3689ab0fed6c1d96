#pragma once

#include "hud/BoardItemPresenter.h"
#include "hud/BoardObjectPresenter.h"
#include "hud/BoardViewSettings.h"
#include "hud/BoardViewTemplates.h"
#include "hud/ItemCollectionConfig.h"
#include "platform/render/PlaceholderSprites.h"
#include "platform/scene/Component.h"
#include "progression/Reward.h"

#include <memory>
#include <optional>

namespace engine {
class Canvas;
}

namespace lumvale {

class BoardLogic;
class BoardPresenter;
class FlyingItemBursts;
class SetupCamera;

// The scene's board: its camera, the board view with its pools of item views and overlays, the
// flying items, and the item pictures. Built before the models (they are handed its interfaces),
// connected to the board model once that exists.
class BoardView final : public engine::Component {
public:
    // The item pictures come from the collection asset, or the built-in one when it is null.
    static BoardView& Build(
        engine::Canvas* mainCanvas, BoardViewSettings settings, const nlohmann::json* collectionAsset = nullptr);

    BoardPresenter& Presenter() const { return *presenter_; }
    FlyingItemBursts& Flights() const { return *flights_; }
    SetupCamera& Camera() const { return *camera_; }
    ItemCollectionConfig& Collection() { return collection_; }
    // The pictures of named sprites that have no art of their own.
    engine::PlaceholderSprites& Sprites() { return sprites_; }
    const BoardViewSettings& Settings() const { return settings_; }
    BoardObjectPresenter::Factory OverlayFactory();
    BoardItemPresenter::Pool* ItemPool() { return itemPool_ ? &*itemPool_ : nullptr; }

    // Fills the item view pool and lets the presenter make its slots over this board.
    void Connect(BoardLogic& boardLogic, const Reward::Factory& rewards);

private:
    BoardViewSettings settings_;
    ItemCollectionConfig collection_;
    engine::PlaceholderSprites sprites_;
    boardtemplates::Art art_;
    BoardPresenter* presenter_ = nullptr;
    FlyingItemBursts* flights_ = nullptr;
    SetupCamera* camera_ = nullptr;
    engine::Transform* poolParent_ = nullptr;
    std::optional<BoardItemPresenter::Pool> itemPool_;
};

} // namespace lumvale
