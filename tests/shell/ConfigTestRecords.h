/*
 * Gives the config loader tests plain structs that parse from JSON and a fetcher whose answers the
 * test scripts. The from_json overloads sit in the same namespace as the structs, so
 * nlohmann::json finds them by argument-dependent lookup, also for the nested entries of a vector.
 * TestRecords gathers the file types under one set of alias names, so a template can take them all
 * as a single argument. ScriptedFetcher writes scripted content to a temporary directory and hands
 * out the paths, remembering each by its URL.
 */
#pragma once

#include "shell/IConfigFileFetcher.h"
#include "support/TempDir.h"

#include "platform/core/Awaitables.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Small stand-ins for the records of the layers above the shell, with the members the loaders use.
namespace shelltest {

struct ItemEntry {
    std::string Id;
};
struct ItemsFile {
    std::int32_t Id = 0;
    std::vector<ItemEntry> Items;
    std::vector<nlohmann::json> Lines;
};
struct LevelEntry {
    std::int32_t Level = 0;
};
struct LevelsFile {
    std::int32_t Id = 0;
    std::vector<LevelEntry> Levels;
};
struct ExpertsFile {
    std::int32_t Id = 0;
    std::vector<nlohmann::json> Experts;
};
struct ContactsFile {
    std::vector<nlohmann::json> Contacts;
};
struct PreviewEntry {
    std::string Id;
    std::int32_t Position = 0;
};
struct PreviewsFile {
    std::int32_t Id = 0;
    std::vector<PreviewEntry> Postcards;
};
struct CellEntry {
    std::int32_t Position = 0;
};
struct GridFile {
    std::int32_t Id = 0;
    std::vector<CellEntry> StartingGrid;
};
struct PostcardFile {
    nlohmann::json Postcard;
};
struct CutsceneFile {
    std::vector<nlohmann::json> Values;
};

inline void from_json(const nlohmann::json& j, ItemEntry& r)
{
    j.at("id").get_to(r.Id);
}
inline void from_json(const nlohmann::json& j, ItemsFile& r)
{
    j.at("id").get_to(r.Id);
    j.at("items").get_to(r.Items);
    // The one optional key: without "lines" the vector ends up empty, while a key read through
    // at() throws when it is absent.
    r.Lines = j.value("lines", std::vector<nlohmann::json> {});
}
inline void from_json(const nlohmann::json& j, LevelEntry& r)
{
    j.at("level").get_to(r.Level);
}
inline void from_json(const nlohmann::json& j, LevelsFile& r)
{
    j.at("id").get_to(r.Id);
    j.at("levels").get_to(r.Levels);
}
inline void from_json(const nlohmann::json& j, ExpertsFile& r)
{
    j.at("id").get_to(r.Id);
    j.at("experts").get_to(r.Experts);
}
inline void from_json(const nlohmann::json& j, ContactsFile& r)
{
    j.at("contacts").get_to(r.Contacts);
}
inline void from_json(const nlohmann::json& j, PreviewEntry& r)
{
    j.at("id").get_to(r.Id);
    j.at("position").get_to(r.Position);
}
inline void from_json(const nlohmann::json& j, PreviewsFile& r)
{
    j.at("id").get_to(r.Id);
    j.at("postcards").get_to(r.Postcards);
}
inline void from_json(const nlohmann::json& j, CellEntry& r)
{
    j.at("position").get_to(r.Position);
}
inline void from_json(const nlohmann::json& j, GridFile& r)
{
    j.at("id").get_to(r.Id);
    j.at("starting_grid").get_to(r.StartingGrid);
}
inline void from_json(const nlohmann::json& j, PostcardFile& r)
{
    // Kept as raw JSON whatever its shape, so only a missing "postcard" key makes this throw.
    r.Postcard = j.at("postcard");
}
inline void from_json(const nlohmann::json& j, CutsceneFile& r)
{
    j.at("values").get_to(r.Values);
}

struct TestRecords {
    using ItemCatalogResponse = ItemsFile;
    using LevelsResponse = LevelsFile;
    using ExpertsResponse = ExpertsFile;
    using ContactsResponse = ContactsFile;
    using PostcardPreviewsResponse = PreviewsFile;
    using StartingGridResponse = GridFile;
    using PostcardResponse = PostcardFile;
    using CutsceneConfigList = CutsceneFile;
};

// A download cache over scripted files: a URL's file is "downloaded" once (after `frames` frames)
// and served from the cache afterwards; unscripted URLs fail, and `missing` ones throw as a
// missing built-in resource does.
class ScriptedFetcher final : public lumvale::IConfigFileFetcher {
public:
    engine::Task<std::optional<std::filesystem::path>> DownloadFile(std::string url) override
    {
        return Fetch(this, std::move(url));
    }

    // Replacing the content of a URL that is already in the cache has no effect, because the
    // cached path is returned before this map is looked at.
    void Serve(const std::string& url, const nlohmann::json& content) { files[url] = content.dump(); }

    std::map<std::string, std::string> files;
    std::set<std::string> missing;
    std::map<std::string, std::filesystem::path> cache;
    std::map<std::string, int> downloads;
    int frames = 1;

private:
    // A static coroutine taking the URL by value: its frame owns the string across the frame
    // waits, whereas self is a bare pointer, so the fetcher must outlive the task.
    static engine::Task<std::optional<std::filesystem::path>> Fetch(ScriptedFetcher* self, std::string url)
    {
        if (self->cache.contains(url))
            co_return self->cache[url];
        if (self->missing.contains(url))
            throw std::runtime_error("no built-in resource named " + url);
        // Runs after the cache and missing checks, so a cached URL costs no frames. With frames at
        // 0 the loop never suspends.
        for (int i = 0; i < self->frames; ++i)
            co_await engine::NextFrame();
        // Looked up after the wait, so an unscripted URL also takes its frames to fail, and
        // content served meanwhile is still found.
        const auto file = self->files.find(url);
        if (file == self->files.end())
            co_return std::nullopt;
        // Counts completed downloads only; cache hits, unscripted URLs and missing ones leave it
        // unchanged.
        ++self->downloads[url];
        // The cache size before the insert names the file: the first download goes to cache/0, the
        // next to cache/1. Names stay distinct as long as no entry is erased from the cache.
        const auto path = self->dir.Write("cache/" + std::to_string(self->cache.size()), file->second);
        self->cache[url] = path;
        co_return path;
    }

    testsupport::TempDir dir;
};

} // namespace shelltest
