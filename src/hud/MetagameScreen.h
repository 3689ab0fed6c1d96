#pragma once

#include "platform/core/Event.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Label;
} // namespace engine

namespace lumvale {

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

    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(PostcardAlbum& album, PlayerModel& player);

    engine::Label* title = nullptr;
    // The placeholder picture, hidden while the postcard's scene shows behind the lobby.
    engine::GameObject* picture = nullptr;
    // Shows the current postcard's scene; false when there is none to show.
    std::function<bool()> showPostcardScene;
    // Plays the scene's reveal of a completed story order and the scene changes it leads to.
    std::function<void(const std::string& orderId)> revealInPostcardScene;

    engine::Event<MetagameScreen&, const GameScreenTransitionArgs&> ClickedPlay;
    engine::Event<> Loaded;
    // The id of a scene change whose reveal has just played.
    engine::Event<std::string> MetagameItemAnimated;
    engine::Event<> Closed;

    void PlayClicked();
    bool IsLoaded() const { return loaded_; }

protected:
    void OnScreenLoading() override;
    void OnScreenLoaded() override;
    void OnClose() override;

private:
    void ClaimQueuedRewards();

    PostcardAlbum* album_ = nullptr;
    PlayerModel* player_ = nullptr;
    bool loaded_ = false;
};

} // namespace lumvale
