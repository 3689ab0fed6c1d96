#pragma once

#include "progression/Postcard.h"
#include "progression/PostcardRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace lumvale {

// Which scene change of one postcard an event unlocks: completed story orders, an ended cutscene or
// a change just shown. Keeps no state besides the postcard; every answer is read from its completed
// list and configuration at the time of the call.
class PostcardTriggerResolver {
public:
    static constexpr const char* CutsceneOrderCompleted = "order_completed";
    static constexpr const char* CutsceneAssetDisplayed = "asset_displayed";

    // What the resolver reads of a cutscene record.
    struct Cutscene {
        std::string Id;
        std::string TriggerType;
        std::string TriggerValue;
    };

    // Throws std::invalid_argument without a postcard.
    explicit PostcardTriggerResolver(std::shared_ptr<const Postcard> postcard);

    // Null when the postcard has no configuration or no "additional_postcard_changes".
    const std::vector<PostcardTriggerConfig>* Triggers() const;

    // The change unlocked now by the completed order `id`, or by the change `id` just shown.
    std::optional<std::string> ResolveOrderTrigger(const std::string& id) const;
    std::optional<std::string> ResolveCutsceneTrigger(const std::string& cutsceneId) const;
    // Every change already reached. A chain of changes that comes back to itself is cut at the first
    // repeat and reported once as a configuration error.
    std::unordered_set<std::string> GetAllResolvedTriggers(const std::vector<Cutscene>& cutscenes) const;
    // Any cutscene record with Id, TriggerType and TriggerValue.
    template <class TCutscene>
    std::unordered_set<std::string> GetAllResolvedTriggers(const std::vector<TCutscene>& cutscenes) const
    {
        std::vector<Cutscene> read;
        read.reserve(cutscenes.size());
        for (const auto& cutscene : cutscenes)
            read.push_back(Cutscene { cutscene.Id, cutscene.TriggerType, cutscene.TriggerValue });
        return GetAllResolvedTriggers(read);
    }

private:
    bool IsCompleted(const std::string& orderId) const;
    std::optional<std::string> CutsceneEndResult(const std::string& cutsceneId) const;
    std::optional<std::string> NextChange(const std::string& changeId, const std::vector<Cutscene>& cutscenes) const;

    std::shared_ptr<const Postcard> postcard_;
};

} // namespace lumvale
