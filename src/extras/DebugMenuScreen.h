#pragma once

#include "extras/DebugElements.h"
#include "extras/DebugMenuServices.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"
#include "services/core/GameServerConfig.h"
#include "services/liveops/LiveOpsConfig.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvani::ui::debugelements {
class DebugListView;
}

namespace lumvale {

// The developer's menu, one scrolling list of entries acting directly on the game's services.
// With the debug gate shut it shows the information labels only. The server-environment toggles
// only stage a choice: it is stored after "Please, restart app." is confirmed, together with a
// wipe of the local data, so a running session never talks to another environment.
class DebugMenuScreen : public UIScreen<EmptyIntent> {
public:
    using Models = orvani::ui::debugelements::ElementModels;

    static constexpr const char* RestartMessage = "Please, restart app.";
    static constexpr const char* MaskedPrefix = "\u2022\u2022\u2022\u2022";
    // Fixed reward of "Fake gift box".
    static constexpr const char* FakeGiftBoxJson
        = R"({"reward_type":"gift_bag","internal_id":null,"quantity":0,"content":[)"
          R"({"reward_type":"item","internal_id":"toolbox_1","quantity":2,"content":null},)"
          R"({"reward_type":"item","internal_id":"toolbox_2","quantity":1,"content":null}]})";

    static std::shared_ptr<const ScreenTemplate> Template();
    // "••••" and at most the last four characters of a secret; empty for none.
    static std::string Mask(const std::string& secret);

    void Initialize(DebugMenuServices services);
    ~DebugMenuScreen() override;

    std::unique_ptr<orvani::ui::debugelements::DebugListView> listView;
    std::shared_ptr<orvani::ui::debugelements::Button> completePostcardButton;
    // The settings assets whose addresses the environment switch checks; loaded by name.
    orvani::GameServerConfig gameServerConfig;
    orvani::liveops::LiveOpsConfig liveOpsConfig;

    const Models& Entries() const { return entries_; }
    bool IsCompletePostcardInteractable() const;
    bool IsCompletingPostcard() const { return completingPostcard_; }

protected:
    void OnScreenLoading() override;
    void OnClose() override;

private:
    enum class Service { GameServer, LiveOps };

    void AddAdvertInputs();
    void AddBoardEntries();
    void AddProgressEntries();
    void AddToolEntries();
    void AddInformationLabels();
    void AddCacheListing();

    std::shared_ptr<orvani::ui::debugelements::Button> AddButton(
        const std::string& label, std::function<void()> action);
    std::shared_ptr<orvani::ui::debugelements::Toggle> AddToggle(
        const std::string& label, bool isOn, std::function<void(bool)> handler);
    void AddInput(const std::string& label, std::int32_t value, std::function<void(std::int32_t)> onValue);
    void AddLabel(const std::string& format, const std::string& textToCopy);
    void AddEnvironmentToggle(Service service, const std::string& label);

    int SelectedEnvironment(Service service) const;
    bool HasServerAddress(Service service, int environment) const;
    void ConfirmEnvironmentSwitch();

    void GiveItemsForOrders(const std::vector<std::shared_ptr<Order>>& orders);
    void MakeAllProducersCooldown();
    void UnlockSlots();
    void UnlockImmovableItems();
    void DestroyAllItems();
    void UnlockFeature(const std::string& feature);
    engine::Task<> CompletePostcard();

    DebugMenuServices services_;
    Models entries_;
    int startGameServerEnvironment_ = 0;
    int startLiveOpsEnvironment_ = 0;
    std::optional<int> stagedGameServerEnvironment_;
    std::optional<int> stagedLiveOpsEnvironment_;
    bool completingPostcard_ = false;
    bool revertingToggle_ = false;
    std::vector<engine::Subscription> subscriptions_;
    engine::TaskScope routines_;
};

} // namespace lumvale
