#pragma once

#include "shell/SessionSummaryEvents.h"

namespace lumvale {

class BoardLogic;
class Inventory;
class PlayerModel;
class PostcardAlbum;

// The figures both session summaries report, read from the models at the moment of the event.
SessionFigures ReadSessionFigures(
    const PlayerModel& player, const BoardLogic& board, const PostcardAlbum& album, const Inventory& inventory);

} // namespace lumvale
