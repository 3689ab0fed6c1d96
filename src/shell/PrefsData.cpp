/*
 * Converts the preferences record and its nested advert counters to and from JSON. Writing goes
 * through ordered_json, so the text follows the order of the assignments; reading goes through the
 * Read helpers, which look members up by name and leave the default in place when one is missing.
 * The to_json and from_json functions are found by the JSON library through overload lookup, which
 * is how the counters inside maps are converted as well. A new member needs a line in both ToJson
 * and FromJson, under the same name.
 */
#include "shell/PrefsData.h"

#include "platform/core/Json.h"

namespace lumvale {

namespace {
// For members that can't be empty: null counts as missing and leaves the field as it was.
template <class T> void Read(const nlohmann::json& j, const char* name, T& field)
{
    if (auto it = j.find(name); it != j.end() && !it->is_null())
        engine::GetValue(*it, field);
}

// Chosen over the template above for optional fields because it is more specialised. Null is not
// skipped here but handed on to GetValue.
template <class T> void Read(const nlohmann::json& j, const char* name, std::optional<T>& field)
{
    if (auto it = j.find(name); it != j.end())
        engine::GetValue(*it, field);
}

template <class T> nlohmann::ordered_json OrNull(const std::optional<T>& value)
{
    // A default-constructed JSON value is null, so an empty optional is still written, as null.
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}
} // namespace

void to_json(nlohmann::ordered_json& j, const VideosCounter& counter)
{
    j = nlohmann::ordered_json::object();
    j["RewardVideosWatched"] = counter.RewardVideosWatched;
    j["LastResetTimestamp"] = counter.LastResetTimestamp;
}

// Fields are read in place, so a missing member keeps whatever the counter held before the call.
void from_json(const nlohmann::json& j, VideosCounter& counter)
{
    Read(j, "RewardVideosWatched", counter.RewardVideosWatched);
    Read(j, "LastResetTimestamp", counter.LastResetTimestamp);
}

void to_json(nlohmann::ordered_json& j, const AdData& data)
{
    j = nlohmann::ordered_json::object();
    j["OverallVideosCounter"] = data.OverallVideosCounter;
    // Starting from object() makes an empty map come out as {} and not as null.
    auto typed = nlohmann::ordered_json::object();
    for (const auto& [type, counter] : data.TypedVideosCounter)
        typed[type] = counter;
    j["TypedVideosCounter"] = std::move(typed);
    // The doubled braces make an object with one member, {"counters": {...}}; a single pair would
    // give a two-element array.
    j["InterstitialCounters"] = nlohmann::ordered_json { { "counters", data.InterstitialCounters.counters } };
}

void from_json(const nlohmann::json& j, AdData& data)
{
    Read(j, "OverallVideosCounter", data.OverallVideosCounter);
    Read(j, "TypedVideosCounter", data.TypedVideosCounter);
    // A value that is not an object is passed over and the counters stay as they were, whereas the
    // members above go to GetValue whatever their non-null type.
    if (auto it = j.find("InterstitialCounters"); it != j.end() && it->is_object())
        Read(*it, "counters", data.InterstitialCounters.counters);
}

nlohmann::ordered_json PrefsData::ToJson() const
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["FirstCutsceneShown"] = FirstCutsceneShown;
    j["FirstGameStartup"] = FirstGameStartup;
    j["SDKDebugLogsEnabled"] = SDKDebugLogsEnabled;
    j["LiveOpsInstalled"] = LiveOpsInstalled;
    j["PostcardPreviewsUrl"] = OrNull(PostcardPreviewsUrl);
    j["ExpertsUrl"] = OrNull(ExpertsUrl);
    j["ItemsUrl"] = OrNull(ItemsUrl);
    j["LevelsUrl"] = OrNull(LevelsUrl);
    j["StartingGridUrl"] = OrNull(StartingGridUrl);
    j["ContactsUrl"] = OrNull(ContactsUrl);
    j["PostcardUrl"] = PostcardUrl;
    j["PendingCutscenes"] = PendingCutscenes;
    j["SoftUpdateVersion"] = OrNull(SoftUpdateVersion);
    // No list and an empty list stay distinct in the text: the first is null, the second [].
    if (RewardsForSoftUpdate) {
        auto rewards = nlohmann::ordered_json::array();
        // Each reward goes through text to become ordered_json. Its own members come out sorted by
        // name, because that is how nlohmann::json holds them.
        for (const auto& reward : *RewardsForSoftUpdate)
            rewards.push_back(engine::ParseJson<nlohmann::ordered_json>(reward.dump()));
        j["RewardsForSoftUpdate"] = std::move(rewards);
    } else {
        j["RewardsForSoftUpdate"] = nullptr;
    }
    j["CutscenesUrls"] = CutscenesUrls;
    j["AdData"] = AdData;
    return j;
}

PrefsData PrefsData::FromJson(const nlohmann::json& j)
{
    PrefsData data;
    // find() on an array or a number just reports nothing found, so without this check such a
    // value would silently read as a record of defaults.
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "\"Prefs\" must hold an object, found " + j.dump(), &j);
    Read(j, "FirstCutsceneShown", data.FirstCutsceneShown);
    Read(j, "FirstGameStartup", data.FirstGameStartup);
    Read(j, "SDKDebugLogsEnabled", data.SDKDebugLogsEnabled);
    Read(j, "LiveOpsInstalled", data.LiveOpsInstalled);
    Read(j, "PostcardPreviewsUrl", data.PostcardPreviewsUrl);
    Read(j, "ExpertsUrl", data.ExpertsUrl);
    Read(j, "ItemsUrl", data.ItemsUrl);
    Read(j, "LevelsUrl", data.LevelsUrl);
    Read(j, "StartingGridUrl", data.StartingGridUrl);
    Read(j, "ContactsUrl", data.ContactsUrl);
    Read(j, "PostcardUrl", data.PostcardUrl);
    Read(j, "PendingCutscenes", data.PendingCutscenes);
    Read(j, "SoftUpdateVersion", data.SoftUpdateVersion);
    Read(j, "RewardsForSoftUpdate", data.RewardsForSoftUpdate);
    Read(j, "CutscenesUrls", data.CutscenesUrls);
    Read(j, "AdData", data.AdData);
    return data;
}

} // namespace lumvale
