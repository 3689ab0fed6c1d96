#pragma once

#include "onboarding/HintWatcher.h"

namespace lumvale {

class BoardHintIndex;
class BoardLogic;
class BoardPresenter;
class HintManager;
class Order;
class Inventory;
class PlayerModel;
class PostcardAlbum;

// While the board has no free cell, points at a way to make room: a ready ribbon, a pair that
// can merge, a collectable, or the inventory (its button, or selling the selected item).
class GridHintWatcher final : public HintWatcher {
public:
    GridHintWatcher(HintManager& manager, BoardLogic& board, INavigation& navigation, PostcardAlbum& album,
        BoardPresenter& presenter, BoardHintIndex& index, PlayerModel& player, Inventory& inventory, const Data& data);

    void Tick(bool& canProceed) override;
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }

    void UpdateBoardState();
    bool SetOrderHint();
    bool SetMergeItemsHint();
    bool SetCollectableHint();
    bool SetInventoryHint();
    bool IsGridFull() const { return isGridFull_; }

private:
    BoardLogic& board_;
    INavigation& navigation_;
    PostcardAlbum& album_;
    BoardPresenter& presenter_;
    BoardHintIndex& index_;
    PlayerModel& player_;
    Inventory& inventory_;
    float gridHintCooldownTime_;
    bool isGridFull_ = false;
    bool startCheck_ = false;
    // The order search's buffer, kept between hints.
    std::vector<std::shared_ptr<Order>> orders_;
};

} // namespace lumvale
