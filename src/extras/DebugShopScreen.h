#pragma once

#include "extras/DebugMenuServices.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>
#include <string>

namespace engine {
class Transform;
}

namespace lumvale {

class ItemData;

// Every item of every item line with an image, in a grid; a tap creates that item on the first
// free cell, or on top of the item stock when the board is full. The screen stays open.
class DebugShopScreen : public UIScreen<EmptyIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(DebugMenuServices services) { services_ = std::move(services); }

    engine::Transform* gridContainer = nullptr;

    void OnItemClick(const std::string& itemId);
    // A gift bag holding one random catalogue item other than the bag itself.
    void PrepareGiftBag(ItemData& data) const;

protected:
    void OnScreenLoading() override;

private:
    DebugMenuServices services_;
};

} // namespace lumvale
