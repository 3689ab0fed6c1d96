#pragma once

#include "hud/BoardLayout.h"
#include "platform/render/Color.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace lumvale {

// The designer values of the board view's templates: layouts, cell colours, the item view, the
// flying items and the pool sizes. From the "BoardView" asset.
struct BoardViewSettings {
    Int2 numberOfSlots { 7, 9 };
    BoardSlotData widerThan9By16Settings { { 0, -250, 0 }, { 136, 136 }, { 4, 4 } };
    BoardSlotData narrowerThan9By16Settings { { 0, -280, 0 }, { 130, 130 }, { 4, 4 } };
    BoardBorder customBorderSize { 16, 16, 16, 16 };
    engine::Color backgroundColour = engine::Color::FromBytes(120, 92, 70);
    std::vector<engine::Color> unlockedColours { engine::Color::FromBytes(240, 232, 214),
        engine::Color::FromBytes(228, 218, 196) };
    std::vector<engine::Color> lockedColours { engine::Color::FromBytes(150, 140, 128),
        engine::Color::FromBytes(138, 128, 116) };
    engine::Color inOrderColour = engine::Color::FromBytes(246, 236, 160);
    engine::Color readyToCollectColour = engine::Color::FromBytes(250, 214, 92);

    // Item view.
    float itemSizeInCell = 0.86f;
    // Between the cell's lock picture and the movable items, under the lock overlay.
    std::int32_t sortingOrderIfLocked = 4;
    engine::Color lockedTint = engine::Color::FromBytes(150, 150, 150);
    float scaleInBubble = 0.7f;
    std::size_t itemPoolSize = 63;

    // Flying items.
    float flightDurationMin = 0.75f;
    float flightDurationMax = 1.25f;
    float maxXBoost = 100;
    float delayBeforeDestroy = 1;
    float flyingItemSize = 110;
    std::size_t flyingItemPoolSize = 20;
    std::size_t flyingItemEffectPoolSize = 20;
    std::size_t flyingItemBurstPoolSize = 5;

    // A grid other than 7 x 9, or colour lists that are empty or of unequal length, are refused
    // with one error naming the entry; the defaults above are used then.
    static BoardViewSettings Load(const nlohmann::json& asset);
    static BoardViewSettings LoadBuiltIn();
};

} // namespace lumvale
