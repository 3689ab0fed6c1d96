#pragma once

#include "platform/core/Task.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"
#include "services/cloudsave/CloudSaveProgress.h"

#include <memory>

namespace engine {
class Label;
}

namespace lumvale {

enum class CloudSaveConflictType { Login = 0, Cloud = 1 };

struct CloudSaveConflictScreenIntent {
    orvani::CloudSaveProgress LocalProgress;
    orvani::CloudSaveProgress ServerProgress;
    CloudSaveConflictType Type = CloudSaveConflictType::Cloud;
};

// The device's progress and the server's disagree: the player keeps one of them. The choice is
// handed to the cloud save's matching resolution; the close task answers true for the server's.
class CloudSaveConflictScreen : public UIScreen<CloudSaveConflictScreenIntent> {
public:
    using ConflictType = CloudSaveConflictType;

    static std::shared_ptr<const ScreenTemplate> Template();

    engine::Label* localLabel = nullptr;
    engine::Label* serverLabel = nullptr;

    void KeepLocalProgress();
    void KeepServerProgress();

protected:
    void OnScreenLoading() override;

private:
    engine::Task<> UseServerProgress();

    bool choosing_ = false;
};

} // namespace lumvale
