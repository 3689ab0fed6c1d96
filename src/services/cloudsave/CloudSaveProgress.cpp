/*
 * Converts the progress record to and from JSON and parses a whole save document. The overloads
 * for plain and ordered JSON share one writer and one reader, so the key names cannot drift apart
 * between them. Parse goes through the same reader by way of the library's get call.
 */
#include "services/cloudsave/CloudSaveProgress.h"

#include "platform/core/Json.h"

#include <stdexcept>

namespace orvani {

namespace {

template <class Json> void Write(Json& j, const CloudSaveProgress& p)
{
    j = Json::object();
    j["version"] = p.version;
    j["xp"] = p.xp;
    j["level"] = p.level;
    j["balance"] = p.balance;
    j["hard_balance"] = p.hardBalance;
    j["updated_at"] = p.updatedAt;
    j["minimum_supported_version"] = p.minimumSupportedVersion;
    j["install_id"] = p.installId;
}

using engine::ReadMember;

template <class Json> void Read(const Json& j, CloudSaveProgress& p)
{
    if (!j.is_object())
        throw std::invalid_argument("a progress record must be a JSON object");
    // The reset comes first because members missing from the JSON are not assigned. Reading {"xp":
    // 5} into a record with level 9 gives level 0, not a leftover 9.
    p = CloudSaveProgress {};
    ReadMember(j, "version", p.version);
    ReadMember(j, "xp", p.xp);
    ReadMember(j, "level", p.level);
    ReadMember(j, "balance", p.balance);
    ReadMember(j, "hard_balance", p.hardBalance);
    ReadMember(j, "updated_at", p.updatedAt);
    ReadMember(j, "minimum_supported_version", p.minimumSupportedVersion);
    ReadMember(j, "install_id", p.installId);
}

} // namespace

void to_json(nlohmann::json& j, const CloudSaveProgress& p)
{
    Write(j, p);
}

void to_json(nlohmann::ordered_json& j, const CloudSaveProgress& p)
{
    Write(j, p);
}

void from_json(const nlohmann::json& j, CloudSaveProgress& p)
{
    Read(j, p);
}

void from_json(const nlohmann::ordered_json& j, CloudSaveProgress& p)
{
    Read(j, p);
}

std::string ToJsonText(const CloudSaveProgress& p)
{
    // The ordered type keeps insertion order, so the text follows Write's sequence; plain
    // nlohmann::json would sort the keys by name.
    nlohmann::ordered_json j;
    Write(j, p);
    return j.dump();
}

CloudSaveProgressWithData CloudSaveProgressWithData::Parse(std::string_view text)
{
    const auto document = engine::ParseJson<nlohmann::ordered_json>(text);
    if (!document.is_object())
        throw std::invalid_argument("a save document must be a JSON object");
    const auto progress = document.find("progress");
    const auto data = document.find("data");
    // Only "data" has its type checked here. A "progress" that is null or no object passes this
    // test and is rejected by Read in the conversion below.
    if (progress == document.end() || data == document.end() || !data->is_object())
        throw std::invalid_argument("a save document needs \"progress\" and an object \"data\"");
    CloudSaveProgressWithData save;
    save.progress = progress->template get<CloudSaveProgress>();
    save.data = *data;
    return save;
}

} // namespace orvani
