#pragma once

#include "board/ItemConfig.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumvale {

// The applied item catalogue: every item by id in file order, and the item line records.
// It is only made from a file that passed the whole-file check, so the lines and producer map
// built from it never meet a dangling id.
class ItemCatalog {
public:
    // Checks the whole file; on any fault logs one error listing every fault with its ids and
    // gives none, so the caller keeps the catalogue it had.
    static std::optional<ItemCatalog> Load(const nlohmann::json& file);
    static std::optional<ItemCatalog> Load(ItemCatalogResponse response);

    // Every fault of the file, empty when it is sound. Missing merge-bonus ids are not faults:
    // the merge skips them.
    static std::vector<std::string> Check(const ItemCatalogResponse& response);

    std::int32_t Id() const { return id_; }
    const std::vector<ItemConfig>& Items() const { return items_; }
    const std::vector<ItemLineConfig>& ItemLines() const { return lines_; }

    bool HasItemConfig(std::string_view id) const;
    // Throws std::out_of_range "Could not find config with id <id>".
    const ItemConfig& GetItemConfig(std::string_view id) const;
    const ItemConfig* FindItemConfig(std::string_view id) const;

private:
    explicit ItemCatalog(ItemCatalogResponse response);

    std::int32_t id_ = 0;
    std::vector<ItemConfig> items_;
    std::vector<ItemLineConfig> lines_;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace lumvale
