/*
 * Reads and writes a cell as a JSON object with the members "x" and "y".
 */
#include "board/Cell.h"

#include "board/RecordJson.h"

namespace lumvale {

void to_json(nlohmann::json& j, const Cell& cell)
{
    j = nlohmann::json { { "x", cell.x }, { "y", cell.y } };
}

void from_json(const nlohmann::json& j, Cell& cell)
{
    recordjson::Read(j, "x", cell.x);
    recordjson::Read(j, "y", cell.y);
}

} // namespace lumvale
