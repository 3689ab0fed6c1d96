/*
 * Keeps a process-wide mirror of the live-ops attributes beside the client and the cloud save. A
 * set call loads the mirror if needed, sends the value to the client, and writes the cloud key
 * only when the mirror changed.
 */
#include "shell/MergeLiveOpsAttributes.h"

#include "services/liveops/LiveOps.h"
#include "shell/MergeSave.h"

#include <optional>

namespace lumvale {

namespace {

// An empty optional means not loaded yet, which differs from a loaded map without entries;
// EnsureLoaded relies on this to load only once.
std::optional<MergeLiveOpsAttributes::AttributeMap>& Mirror()
{
    static std::optional<MergeLiveOpsAttributes::AttributeMap> mirror;
    return mirror;
}

} // namespace

void MergeLiveOpsAttributes::InitAttributes()
{
    auto loaded = MergeSave::CloudLoad(StorageKey, nlohmann::json::object());
    AttributeMap map;
    if (loaded.is_object()) {
        for (auto& [key, value] : loaded.items())
            map.emplace(key, std::move(value));
    } else {
        engine::Log::Error(std::string("Cloud key \"") + StorageKey + "\" is not an object: attributes start empty");
    }
    Mirror() = std::move(map);
}

void MergeLiveOpsAttributes::EnsureLoaded()
{
    if (!Mirror())
        InitAttributes();
}

bool MergeLiveOpsAttributes::Send(const std::string& key, nlohmann::json value)
{
    orvani::liveops::LiveOpsSDK::Instance().SetAttributeJson(key, value);
    auto& mirrored = (*Mirror())[key];
    // With "level" mirrored as 5, sending 5 again reaches the client but returns false, so no save
    // follows; sending 6 returns true.
    if (mirrored == value)
        return false;
    mirrored = std::move(value);
    return true;
}

void MergeLiveOpsAttributes::Save()
{
    MergeSave::CloudSave(StorageKey, nlohmann::json(*Mirror()));
}

void MergeLiveOpsAttributes::SetAttributeJson(const std::string& key, nlohmann::json value)
{
    EnsureLoaded();
    // Start-up sets most attributes to what the key already holds; each save is a synced write.
    if (Send(key, std::move(value)))
        Save();
}

void MergeLiveOpsAttributes::SetAttributes(const AttributeMap& values)
{
    EnsureLoaded();
    bool changed = false;
    // Send stands left of the || on purpose: the other way round, the first change would stop
    // later values from being sent.
    for (const auto& [key, value] : values)
        changed = Send(key, value) || changed;
    if (changed)
        Save();
}

bool MergeLiveOpsAttributes::HasAttribute(const std::string& key)
{
    EnsureLoaded();
    return Mirror()->contains(key);
}

MergeLiveOpsAttributes::AttributeMap MergeLiveOpsAttributes::GetSavedAttributes()
{
    InitAttributes();
    return *Mirror();
}

} // namespace lumvale
