#pragma once

#include "board/ItemData.h"
#include "progression/Reward.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace engine {
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class IBoardFlights;
class PlayerModel;

struct GiftBagScreenIntent {
    // The gift bag the player was given.
    ItemData GiftBag;
};

// A gift that came with a configuration change. Collect puts the gift bag on top of the item
// stack and flies it there.
class GiftBagScreen : public UIScreen<GiftBagScreenIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    // The board view flies the gift bag and keeps its flight until it lands.
    void Initialize(PlayerModel& playerModel, const Reward::Factory& rewardFactory, IBoardFlights& flights);

    engine::Label* message = nullptr;
    engine::Transform* itemSpawnPosition = nullptr;

    void OnClickCollect();

protected:
    void OnScreenLoading() override;

private:
    PlayerModel* playerModel_ = nullptr;
    const Reward::Factory* rewardFactory_ = nullptr;
    IBoardFlights* flights_ = nullptr;
};

} // namespace lumvale
