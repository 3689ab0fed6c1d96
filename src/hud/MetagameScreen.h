#pragma once

#include "platform/core/Event.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>
#include <string>

namespace engine {
class Label;
}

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

    engine::Event<MetagameScreen&, const GameScreenTransitionArgs&> ClickedPlay;
    engine::Event<> Loaded;

    void PlayClicked();
    bool IsLoaded() const { return loaded_; }

protected:
    void OnScreenLoading() override;
    void OnScreenLoaded() override;

private:
    void ClaimQueuedRewards();

    PostcardAlbum* album_ = nullptr;
    PlayerModel* player_ = nullptr;
    bool loaded_ = false;
};

} // namespace lumvale
