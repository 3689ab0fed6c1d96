#pragma once

#include "extras/DebugElements.h"
#include "extras/DebugMenuServices.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvani::ui::debugelements {
class DebugListView;
}

namespace lumvale {

struct PostcardPreviewConfig;

// Jumps forward (completing each postcard on the way) or back (resetting the records on the way
// and reloading the scene) to a chosen postcard, then returns to the root screen.
class DebugPostcardListScreen : public UIScreen<EmptyIntent> {
public:
    static constexpr const char* DisableInputKey = "debug_postcards_input_key";

    static std::shared_ptr<const ScreenTemplate> Template();

    ~DebugPostcardListScreen() override;
    void Initialize(DebugMenuServices services) { services_ = std::move(services); }

    std::unique_ptr<orvani::ui::debugelements::DebugListView> listView;
    std::shared_ptr<orvani::ui::debugelements::Toggle> rewardsToggle;

    engine::Task<> SetCurrentPostcard(PostcardPreviewConfig target);
    engine::Task<> DownloadPostcardIfNeeded(PostcardPreviewConfig postcard);
    // -1, with an error, for an id no list entry has.
    std::int32_t GetPostcardPosition(const std::string& postcardId) const;
    // Empty, with an error, for a position no list entry has.
    std::string GetPostcardIdFromPosition(std::int32_t position) const;
    bool IsJumping() const { return jumping_; }

protected:
    void OnScreenLoading() override;

private:
    engine::Task<> JumpForward(std::int32_t from, std::int32_t to);
    void ResetRecords(std::int32_t from, std::int32_t to);

    DebugMenuServices services_;
    bool jumping_ = false;
    engine::TaskScope routines_;
};

} // namespace lumvale
