#pragma once

#include "board/ItemData.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace engine {
class Label;
}

namespace lumvale {

struct GiftBagScreenIntent {
    // The gift bag the player was given.
    ItemData GiftBag;
};

// Tells the player a gift bag of items is waiting for them; its only control closes it.
class GiftBagScreen : public UIScreen<GiftBagScreenIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    engine::Label* message = nullptr;

protected:
    void OnScreenLoading() override;
};

} // namespace lumvale
