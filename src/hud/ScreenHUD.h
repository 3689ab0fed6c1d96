#pragma once

#include "board/PlayerModel.h"
#include "hud/InputController.h"
#include "platform/core/Event.h"
#include "platform/scene/Handle.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace lumvale {

class BoardLogic;
class CarouselOrderRibbonPresenter;
class DownloadMessagePresenter;
class InternetConnectionNotifier;
class IPostcardDownloader;
class CarouselPresenter;
class GameSave;
class IFunnelAttributes;
class IItemRewardedVideos;
class IHudScreens;
class IItemScreens;
class INavigation;
class QuickInfoPanel;
class BoardView;
class Inventory;
class IOrderMatcher;
class Order;
class PlayerModel;
class PostcardAlbum;
class IHintable;
class InventoryButton;
class ItemStackPresenter;
class UIBottomBar;

struct ScreenHUDIntent {
    // The analytics source of the Play press that opened the screen.
    std::string Source;
};

// The game screen: the board and the order carousel above it. The back key returns to the lobby.
class ScreenHUD : public UIScreen<ScreenHUDIntent>, public IBoardInputScreen {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(BoardLogic& board, PostcardAlbum& album);
    // The scene's board, shown while this screen is, and the board input on this screen.
    void SetBoardView(BoardView& boardView, Inventory& inventory, IOrderMatcher& orderController);
    // The next postcard's progress, shown while a passed postcard's next one downloads online.
    void ShowDownloadMessage(
        PostcardAlbum& album, IPostcardDownloader& downloader, const InternetConnectionNotifier& connection);

    // The navigation this screen leaves by and watches for pushes, and the selection panel above the
    // board, following this screen's board input.
    void Connect(INavigation& navigation, GameSave& gameSave, IItemRewardedVideos& videos);
    // The bottom bar's shop, the buttons that follow the gated features and the funnel's return step.
    void InitializeBars(PlayerModel& playerModel, IFunnelAttributes& funnel, PlayerModel::IAnalytics& analytics,
        IItemScreens& shopScreens, IHudScreens& screens);
    // Back to the lobby: the whole stack down to the main screen.
    void BackToLobby();

    // Raised once, at the end of this screen's loading step; not again when it is shown again.
    engine::Event<> Loaded;
    bool IsLoaded() const { return loaded_; }

    InputController* inputController = nullptr;
    CarouselPresenter* carousel = nullptr;
    QuickInfoPanel* quickInfoPanel = nullptr;
    UIBottomBar* bottomBar = nullptr;
    engine::GameObject* shopButtonContainer = nullptr;
    engine::GameObject* spacerIfShopLocked = nullptr;
    ItemStackPresenter* itemStack = nullptr;
    InventoryButton* inventoryButton = nullptr;
    engine::GameObject* inventoryButtonContainer = nullptr;
    engine::GameObject* spacerIfInventoryLocked = nullptr;
    DownloadMessagePresenter* downloadMessage = nullptr;

    bool IsInventoryButton(const engine::GameObject& object) const override;
    void ItemIsOverInventory(bool value) override;
    void ItemDroppedOntoInventory(BoardItemPresenter& itemPresenter, bool inventoryIsFull) override;
    IHintable* GetInventoryHintable() const;
    // The carousel's ribbon of that order, story group first; none when no ribbon shows it.
    CarouselOrderRibbonPresenter* GetOrderReadyHintable(const Order& order) const;

    std::optional<orvani::analytics::Event> ScreenShownEvent() override;

protected:
    void OnAndroidBackPressed() override { BackToLobby(); }
    void OnScreenLoading() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBoard();
    void UpdateButtonsState();
    void LogReturnFunnelStep();

    BoardLogic* board_ = nullptr;
    bool loaded_ = false;
    // The board lives for the scene; a reload may take it down before this screen.
    engine::Handle<BoardView> boardView_;
    INavigation* navigation_ = nullptr;
    PlayerModel* playerModel_ = nullptr;
    IFunnelAttributes* funnel_ = nullptr;
    PlayerModel::IAnalytics* analytics_ = nullptr;
    engine::Subscription gatedFeatureUnlocked_;
    engine::Subscription screenPushed_;
    engine::Subscription panelUndo_;
    engine::Subscription panelUnbubbled_;
    engine::Subscription downloadFinished_;
};

} // namespace lumvale
