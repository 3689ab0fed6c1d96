/*
 * Turns the two conflict events of the cloud save into a push of one screen. Both handlers start
 * Open in tasks_ and differ only in the type they pass; the Cloud type waits for the main screen
 * before going on.
 */
#include "game/adapters/CloudSaveConflictOpener.h"

#include "extras/CloudSaveConflictScreen.h"
#include "hud/MainScreen.h"
#include "platform/core/Awaitables.h"
#include "screenkit/INavigation.h"
#include "services/cloudsave/CloudSave.h"

namespace lumvale {

void CloudSaveConflictOpener::Initialize(INavigation& navigation)
{
    navigation_ = &navigation;
    // With no cloud save present at this point nothing is subscribed, and a later one isn't picked
    // up unless Initialize runs again.
    auto* cloudSave = orvani::CloudSave::Current();
    if (!cloudSave)
        return;
    cloudConflict_ = cloudSave->CloudSaveConflict.Subscribe(
        [this](const orvani::CloudSaveProgress& local, const orvani::CloudSaveProgress& server) {
            tasks_.Run(Open(local, server, CloudSaveConflictType::Cloud));
        });
    loginConflict_ = cloudSave->FacebookCloudSaveConflict.Subscribe(
        [this](const orvani::CloudSaveProgress& local, const orvani::CloudSaveProgress& server) {
            tasks_.Run(Open(local, server, CloudSaveConflictType::Login));
        });
}

// Takes both progresses by value: the coroutine may suspend, and the references handed to the
// handler need not live that long.
engine::Task<> CloudSaveConflictOpener::Open(
    orvani::CloudSaveProgress local, orvani::CloudSaveProgress server, CloudSaveConflictType type)
{
    if (type == CloudSaveConflictType::Cloud) {
        auto shown = engine::WaitUntil([this] { return FirstScreenShown(); });
        co_await shown;
    }
    // Checked after the wait, since another conflict may have opened the screen meanwhile.
    if (ConflictScreenOpen())
        co_return;
    navigation_->Push<CloudSaveConflictScreen>(CloudSaveConflictIntent { local, server, type }, true);
}

bool CloudSaveConflictOpener::ConflictScreenOpen() const
{
    for (const auto& screen : navigation_->Stack())
        if (screen && dynamic_cast<CloudSaveConflictScreen*>(&*screen))
            return true;
    return false;
}

bool CloudSaveConflictOpener::FirstScreenShown() const
{
    // The first MainScreen found from the front decides; with none in the stack the answer is
    // false and the wait goes on.
    for (const auto& screen : navigation_->Stack())
        if (auto* main = screen ? dynamic_cast<MainScreen*>(&*screen) : nullptr)
            return main->FirstScreenLoaded();
    return false;
}

} // namespace lumvale
