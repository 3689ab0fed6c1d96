#pragma once

#include "board/IItemBoard.h"
#include "board/Item.h"
#include "board/ItemCatalog.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "shell/MergeSave.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace boardtest {

inline nlohmann::json ReadDataFile(const std::string& name)
{
    // From the source tree, whatever folder the test runs in and however the compiler names files.
    std::ifstream in(std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests" / "board" / "data" / name);
    if (!in)
        throw std::runtime_error("missing test data file " + name);
    return nlohmann::json::parse(in);
}

// A manual clock driving a frame loop installed as the current one.
struct ClockAndLoop {
    engine::ManualClock clock { engine::DateTime::FromParts(2026, 1, 1) };
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
};

// Cloud keys held in memory, as the cloud-save folder would hold them; installed while it lives.
class MemoryCloudKeys : public lumvale::MergeSave::ICloudKeyStore {
public:
    MemoryCloudKeys() { lumvale::MergeSave::SetCloudKeyStore(this); }
    ~MemoryCloudKeys() override { lumvale::MergeSave::SetCloudKeyStore(nullptr); }

    void Save(const std::string& key, const nlohmann::ordered_json& value) override
    {
        ++writes[key];
        keys[key] = nlohmann::json(value);
        texts[key] = value.dump();
        if (saved)
            saved(key);
    }
    std::optional<nlohmann::json> Load(const std::string& key) const override
    {
        auto it = keys.find(key);
        if (it == keys.end())
            return std::nullopt;
        return it->second;
    }

    std::map<std::string, nlohmann::json> keys;
    // Each key's text as the file would hold it, members in the written order.
    std::map<std::string, std::string> texts;
    std::map<std::string, int> writes;
    // Called after each write with its key: a test keeps the keys as a kill right then leaves them.
    std::function<void(const std::string& key)> saved;
};

// A board that knows each item's cell by identity.
class StandInBoard final : public lumvale::IItemBoard {
public:
    void Place(const std::shared_ptr<lumvale::Item>& item, lumvale::Cell cell)
    {
        cells_[item.get()] = cell;
        items_.push_back(item);
    }
    void Remove(const lumvale::Item& item)
    {
        cells_.erase(&item);
        std::erase_if(items_, [&](const auto& held) { return held.get() == &item; });
    }
    std::optional<lumvale::Cell> TryGetItemCoordinates(const lumvale::Item& item) const override
    {
        auto it = cells_.find(&item);
        if (it == cells_.end())
            return std::nullopt;
        return it->second;
    }
    void ForEachItem(const std::function<void(const lumvale::Item&)>& visit) const override
    {
        for (const auto& item : items_)
            visit(*item);
    }

private:
    std::unordered_map<const lumvale::Item*, lumvale::Cell> cells_;
    std::vector<std::shared_ptr<lumvale::Item>> items_;
};

class StandInInventory final : public lumvale::IItemInventory {
public:
    void ForEachItem(const std::function<void(const lumvale::Item&)>& visit) const override
    {
        for (const auto& item : items)
            visit(*item);
    }

    std::vector<std::shared_ptr<lumvale::Item>> items;
};

} // namespace boardtest
