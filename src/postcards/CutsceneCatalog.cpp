/*
 * Keeps shared cutscene records built from the source's copies. Each public read first goes
 * through Refresh, which rebuilds the list only when the source's version has changed.
 */
#include "postcards/CutsceneCatalog.h"

#include <algorithm>

namespace lumvale {

CutsceneCatalog::CutsceneCatalog(const ICutsceneSource& source)
    : source_(source)
{ }

void CutsceneCatalog::Refresh() const
{
    const auto version = source_.CutscenesVersion();
    // An empty builtFrom_ equals no version, so the first read builds even at version 0.
    if (builtFrom_ == version)
        return;
    records_.clear();
    if (auto cutscenes = source_.GetCutscenes()) {
        records_.reserve(cutscenes->size());
        for (auto& cutscene : *cutscenes)
            records_.push_back(std::make_shared<const CutsceneConfig>(std::move(cutscene)));
    }
    // Set last, so a rebuild that throws is tried again on the next read.
    builtFrom_ = version;
}

const std::vector<CutsceneCatalog::Record>& CutsceneCatalog::Cutscenes() const
{
    Refresh();
    return records_;
}

std::uint64_t CutsceneCatalog::Version() const
{
    Refresh();
    return *builtFrom_;
}

CutsceneCatalog::Record CutsceneCatalog::Find(const std::string& id) const
{
    const auto& all = Cutscenes();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Record& record) { return record->Id == id; });
    return it == all.end() ? nullptr : *it;
}

} // namespace lumvale
