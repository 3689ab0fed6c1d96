#pragma once

#include "hud/BoardItemPresenter.h"
#include "hud/BoardItemProducerIconPresenter.h"
#include "hud/BoardObjectPresenter.h"
#include "hud/BoardSlot.h"
#include "hud/BoardViewSettings.h"
#include "hud/FlyingItemPresenter.h"

#include <memory>

namespace engine {
class PlaceholderSprites;
class Transform;
struct Sprite;
} // namespace engine

namespace lumvale {

class BoardPresenter;

// The designer templates of the board view, as builder functions over the "BoardView" values.
namespace boardtemplates {

// Plain pictures the templates draw with: a white square, a hollow frame, a disc.
struct Art {
    std::shared_ptr<engine::Sprite> white;
    std::shared_ptr<engine::Sprite> frame;
    std::shared_ptr<engine::Sprite> disc;
    static Art Make();
};

// One cell: background, highlight and lock pictures, its item and effects containers, its box.
BoardSlot& Slot(engine::Transform& parent, const BoardViewSettings& settings, const Art& art, int sortingBase);

// The sequence the merge chimes of every item view share.
inline constexpr const char* SpawnFromMergeSequence = "SpawnFromMerge";

// A pooled item view, inactive, under the pool's parent.
BoardItemPresenter& ItemView(engine::Transform& parent, const BoardViewSettings& settings, int sortingBase);

// One overlay of a type, hidden; none for a type outside the table.
BoardObjectPresenter* Overlay(BoardObjectPresenter::Type type, engine::Transform& parent, const Art& art,
    engine::PlaceholderSprites& sprites, int sortingBase);

// The ring of a producer or chest.
BoardItemProducerIconPresenter& ProducerIcon(engine::Transform& parent, const Art& art, int sortingBase);

FlyingItemPresenter& FlyingItem(engine::Transform& parent, const BoardViewSettings& settings);
FlyingItemEffectPresenter& FlyingItemEffect(engine::Transform& parent, const Art& art);

} // namespace boardtemplates

} // namespace lumvale
