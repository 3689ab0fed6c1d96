/*
 * Keeps a loader per configuration file and moves files through two steps: a download is staged in
 * its loader, then applied, which makes it what the getters return. Init builds the loaders and
 * reads the cache; FetchRemoteConfigs waits for that, compares URLs with "world" and runs one of
 * two flows. The first-start flow pauses on failure until a retry succeeds, while the ordinary
 * flow drops what it staged when a download fails or the fetch window has closed. Cutscene lists
 * are staged as a second set of loaders that replaces the first whole.
 */
#pragma once

#include "platform/core/Awaitables.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "shell/ConfigFetchWindow.h"
#include "shell/ConfigLoadServices.h"
#include "shell/ConfigLoaders.h"
#include "shell/LocalStoragePrefs.h"
#include "shell/MergeRemoteConfig.h"
#include "shell/WorldConfig.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lumvale {

// Loads the game-configuration files named by the remote "world" object: at scene start the
// applied versions from the download cache, on a fetch the files whose URL changed into the
// loaders' staging slots, applied together or dropped together.
//
// Records names the root record of each file (the types live in the layers above the shell):
//   ItemCatalogResponse, LevelsResponse, ExpertsResponse, ContactsResponse,
//   PostcardPreviewsResponse, StartingGridResponse, PostcardResponse, CutsceneConfigList
// with the members the loader kinds in ConfigLoaders.h name.
template <class Records> class ConfigLoadManager {
public:
    using ItemCatalogResponse = typename Records::ItemCatalogResponse;
    using LevelsResponse = typename Records::LevelsResponse;
    using ExpertsResponse = typename Records::ExpertsResponse;
    using ContactsResponse = typename Records::ContactsResponse;
    using PostcardPreviewsResponse = typename Records::PostcardPreviewsResponse;
    using StartingGridResponse = typename Records::StartingGridResponse;
    using PostcardResponse = typename Records::PostcardResponse;
    using CutsceneConfigList = typename Records::CutsceneConfigList;

    using ItemsLoader = ItemsConfigLoader<ItemCatalogResponse>;
    using LevelsLoader = LevelsConfigLoader<LevelsResponse>;
    using ExpertsLoader = ExpertConfigLoader<ExpertsResponse>;
    using ContactsLoader = ContactsConfigLoader<ContactsResponse>;
    using PostcardPreviewsLoader = PostcardPreviewsConfigLoader<PostcardPreviewsResponse>;
    using StartingGridLoader = StartingGridConfigLoader<StartingGridResponse>;
    using PostcardLoader = PostcardConfigLoader<PostcardResponse>;
    using CutscenesLoader = CutscenesConfigLoader<CutsceneConfigList>;

    using ItemConfig = typename ItemsLoader::ItemConfig;
    using ItemLines = decltype(ItemCatalogResponse::Lines);
    using Levels = decltype(LevelsResponse::Levels);
    using Experts = decltype(ExpertsResponse::Experts);
    using Contacts = decltype(ContactsResponse::Contacts);
    using PostcardPreviews = decltype(PostcardPreviewsResponse::Postcards);
    using StartingGrid = decltype(StartingGridResponse::StartingGrid);
    using PostcardConfig = decltype(PostcardResponse::Postcard);
    using Cutscenes = decltype(CutsceneConfigList::Values);

    // The current postcard's file was replaced outside a first start: old (none when it had no
    // applied file) and new.
    engine::Event<const std::optional<PostcardResponse>&, const PostcardResponse&> CurrentPostcardUpdated;
    // A fetch found outdated files and starts downloading.
    engine::Event<> FetchingStarted;
    // A fetch that downloaded has ended; true when the new files were applied.
    engine::Event<bool> Fetched;
    // First start: the non-postcard files, or the postcard files, were not all downloaded.
    engine::Event<> PreloadConfigsFailed;
    // After raising either of these two events the first-start flow stays suspended.
    // RetryPreloadConfigs answers the first and RetryLoadConfigs this one; a retry that does not
    // get its files raises the same event again.
    engine::Event<> LoadConfigsFailed;

    // The fetcher, album, preferences and fetch window are kept by reference and must outlive the
    // manager; the postcard collection and the hooks are held by value.
    ConfigLoadManager(IConfigFileFetcher& fetcher, IPostcardAlbum& postcardAlbum, LocalStoragePrefs& storagePrefs,
        std::vector<std::string> postcardCollection, const ConfigFetchWindow& fetchWindow, ConfigLoadHooks hooks = {})
        : fetcher_(fetcher)
        , postcardAlbum_(postcardAlbum)
        , storagePrefs_(storagePrefs)
        , postcardCollection_(std::move(postcardCollection))
        , fetchWindow_(fetchWindow)
        , hooks_(std::move(hooks))
    {
        postcardCompleted_
            = postcardAlbum_.PostcardCompleted().Subscribe([this](std::string id) { OnPostcardCompleted(id); });
    }
    // The album subscription captures this, and the running routines work on this object's
    // members, so the manager has to stay one object at one address.
    ConfigLoadManager(const ConfigLoadManager&) = delete;
    ConfigLoadManager& operator=(const ConfigLoadManager&) = delete;

    // Scene-start loading; runs up to its first wait and goes on without the caller.
    void Init(bool forceDownloadConfigs) { routines_.Run(InitRoutine(forceDownloadConfigs)); }

    // One fetch. Fetches run one after the other, each after Init has loaded the applied files.
    engine::Task<> FetchRemoteConfigs(bool forceApply)
    {
        // The two flags are tested together: initialized_ guarantees that the loaders exist,
        // fetchRunning_ works as a lock. The lock is taken right after the wait, with no
        // suspension in between.
        co_await engine::WaitUntil([this] { return initialized_ && !fetchRunning_; }, routines_.Token());
        fetchRunning_ = true;
        // Read once per fetch and handed to the flow by value, so one fetch compares and downloads
        // against a single state of "world" even if the remote values change while it waits.
        const auto world = MergeRemoteConfig::World();
        if (!world)
            engine::Log::Error("Remote \"world\" is missing or unreadable; no configuration file is fetched");
        if (world && IsAnyLoaderOutdated(*world, forceApply)) {
            // Stored before FetchingStarted is raised, so a listener that asks for FetchingTask
            // from within the event gets this fetch's task and not the one before it.
            auto result = std::make_shared<engine::TaskCompletionSource<bool>>();
            fetchedTcs_ = result;
            FetchingStarted.Invoke();
            bool success = false;
            std::exception_ptr failure;
            try {
                if (forceDownloadConfigs_) {
                    co_await FirstLoadFlow(*world);
                    success = true;
                } else {
                    auto applied = co_await OrdinaryLoadFlow(forceApply, *world);
                    success = applied;
                }
            } catch (...) {
                failure = std::current_exception();
            }
            // An exception ends the fetch as a failed one: staged files are dropped and success
            // stays false, but the steps below still run, so waiters are released and the next
            // fetch can start.
            if (failure) {
                engine::Log::Exception(failure);
                ClearConfigLoaders();
            }
            Fetched.Invoke(success);
            // Set only after Fetched has been raised, so the event goes out before anyone waiting
            // on FetchingTask is released.
            result->TrySetResult(success);
        }
        // Also reached when "world" is missing or nothing is outdated. The value is true whatever
        // the outcome, so InitFetchingTask says that the first fetch has ended, not that it
        // succeeded. Later fetches find the source completed and change nothing.
        initFetchedTcs_.TrySetResult(true);
        // Only the first fetch after Init can take the first-start flow. The flag has to stay up
        // until that flow is over, because ProcessPostcards reads it to keep
        // CurrentPostcardUpdated silent during a first start.
        forceDownloadConfigs_ = false;
        fetchRunning_ = false;
    }

    // The init call of a new session completed: fetch without waiting, and hand the live-ops
    // client the remote A/B variants and the account's public id.
    void FetchGameConfigsAndUpdateLiveOpsConfig(std::optional<std::string> accountPublicId)
    {
        // With forceApply false, what this fetch downloads in an ordinary flow is applied only if
        // the fetch window is still open when the downloads finish.
        routines_.Run(FetchRemoteConfigs(false));
        const auto attributes = MergeRemoteConfig::LiveOpsAttributes();
        // Both hooks are optional. When there are no live-ops attributes the hook is still called,
        // with nullopt, so that it hears about the absence too.
        if (hooks_.setAbVariantIds)
            hooks_.setAbVariantIds(attributes ? std::optional(attributes->AbVariantIds) : std::nullopt);
        if (hooks_.setLiveOpsUserId)
            hooks_.setLiveOpsUserId(std::move(accountPublicId));
    }

    void RetryPreloadConfigs() { routines_.Run(RetryPreloadRoutine()); }
    void RetryLoadConfigs() { routines_.Run(RetryLoadRoutine()); }

    // Completes when the first fetch of the scene ends.
    engine::Task<bool> InitFetchingTask() const { return initFetchedTcs_.GetTask(); }
    // The latest fetch that had something to download; false at once when none had.
    engine::Task<bool> FetchingTask() const
    {
        return fetchedTcs_ ? fetchedTcs_->GetTask() : engine::Task<bool>::FromResult(false);
    }

    // Looks at the stored URLs of the six single files and needs all of them: five out of six
    // still gives false. Cutscenes and postcards do not count.
    bool HaveConfigsLoadedOnce()
    {
        const auto& prefs = storagePrefs_.Data();
        return prefs.ItemsUrl && prefs.LevelsUrl && prefs.ExpertsUrl && prefs.ContactsUrl && prefs.PostcardPreviewsUrl
            && prefs.StartingGridUrl;
    }

    // Reports what the first fetch is still waiting for, and nothing once that fetch has ended,
    // whatever its result. While the init call is open its name is returned alone, because the
    // file comparison below is not reached.
    std::vector<std::string> GetUncompletedCalls() const
    {
        if (initFetchedTcs_.IsCompleted())
            return {};
        if (hooks_.initCallCompleted && !hooks_.initCallCompleted())
            return { "InitCall" };
        std::vector<std::string> names;
        const auto world = MergeRemoteConfig::World();
        // Before Init has finished, the loaders can be absent or still reading the cache, so
        // comparing URLs would name files that are not really missing.
        if (!world || !initialized_)
            return names;
        // A file is pending while its URL is new and its download is not staged yet. If items and
        // levels are both outdated and only items has arrived, just "LevelsConfig" is listed. A
        // null loader, as for a postcard without one, is passed over.
        const auto pending = [&](const auto* loader, const std::optional<std::string>& url, const char* name) {
            if (loader && loader->IsOutdated(url) && !loader->ConfigIsLoaded())
                names.emplace_back(name);
        };
        pending(itemsLoader_.get(), world->ItemsUrl, "ItemsConfig");
        pending(levelsLoader_.get(), world->LevelsUrl, "LevelsConfig");
        pending(expertsLoader_.get(), world->ExpertsUrl, "ExpertsConfig");
        pending(contactsLoader_.get(), world->ContactsUrl, "ContactsConfig");
        pending(postcardPreviewsLoader_.get(), world->PostcardPreviewsUrl, "PostcardPreviewsConfig");
        pending(startingGridLoader_.get(), world->StartingGridUrl, "StartingGridConfig");
        if (currentPostcardId_)
            pending(FindPostcardLoader(*currentPostcardId_), world->PostcardUrl(*currentPostcardId_),
                "CurrentPostcardConfig");
        if (nextPostcardId_)
            pending(FindPostcardLoader(*nextPostcardId_), world->PostcardUrl(*nextPostcardId_), "NextPostcardConfig");
        return names;
    }

    // The ids of the applied configuration set, in report order; a set whose source is missing is
    // left out.
    std::vector<std::pair<std::string, std::string>> GetConfigsId() const
    {
        std::vector<std::pair<std::string, std::string>> ids;
        const auto add = [&](const char* name, const std::string& id) {
            if (!id.empty())
                ids.emplace_back(name, id);
        };
        const auto world = MergeRemoteConfig::World();
        // A missing id becomes an empty string, which add then drops; an id of 12 becomes "12".
        const auto worldId
            = [&](const std::optional<std::int32_t>& id) { return id ? std::to_string(*id) : std::string(); };
        add("item_config_set_id", itemsLoader_ ? itemsLoader_->Id() : std::string());
        add("postcard_set_id", postcardPreviewsLoader_ ? postcardPreviewsLoader_->Id() : std::string());
        add("expert_set_id", expertsLoader_ ? expertsLoader_->Id() : std::string());
        add("level_set_id", levelsLoader_ ? levelsLoader_->Id() : std::string());
        // This id, the inventory id and the cutscene id come from "world" as it reads now, not
        // from a loader, so they can change without any file having been applied.
        add("unbubbling_config_id", world ? worldId(WorldConfig::NestedId(world->BubbleConfig)) : std::string());
        add("inventory_config_id", world ? worldId(WorldConfig::NestedId(world->InventoryConfig)) : std::string());
        add("starting_grid_id", startingGridLoader_ ? startingGridLoader_->Id() : std::string());
        add("cutscene_config_id",
            world && world->CutscenesConfig ? std::to_string(world->CutscenesConfig->Id) : std::string());
        return ids;
    }

    // Derives the current and next postcard and makes their missing loaders from the stored URLs.
    engine::Task<> InitCurrentAndNextPostcardsLoaders()
    {
        PreparePostcardIds();
        // The braces copy both ids, so the loop goes on with the same pair even if another call
        // derives new ids while a load is awaited.
        for (const auto& id : { currentPostcardId_, nextPostcardId_ }) {
            if (!id || postcardsLoaders_.contains(*id))
                continue;
            auto loader = std::make_unique<PostcardLoader>(fetcher_, storagePrefs_, *id);
            co_await loader->Load();
            // The loader enters the map only after its cached file has been read. Another run may
            // have added the same id during the wait; try_emplace then keeps that loader, with
            // whatever it has staged, and this one is destroyed.
            postcardsLoaders_.try_emplace(*id, std::move(loader));
            ++appliedVersion_;
        }
    }

    // Stages and applies the next postcard's file when "world" names a newer one.
    engine::Task<> TryDownloadNextPostcard()
    {
        const auto world = MergeRemoteConfig::World();
        if (!nextPostcardId_ || !world)
            co_return;
        auto* loader = FindPostcardLoader(*nextPostcardId_);
        const auto url = world->PostcardUrl(*nextPostcardId_);
        if (!loader || !url)
            co_return;
        if (loader->IsOutdated(url)) {
            auto staged = co_await loader->LoadRemoteConfig(*url);
            // The result is not needed, because ProcessPostcards checks for itself which loaders
            // hold a staged file.
            static_cast<void>(staged);
        }
        // Also runs when the URL is not newer, and applies each staged postcard file, not just the
        // next postcard's.
        ProcessPostcards();
    }

    // The completed id is not used: the routine asks the album again for the current postcard and
    // derives the next one from it.
    void OnPostcardCompleted(const std::string& /*postcardId*/) { routines_.Run(PostcardCompletedRoutine()); }

    // The applied records. Empty until the file was applied once.
    const Experts& GetExperts() const { return Or(expertsLoader_ ? expertsLoader_->Experts() : nullptr); }
    const Contacts& GetContacts() const { return Or(contactsLoader_ ? contactsLoader_->Contacts() : nullptr); }
    const Levels& GetLevels() const { return Or(levelsLoader_ ? levelsLoader_->Levels() : nullptr); }
    // Takes the last entry's Level, which is the highest only if the file lists levels in
    // ascending order. Levels 1, 2, 3 give 3; no applied levels give 0.
    std::int32_t MaxLevel() const
    {
        const auto& levels = GetLevels();
        return levels.empty() ? 0 : levels.back().Level;
    }
    const std::unordered_map<std::string, ItemConfig>& ItemConfigs()
    {
        static const std::unordered_map<std::string, ItemConfig> none;
        return itemsLoader_ ? itemsLoader_->ItemConfigs() : none;
    }
    // The applied items file whole, in file order; none before it was applied once.
    const std::optional<ItemCatalogResponse>& AppliedItemsFile() const
    {
        static const std::optional<ItemCatalogResponse> none;
        return itemsLoader_ ? itemsLoader_->CurrentConfig() : none;
    }
    const ItemLines& GetItemLines() const { return Or(itemsLoader_ ? itemsLoader_->ItemLines() : nullptr); }
    // Throws for an unknown id, and so for every id until an items file has been applied. Ask
    // HasItemConfig first where the id may be absent.
    const ItemConfig& GetItemConfig(const std::string& id)
    {
        const auto& map = ItemConfigs();
        const auto it = map.find(id);
        if (it == map.end())
            throw std::out_of_range("Could not find config with id " + id);
        return it->second;
    }
    bool HasItemConfig(const std::string& id) { return ItemConfigs().contains(id); }
    const PostcardPreviews& GetPostcardPreviews() const
    {
        return Or(postcardPreviewsLoader_ ? postcardPreviewsLoader_->PostcardPreviewConfigs() : nullptr);
    }
    const StartingGrid& ActualStartingGrid() const
    {
        return Or(startingGridLoader_ ? startingGridLoader_->Grid() : nullptr);
    }
    // Every applied cutscene list, list after list; none before the cutscene loaders exist.
    std::optional<Cutscenes> GetCutscenes() const
    {
        if (!cutscenesLoaders_)
            return std::nullopt;
        // Every call copies all lists into a new one, so callers that read often should keep the
        // result until CutscenesVersion changes. An empty result, unlike nullopt, means that the
        // loaders exist but hold no records.
        Cutscenes all;
        for (const auto& loader : *cutscenesLoaders_)
            if (const auto* values = loader->Values())
                all.insert(all.end(), values->begin(), values->end());
        return all;
    }
    // None when there is no loader for the id or it holds no file.
    const PostcardConfig* GetPostcardConfig(const std::string& id) const
    {
        const auto* loader = FindPostcardLoader(id);
        return loader ? loader->PostcardConfig() : nullptr;
    }

    // Raised by every change of the applied files, so views built over them know to rebuild.
    std::uint64_t AppliedVersion() const { return appliedVersion_; }
    // Raised only when the cutscene lists are replaced; records of one version stay the same.
    std::uint64_t CutscenesVersion() const { return cutscenesVersion_; }

    // Both ids are none until PreparePostcardIds has run, and they are cleared and derived again
    // each time it does.
    const std::optional<std::string>& CurrentPostcardId() const { return currentPostcardId_; }
    const std::optional<std::string>& NextPostcardId() const { return nextPostcardId_; }

private:
    using CutscenesLoaders = std::vector<std::unique_ptr<CutscenesLoader>>;

    // Lets the getters return a reference even without a loader or an applied file. The empty list
    // is static, one per List type, so that reference never dangles.
    template <class List> static const List& Or(const List* list)
    {
        static const List none;
        return list ? *list : none;
    }

    // Null when the id has no loader. The method is const but the loader it returns can be
    // changed, because a const unique_ptr does not make its target const.
    PostcardLoader* FindPostcardLoader(const std::string& id) const
    {
        const auto it = postcardsLoaders_.find(id);
        return it == postcardsLoaders_.end() ? nullptr : it->second.get();
    }

    // A single false makes the whole answer false: true, false, true gives false. An empty list
    // counts as success, which lets a fetch where only a postcard changed get through
    // PreloadConfigs.
    static engine::Task<bool> AllSucceeded(std::vector<engine::Task<bool>> downloads)
    {
        if (downloads.empty())
            co_return true;
        auto results = co_await engine::WhenAll(std::move(downloads));
        co_return std::all_of(results.begin(), results.end(), [](bool ok) { return ok; });
    }

    // Reads a loader's applied file from the cache; false when it yields nothing.
    static engine::Task<bool> LoadCached(CutscenesLoader* loader)
    {
        co_await loader->Load();
        co_return loader->CurrentConfig().has_value();
    }

    engine::Task<> InitRoutine(bool forceDownloadConfigs)
    {
        forceDownloadConfigs_ = forceDownloadConfigs;
        auto cutscenes = std::make_unique<CutscenesLoaders>();
        // One loader per stored URL, in stored order: three URLs give loaders with the indexes 0,
        // 1 and 2.
        const auto storedCutscenes = storagePrefs_.Data().CutscenesUrls.size();
        for (std::size_t i = 0; i < storedCutscenes; ++i)
            cutscenes->push_back(std::make_unique<CutscenesLoader>(fetcher_, storagePrefs_, i));
        cutscenesLoaders_ = std::move(cutscenes);
        expertsLoader_ = std::make_unique<ExpertsLoader>(fetcher_, storagePrefs_);
        postcardPreviewsLoader_ = std::make_unique<PostcardPreviewsLoader>(fetcher_, storagePrefs_);
        levelsLoader_ = std::make_unique<LevelsLoader>(fetcher_, storagePrefs_);
        contactsLoader_ = std::make_unique<ContactsLoader>(fetcher_, storagePrefs_);
        itemsLoader_ = std::make_unique<ItemsLoader>(fetcher_, storagePrefs_);
        startingGridLoader_ = std::make_unique<StartingGridLoader>(fetcher_, storagePrefs_);

        // These files are gathered and awaited together. The postcards have to come after them,
        // since the next postcard is looked up in the applied previews.
        std::vector<engine::Task<>> loads;
        for (auto& loader : *cutscenesLoaders_)
            loads.push_back(loader->Load());
        loads.push_back(expertsLoader_->Load());
        loads.push_back(postcardPreviewsLoader_->Load());
        loads.push_back(levelsLoader_->Load());
        loads.push_back(contactsLoader_->Load());
        loads.push_back(itemsLoader_->Load());
        loads.push_back(startingGridLoader_->Load());
        co_await engine::WhenAll(std::move(loads));
        ++appliedVersion_;
        ++cutscenesVersion_;

        // On a first start the postcard loaders are left to FirstLoadFlow, which creates them once
        // freshly downloaded previews have been applied.
        if (!forceDownloadConfigs_)
            co_await InitCurrentAndNextPostcardsLoaders();
        // Set last, because it releases the fetches waiting in FetchRemoteConfigs, and those use
        // the single-file loaders without checking for null.
        initialized_ = true;
    }

    void PreparePostcardIds()
    {
        // Both ids are cleared first so that an early return leaves no stale value. If the album
        // throws, both stay empty; if the current postcard is not in the previews, only the next
        // one does.
        currentPostcardId_.reset();
        nextPostcardId_.reset();
        try {
            currentPostcardId_ = postcardAlbum_.CurrentPostcardId();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("No current postcard: ") + error.what());
            return;
        }
        const auto& previews = GetPostcardPreviews();
        const auto current = std::find_if(
            previews.begin(), previews.end(), [&](const auto& entry) { return entry.Id == *currentPostcardId_; });
        if (current == previews.end())
            return;
        // The next postcard is found by its position, not by its place in the list. With the
        // current one at 4, the entry with position 5 is taken wherever it stands; if there is
        // only a 6, or the current one is last, there is no next.
        const auto next = std::find_if(previews.begin(), previews.end(),
            [&](const auto& entry) { return entry.Position == current->Position + 1; });
        if (next != previews.end())
            nextPostcardId_ = next->Id;
    }

    bool CutscenesOutdated(const WorldConfig& world) const
    {
        // A "world" without a cutscene section leaves the applied lists in force instead of
        // clearing them.
        if (!world.CutscenesConfig)
            return false;
        const auto& urls = world.CutscenesConfig->Urls;
        if (!cutscenesLoaders_ || cutscenesLoaders_->size() != urls.size())
            return true;
        // Order does not matter here: applied A, B against remote B, A is up to date, while A, B
        // against A, C is outdated because B is no longer named. A loader without a URL also makes
        // the set outdated.
        return std::any_of(cutscenesLoaders_->begin(), cutscenesLoaders_->end(), [&](const auto& loader) {
            const auto& url = loader->CurrentUrl();
            return !url || std::find(urls.begin(), urls.end(), *url) == urls.end();
        });
    }

    // A forced fetch also stands for a postcard whose file was never applied, whatever its URL: the
    // start cannot go on without the current one.
    bool NeedsPostcardDownload(
        const PostcardLoader& loader, const std::optional<std::string>& url, bool forceApply) const
    {
        return loader.IsOutdated(url) || (forceApply && url && !url->empty() && !loader.CurrentConfig());
    }

    bool IsAnyLoaderOutdated(const WorldConfig& world, bool forceApply = false) const
    {
        if (itemsLoader_->IsOutdated(world.ItemsUrl) || levelsLoader_->IsOutdated(world.LevelsUrl)
            || expertsLoader_->IsOutdated(world.ExpertsUrl) || contactsLoader_->IsOutdated(world.ContactsUrl)
            || postcardPreviewsLoader_->IsOutdated(world.PostcardPreviewsUrl)
            || startingGridLoader_->IsOutdated(world.StartingGridUrl))
            return true;
        for (const auto& id : { currentPostcardId_, nextPostcardId_ }) {
            if (!id)
                continue;
            const auto* loader = FindPostcardLoader(*id);
            const auto url = world.PostcardUrl(*id);
            // Without a loader there is nothing to compare with, so a non-empty URL alone counts
            // as new. With a loader, the decision is left to NeedsPostcardDownload.
            if (!loader ? url && !url->empty() : NeedsPostcardDownload(*loader, url, forceApply))
                return true;
        }
        return CutscenesOutdated(world);
    }

    // Stages everything except the postcards; the getters keep returning the applied files until
    // ProcessConfigs runs. The parameter is a copy, so the coroutine does not depend on the
    // caller's object across its wait.
    engine::Task<bool> PreloadConfigs(WorldConfig world)
    {
        std::vector<engine::Task<bool>> downloads;
        if (world.CutscenesConfig && CutscenesOutdated(world)) {
            // One changed URL rebuilds the whole set. It is filled on the side so that
            // GetCutscenes keeps serving the applied lists, and a failed download costs nothing
            // but this set.
            auto staged = std::make_unique<CutscenesLoaders>();
            const auto& urls = world.CutscenesConfig->Urls;
            for (std::size_t i = 0; i < urls.size(); ++i) {
                auto loader = std::make_unique<CutscenesLoader>(fetcher_, storagePrefs_, i);
                // A list that is not outdated must be loaded too, from the cache, because the new
                // set will replace the old one entirely. LoadCached reports a bool like a download
                // does, so a cache that yields nothing fails the preload.
                if (loader->IsOutdated(urls[i]))
                    downloads.push_back(loader->LoadRemoteConfig(urls[i]));
                else
                    downloads.push_back(LoadCached(loader.get()));
                // Moving the unique_ptr does not move the loader itself, so the pointer already
                // given to a running task stays valid.
                staged->push_back(std::move(loader));
            }
            tempCutscenesLoaders_ = std::move(staged);
        }
        const auto stage = [&](auto& loader, const std::optional<std::string>& url) {
            // The URL is dereferenced on the strength of this test alone, so IsOutdated has to
            // answer false for a missing URL.
            if (loader->IsOutdated(url))
                downloads.push_back(loader->LoadRemoteConfig(*url));
        };
        stage(expertsLoader_, world.ExpertsUrl);
        stage(postcardPreviewsLoader_, world.PostcardPreviewsUrl);
        stage(levelsLoader_, world.LevelsUrl);
        stage(contactsLoader_, world.ContactsUrl);
        stage(itemsLoader_, world.ItemsUrl);
        stage(startingGridLoader_, world.StartingGridUrl);
        auto ok = co_await AllSucceeded(std::move(downloads));
        co_return ok;
    }

    // Stages the current and the next postcard's files where "world" names newer ones.
    engine::Task<bool> LoadConfigs(WorldConfig world, bool forceApply = false)
    {
        std::vector<engine::Task<bool>> downloads;
        for (const auto& id : { currentPostcardId_, nextPostcardId_ }) {
            if (!id)
                continue;
            auto* loader = FindPostcardLoader(*id);
            const auto url = world.PostcardUrl(*id);
            if (loader && NeedsPostcardDownload(*loader, url, forceApply))
                downloads.push_back(loader->LoadRemoteConfig(*url));
        }
        auto ok = co_await AllSucceeded(std::move(downloads));
        co_return ok;
    }

    engine::Task<bool> OrdinaryLoadFlow(bool forceApply, WorldConfig world)
    {
        // The two rounds run one after the other, and a failure in either drops what both have
        // staged, so new items are never applied next to a postcard file that did not arrive.
        auto preloaded = co_await PreloadConfigs(world);
        if (!preloaded) {
            ClearConfigLoaders();
            co_return false;
        }
        auto loaded = co_await LoadConfigs(world, forceApply);
        if (!loaded) {
            ClearConfigLoaders();
            co_return false;
        }
        // Tested after the downloads because the window can close while they run. With its 5
        // seconds, files ready after 3 are applied and files ready after 6 are dropped, unless
        // forceApply is set.
        if (!forceApply && !fetchWindow_.IsOpen()) {
            engine::Log::Info(
                "Configuration files arrived after the fetch window closed; they wait for the next session");
            ClearConfigLoaders();
            co_return false;
        }
        // Applied before the postcards, so that listeners of CurrentPostcardUpdated already read
        // the new items, levels and previews.
        ProcessConfigs();
        ProcessPostcards();
        co_return true;
    }

    engine::Task<> FirstLoadFlow(WorldConfig world)
    {
        auto preloaded = co_await PreloadConfigs(world);
        if (!preloaded) {
            // Created before the event is raised, since a listener may start a retry from within
            // it and the retry needs a source to complete. The postcard stage below makes a new
            // one, because this one is already completed by then.
            forceDownloadTcs_ = std::make_shared<engine::TaskCompletionSource<bool>>();
            auto retried = forceDownloadTcs_;
            PreloadConfigsFailed.Invoke();
            // The retry does the staging itself, so once this wait ends the files are ready to be
            // applied. The fetch window plays no part in this flow.
            co_await retried->GetTask();
        }
        // Must come before the postcards are set up: PreparePostcardIds looks for the next
        // postcard in the applied previews, which this call puts in place.
        ProcessConfigs();
        auto loaded = co_await InitAndLoadAllLocalPostcardsLoaders(world);
        if (!loaded) {
            forceDownloadTcs_ = std::make_shared<engine::TaskCompletionSource<bool>>();
            auto retried = forceDownloadTcs_;
            LoadConfigsFailed.Invoke();
            co_await retried->GetTask();
        }
        ProcessPostcards();
    }

    engine::Task<> RetryPreloadRoutine()
    {
        // Each retry reads "world" afresh, so it uses the URLs that are current by then. A missing
        // "world" counts as a failed attempt.
        const auto world = MergeRemoteConfig::World();
        bool ok = false;
        if (world) {
            auto preloaded = co_await PreloadConfigs(*world);
            ok = preloaded;
        }
        // Success resumes the suspended first-start flow, which then applies the files; this
        // routine applies nothing. When no flow has ever waited, success has no further effect.
        if (ok && forceDownloadTcs_)
            forceDownloadTcs_->TrySetResult(true);
        else if (!ok)
            PreloadConfigsFailed.Invoke();
    }

    engine::Task<> RetryLoadRoutine()
    {
        const auto world = MergeRemoteConfig::World();
        bool ok = false;
        if (world) {
            // Asks again only for the current and the next postcard, not for the whole built-in
            // collection.
            auto loaded = co_await LoadConfigs(*world);
            ok = loaded;
        }
        if (ok && forceDownloadTcs_)
            forceDownloadTcs_->TrySetResult(true);
        else if (!ok)
            LoadConfigsFailed.Invoke();
    }

    // First start: every postcard of the built-in collection is staged, and so are the current and
    // the next one when their art is not built in: the album moves on to the next postcard only
    // once its file is there. Only the current and the next keep their loaders, the others' files
    // stay in the download cache.
    engine::Task<bool> InitAndLoadAllLocalPostcardsLoaders(WorldConfig world)
    {
        PreparePostcardIds();
        auto ids = postcardCollection_;
        // The lookup keeps an id from being loaded twice: collection A, B with current B and next
        // C gives A, B, C.
        for (const auto& id : { currentPostcardId_, nextPostcardId_ })
            if (id && std::find(ids.begin(), ids.end(), *id) == ids.end())
                ids.push_back(*id);
        // Owns the loaders that do not go into the map, so they live through the wait their
        // downloads need and are destroyed when this coroutine ends.
        std::vector<std::unique_ptr<PostcardLoader>> others;
        std::vector<engine::Task<bool>> downloads;
        for (const auto& id : ids) {
            auto loader = std::make_unique<PostcardLoader>(fetcher_, storagePrefs_, id);
            co_await loader->Load();
            const auto url = world.PostcardUrl(id);
            // A postcard without a file is logged and left out of the downloads, so it does not
            // make the result false.
            if (!url || url->empty())
                engine::Log::Error("Remote \"world\" names no file for the postcard \"" + id + "\"");
            else
                downloads.push_back(loader->LoadRemoteConfig(*url));
            // An empty optional equals no id, so without a next postcard only the current one is
            // kept. A loader already in the map for the id is replaced.
            if (id == currentPostcardId_ || id == nextPostcardId_)
                postcardsLoaders_.insert_or_assign(id, std::move(loader));
            else
                others.push_back(std::move(loader));
        }
        auto ok = co_await AllSucceeded(std::move(downloads));
        co_return ok;
    }

    void ProcessConfigs()
    {
        // Called on each loader whether or not it has a file staged, so ApplyConfig must leave a
        // loader with nothing staged as it is.
        expertsLoader_->ApplyConfig();
        postcardPreviewsLoader_->ApplyConfig();
        contactsLoader_->ApplyConfig();
        itemsLoader_->ApplyConfig();
        levelsLoader_->ApplyConfig();
        startingGridLoader_->ApplyConfig();
        // Raised once for the whole group, without checking which of the files really changed.
        ++appliedVersion_;
        if (tempCutscenesLoaders_) {
            // From here on the new set is the applied one. The old loaders are destroyed, which is
            // why CutscenesVersion has to change with them.
            cutscenesLoaders_ = std::move(tempCutscenesLoaders_);
            tempCutscenesLoaders_.reset();
            ++cutscenesVersion_;
            std::vector<std::string> urls;
            for (auto& loader : *cutscenesLoaders_) {
                loader->ApplyConfig();
                // A loader without a URL still adds an empty string, so the stored list keeps one
                // entry per loader. InitRoutine makes its loaders from the length of that list.
                urls.push_back(loader->CurrentUrl().value_or(std::string()));
            }
            auto& prefs = storagePrefs_.Data();
            // Written only when the list differs. If it shrinks from three URLs to two, the next
            // start makes two loaders.
            if (prefs.CutscenesUrls != urls) {
                prefs.CutscenesUrls = std::move(urls);
                storagePrefs_.Save();
            }
        }
    }

    void ProcessPostcards()
    {
        for (auto& [id, loader] : postcardsLoaders_) {
            if (!loader->ConfigIsLoaded())
                continue;
            // During a first start the current postcard takes the branch below instead: its file
            // is applied and the version raised, but no event goes out.
            if (id == currentPostcardId_ && !forceDownloadConfigs_) {
                // Copied only when a file is staged: this runs on every poll for the next postcard.
                auto old = loader->CurrentConfig();
                if (loader->ApplyConfig()) {
                    ++appliedVersion_;
                    CurrentPostcardUpdated.Invoke(old, *loader->CurrentConfig());
                }
            } else if (loader->ApplyConfig()) {
                ++appliedVersion_;
            }
        }
    }

    // Drops what is staged and keeps the loaders. The staged cutscene set is the exception: it is
    // destroyed whole, since its loaders serve no other purpose.
    void ClearConfigLoaders()
    {
        expertsLoader_->ClearRemoteValues();
        postcardPreviewsLoader_->ClearRemoteValues();
        levelsLoader_->ClearRemoteValues();
        contactsLoader_->ClearRemoteValues();
        itemsLoader_->ClearRemoteValues();
        startingGridLoader_->ClearRemoteValues();
        for (auto& [id, loader] : postcardsLoaders_)
            loader->ClearRemoteValues();
        tempCutscenesLoaders_.reset();
    }

    engine::Task<> PostcardCompletedRoutine()
    {
        // The loaders come first: the album has moved on, and TryDownloadNextPostcard returns at
        // once when the new next postcard has no loader.
        co_await InitCurrentAndNextPostcardsLoaders();
        co_await TryDownloadNextPostcard();
    }

    IConfigFileFetcher& fetcher_;
    IPostcardAlbum& postcardAlbum_;
    LocalStoragePrefs& storagePrefs_;
    std::vector<std::string> postcardCollection_;
    const ConfigFetchWindow& fetchWindow_;
    ConfigLoadHooks hooks_;

    std::optional<std::string> currentPostcardId_;
    std::optional<std::string> nextPostcardId_;
    // Chooses the first-start flow and mutes CurrentPostcardUpdated; set by InitRoutine, cleared
    // at the end of the first fetch.
    bool forceDownloadConfigs_ = false;
    // What the first-start flow waits on after a failed stage; the retry routines complete it.
    std::shared_ptr<engine::TaskCompletionSource<bool>> forceDownloadTcs_;
    std::unique_ptr<ExpertsLoader> expertsLoader_;
    std::unique_ptr<PostcardPreviewsLoader> postcardPreviewsLoader_;
    std::unique_ptr<LevelsLoader> levelsLoader_;
    std::unique_ptr<ContactsLoader> contactsLoader_;
    std::unique_ptr<ItemsLoader> itemsLoader_;
    std::unique_ptr<StartingGridLoader> startingGridLoader_;
    // Completed once in the manager's life, unlike fetchedTcs_, which each downloading fetch
    // replaces; someone holding an older task still gets that fetch's result.
    engine::TaskCompletionSource<bool> initFetchedTcs_;
    std::shared_ptr<engine::TaskCompletionSource<bool>> fetchedTcs_;
    std::unique_ptr<CutscenesLoaders> cutscenesLoaders_;
    // Null unless a preload has staged new cutscene lists; ProcessConfigs uses this to tell
    // whether there is a set to swap in.
    std::unique_ptr<CutscenesLoaders> tempCutscenesLoaders_;
    std::map<std::string, std::unique_ptr<PostcardLoader>> postcardsLoaders_;
    std::uint64_t appliedVersion_ = 0;
    std::uint64_t cutscenesVersion_ = 0;
    bool initialized_ = false;
    bool fetchRunning_ = false;
    // This and routines_ are declared last because members are destroyed in reverse order: the
    // routines and the album subscription go before the loaders and flags they work on.
    engine::Subscription postcardCompleted_;
    engine::TaskScope routines_;
};

} // namespace lumvale
