/*
 * Provides in-memory bundle and config implementations for expert tests, plus a helper that builds
 * a visual record with two emotions. A test fills the public containers, lets the code under test
 * call through the interfaces, then reads the containers back. A requested download stays pending
 * until the test ends it, so the test chooses the frame on which that happens.
 */
#pragma once

#include "platform/core/Task.h"
#include "progression/ICharacterBundles.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace charactertest {

using namespace lumvale;

// Bundles the test holds: cached ones answer their visual, downloads wait for Finish.
class StandInBundles final : public ICharacterBundles {
public:
    bool IsBundleCached(const std::string& bundleId) const override { return cached.contains(bundleId); }
    bool IsBundleFailed(const std::string& bundleId) const override { return failed.contains(bundleId); }
    engine::Task<> DownloadBundle(const std::string& bundleId) override
    {
        // Repeated requests are recorded too, so a test can tell whether a second download was
        // started.
        started.push_back(bundleId);
        auto& source = pending[bundleId];
        source = std::make_shared<engine::TaskCompletionSource<>>();
        return source->GetTask();
    }
    std::optional<CharacterAssetConfig> LoadCharacterVisual(const std::string& bundleId) override
    {
        // Only visuals is consulted here, so a test has to fill it separately from cached.
        auto it = visuals.find(bundleId);
        return it == visuals.end() ? std::nullopt : std::optional(it->second);
    }

    // The download ends: cached on success, failed (and its task left running) otherwise.
    void Finish(const std::string& bundleId, bool success)
    {
        if (success) {
            // The id enters cached before the result is set, so code resumed by TrySetResult
            // already finds the bundle cached. The at call throws if this bundle was never
            // requested.
            cached.insert(bundleId);
            pending.at(bundleId)->TrySetResult();
        } else {
            failed.insert(bundleId);
        }
    }

    std::set<std::string> cached;
    std::set<std::string> failed;
    std::vector<std::string> started;
    std::map<std::string, CharacterAssetConfig> visuals;
    std::map<std::string, std::shared_ptr<engine::TaskCompletionSource<>>> pending;
};

class StandInCharacterConfigs final : public ICharacterConfigs {
public:
    const std::vector<ContactConfig>& Contacts() const override { return contacts; }
    const std::vector<ExpertConfig>& Experts() const override { return experts; }
    std::vector<ContactConfig> contacts;
    std::vector<ExpertConfig> experts;
};

inline CharacterAssetConfig Visual(const std::string& id, CharacterCategory category, const std::string& tag)
{
    CharacterAssetConfig visual;
    visual.Id = id;
    visual.Category = category;
    visual.SquareIcon = tag + "_icon";
    visual.Emotions
        = { { "neutral", tag + "_neutral_r", tag + "_neutral_l" }, { "happy", tag + "_happy_r", tag + "_happy_l" } };
    return visual;
}

} // namespace charactertest
