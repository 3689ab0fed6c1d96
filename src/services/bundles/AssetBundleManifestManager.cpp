/*
 * Finds the CRC and hash for a bundle URL, from a stored map if possible and otherwise by
 * downloading and parsing the manifest text. The map and the transport live in one static state
 * shared by all callers. The map is read from storage on first use and written back whole after a
 * change. A transport must be set before a download can succeed, while lookups in the map work
 * without one.
 */
#include "services/bundles/AssetBundleManifestManager.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"
#include "services/core/SDK.h"
#include "services/storage/SimpleStorage.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace orvani {

namespace {

struct ManifestState {
    std::shared_ptr<engine::IWebTransport> transport;
    // Empty means not read from storage yet, which differs from a map that was read and has no
    // entries.
    std::optional<std::map<std::string, AssetBundleManifestManager::ManifestData>> cache;
};

ManifestState& State()
{
    static ManifestState state;
    return state;
}

std::map<std::string, AssetBundleManifestManager::ManifestData>& Cache()
{
    auto& state = State();
    if (!state.cache)
        state.cache = SimpleStorage::Instance().Load(
            AssetBundleManifestManager::CacheKey, std::map<std::string, AssetBundleManifestManager::ManifestData> {});
    return *state.cache;
}

void StoreCache()
{
    // Going through Cache() loads the stored map first if needed, so a save cannot replace it with
    // one that was never read.
    SimpleStorage::Instance().Save(AssetBundleManifestManager::CacheKey, Cache());
}

std::string Trim(std::string_view text)
{
    // The carriage return is included because lines are split at the newline only, which leaves it
    // on text with Windows line ends.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

void to_json(nlohmann::json& j, const AssetBundleManifestManager::ManifestData& d)
{
    j = { { "CRC", d.CRC }, { "Hash", d.Hash } };
}

void from_json(const nlohmann::json& j, AssetBundleManifestManager::ManifestData& d)
{
    // A missing key makes at() throw, so a damaged record is not taken for one with default
    // values.
    d.CRC = engine::GetInteger<std::uint32_t>(j.at("CRC"));
    d.Hash = j.at("Hash").get<std::string>();
}

void AssetBundleManifestManager::SetWebTransport(std::shared_ptr<engine::IWebTransport> transport)
{
    State().transport = std::move(transport);
}

void AssetBundleManifestManager::Reset()
{
    // Storage is not touched. Until SetWebTransport is called again, DownloadManifest returns
    // none.
    State() = {};
}

std::optional<AssetBundleManifestManager::ManifestData> AssetBundleManifestManager::GetManifestCached(
    const std::string& url)
{
    auto& cache = Cache();
    const auto found = cache.find(url);
    if (found == cache.end())
        return std::nullopt;
    return found->second;
}

void AssetBundleManifestManager::ClearManifestData(const std::string& url)
{
    Cache().erase(url);
    StoreCache();
}

engine::Task<std::optional<AssetBundleManifestManager::ManifestData>> AssetBundleManifestManager::GetManifest(
    std::string url)
{
    // A known URL is not fetched again until ClearManifestData removes it, so a manifest changed
    // under the same URL goes unnoticed until then. Failures are not stored, and the next call
    // tries again.
    if (auto cached = GetManifestCached(url))
        co_return cached;
    auto downloaded = co_await DownloadManifest(std::move(url));
    co_return downloaded;
}

std::optional<AssetBundleManifestManager::ManifestData> AssetBundleManifestManager::ParseManifest(std::string_view text)
{
    try {
        // Only the first six lines are read: a long manifest must not cost memory per line.
        std::vector<std::string_view> lines;
        // Collects views into the text without copying it. The last piece needs no newline, so
        // "a\nb" gives two lines.
        for (std::size_t start = 0; lines.size() < 6;) {
            const auto end = text.find('\n', start);
            lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        if (lines.size() < 6)
            throw std::runtime_error("the manifest has fewer than six lines");
        // Wrong labels give none silently, while too few lines or a bad hash throw to the handler
        // below and are logged.
        if (lines[1].find("CRC:") == std::string_view::npos || lines[5].find("Hash:") == std::string_view::npos)
            return std::nullopt;
        ManifestData data;
        // Skips the five characters of "CRC: ", so "CRC: 123" leaves "123". The min keeps substr
        // from throwing on a shorter line.
        const auto crcText = Trim(lines[1].substr(std::min<std::size_t>(5, lines[1].size())));
        const auto [end, error] = std::from_chars(crcText.data(), crcText.data() + crcText.size(), data.CRC);
        // The whole text must be a decimal number that fits 32 bits. For "12ab" parsing stops at
        // "a", so the CRC becomes 0, and the manifest is still accepted.
        if (error != std::errc() || end != crcText.data() + crcText.size())
            data.CRC = 0;
        const auto hashText = Trim(lines[5].substr(lines[5].find(':') + 1));
        const auto hash = bundles::Hash128::Parse(hashText);
        if (!hash)
            throw std::runtime_error("the manifest's hash is not 32 hexadecimal digits");
        // Stores the text made from the parsed hash rather than the text as received, so what is
        // kept can be parsed again by Hash128().
        data.Hash = hash->ToString();
        return data;
    } catch (const std::exception& e) {
        SDK::LogError(std::string("[OVSSDK][AssetBundles] Cannot read a bundle manifest: ") + e.what());
        return std::nullopt;
    }
}

engine::Task<std::optional<AssetBundleManifestManager::ManifestData>> AssetBundleManifestManager::DownloadManifest(
    std::string url)
{
    // The local copy keeps the transport alive during the request even if SetWebTransport or Reset
    // replaces it meanwhile.
    auto transport = State().transport;
    if (!transport)
        co_return std::nullopt;
    auto response = co_await transport->Send(engine::WebRequest::Get(url + ".manifest"));
    if (response.isNetworkError || response.responseCode >= 400)
        co_return std::nullopt;
    auto data = ParseManifest(response.text);
    if (!data)
        co_return std::nullopt;
    // The map is fetched after the await, not held across it, because Reset could have dropped it
    // in between. Only a manifest that parsed gets this far.
    Cache()[url] = *data;
    StoreCache();
    co_return data;
}

} // namespace orvani
