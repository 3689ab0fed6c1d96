/*
 * Writes the catalog request as JSON and supplies its world id from the remote config's current
 * world.
 */
#include "shell/LumvaleServerHelper.h"

namespace lumvale {

void to_json(nlohmann::json& j, const CatalogRequest& request)
{
    j = { { "token", request.token }, { "world_id", request.world_id } };
}

std::int32_t LumvaleServerHelper::CurrentWorldId()
{
    const auto world = MergeRemoteConfig::World();
    return world ? world->Id : 0;
}

} // namespace lumvale
