/*
 * Holds what the hint watchers share: the current targets, the data they are hinted with and the
 * time of the last show. Adding targets first stops the old hint, and showing them is a separate
 * call that also starts the cooldown. Times are read from JSON with a default kept for each
 * missing or unusable value.
 */
#include "onboarding/HintWatcher.h"

#include "board/UnixTimestamp.h"
#include "hud/ScreenHUD.h"
#include "platform/core/Log.h"
#include "screenkit/INavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace lumvale {

template <class F> void HintWatcher::ForEachLiveTarget(F&& call)
{
    // A copy: a target may change the list from inside its hint. A hint started from inside
    // another finds the buffer taken and makes its own.
    auto targets = std::move(hintedTargets_);
    targets.assign(currentItems_.begin(), currentItems_.end());
    // Holding the shared data here keeps it alive if a target's call replaces currentHintData_.
    const auto data = currentHintData_;
    for (const auto& target : targets)
        if (auto* live = target.Get())
            call(*live, *data);
    targets.clear();
    hintedTargets_ = std::move(targets);
}

void HintWatcher::ShowItemsHint()
{
    lastHintShowTime_ = UnixTimestamp::GetTotalSeconds();
    ForEachLiveTarget([](IHintable& target, const HintData& data) { target.Hint(data); });
}

// Targets are stopped with the data they were added with, so the clearing comes last. The last
// show time stays, and with it the cooldown.
void HintWatcher::StopHint()
{
    ForEachLiveTarget([](IHintable& target, const HintData& data) { target.StopHint(data); });
    ClearHintData();
}

void HintWatcher::ClearHintData()
{
    currentHintData_ = HintData::Empty();
    currentItems_.clear();
}

// A last show time of 0 means no hint was shown yet. With a cooldown of 5, a hint shown at 1000 is
// still held back at 1004 and free again at 1005.
bool HintWatcher::IsHintOnCooldown(float cooldownSeconds) const
{
    if (lastHintShowTime_ == 0)
        return false;
    const auto elapsed = UnixTimestamp::GetTotalSeconds() - lastHintShowTime_;
    // A clock set back since the last show must not hold the hint back until it catches up.
    if (elapsed < 0)
        return false;
    return static_cast<float>(elapsed) < cooldownSeconds;
}

// The back of the stack is the screen on top; a game screen under another one does not count.
bool HintWatcher::IsGameScreenOpened(const INavigation& navigation)
{
    const auto& stack = navigation.Stack();
    return !stack.empty() && stack.back() && dynamic_cast<const ScreenHUD*>(stack.back().Get()) != nullptr;
}

void HintWatcher::AddHintable(HintTarget target, std::shared_ptr<const HintData> data)
{
    StopHint();
    Add(std::move(target), std::move(data));
}

// Stops the old hint once for the whole group; calling AddHintable per target would drop the one
// before.
void HintWatcher::AddHintables(std::initializer_list<HintTarget> targets, std::shared_ptr<const HintData> data)
{
    StopHint();
    for (const auto& target : targets)
        Add(target, data);
}

// Skips targets that are gone or already listed. The data belongs to the whole list, so the last
// target added sets it, and null becomes Empty because the calls to targets dereference it.
void HintWatcher::Add(HintTarget target, std::shared_ptr<const HintData> data)
{
    auto* added = target.Get();
    if (!added)
        return;
    if (std::any_of(currentItems_.begin(), currentItems_.end(), [&](const HintTarget& t) { return t.Is(added); }))
        return;
    currentHintData_ = data ? std::move(data) : HintData::Empty();
    currentItems_.push_back(std::move(target));
}

namespace {

template <class T> void ReadTime(const nlohmann::json& j, const char* name, T& field)
{
    const auto found = j.find(name);
    if (found == j.end())
        return;
    if (!found->is_number()) {
        engine::Log::Error(std::string("Hint watcher time \"") + name + "\" is not a number; the default is kept");
        return;
    }
    const double value = found->get<double>();
    // An integer field takes only what it can hold; the cast of a larger value is undefined.
    const bool fits = !std::is_integral_v<T> || value < std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (!std::isfinite(value) || value < 0 || !fits) {
        engine::Log::Error(std::string("Hint watcher time \"") + name + "\" is " + found->dump() + "; the default "
            + std::to_string(field) + " is kept");
        return;
    }
    // An integer field drops the fraction: 2.9 is stored as 2.
    field = static_cast<T>(value);
}

} // namespace

void from_json(const nlohmann::json& j, HintWatcher::Data& data)
{
    // Reset first, so a missing key, a refused value or a j that is not an object leaves the
    // defaults, not what data held before.
    data = {};
    if (!j.is_object())
        return;
    ReadTime(j, "GridHintTime", data.GridHintTime);
    ReadTime(j, "InactiveHintWaitTime", data.InactiveHintWaitTime);
    ReadTime(j, "InactiveHintCooldownTime", data.InactiveHintCooldownTime);
    ReadTime(j, "LevelUpHintWaitTime", data.LevelUpHintWaitTime);
    ReadTime(j, "LevelUpHintCooldownTime", data.LevelUpHintCooldownTime);
    ReadTime(j, "PlayButtonHintCooldownTime", data.PlayButtonHintCooldownTime);
    ReadTime(j, "MergeHintWaitTime", data.MergeHintWaitTime);
    ReadTime(j, "MergeHintCooldownTime", data.MergeHintCooldownTime);
}

} // namespace lumvale
