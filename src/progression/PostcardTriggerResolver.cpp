/*
 * Answers which scene changes of a postcard are unlocked, by matching its configured triggers
 * against its completed list. The Resolve methods handle one event that has just happened and
 * return the first matching change in configuration order. GetAllResolvedTriggers rebuilds the
 * whole set instead: it collects the changes reached directly from completed orders, then uses
 * NextChange to follow each one through the changes and cutscenes it sets off. Nothing is cached
 * or written here, so an order has to be on the postcard's completed list before it is asked
 * about.
 */
#include "progression/PostcardTriggerResolver.h"

#include "platform/core/Log.h"
#include "services/core/SDK.h"

#include <algorithm>
#include <stdexcept>

namespace lumvale {

namespace {

constexpr const char* TriggerResult = "[Resolver] Trigger Result: ";

bool Contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

PostcardTriggerResolver::PostcardTriggerResolver(std::shared_ptr<const Postcard> postcard)
    : postcard_(std::move(postcard))
{
    // The other methods dereference the postcard unchecked, so a null one has to be refused here.
    if (!postcard_)
        throw std::invalid_argument("PostcardTriggerResolver needs a postcard");
}

// The pointer leads into the postcard's own configuration and is not a copy, so it is fetched anew
// by each caller and not kept.
const std::vector<PostcardTriggerConfig>* PostcardTriggerResolver::Triggers() const
{
    const auto* config = postcard_->Config();
    return config && config->Triggers ? &*config->Triggers : nullptr;
}

bool PostcardTriggerResolver::IsCompleted(const std::string& orderId) const
{
    return Contains(postcard_->Data().CompletedOrderIds, orderId);
}

std::optional<std::string> PostcardTriggerResolver::ResolveOrderTrigger(const std::string& id) const
{
    orvani::SDK::Log("[Resolver] Trying to Resolve Order: " + id);
    const auto* triggers = Triggers();
    if (!triggers)
        return std::nullopt;
    // The first trigger that matches ends the search, so the order of triggers in the
    // configuration decides when several would fit.
    for (const auto& trigger : *triggers) {
        if (trigger.Type.empty())
            continue;
        if (trigger.Type == PostcardTriggerConfig::TypeAllOrdersCompleted) {
            // The id must itself be listed, so finishing an unrelated order does not unlock this
            // change again. It must also be recorded as completed by now: with A and B listed and
            // B just finished, the trigger matches only if both are on the completed list.
            const auto& orders = trigger.StoryOrderIds;
            if (orders && Contains(*orders, id)
                && std::all_of(orders->begin(), orders->end(), [&](const std::string& o) { return IsCompleted(o); })) {
                orvani::SDK::Log(TriggerResult + trigger.ResultId);
                return trigger.ResultId;
            }
        } else if (trigger.Type == PostcardTriggerConfig::TypeSomeOrdersCompleted) {
            // With A, B and C listed, finishing B first gives a count of 1 and unlocks the change.
            // Finishing A next gives 2, and the search moves on to the next trigger.
            const auto& orders = trigger.StoryOrderIds;
            // Only the first completion among the listed orders unlocks the change.
            if (orders && Contains(*orders, id)
                && std::count_if(orders->begin(), orders->end(), [&](const std::string& o) { return IsCompleted(o); })
                    == 1) {
                orvani::SDK::Log("[Resover] Trigger Result: " + trigger.ResultId);
                return trigger.ResultId;
            }
        } else if (trigger.Type == PostcardTriggerConfig::TypeTriggerCompleted && trigger.ArgumentId == id) {
            orvani::SDK::Log(TriggerResult + trigger.ResultId);
            return trigger.ResultId;
        }
    }
    return std::nullopt;
}

std::optional<std::string> PostcardTriggerResolver::ResolveCutsceneTrigger(const std::string& cutsceneId) const
{
    orvani::SDK::Log("[Resolver] Trying to Resolve Cutscene: " + cutsceneId);
    auto result = CutsceneEndResult(cutsceneId);
    if (result)
        orvani::SDK::Log(TriggerResult + *result);
    return result;
}

// Shared by the single-event lookup and the walk over all changes; it does not log, so the walk
// leaves no result line for each step.
std::optional<std::string> PostcardTriggerResolver::CutsceneEndResult(const std::string& cutsceneId) const
{
    const auto* triggers = Triggers();
    if (!triggers)
        return std::nullopt;
    const auto trigger = std::find_if(triggers->begin(), triggers->end(), [&](const PostcardTriggerConfig& t) {
        return t.Type == PostcardTriggerConfig::TypeCutsceneCompleted && t.ArgumentId == cutsceneId;
    });
    if (trigger == triggers->end())
        return std::nullopt;
    return trigger->ResultId;
}

// Finds what follows a shown change: first a trigger that names the change directly, otherwise the
// result of the cutscene that plays when the change is displayed. Triggers() is dereferenced
// unchecked, so callers must have found it non-null first, as GetAllResolvedTriggers does.
std::optional<std::string> PostcardTriggerResolver::NextChange(
    const std::string& changeId, const std::vector<Cutscene>& cutscenes) const
{
    const auto& triggers = *Triggers();
    const auto trigger = std::find_if(triggers.begin(), triggers.end(), [&](const PostcardTriggerConfig& t) {
        return t.Type == PostcardTriggerConfig::TypeTriggerCompleted && t.ArgumentId == changeId;
    });
    // An empty result counts as no direct successor, and the cutscenes get their turn.
    if (trigger != triggers.end() && !trigger->ResultId.empty())
        return trigger->ResultId;
    const auto cutscene = std::find_if(cutscenes.begin(), cutscenes.end(),
        [&](const Cutscene& c) { return c.TriggerType == CutsceneAssetDisplayed && c.TriggerValue == changeId; });
    if (cutscene == cutscenes.end())
        return std::nullopt;
    return CutsceneEndResult(cutscene->Id);
}

std::unordered_set<std::string> PostcardTriggerResolver::GetAllResolvedTriggers(
    const std::vector<Cutscene>& cutscenes) const
{
    std::unordered_set<std::string> reached;
    const auto* triggers = Triggers();
    if (!triggers)
        return reached;

    for (const auto& trigger : *triggers) {
        if (!trigger.StoryOrderIds)
            continue;
        const auto& orders = *trigger.StoryOrderIds;
        // Here the question is whether a change was reached at some time, not whether it is
        // reached right now. Two of three listed orders completed therefore still count for the
        // "some orders" type, where ResolveOrderTrigger asks for exactly one.
        const auto isCompleted = [&](const std::string& o) { return IsCompleted(o); };
        if (trigger.Type == PostcardTriggerConfig::TypeAllOrdersCompleted
            && std::all_of(orders.begin(), orders.end(), isCompleted))
            reached.insert(trigger.ResultId);
        else if (trigger.Type == PostcardTriggerConfig::TypeSomeOrdersCompleted
            && std::any_of(orders.begin(), orders.end(), isCompleted))
            reached.insert(trigger.ResultId);
    }
    // This covers arguments found on the completed list itself; changes that follow from other
    // changes are added by the walk below.
    for (const auto& trigger : *triggers)
        if (trigger.Type == PostcardTriggerConfig::TypeTriggerCompleted && IsCompleted(trigger.ArgumentId))
            reached.insert(trigger.ResultId);
    for (const auto& cutscene : cutscenes) {
        if (cutscene.TriggerType != CutsceneOrderCompleted || !IsCompleted(cutscene.TriggerValue))
            continue;
        if (auto result = CutsceneEndResult(cutscene.Id); result && !result->empty())
            reached.insert(*result);
    }

    // A walk goes on through changes collected before (it adds nothing there but still sees a loop)
    // and ends where the chain does or where it meets one of its own changes again: a loop in the
    // configuration, reported once for all the changes on it.
    std::unordered_set<std::string> reportedLoop;
    // The walk inserts into the set, which may rehash it and invalidate its iterators, so the
    // starting points are copied out first.
    const std::vector<std::string> starts(reached.begin(), reached.end());
    for (const auto& start : starts) {
        std::vector<std::string> chain { start };
        auto next = NextChange(start, cutscenes);
        while (next && !next->empty()) {
            // Take A to B, B to C and C back to B, starting at A. The chain is A, B, C when B
            // comes up again, so the search points at B and the path reads "B -> C -> B". B and C
            // are marked as reported while A, which only leads into the loop, is not. A later walk
            // starting at C meets C again and stops without a second message.
            if (const auto repeat = std::find(chain.begin(), chain.end(), *next); repeat != chain.end()) {
                if (!reportedLoop.contains(*next)) {
                    std::string path;
                    for (auto it = repeat; it != chain.end(); ++it)
                        path += *it + " -> ";
                    engine::Log::Error(
                        "Scene changes of postcard " + postcard_->Id() + " form a loop: " + path + *next);
                    reportedLoop.insert(repeat, chain.end());
                }
                break;
            }
            reached.insert(*next);
            chain.push_back(*next);
            next = NextChange(chain.back(), cutscenes);
        }
    }
    return reached;
}

} // namespace lumvale
