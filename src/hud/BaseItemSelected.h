#pragma once

#include "board/Cell.h"
#include "hud/HintData.h"
#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace lumvale {

class BoardLogic;
class GameSave;
class IItemRewardedVideos;
class Item;
class QuickInfoPanel;
class QuickInfoPanelButton;
class SellCommand;

// What the selection panel offers for the selected item, one subclass per kind. Made when a cell is
// selected and disposed when the selection changes or the logic completes.
class BaseItemSelected {
public:
    // One per kind; a kind without the sell or undo button leaves it out.
    struct Settings {
        bool SellButtonTemplate = true;
        bool UndoButtonTemplate = true;
    };

    // Chooses the kind by the item's abilities.
    class Factory {
    public:
        Settings bubble, locked, collectable, producer, chest, giftBag, ordinary;
        std::unique_ptr<BaseItemSelected> Create(
            const std::shared_ptr<Item>& item, QuickInfoPanel& panel, Cell cell) const;
    };

    static constexpr const char* SellTitle = "Sell";
    static constexpr const char* UndoTitle = "Undo";
    static constexpr const char* UndoDescription = "You can undo the sale until you click on another item.";
    static constexpr const char* SellButtonKey = "SellButton";
    static constexpr const char* UndoButtonKey = "UndoButton";
    // The rewarded-video buttons' line under their title.
    static constexpr const char* RewardedVideoText = "Watch video";
    // Holds the game screen's input while a rewarded video runs.
    static constexpr const char* BlockItemKey = "select_item_block";
    // The sell price of an item at or above this level, or of any producer, is confirmed first.
    static constexpr std::int32_t ConfirmAboveLevel = 4;

    engine::Event<> OnSellAction;
    engine::Event<Cell> OnUndoAction;

    BaseItemSelected() = default;
    BaseItemSelected(const BaseItemSelected&) = delete;
    BaseItemSelected& operator=(const BaseItemSelected&) = delete;
    virtual ~BaseItemSelected();

    // Tears down once; the panel forgets the logic afterwards.
    void Dispose();
    // Once per frame from the panel: the buttons due to open, then the kind's refreshes.
    void Tick(float deltaTime);

    const std::shared_ptr<Item>& GetItem() const { return item_; }
    Cell CurrentPos() const { return currentPos_; }
    bool CanBeDestroyed() const { return canBeDestroyed_; }
    bool IsCompleted() const { return isCompleted_; }
    // The last answer of the item's rewarded-video rules.
    bool ShowingRewardedVideoButton() const { return showingRewardedVideoButton_; }

    // Keeps the hint for the sell button while it is open; a torn-down logic stops what it keeps.
    virtual void Hint(const HintData& data);
    virtual void StopHint(const HintData& data);

    void OnClickSell();
    void OnClickUndo();
    // The sale itself, once it needs no confirmation or was confirmed.
    void SellItem();

protected:
    // What a rewarded video's end may touch: the scene's services and the item, and the logic only
    // while it still exists.
    struct VideoEnd {
        BoardLogic& board;
        GameSave* save;
        IItemRewardedVideos& videos;
        const std::shared_ptr<Item>& item;
        // Milliseconds the advert took.
        double elapsed;
        const std::shared_ptr<BaseItemSelected*>& self;
        // None once the logic is gone; read anew after anything that may select another cell.
        BaseItemSelected* Logic() const { return *self; }
    };
    using VideoEnded = void (*)(const VideoEnd& end, bool rewarded);

    void Init(QuickInfoPanel& panel, Cell cell, const Settings& settings);
    virtual void DeInit();
    virtual bool SellButtonCanBeShown() const { return true; }
    virtual std::string GetInfoText() const;
    virtual std::string GetTitleText() const;
    virtual bool CanBeSold() const;
    virtual void Refresh(float) { }

    void RefreshTexts();
    // Buttons open one frame after they are made, as their open clip would start.
    void OpenNextFrame(QuickInfoPanelButton& button, bool wide);
    void UpdateSellButton();
    void SaveToCloud();
    void Complete() { isCompleted_ = true; }
    // Holds input and the refreshes, asks for the advert and, when it ends, runs ended (also once
    // this logic is gone), then frees both.
    void ShowRewardedVideo(const std::string& placement, VideoEnded ended);
    void UnblockInput();

    QuickInfoPanel* panel_ = nullptr;
    std::shared_ptr<Item> item_;
    Cell currentPos_ {};
    QuickInfoPanelButton* sellButton_ = nullptr;
    QuickInfoPanelButton* undoButton_ = nullptr;
    bool pauseUpdatingInfoPanel_ = false;
    bool showingRewardedVideoButton_ = false;

private:
    bool canBeDestroyed_ = true;
    bool hinted_ = false;
    bool deinitialized_ = false;
    bool isCompleted_ = false;
    std::shared_ptr<SellCommand> sellCommand_;
    struct PendingOpen {
        QuickInfoPanelButton* button;
        bool wide;
    };
    std::vector<PendingOpen> pendingOpens_;
    bool firstTick_ = true;
    engine::Subscription videoUnavailable_;
    // Cleared when the logic goes, so a video that ends later finds none.
    std::shared_ptr<BaseItemSelected*> self_ = std::make_shared<BaseItemSelected*>(this);
};

class OrdinaryItemSelected final : public BaseItemSelected {
public:
    void Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings) { Init(panel, cell, settings); }
};

class GiftBagItemSelected final : public BaseItemSelected {
public:
    void Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings) { Init(panel, cell, settings); }
};

class CollectableItemSelected final : public BaseItemSelected {
public:
    void Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings) { Init(panel, cell, settings); }
};

} // namespace lumvale
