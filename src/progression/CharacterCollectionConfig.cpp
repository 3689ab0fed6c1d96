/*
 * Joins three sources of characters: the built-in collection, the configured contacts and the
 * configured experts. Lookups search them by id, and the state of the bundle decides whether a
 * downloaded visual or a built-in one is used. A download goes from Download through
 * DownloadRoutine to WaitForBundle, then raises the event for a contact or an expert. The configs
 * and bundles are held by reference and must outlive this object.
 */
#include "progression/CharacterCollectionConfig.h"

#include "platform/core/Awaitables.h"

#include <algorithm>
#include <unordered_set>

namespace lumvale {

CharacterCollectionConfig::CharacterCollectionConfig(
    CharacterCollectionAsset builtIn, const ICharacterConfigs& configs, ICharacterBundles& bundles)
    : builtIn_(std::move(builtIn))
    , configs_(configs)
    , bundles_(bundles)
{ }

// The pointer refers into builtIn_, which no method alters after construction, so it stays valid
// as long as this object.
const BackgroundVisualConfig* CharacterCollectionConfig::GetBackground(const std::string& id) const
{
    const auto& all = builtIn_.Backgrounds;
    auto it = std::find_if(all.begin(), all.end(), [&](const BackgroundVisualConfig& b) { return b.Id == id; });
    return it == all.end() ? nullptr : &*it;
}

const ContactConfig* CharacterCollectionConfig::FindContact(const std::string& characterId) const
{
    const auto& all = configs_.Contacts();
    auto it
        = std::find_if(all.begin(), all.end(), [&](const ContactConfig& c) { return c.CharacterId == characterId; });
    return it == all.end() ? nullptr : &*it;
}

const ExpertConfig* CharacterCollectionConfig::FindExpert(const std::string& characterId) const
{
    const auto& all = configs_.Experts();
    auto it = std::find_if(all.begin(), all.end(), [&](const ExpertConfig& e) { return e.Id == characterId; });
    return it == all.end() ? nullptr : &*it;
}

const CharacterAssetConfig* CharacterCollectionConfig::FindBuiltIn(const std::string& characterId) const
{
    const auto& all = builtIn_.Characters;
    auto it = std::find_if(all.begin(), all.end(), [&](const CharacterAssetConfig& c) { return c.Id == characterId; });
    return it == all.end() ? nullptr : &*it;
}

// A contact's bundle id wins over an expert's, and an empty one passes the choice on. If the
// chosen bundle is not cached, the built-in visual is next; the expert's bundle is not tried after
// an uncached contact bundle.
std::optional<CharacterAssetConfig> CharacterCollectionConfig::GetVisual(const std::string& characterId) const
{
    std::string bundleId;
    if (const auto* contact = FindContact(characterId); contact && !contact->BundleId.empty())
        bundleId = contact->BundleId;
    else if (const auto* expert = FindExpert(characterId); expert && !expert->AssetBundleId.empty())
        bundleId = expert->AssetBundleId;
    if (!bundleId.empty() && bundles_.IsBundleCached(bundleId))
        return bundles_.LoadCharacterVisual(bundleId);
    if (const auto* builtIn = FindBuiltIn(characterId))
        return *builtIn;
    return std::nullopt;
}

std::vector<CharacterAssetConfig> CharacterCollectionConfig::GetAvailableVisuals() const
{
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    auto add = [&](const std::string& id) {
        if (seen.insert(id).second)
            ids.push_back(id);
    };
    for (const auto& character : builtIn_.Characters)
        add(character.Id);
    for (const auto& contact : configs_.Contacts())
        add(contact.CharacterId);
    for (const auto& expert : configs_.Experts())
        add(expert.Id);
    std::vector<CharacterAssetConfig> visuals;
    for (const auto& id : ids)
        if (auto visual = GetVisual(id))
            visuals.push_back(std::move(*visual));
    return visuals;
}

// Only an id with no contact record falls back to the built-in collection; a contact without a
// bundle id is reported as not loaded.
bool CharacterCollectionConfig::IsContactLoaded(const std::string& characterId) const
{
    const auto* contact = FindContact(characterId);
    if (!contact)
        return FindBuiltIn(characterId) != nullptr;
    return !contact->BundleId.empty() && bundles_.IsBundleCached(contact->BundleId);
}

bool CharacterCollectionConfig::IsExpertLoaded(const std::string& characterId) const
{
    const auto* expert = FindExpert(characterId);
    if (!expert)
        return FindBuiltIn(characterId) != nullptr;
    return !expert->AssetBundleId.empty() && bundles_.IsBundleCached(expert->AssetBundleId);
}

bool CharacterCollectionConfig::IsDownloadedOrLocal(const std::string& characterId) const
{
    // Either check is enough. A built-in character who is a contact with an uncached bundle but no
    // expert still passes, because the expert check finds no record and accepts the built-in one.
    return IsContactLoaded(characterId) || IsExpertLoaded(characterId);
}

bool CharacterCollectionConfig::AreDownloadedOrLocal(const std::vector<std::string>& characterIds) const
{
    // An empty list gives true.
    return std::all_of(
        characterIds.begin(), characterIds.end(), [this](const std::string& id) { return IsDownloadedOrLocal(id); });
}

// Ends on completion or once the bundle is marked failed, so a failure does not keep the caller
// waiting. The id is taken by value because the coroutine reads it again after suspending.
engine::Task<> CharacterCollectionConfig::WaitForBundle(CharacterCollectionConfig* self, std::string bundleId)
{
    auto download = self->bundles_.DownloadBundle(bundleId);
    while (!download.IsCompleted() && !self->bundles_.IsBundleFailed(bundleId))
        co_await engine::NextFrame(self->routines_.Token());
}

engine::Task<> CharacterCollectionConfig::DownloadRoutine(
    CharacterCollectionConfig* self, std::string characterId, bool contact)
{
    // Callers must already have found the record in the list that the flag selects, as the result
    // is used without a null check. Copying the id means nothing depends on the record after the
    // wait.
    const std::string bundleId
        = contact ? self->FindContact(characterId)->BundleId : self->FindExpert(characterId)->AssetBundleId;
    co_await WaitForBundle(self, bundleId);
    // Raised after a failed download too, so the event alone does not prove that the bundle is
    // cached.
    if (contact)
        self->CharacterDownloaded.Invoke(characterId);
    else
        self->ExpertDownloaded.Invoke(characterId);
}

// A contact record settles the matter: for an id in both lists the expert's bundle is not fetched
// here. Cached bundles and unknown ids finish without an event.
engine::Task<> CharacterCollectionConfig::Download(std::string characterId)
{
    if (const auto* contact = FindContact(characterId)) {
        // A contact without a bundle has nothing to fetch.
        if (contact->BundleId.empty() || bundles_.IsBundleCached(contact->BundleId))
            co_return;
        co_await DownloadRoutine(this, characterId, true);
        co_return;
    }
    if (const auto* expert = FindExpert(characterId);
        expert && !expert->AssetBundleId.empty() && !bundles_.IsBundleCached(expert->AssetBundleId)) {
        co_await DownloadRoutine(this, characterId, false);
    }
}

engine::Task<> CharacterCollectionConfig::DownloadRange(std::vector<std::string> characterIds)
{
    std::vector<engine::Task<>> downloads;
    for (const auto& id : characterIds)
        downloads.push_back(Download(id));
    co_await engine::WhenAll(std::move(downloads));
}

// Only gathers ids; Download itself skips contacts whose bundle is cached or absent.
engine::Task<> CharacterCollectionConfig::DownloadAll()
{
    std::vector<std::string> ids;
    for (const auto& contact : configs_.Contacts())
        ids.push_back(contact.CharacterId);
    co_await DownloadRange(std::move(ids));
}

} // namespace lumvale
