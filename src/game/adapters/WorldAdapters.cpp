/*
 * Answers the configuration, bundle and expert questions of the order book and the characters by
 * passing them to the managers that hold the data. The bundle adapter looks up the current manager
 * on each call, so one installed later is picked up.
 */
#include "game/adapters/WorldAdapters.h"

#include "board/ItemRegistry.h"
#include "progression/ExpertManager.h"
#include "services/bundles/AssetBundleManager.h"

namespace lumvale {

namespace {

// Finishes without waiting, which gives DownloadBundle a task to return when there is no manager.
engine::Task<> Nothing()
{
    co_return;
}

} // namespace

// No copy is made here; callers get the manager's own reference and depend on its lifetime.
const std::vector<PostcardPreviewConfig>& ConfigFiles::PostcardPreviews() const
{
    return manager_.GetPostcardPreviews();
}

const PostcardConfig* ConfigFiles::GetPostcardConfig(const std::string& postcardId) const
{
    return manager_.GetPostcardConfig(postcardId);
}

const std::vector<ContactConfig>& ConfigFiles::Contacts() const
{
    return manager_.GetContacts();
}

const std::vector<ExpertConfig>& ConfigFiles::Experts() const
{
    return manager_.GetExperts();
}

bool AssetBundles::IsBundleCached(const std::string& bundleId) const
{
    const auto* manager = orvani::AssetBundleManager::Current();
    return manager && manager->IsBundleCached(bundleId);
}

bool AssetBundles::IsBundleFailed(const std::string& bundleId) const
{
    const auto* manager = orvani::AssetBundleManager::Current();
    // Without a manager a bundle counts as failed, not as pending.
    return !manager || manager->IsBundleFailed(bundleId);
}

engine::Task<> AssetBundles::DownloadBundle(const std::string& bundleId)
{
    // Without a manager the returned task completes normally, so completion alone does not prove
    // that the bundle is cached.
    if (auto* manager = orvani::AssetBundleManager::Current())
        return manager->DownloadBundle(bundleId);
    return Nothing();
}

void AssetBundles::DeleteBundle(const std::string& bundleId)
{
    if (auto* manager = orvani::AssetBundleManager::Current())
        manager->DeleteBundle(bundleId);
}

std::optional<std::int32_t> PostcardExperts::GetOrderIndex(const std::string& expertId) const
{
    return experts_.GetOrderIndex(expertId);
}

std::optional<std::string> PostcardExperts::GetExpertIdFromItemId(const std::string& itemId) const
{
    return registry_.GetExpertIdFromItemId(itemId);
}

} // namespace lumvale
