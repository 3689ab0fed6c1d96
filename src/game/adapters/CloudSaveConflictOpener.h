#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"
#include "services/cloudsave/CloudSaveProgress.h"

#include <cstdint>

namespace lumvale {

class INavigation;
enum class CloudSaveConflictType : std::int32_t;

// Shows the cloud-save conflict screen when the cloud save reports a conflict: a login's at once
// (the login waits for the answer), one found at start once the main screen has opened its first
// screen. At most one conflict screen is open.
class CloudSaveConflictOpener : public engine::Component {
public:
    void Initialize(INavigation& navigation);

private:
    engine::Task<> Open(orvani::CloudSaveProgress local, orvani::CloudSaveProgress server, CloudSaveConflictType type);
    bool ConflictScreenOpen() const;
    bool FirstScreenShown() const;

    INavigation* navigation_ = nullptr;
    engine::Subscription cloudConflict_;
    engine::Subscription loginConflict_;
    engine::TaskScope tasks_;
};

} // namespace lumvale
