/*
 * Converts the experts file and the saved expert progress to and from JSON. The config pairs serve
 * the file and the data pairs the cloud record; both nest, so reading a root reads each expert
 * through its own from_json.
 */
#include "progression/ExpertRecords.h"

#include "board/RecordJson.h"
#include "progression/RecordChecks.h"

namespace lumvale {

using recordjson::Read;
using recordjson::RequireObject;

void to_json(nlohmann::json& j, const ExpertConfig& c)
{
    j = nlohmann::json { { "id", c.Id }, { "from_postcard", c.FromPostcard }, { "to_postcard", c.ToPostcard },
        { "character_asset_key", c.AssetBundleId }, { "item_line_id", c.ItemLineId } };
}

// The postcard ids are read as plain text; whether they name real postcards shows only when
// ExpertManager looks them up in the album.
void from_json(const nlohmann::json& j, ExpertConfig& c)
{
    RequireObject(j, "expert config");
    Read(j, "id", c.Id);
    Read(j, "from_postcard", c.FromPostcard);
    Read(j, "to_postcard", c.ToPostcard);
    Read(j, "character_asset_key", c.AssetBundleId);
    Read(j, "item_line_id", c.ItemLineId);
}

void to_json(nlohmann::json& j, const ExpertsResponse& r)
{
    j = nlohmann::json { { "id", r.Id }, { "experts", r.Experts } };
}

void from_json(const nlohmann::json& j, ExpertsResponse& r)
{
    RequireObject(j, "experts file");
    Read(j, "id", r.Id);
    Read(j, "experts", r.Experts);
}

// These keys are the format of the stored progress: a renamed key would no longer match records
// already saved.
void to_json(nlohmann::json& j, const ExpertData& d)
{
    j = nlohmann::json { { "id", d.Id }, { "order_index", d.OrderIndex }, { "locked", d.Locked },
        { "postcard_order_statistics", d.PostcardOrderStatistics } };
}

// nlohmann default-constructs each list element before filling it, so a record starts out locked,
// at order index 0, until these reads replace the values.
void from_json(const nlohmann::json& j, ExpertData& d)
{
    RequireObject(j, "expert record");
    Read(j, "id", d.Id);
    Read(j, "order_index", d.OrderIndex);
    Read(j, "locked", d.Locked);
    Read(j, "postcard_order_statistics", d.PostcardOrderStatistics);
}

// The list is wrapped in an object instead of being the root itself, which leaves room for further
// members beside it.
void to_json(nlohmann::json& j, const ExpertManagerData& d)
{
    j = nlohmann::json { { "experts", d.Experts } };
}

void from_json(const nlohmann::json& j, ExpertManagerData& d)
{
    RequireObject(j, "experts record");
    Read(j, "experts", d.Experts);
}

} // namespace lumvale
