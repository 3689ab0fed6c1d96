#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"
#include "services/cloudsave/CloudSaveProgress.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lumvale {

class CloudSaveProgressPresenter;
class LevelTable;

enum class CloudSaveConflictType : std::int32_t { Login = 0, Cloud = 1 };

// Made by the application; fixed once made.
struct CloudSaveConflictIntent {
    orvani::CloudSaveProgress LocalProgress;
    orvani::CloudSaveProgress ServerProgress;
    CloudSaveConflictType ConflictType = CloudSaveConflictType::Login;
};

// The device's save and the cloud's side by side; the player keeps one. Only a confirmed choice
// closes it: the back key does nothing and there is no close control, so a login waiting for the
// answer always gets one.
class CloudSaveConflictScreen : public UIScreen<CloudSaveConflictIntent> {
public:
    using ConflictType = CloudSaveConflictType;

    static constexpr const char* CloudSaveInputKey = "cloud_save_input";

    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(const LevelTable& levels);

    CloudSaveProgressPresenter* localProgressPresenter = nullptr;
    CloudSaveProgressPresenter* serverProgressPresenter = nullptr;

    // Raised when the screen leaves the navigation stack.
    engine::Event<> Closed;

    void OnLoadServerProgressClick();
    void OnKeepLocalProgressClick();
    void OnUpdateVersionClicked();

    void OnClose() override;
    void OnAndroidBackPressed() override { }

protected:
    void OnScreenLoading() override;

private:
    engine::Task<> LoadServerProgress();
    void KeepLocalProgress();
    // "Apple" when the first login popup on the stack is signing in with Apple, else "Facebook".
    std::string LoginAccountName() const;

    const LevelTable* levels_ = nullptr;
};

} // namespace lumvale
