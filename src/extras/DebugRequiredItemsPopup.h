#pragma once

#include "extras/DebugMenuServices.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>
#include <string>

namespace engine {
class Label;
}

namespace lumvale {

// A read-only listing of the items the open orders need now and later, and which of them the
// shop can supply (lines without a permanent producer).
class DebugRequiredItemsPopup : public UIScreen<EmptyIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(DebugMenuServices services) { services_ = std::move(services); }

    engine::Label* label = nullptr;

protected:
    void OnScreenLoading() override;

private:
    std::string BuildText() const;

    DebugMenuServices services_;
};

} // namespace lumvale
