/*
 * Ties the generic loader to each concrete configuration file and to the stored preferences. A
 * loader starts with the URL the preferences hold, so IsOutdated can compare versions before any
 * file is read; Load then reads that file. A newer file is staged by LoadRemoteConfig and reaches
 * the accessors only through ApplyConfig, which, except for cutscene lists, also writes the new
 * URL back and saves. Accessors for file contents point into the loader itself, so callers must
 * ask again after Load or ApplyConfig.
 */
#pragma once

#include "shell/ConfigLoader.h"
#include "shell/ConfigRecordConcepts.h"
#include "shell/LocalStoragePrefs.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

// The eight kinds of configuration loader. Their root records belong to the board, progression and
// story layers above the shell, so each kind takes its record as a template argument; the kinds
// touch only the members named in their comment (PascalCase fields, read from JSON by the record's
// own from_json). The composition root instantiates them with the game's records.
namespace lumvale {

namespace configloader {
// The applied file's "id" as decimal text; empty without an applied file.
template <class T> std::string IdText(const std::optional<T>& config)
{
    // An Id of 0 gives "0", so the empty text stands only for a missing file.
    return config ? std::to_string(config->Id) : std::string();
}
} // namespace configloader

// Items file: Id, Items (each with a text Id), Lines.
template <ItemsFileRecord TItemCatalogResponse> class ItemsConfigLoader : public ConfigLoader<TItemCatalogResponse> {
public:
    using ItemConfig = typename decltype(TItemCatalogResponse::Items)::value_type;

    // Takes over the stored URL but reads nothing yet: CurrentConfig stays empty until Load or
    // ApplyConfig. The preferences are held by reference and must outlive the loader.
    ItemsConfigLoader(IConfigFileFetcher& fetcher, LocalStoragePrefs& prefs)
        : ConfigLoader<TItemCatalogResponse>(fetcher, prefs.Data().ItemsUrl)
        , prefs_(prefs)
    { }

    bool ApplyConfig() override
    {
        // The base call has to come first, because it moves the staged URL into CurrentUrl. It
        // also raises ConfigChanged, so listeners run before the new URL is in the preferences.
        // With nothing staged it returns false and the stored URL stays as it was.
        if (!ConfigLoader<TItemCatalogResponse>::ApplyConfig())
            return false;
        prefs_.Data().ItemsUrl = this->CurrentUrl();
        // Saving the URL lets a loader built later from these preferences start at this version
        // and not see the same URL as outdated.
        prefs_.Save();
        return true;
    }

    // Built from the applied file on first use; throws std::runtime_error on a duplicate id.
    const std::unordered_map<std::string, ItemConfig>& ItemConfigs()
    {
        if (!itemConfigs_) {
            // Filled as a local first, so a duplicate id that throws leaves the cache unset and
            // the next call builds, and throws, again.
            std::unordered_map<std::string, ItemConfig> map;
            if (const auto& config = this->CurrentConfig()) {
                for (const auto& item : config->Items)
                    if (!map.emplace(item.Id, item).second)
                        throw std::runtime_error("Items file holds the id \"" + item.Id + "\" more than once");
            }
            // Without an applied file this caches an empty map, which is dropped as soon as a file
            // is applied or loaded.
            itemConfigs_ = std::move(map);
        }
        // The reference is good only until the next Load or ApplyConfig, which destroys the map.
        return *itemConfigs_;
    }
    // Null without an applied file, which differs from a file whose Lines are empty.
    const decltype(TItemCatalogResponse::Lines)* ItemLines() const
    {
        const auto& config = this->CurrentConfig();
        return config ? &config->Lines : nullptr;
    }
    std::string Id() const { return configloader::IdText(this->CurrentConfig()); }

protected:
    // The base calls this before it raises ConfigChanged, so a listener that asks for ItemConfigs
    // gets a map built from the new file. The map holds copies of the items and would otherwise
    // keep serving the old ones.
    void OnAppliedValueChanged() override { itemConfigs_.reset(); }

private:
    LocalStoragePrefs& prefs_;
    std::optional<std::unordered_map<std::string, ItemConfig>> itemConfigs_;
};

// Levels file: Id, Levels (each with Level), held ascending by level.
template <LevelsFileRecord TLevelsResponse> class LevelsConfigLoader : public ConfigLoader<TLevelsResponse> {
public:
    LevelsConfigLoader(IConfigFileFetcher& fetcher, LocalStoragePrefs& prefs)
        : ConfigLoader<TLevelsResponse>(fetcher, prefs.Data().LevelsUrl)
        , prefs_(prefs)
    { }

    bool ApplyConfig() override
    {
        // Moves the staged value and its URL into place together; the lines below rely on
        // CurrentUrl already being the new one.
        if (!ConfigLoader<TLevelsResponse>::ApplyConfig())
            return false;
        prefs_.Data().LevelsUrl = this->CurrentUrl();
        prefs_.Save();
        return true;
    }
    const decltype(TLevelsResponse::Levels)* Levels() const
    {
        const auto& config = this->CurrentConfig();
        return config ? &config->Levels : nullptr;
    }
    std::string Id() const { return configloader::IdText(this->CurrentConfig()); }

protected:
    // Runs on every file read, by Load as well as by LoadRemoteConfig, so both applied and staged
    // levels are sorted before a reader can see them.
    void Prepare(TLevelsResponse& value) override
    {
        // Levels 3, 1, 2 become 1, 2, 3. The sort is stable, so entries with the same Level keep
        // their order in the file.
        std::stable_sort(
            value.Levels.begin(), value.Levels.end(), [](const auto& a, const auto& b) { return a.Level < b.Level; });
    }

private:
    LocalStoragePrefs& prefs_;
};

// Experts file: Id, Experts.
template <ExpertsFileRecord TExpertsResponse> class ExpertConfigLoader : public ConfigLoader<TExpertsResponse> {
public:
    ExpertConfigLoader(IConfigFileFetcher& fetcher, LocalStoragePrefs& prefs)
        : ConfigLoader<TExpertsResponse>(fetcher, prefs.Data().ExpertsUrl)
        , prefs_(prefs)
    { }

    bool ApplyConfig() override
    {
        // False means no experts file was staged, and then neither the preferences nor the applied
        // value change.
        if (!ConfigLoader<TExpertsResponse>::ApplyConfig())
            return false;
        prefs_.Data().ExpertsUrl = this->CurrentUrl();
        prefs_.Save();
        return true;
    }
    const decltype(TExpertsResponse::Experts)* Experts() const
    {
        const auto& config = this->CurrentConfig();
        return config ? &config->Experts : nullptr;
    }
    std::string Id() const { return configloader::IdText(this->CurrentConfig()); }

private:
    LocalStoragePrefs& prefs_;
};

// Contacts file: Contacts.
template <ContactsFileRecord TContactsResponse> class ContactsConfigLoader : public ConfigLoader<TContactsResponse> {
public:
    ContactsConfigLoader(IConfigFileFetcher& fetcher, LocalStoragePrefs& prefs)
        : ConfigLoader<TContactsResponse>(fetcher, prefs.Data().ContactsUrl)
        , prefs_(prefs)
    { }

    bool ApplyConfig() override
    {
        // The applied contacts change here, before the preferences do; a failed or missing stage
        // ends the call with both untouched.
        if (!ConfigLoader<TContactsResponse>::ApplyConfig())
            return false;
        prefs_.Data().ContactsUrl = this->CurrentUrl();
        prefs_.Save();
        return true;
    }
    const decltype(TContactsResponse::Contacts)* Contacts() const
    {
        const auto& config = this->CurrentConfig();
        return config ? &config->Contacts : nullptr;
    }

private:
    LocalStoragePrefs& prefs_;
};

// Postcard list file: Id, Postcards (each with a text Id and Position), held ascending by position.
template <PostcardPreviewsFileRecord TPostcardPreviewsResponse>
class PostcardPreviewsConfigLoader : public ConfigLoader<TPostcardPreviewsResponse> {
public:
    PostcardPreviewsConfigLoader(IConfigFileFetcher& fetcher, LocalStoragePrefs& prefs)
        : ConfigLoader<TPostcardPreviewsResponse>(fetcher, prefs.Data().PostcardPreviewsUrl)
        , prefs_(prefs)
    { }

    bool ApplyConfig() override
    {
        if (!ConfigLoader<TPostcardPreviewsResponse>::ApplyConfig())
            return false;
        prefs_.Data().PostcardPreviewsUrl = this->CurrentUrl();
        prefs_.Save();
        return true;
    }
    const decltype(TPostcardPreviewsResponse::Postcards)* PostcardPreviewConfigs() const
    {
        const auto& config = this->CurrentConfig();
        return config ? &config->Postcards : nullptr;
    }
    std::string Id() const { return configloader::IdText(this->CurrentConfig()); }

protected:
    // Sorting here, not in the accessor, lets PostcardPreviewConfigs hand out a const pointer
    // without copying the list.
    void Prepare(TPostcardPreviewsResponse& value) override
    {
        // Positions need not be consecutive: 20, 5, 10 become 5, 10, 20, and equal positions stay
        // in file order.
        std::stable_sort(value.Postcards.begin(), value.Postcards.end(),
            [](const auto& a, const auto& b) { return a.Position < b.Position; });
    }

private:
    LocalStoragePrefs& prefs_;
};

// Starting-grid file: Id, StartingGrid (each with Position), held ascending by position.
template <StartingGridFileRecord TStartingGridResponse>
class StartingGridConfigLoader : public ConfigLoader<TStartingGridResponse> {
public:
    StartingGridConfigLoader(IConfigFileFetcher& fetcher, LocalStoragePrefs& prefs)
        : ConfigLoader<TStartingGridResponse>(fetcher, prefs.Data().StartingGridUrl)
        , prefs_(prefs)
    { }

    bool ApplyConfig() override
    {
        if (!ConfigLoader<TStartingGridResponse>::ApplyConfig())
            return false;
        prefs_.Data().StartingGridUrl = this->CurrentUrl();
        prefs_.Save();
        return true;
    }
    const decltype(TStartingGridResponse::StartingGrid)* Grid() const
    {
        const auto& config = this->CurrentConfig();
        return config ? &config->StartingGrid : nullptr;
    }
    std::string Id() const { return configloader::IdText(this->CurrentConfig()); }

protected:
    // An exception thrown from here would make the base log the file as unreadable and treat it as
    // absent.
    void Prepare(TStartingGridResponse& value) override
    {
        std::stable_sort(value.StartingGrid.begin(), value.StartingGrid.end(),
            [](const auto& a, const auto& b) { return a.Position < b.Position; });
    }

private:
    LocalStoragePrefs& prefs_;
};

// One postcard's file: Postcard. Its applied URL is kept in PrefsData.PostcardUrl at its id.
template <PostcardFileRecord TPostcardResponse> class PostcardConfigLoader : public ConfigLoader<TPostcardResponse> {
public:
    // The base is initialised before the members, so StoredUrl reads postcardId before it is moved
    // into postcardId_.
    PostcardConfigLoader(IConfigFileFetcher& fetcher, LocalStoragePrefs& prefs, std::string postcardId)
        : ConfigLoader<TPostcardResponse>(fetcher, StoredUrl(prefs, postcardId))
        , prefs_(prefs)
        , postcardId_(std::move(postcardId))
    { }

    bool ApplyConfig() override
    {
        if (!ConfigLoader<TPostcardResponse>::ApplyConfig())
            return false;
        // Dereferencing is valid after a successful apply: a value is staged only while its URL is
        // set, and the base moves both together. The entry is added or replaced at this id,
        // leaving the URLs of other postcards alone.
        prefs_.Data().PostcardUrl[postcardId_] = *this->CurrentUrl();
        prefs_.Save();
        return true;
    }
    const std::string& PostcardId() const { return postcardId_; }
    // None without an applied file.
    const decltype(TPostcardResponse::Postcard)* PostcardConfig() const
    {
        const auto& config = this->CurrentConfig();
        return config ? &config->Postcard : nullptr;
    }

private:
    static std::optional<std::string> StoredUrl(LocalStoragePrefs& prefs, const std::string& id)
    {
        const auto& urls = prefs.Data().PostcardUrl;
        const auto it = urls.find(id);
        // Uses find so that asking for a postcard without a stored URL adds no entry; the loader
        // then starts with no URL, and any non-empty URL counts as outdated.
        return it == urls.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    LocalStoragePrefs& prefs_;
    std::string postcardId_;
};

// One cutscene list file: Values. Its URL is stored by the manager with the whole list.
template <CutscenesFileRecord TCutsceneConfigList>
class CutscenesConfigLoader : public ConfigLoader<TCutsceneConfigList> {
public:
    // Keeps no reference to the preferences, and ApplyConfig is not overridden, so applying a list
    // here changes only the loader.
    CutscenesConfigLoader(IConfigFileFetcher& fetcher, LocalStoragePrefs& prefs, std::size_t position)
        : ConfigLoader<TCutsceneConfigList>(fetcher, StoredUrl(prefs, position))
    { }

    const decltype(TCutsceneConfigList::Values)* Values() const
    {
        const auto& config = this->CurrentConfig();
        return config ? &config->Values : nullptr;
    }

private:
    static std::optional<std::string> StoredUrl(LocalStoragePrefs& prefs, std::size_t position)
    {
        const auto& urls = prefs.Data().CutscenesUrls;
        // With two stored URLs, positions 0 and 1 give a URL and position 2 gives none, as when
        // the list has grown since it was stored.
        return position < urls.size() ? std::optional<std::string>(urls[position]) : std::nullopt;
    }
};

} // namespace lumvale
