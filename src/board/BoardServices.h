#pragma once

#include "board/Item.h"
#include "board/MergeRandom.h"

#include <functional>

namespace lumvale {

class IBoardCamera;
class IBoardFlights;
class IBoardPlayer;
class IBoardReports;
class Inventory;
class ItemCatalog;
class ItemRegistry;

// The scene's services a board command may be handed before it runs. The composition root fills
// it once; each command takes what it needs.
struct BoardServices {
    const Item::Factory* itemFactory = nullptr;
    ItemRegistry* itemRegistry = nullptr;
    const ItemCatalog* catalog = nullptr;
    IBoardPlayer* playerModel = nullptr;
    Inventory* inventory = nullptr;
    // Without one a dropped item lands from the world origin.
    IBoardCamera* camera = nullptr;
    // Without one nothing is reported.
    IBoardReports* reports = nullptr;
    // The board view's flying items; without it items leave the board without a flight.
    IBoardFlights* flights = nullptr;
    // Uniform in [0, 1): the shared generator unless a test scripts the draws.
    std::function<double()> nextRandom = [] { return MergeRandom::Current().NextDouble(); };
};

} // namespace lumvale
