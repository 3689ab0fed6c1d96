#include "shell/MergeLiveOpsAttributes.h"

#include "services/liveops/LiveOps.h"
#include "shell/MergeSave.h"

#include <optional>

namespace lumvale {

namespace {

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

void MergeLiveOpsAttributes::Send(const std::string& key, nlohmann::json value)
{
    orvani::liveops::LiveOpsSDK::Instance().SetAttributeJson(key, value);
    (*Mirror())[key] = std::move(value);
}

void MergeLiveOpsAttributes::Save()
{
    MergeSave::CloudSave(StorageKey, nlohmann::json(*Mirror()));
}

void MergeLiveOpsAttributes::SetAttributeJson(const std::string& key, nlohmann::json value)
{
    EnsureLoaded();
    Send(key, std::move(value));
    Save();
}

void MergeLiveOpsAttributes::SetAttributes(const AttributeMap& values)
{
    EnsureLoaded();
    for (const auto& [key, value] : values)
        Send(key, value);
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
