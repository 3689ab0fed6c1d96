#pragma once

#include "platform/core/Event.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Label;
} // namespace engine

namespace lumvale {

class HintableObject;
class InternetConnectionNotifier;
class IPlayButtonHint;
class Order;
class PlayerModel;
class PostcardAlbum;

struct MetagameScreenIntent {
    std::string PostcardId;
    // The story order completed last on the game screen, or none.
    std::shared_ptr<Order> CompletedOrder;
};

// The lobby: the current postcard's picture and Play. Handed a completed story order, it claims the
// queued rewards of story orders. The postcard scene with its order buttons is the postcards'
// issue.
class MetagameScreen : public UIScreen<MetagameScreenIntent> {
public:
    struct GameScreenTransitionArgs {
        std::string screenSource;
    };

    // Held while the board's rewards play out over the lobby and game screens.
    static constexpr const char* MetagameInputString = "metagame_input";

    static std::shared_ptr<const ScreenTemplate> Template();

    static constexpr const char* LockedMessageFormat = "The next party unlocks at level {0}!";
    static constexpr const char* NoConnectionMessageText = "Connect to the internet to download the next party.";
    static constexpr const char* ComingSoonMessageText = "More parties are coming soon!";

    void Initialize(PostcardAlbum& album, PlayerModel& player, InternetConnectionNotifier& connection);

    engine::Label* title = nullptr;
    // The placeholder picture, hidden while the postcard's scene shows behind the lobby.
    engine::GameObject* picture = nullptr;
    // Shows the current postcard's scene; false when there is none to show.
    std::function<bool()> showPostcardScene;
    // Plays the scene's reveal of a completed story order and the scene changes it leads to.
    std::function<void(const std::string& orderId)> revealInPostcardScene;
    // Lets the player drag the postcard's scene, or not.
    std::function<void(bool)> setSceneInteractable;
    // The notices over the scene, each an object with a label.
    engine::GameObject* lockedMessage = nullptr;
    engine::Label* lockedLabel = nullptr;
    engine::GameObject* noConnectionMessage = nullptr;
    engine::GameObject* comingSoonMessage = nullptr;
    // The next postcard's download button and progress, added by the composition root.
    engine::GameObject* downloadMessage = nullptr;

    engine::Event<MetagameScreen&, const GameScreenTransitionArgs&> ClickedPlay;
    engine::Event<> Loaded;
    // The id of a scene change whose reveal has just played.
    engine::Event<std::string> MetagameItemAnimated;
    engine::Event<> Closed;
    // Subscriptions the composition root makes for this screen; they end with it.
    std::vector<engine::Subscription> sceneSubscriptions;
    // Opens the cutscene the story has requested, if any; run whenever the lobby is on top.
    std::function<void()> openRequestedCutscene;

    // Play's hint look, and the hint that runs while this screen is on top and ready.
    HintableObject* playButtonHint = nullptr;
    IPlayButtonHint* playButtonHintWatcher = nullptr;

    void PlayClicked();
    bool IsLoaded() const { return loaded_; }

protected:
    void OnScreenLoading() override;
    void OnScreenLoaded() override;
    void OnResume() override;
    void OnClose() override;
    void OnSuspend() override;

private:
    void ClaimQueuedRewards();
    // The notices and the scene as the postcards' states call for; stamps the start of an
    // unlocked postcard that has none.
    void ShowIdleState();
    void ShowDownloadNotices(bool reachable);

    PostcardAlbum* album_ = nullptr;
    PlayerModel* player_ = nullptr;
    InternetConnectionNotifier* connection_ = nullptr;
    std::vector<engine::Subscription> subscriptions_;
    bool loaded_ = false;
};

} // namespace lumvale
