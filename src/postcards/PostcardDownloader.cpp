/*
 * Answers whether a postcard's art is present and fetches it when it is not. Each query first
 * settles the postcard's reachability, which selects the built-in collection or the bundle
 * service, and then goes through a memo per postcard, because the answers are asked for every
 * frame. A bundle download gathers the bundle, the next postcard's configuration and the preview
 * pictures, then the characters, and ends by raising the completion event. The completion sources
 * in downloadingPostcards_ link the running coroutines to the queries about them.
 */
#include "postcards/PostcardDownloader.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "services/bundles/AssetBundleManifestManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace lumvale {

namespace {

// Keeps the order in which ids are first seen.
void AddOnce(std::vector<std::string>& ids, const std::string& id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

bool Contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Preview pictures come only from the web; any other URL would be read as a local file.
bool IsWebUrl(const std::string& url)
{
    return url.starts_with("https://") || url.starts_with("http://");
}

} // namespace

// The services are held by reference, so they all have to outlive the downloader and its running
// coroutines.
PostcardDownloader::PostcardDownloader(IPostcardArtConfigs& configs, const CutsceneCatalog& cutscenes,
    CharacterCollectionConfig& characters, const PostcardCollectionConfig& collection,
    orvani::AssetBundleManager& bundles, orvani::FileDownloader& files)
    : configs_(configs)
    , cutscenes_(cutscenes)
    , characters_(characters)
    , collection_(collection)
    , bundles_(bundles)
    , files_(files)
{ }

const PostcardPreviewConfig* PostcardDownloader::FindPreview(const std::string& postcardId) const
{
    const auto& previews = configs_.PostcardPreviews();
    const auto it = std::find_if(
        previews.begin(), previews.end(), [&](const PostcardPreviewConfig& entry) { return entry.Id == postcardId; });
    return it == previews.end() ? nullptr : &*it;
}

PostcardReachability PostcardDownloader::GetPostcardReachability(const std::string& postcardId) const
{
    // The preview is required even of a built-in postcard, and the built-in copy wins over a
    // bundle. Callers rely on what the results imply: ReachableBuiltIn means collection_.Find
    // gives an entry, ReachableAssetBundle means FindPreview gives a preview with a bundle id.
    // They dereference both without a test.
    const auto* preview = FindPreview(postcardId);
    if (!preview)
        return PostcardReachability::NotReachable;
    if (collection_.Find(postcardId))
        return PostcardReachability::ReachableBuiltIn;
    return preview->BundleId.empty() ? PostcardReachability::NotReachable : PostcardReachability::ReachableAssetBundle;
}

// The bundle service logs an error for every question about an id it was not configured with;
// the per-frame tests ask only about known ones.
bool PostcardDownloader::IsBundleKnown(const std::string& bundleId) const
{
    return bundles_.Config().items.contains(bundleId);
}

// The bundle's part of the memo is kept while its URL and version hash stay (deleting a bundle or
// fetching another version changes them), so a bundle's record is read, and a broken one logged,
// once per version; the rest is kept while the applied files stay. The file probes, which cost a system call
// each, stop once they found the bundle, the characters and the previews present.
PostcardDownloader::Memo& PostcardDownloader::MemoOf(
    const std::string& postcardId, PostcardReachability reachability) const
{
    std::string_view bundleUrl;
    std::optional<orvani::AssetBundleManifestManager::ManifestData> manifest;
    // Stays null for postcards that do not come from a bundle, which keeps the cache probe below
    // away from them.
    const std::string* bundleId = nullptr;
    if (reachability == PostcardReachability::ReachableAssetBundle) {
        bundleId = &FindPreview(postcardId)->BundleId;
        const auto& items = bundles_.Config().items;
        if (const auto item = items.find(*bundleId); item != items.end()) {
            bundleUrl = item->second.url;
            manifest = orvani::AssetBundleManifestManager::GetManifestCached(item->second.url);
        }
    }
    // Without a cached manifest the hash is empty, so the arrival of one counts as a change of
    // version and resets the memo.
    const std::string_view bundleHash = manifest ? std::string_view(manifest->Hash) : std::string_view();
    auto& memo = memos_[postcardId];
    const auto applied = configs_.AppliedVersion();
    const auto cutscenes = cutscenes_.Version();
    if (memo.bundleUrl != bundleUrl || memo.bundleHash != bundleHash) {
        memo = Memo {};
        memo.bundleUrl = bundleUrl;
        memo.bundleHash = bundleHash;
    }
    // Applied files change the character list and the previews, not what the bundle holds.
    if (memo.appliedVersion != applied || memo.cutscenesVersion != cutscenes) {
        memo.appliedVersion = applied;
        memo.cutscenesVersion = cutscenes;
        memo.characters.reset();
        memo.charactersPresent = false;
        memo.previewsPresent = false;
    }
    // Has to follow the reset above, or a true found for an older version would be taken for the
    // new one. A false is probed again at the next call, so a finished download is noticed without
    // a signal.
    if (bundleId && !memo.bundleCached && manifest)
        memo.bundleCached = bundles_.IsBundleCached(*bundleId);
    return memo;
}

std::shared_ptr<const PostcardAssetConfig> PostcardDownloader::LoadBundleAsset(const std::string& postcardId) const
{
    const auto bundle = bundles_.LoadCachedAssetBundle(FindPreview(postcardId)->BundleId);
    if (!bundle) {
        engine::Log::Error(fmt::format("The bundle of the postcard \"{}\" does not load", postcardId));
        return nullptr;
    }
    auto config = PostcardAssetConfig::FromBundle(*bundle, postcardId);
    return config ? std::make_shared<const PostcardAssetConfig>(std::move(*config)) : nullptr;
}

std::shared_ptr<const PostcardAssetConfig> PostcardDownloader::AssetOf(
    const std::string& postcardId, PostcardReachability reachability, Memo& memo) const
{
    switch (reachability) {
    case PostcardReachability::NotReachable:
        return nullptr;
    case PostcardReachability::ReachableBuiltIn:
        return *collection_.Find(postcardId);
    case PostcardReachability::ReachableAssetBundle:
        if (!memo.bundleCached)
            return nullptr;
        // An optional around a pointer: unset means not tried, set to null means tried and failed.
        // A broken bundle is therefore not read again until its URL or hash changes.
        if (!memo.asset)
            memo.asset = LoadBundleAsset(postcardId);
        return *memo.asset;
    }
    throw std::logic_error(fmt::format("Unknown PostcardReachability {}", static_cast<std::int32_t>(reachability)));
}

std::shared_ptr<const PostcardAssetConfig> PostcardDownloader::GetPostcardAsset(const std::string& postcardId) const
{
    // Reachability is worked out once and passed on, so the memo and the lookup go by the same
    // answer.
    const auto reachability = GetPostcardReachability(postcardId);
    return AssetOf(postcardId, reachability, MemoOf(postcardId, reachability));
}

// Collects the characters of each cutscene this postcard can trigger: on completing one of its
// story orders, on unlocking one of its experts, or on unlocking the postcard itself. Other
// trigger types are ignored. An id shared by several cutscenes appears once.
std::vector<std::string> PostcardDownloader::GetCutscenesCharacters(const PostcardConfig& postcard) const
{
    std::vector<std::string> storyOrders;
    for (const auto& order : postcard.StoryOrders)
        storyOrders.push_back(order.Id);
    const auto experts = postcard.GetAllExperts();
    std::vector<std::string> ids;
    for (const auto& cutscene : cutscenes_.Cutscenes()) {
        const auto& type = cutscene->TriggerType;
        const auto& value = cutscene->TriggerValue;
        const bool shown = (type == "order_completed" && Contains(storyOrders, value))
            || (type == "expert_unlocked" && Contains(experts, value))
            || (type == "postcard_unlocked" && value == postcard.Id);
        if (shown)
            for (const auto& id : cutscene->GetCharacterList())
                AddOnce(ids, id);
    }
    return ids;
}

const std::vector<std::string>& PostcardDownloader::CharactersOf(const PostcardConfig& postcard, Memo& memo) const
{
    // An empty list still counts as computed, as the optional is then set. Cutscene characters
    // come first, then those experts not yet in the list. MemoOf clears it when the applied files
    // or the cutscenes change.
    if (!memo.characters) {
        auto ids = GetCutscenesCharacters(postcard);
        for (const auto& expert : postcard.GetAllExperts())
            AddOnce(ids, expert);
        memo.characters = std::move(ids);
    }
    return *memo.characters;
}

std::vector<std::string> PostcardDownloader::GetPostcardCharacters(const std::string& postcardId) const
{
    const auto* postcard = configs_.GetPostcardConfig(postcardId);
    if (!postcard)
        return {};
    return CharactersOf(*postcard, MemoOf(postcardId, GetPostcardReachability(postcardId)));
}

bool PostcardDownloader::ArePreviewsDownloaded(const PostcardPreviewConfig& preview) const
{
    // A URL that is not a web one counts as not downloaded, in line with GetPostcardImageAsync,
    // which does not fetch it.
    const auto downloaded
        = [this](const std::string& url) { return IsWebUrl(url) && files_.FileAlreadyDownloaded(url); };
    return downloaded(preview.PolaroidImageUrl) && downloaded(preview.LogoImageUrl);
}

bool PostcardDownloader::IsPostcardAssetDownloaded(const std::string& postcardId) const
{
    const auto* postcard = configs_.GetPostcardConfig(postcardId);
    const auto reachability = GetPostcardReachability(postcardId);
    if (!postcard || reachability == PostcardReachability::NotReachable)
        return false;
    // The tests run in stages, each only after the one before has passed: art, characters,
    // previews. The two flags stay true once found, until MemoOf clears them, while a false is
    // tested again at each call.
    auto& memo = MemoOf(postcardId, reachability);
    if (!AssetOf(postcardId, reachability, memo))
        return false;
    if (!memo.charactersPresent)
        memo.charactersPresent = characters_.AreDownloadedOrLocal(CharactersOf(*postcard, memo));
    if (!memo.charactersPresent)
        return false;
    // Built-in postcards take their pictures from their own bundle, so they need no preview files.
    if (reachability == PostcardReachability::ReachableBuiltIn)
        return true;
    if (!memo.previewsPresent)
        memo.previewsPresent = ArePreviewsDownloaded(*FindPreview(postcardId));
    return memo.previewsPresent;
}

bool PostcardDownloader::IsPostcardAssetDownloading(const std::string& postcardId) const
{
    // A built-in postcard reports false even while its characters are being fetched.
    if (GetPostcardReachability(postcardId) != PostcardReachability::ReachableAssetBundle)
        return false;
    const auto it = downloadingPostcards_.find(postcardId);
    const auto& bundleId = FindPreview(postcardId)->BundleId;
    // IsBundleKnown stands before IsBundleFailed so that the service is not asked about an id it
    // lacks. A failed bundle ends the downloading state at once, even if the other parts are still
    // open.
    return it != downloadingPostcards_.end() && !it->second.IsCompleted() && IsBundleKnown(bundleId)
        && !bundles_.IsBundleFailed(bundleId);
}

float PostcardDownloader::GetPostcardAssetDownloadingProgress(const std::string& postcardId) const
{
    // Nothing is left to fetch as a bundle here, so the bar counts as full. For a bundle postcard
    // the number follows the bundle alone; previews and characters do not move it.
    if (GetPostcardReachability(postcardId) != PostcardReachability::ReachableAssetBundle)
        return 1.0f;
    const auto& bundleId = FindPreview(postcardId)->BundleId;
    return IsBundleKnown(bundleId) ? bundles_.BundleProgress(bundleId) : 0.0f;
}

// The id is taken by value because the coroutine can outlive the caller's string. Only the bundle
// path raises the completion event; a built-in postcard fetches its characters and ends silently.
engine::Task<> PostcardDownloader::DownloadPostcardAsset(std::string postcardId)
{
    switch (GetPostcardReachability(postcardId)) {
    case PostcardReachability::NotReachable:
        co_return;
    case PostcardReachability::ReachableBuiltIn:
        co_await DownloadPostcardContacts(this, postcardId);
        co_return;
    case PostcardReachability::ReachableAssetBundle:
        // A second start would replace the completion source of the running download in
        // downloadingPostcards_, so it returns instead.
        if (IsPostcardAssetDownloading(postcardId))
            co_return;
        co_await DownloadBundlePostcard(this, postcardId, FindPreview(postcardId)->BundleId);
        co_return;
    }
    throw std::logic_error(
        fmt::format("Unknown PostcardReachability {}", static_cast<std::int32_t>(GetPostcardReachability(postcardId))));
}

void PostcardDownloader::StartDownloadPostcardAsset(const std::string& postcardId)
{
    // Hands the task to routines_ and returns without waiting; progress and outcome are read
    // through the queries and the completion event.
    routines_.Run(DownloadPostcardAsset(postcardId));
}

// Turns a picture task into a plain one, so that it fits in the list of parts.
engine::Task<> PostcardDownloader::Discard(engine::Task<std::shared_ptr<engine::Sprite>> image)
{
    auto sprite = co_await std::move(image);
    static_cast<void>(sprite);
}

// Awaits the parts one after another. A part that fails is logged and the rest are still awaited,
// so done means that all have ended, not that all succeeded. Cancellation leaves at once and does
// not complete done.
engine::Task<> PostcardDownloader::WhenAllSettled(
    std::vector<engine::Task<>> parts, engine::TaskCompletionSource<> done)
{
    for (auto& part : parts) {
        try {
            co_await std::move(part);
        } catch (const engine::TaskCanceledException&) {
            throw;
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
    done.TrySetResult();
}

engine::Task<> PostcardDownloader::DownloadBundlePostcard(
    PostcardDownloader* self, std::string postcardId, std::string bundleId)
{
    std::vector<engine::Task<>> parts;
    parts.push_back(self->bundles_.DownloadBundle(bundleId));
    parts.push_back(self->configs_.TryDownloadNextPostcard());
    parts.push_back(Discard(self->GetPostcardImageAsync(postcardId, PostcardImageAsset::Polaroid)));
    parts.push_back(Discard(self->GetPostcardImageAsync(postcardId, PostcardImageAsset::Logo)));
    engine::TaskCompletionSource<> settled;
    // The map, the waiting routine and the loop below each use their own copy of the source and
    // count on the copies sharing one state.
    self->downloadingPostcards_.insert_or_assign(postcardId, settled);
    self->routines_.Run(WhenAllSettled(std::move(parts), settled));
    // Leaves as soon as the bundle has failed instead of waiting for the other parts, which go on
    // in routines_. NextFrame takes the token of routines_, so canceling them ends this wait too.
    while (!settled.IsCompleted() && !self->bundles_.IsBundleFailed(bundleId))
        co_await engine::NextFrame(self->routines_.Token());

    bool contactsFailed = false;
    try {
        // Comes after the parts because it needs the bundle's art and the postcard's
        // configuration; if either is absent it returns without an error, and the check below then
        // decides.
        co_await DownloadPostcardContacts(self, postcardId);
    } catch (const engine::TaskCanceledException&) {
        throw;
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        contactsFailed = true;
    }
    // The outcome is read from what is present now, not from the parts, whose errors were only
    // logged. A failed character step makes it false. A canceled run leaves before this point and
    // raises no event.
    const bool downloaded = !contactsFailed && self->IsPostcardAssetDownloaded(postcardId);
    self->postcardDownloadCompleted_.Invoke(postcardId, downloaded);
}

engine::Task<> PostcardDownloader::DownloadPostcardContacts(PostcardDownloader* self, std::string postcardId)
{
    if (!self->GetPostcardAsset(postcardId) || !self->configs_.GetPostcardConfig(postcardId))
        co_return;
    // Takes the place of the bundle step's source, so the postcard goes on counting as downloading
    // while its characters arrive.
    engine::TaskCompletionSource<> done;
    self->downloadingPostcards_.insert_or_assign(postcardId, done);
    // Holds the exception, cancellation included, until done is completed, and then passes it to
    // the caller.
    std::exception_ptr failure;
    try {
        co_await self->characters_.DownloadRange(self->GetPostcardCharacters(postcardId));
    } catch (...) {
        failure = std::current_exception();
    }
    // A character step that failed still ends, so the postcard does not count as downloading.
    done.TrySetResult();
    if (failure)
        std::rethrow_exception(failure);
}

engine::Task<std::shared_ptr<engine::Sprite>> PostcardDownloader::GetPostcardImageAsync(
    std::string postcardId, PostcardImageAsset kind)
{
    switch (GetPostcardReachability(postcardId)) {
    case PostcardReachability::NotReachable:
        co_return nullptr;
    case PostcardReachability::ReachableBuiltIn: {
        const auto& entry = *collection_.Find(postcardId);
        // The complete picture serves as the polaroid and the incomplete one as the logo. Other
        // kinds give null.
        if (kind == PostcardImageAsset::Polaroid)
            co_return entry->CompleteSprite;
        if (kind == PostcardImageAsset::Logo)
            co_return entry->IncompleteSprite;
        co_return nullptr;
    }
    case PostcardReachability::ReachableAssetBundle: {
        const auto* preview = FindPreview(postcardId);
        // A copy, since the preview belongs to a list in configs_ that may change while the
        // download below is suspended.
        std::string url;
        if (kind == PostcardImageAsset::Polaroid)
            url = preview->PolaroidImageUrl;
        else if (kind == PostcardImageAsset::Logo)
            url = preview->LogoImageUrl;
        else
            co_return nullptr;
        if (!IsWebUrl(url)) {
            engine::Log::Error(fmt::format(
                "The postcard \"{}\" names a preview picture that is not an http(s) URL: \"{}\"", postcardId, url));
            co_return nullptr;
        }
        auto sprite = co_await files_.DownloadSprite(url);
        co_return sprite;
    }
    }
    throw std::logic_error(
        fmt::format("Unknown PostcardReachability {}", static_cast<std::int32_t>(GetPostcardReachability(postcardId))));
}

} // namespace lumvale
