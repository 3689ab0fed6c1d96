#pragma once

#include "screenkit/Popup.h"
#include "services/core/SDKModules.h"
#include "services/server/GameServer.h"

namespace lumvale {

// Decides when the GDPR consent prompt is due: where the game server's completed init call says
// GDPR applies and no answer is stored yet. Showing it is the game's subclass's work.
class BaseGDPRPopup : public Popup {
public:
    BaseGDPRPopup(const orvani::GameServer& server, orvani::IDataRegulationsManager& regulations)
        : server_(server)
        , regulations_(regulations)
    { }

    std::string Name() const override { return "GDPR"; }
    // False while the init call is pending.
    bool AppliesForGDPR() const;
    // Counts only app starts on which GDPR applies.
    bool IncrementAppStartCount() override { return AppliesForGDPR(); }
    bool ShouldShow(const PopupsTriggerConfigHelper::TriggerCondition& condition) override;

protected:
    orvani::IDataRegulationsManager& Regulations() const { return regulations_; }

private:
    const orvani::GameServer& server_;
    orvani::IDataRegulationsManager& regulations_;
};

} // namespace lumvale
