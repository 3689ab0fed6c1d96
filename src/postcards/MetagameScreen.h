#pragma once

#include "hud/IMetagameLobby.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "postcards/CutsceneManager.h"
#include "postcards/MetagameOrderButton.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class HintableObject;
class IAlbumOpener;
class IPlayButtonHint;
class IOrderTutorialCompletion;
class INavigation;
class InternetConnectionNotifier;
class ItemCollectionConfig;
class Order;
class OrderPopup;
class PlayerModel;
class PostcardAlbum;
class PostcardDownloader;
class PostcardDownloadMessage;
class PostcardImagePresenter;
class ScreenTracker;

struct MetagameScreenIntent {
    // The current postcard's scene; none before the album has a postcard to show.
    PostcardImagePresenter* Scene = nullptr;
    // The story order whose last task was completed on the board and whose reveal has not played.
    std::shared_ptr<Order> OrderToComplete;
};

// The lobby, "Home": the current postcard's scene with a button over the props of each current
// story order, Play, the album and the notices. Each time it is on top it refreshes: a completed
// order's reveal and reward, a queued cutscene, the scene changes that follow, the finished
// postcard's party, and otherwise the idle state.
class MetagameScreen : public UIScreen<MetagameScreenIntent>, public IMetagameLobby {
public:
    struct Services {
        PostcardAlbum& album;
        PlayerModel& player;
        ItemCollectionConfig& collection;
        ScreenTracker& screens;
        InternetConnectionNotifier& connection;
        PostcardDownloader& downloader;
        CutsceneManager& cutscenes;
        INavigation& navigation;
        IOrderTutorialCompletion& orderTutorial;
        // Null until the album can be opened.
        IAlbumOpener* album_opener = nullptr;
        // Raised when the scene under the lobby is rebuilt for another postcard.
        engine::Event<PostcardImagePresenter&>* sceneBuilt = nullptr;
    };

    static std::shared_ptr<const ScreenTemplate> Template();

    static constexpr const char* LockedMessageFormat = "The next party unlocks at level {0}!";
    static constexpr const char* NoConnectionMessageText = "Connect to the internet to download the next party.";
    static constexpr const char* ComingSoonMessageText = "More parties are coming soon!";
    static constexpr const char* HomeScreenName = "Home";

    void Initialize(const Services& services);

    // The placeholder picture, shown only while there is no scene behind the lobby.
    engine::GameObject* picture = nullptr;
    engine::GameObject* lockedMessage = nullptr;
    engine::Label* lockedLabel = nullptr;
    engine::GameObject* noConnectionMessage = nullptr;
    engine::GameObject* comingSoonMessage = nullptr;
    PostcardDownloadMessage* downloadingMessage = nullptr;
    engine::Transform* orderButtonContainer = nullptr;
    engine::GameObject* albumButton = nullptr;
    engine::GameObject* playButton = nullptr;
    // Play's hint look, and the hint that runs while this screen is idle on top.
    HintableObject* playButtonHint = nullptr;
    IPlayButtonHint* playButtonHintWatcher = nullptr;

    // The id of a scene change whose reveal has just played.
    engine::Event<std::string> MetagameItemAnimated;
    engine::Event<> Closed;

    bool IsLoaded() const override { return isLoaded_; }
    void Refresh();
    void SetPostcardImagePresenter(PostcardImagePresenter* scene);
    const std::vector<MetagameOrderButton*>& OrderButtons() const { return orderButtons_; }
    bool RefreshBlocked() const { return blockRefresh_; }

    void OnClickPlay();
    void OnClickPlayFromPopup();
    void OnClickAlbum();
    void OnClickOrder(const std::shared_ptr<Order>& order);

protected:
    void OnScreenLoading() override;
    void OnScreenLoaded() override;
    void OnResume() override;
    void OnSuspend() override;
    void OnClose() override;
    void OnAndroidBackPressed() override;
    void OnDestroy() override;

private:
    PostcardImagePresenter* Scene() const { return Intent ? Intent->Scene : nullptr; }
    bool IsTopScreen() const;
    void CreateOrderButtons();
    MetagameOrderButton* ButtonOf(const std::string& id) const;
    // Steps of the refresh; each returns true when it ended the pass.
    bool PresentCompletedOrder();
    bool StartHeldCutscene();
    bool RevealNextSceneChange();
    bool OpenPostcardComplete();
    void ShowIdleState();
    void ShowDownloadNotices(bool reachable);
    void OnPostcardItemAnimationComplete();
    void SubscribePopup(OrderPopup& popup);
    engine::Task<> CompleteFromPopup(std::string orderId);
    engine::Task<> PlayFromPopup();
    void ClickPlay(const char* placementSource);
    void OnScreenChanged(engine::Component* previous, engine::Component* current);
    void LogHomeShown(const std::string& source);

    std::optional<Services> services_;
    std::shared_ptr<Order> completedOrder_;
    std::optional<std::string> triggerId_;
    std::unordered_set<std::string> chainSeen_;
    std::vector<MetagameOrderButton*> orderButtons_;
    CutsceneManager::Record cutsceneConfig_;
    bool goToGameScreenAfterCutscene_ = false;
    bool isLoaded_ = false;
    bool opened_ = false;
    // The last pass ended in the idle state.
    bool idle_ = false;
    MetagameOrderButton::Factory buttonFactory_;
    bool blockRefresh_ = false;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription screenPushed_;
    engine::Subscription rewardStep_;
    engine::Subscription animationStart_;
    engine::Subscription sceneChangeStep_;
    std::vector<engine::Subscription> popupSubscriptions_;
    std::vector<engine::Subscription> buttonSubscriptions_;
};

} // namespace lumvale
